#include "suite/record_file.h"

#include "platform/files.h"
#include "platform/window_constants.h"
#include "suite/launch_records.h"
#include "suite/pdb_layout.h"

#include <cstring>
#include <vector>

namespace {

bool HasPath(const char16_t* path) {
    return path != nullptr && path[0] != 0;
}

} // namespace

int WritePreferenceRecord(const char16_t* path, int slot, const void* record, int recordSize) {
    if (record == nullptr || recordSize <= 0 || PutLaunchPath(path) < 1) {
        return -1;
    }
    const char16_t* stored = CurrentLaunchPathBuffer()->path;
    FileOwner file(OpenDeviceFile(stored, "wb+"));
    if (file == nullptr) {
        file.reset(OpenDeviceFile(stored, "wb+"));
    }
    if (file == nullptr) {
        return -1;
    }
    std::size_t size = static_cast<std::size_t>(recordSize);
    bool written = std::fwrite(record, 1, size, file.get()) == size;
    bool closed = std::fclose(file.release()) == 0;
    return written && closed ? slot : -1;
}

int ReadPreferenceRecord(const char16_t* path, int slot, void* record, int* recordSize,
                         int markFlag, int emptyFlag) {
    if (record == nullptr || recordSize == nullptr || *recordSize <= 0 || slot < 0 ||
        PutLaunchPath(path) < 1) {
        return 0;
    }
    const char16_t* stored = CurrentLaunchPathBuffer()->path;
    FileOwner file(OpenDeviceFile(stored, "rb"));
    if (file == nullptr) {
        return 0;
    }
    long fileSize = StreamSize(file.get());
    std::size_t size = static_cast<std::size_t>(*recordSize);
    std::size_t slots = fileSize > 0 ? static_cast<std::size_t>(fileSize) / size : 0;
    std::vector<unsigned char> bytes(size);
    int found = 0;
    for (std::size_t i = 0; i < slots; ++i) {
        if (std::fseek(file.get(), static_cast<long>(i * size), SEEK_SET) != 0 ||
            std::fread(bytes.data(), 1, size, file.get()) != size) {
            break;
        }
        if (bytes[0] == pdb_layout::kDeletedSlotMark) {
            continue;
        }
        std::memcpy(record, bytes.data(), size);
        if (i == static_cast<std::size_t>(slot)) {
            found = 1;
            break;
        }
    }
    file.reset();
    // Marking the slot read as deleted would lose the preferences at the next
    // start, since the only reader passes the mark flag every time.
    if (!markFlag && emptyFlag) {
        FileOwner emptied(OpenDeviceFile(stored, "wb"));
    }
    return found;
}

int ReadPreferenceFile(void* buffer, const char16_t* path) {
    if (buffer == nullptr || !HasPath(path)) {
        return 0;
    }
    FileOwner file(OpenDeviceFile(path, "rb"));
    if (file == nullptr) {
        return 0;
    }
    std::fread(buffer, 1, kPreferenceFileSize, file.get());
    return 1;
}

int WritePreferenceFile(const void* buffer, const char16_t* path) {
    if (buffer == nullptr || !HasPath(path)) {
        return 0;
    }
    FileOwner file(OpenDeviceFile(path, "wb"));
    if (file == nullptr) {
        return 0;
    }
    bool written = std::fwrite(buffer, 1, kPreferenceFileSize, file.get()) == kPreferenceFileSize;
    bool closed = std::fclose(file.release()) == 0;
    return written && closed ? 1 : 0;
}

BOOL TrivialDialogProc(UINT message) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}
