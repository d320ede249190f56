/*
 * Handles small device files. Slot files split into recordSize-byte slots and are reached through
 * the launch path buffer, while the 16-byte preference files are opened by the path as given.
 * Writes never edit in place: ReplaceDeviceFile swaps the whole file, so a failed write leaves the
 * previous contents.
 */
#include "suite/record_file.h"

#include "platform/services/files.h"
#include "platform/window/window_constants.h"
#include "suite/launch_records.h"
#include "suite/pdb_layout.h"

#include <cstring>
#include <span>
#include <vector>

namespace {

bool HasPath(const char16_t* path) {
    return path != nullptr && path[0] != 0;
}

} // namespace

int WritePreferenceRecord(const char16_t* path, int slot, const void* record, int recordSize) {
    // PutLaunchPath below 1 means the path was null, empty or too long for the buffer, and nothing
    // is written.
    if (record == nullptr || recordSize <= 0 || PutLaunchPath(path) < 1) {
        return -1;
    }
    const char16_t* stored = CurrentLaunchPathBuffer()->path;
    std::span<const unsigned char> bytes(static_cast<const unsigned char*>(record),
                                         static_cast<std::size_t>(recordSize));
    // Replaced whole, so a failed write keeps the saved record; tried once more.
    if (!ReplaceDeviceFile(stored, bytes) && !ReplaceDeviceFile(stored, bytes)) {
        return -1;
    }
    // The file now holds only this record, yet the requested slot number is returned unchanged.
    return slot;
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
    // A trailing partial slot is ignored: a 50-byte file with 16-byte slots has 3 slots.
    std::size_t slots = fileSize > 0 ? static_cast<std::size_t>(fileSize) / size : 0;
    std::vector<unsigned char> bytes(size);
    int found = 0;
    for (std::size_t i = 0; i < slots; ++i) {
        if (std::fseek(file.get(), static_cast<long>(i * size), SEEK_SET) != 0 ||
            std::fread(bytes.data(), 1, size, file.get()) != size) {
            break;
        }
        // Deleted slots are skipped without being copied, so they never reach the caller's buffer.
        if (bytes[0] == pdb_layout::kDeletedSlotMark) {
            continue;
        }
        // Copied before the index test, so when the slot is missing or deleted the buffer holds
        // the last live slot read.
        std::memcpy(record, bytes.data(), size);
        if (i == static_cast<std::size_t>(slot)) {
            found = 1;
            break;
        }
    }
    // Closes the read handle before the file may be reopened for truncation.
    file.reset();
    // Marking the slot read as deleted would lose the preferences at the next
    // start, since the only reader passes the mark flag every time.
    if (!markFlag && emptyFlag) {
        // Opening with "wb" truncates the file to zero bytes, and it closes again at the end of
        // this scope.
        FileOwner emptied(OpenDeviceFile(stored, "wb"));
    }
    return found;
}

int ReadPreferenceSlot(const char16_t* path, int slot, void* record, int recordSize) {
    if (record == nullptr || recordSize <= 0 || slot < 0 || PutLaunchPath(path) < 1) {
        return 0;
    }
    FileOwner file(OpenDeviceFile(CurrentLaunchPathBuffer()->path, "rb"));
    if (file == nullptr) {
        return 0;
    }
    const long fileSize = StreamSize(file.get());
    const auto size = static_cast<std::size_t>(recordSize);
    const auto index = static_cast<std::size_t>(slot);
    // Slot i exists only when fileSize / size > i: with 16-byte slots, a 32-byte file holds slots
    // 0 and 1 only.
    if (fileSize <= 0 || static_cast<std::size_t>(fileSize) / size <= index) {
        return 0;
    }
    std::vector<unsigned char> bytes(size);
    if (std::fseek(file.get(), static_cast<long>(index * size), SEEK_SET) != 0 ||
        std::fread(bytes.data(), 1, size, file.get()) != size) {
        return 0;
    }
    std::memcpy(record, bytes.data(), size);
    return 1;
}

int ReadPreferenceFile(void* buffer, const char16_t* path) {
    if (buffer == nullptr || !HasPath(path)) {
        return 0;
    }
    FileOwner file(OpenDeviceFile(path, "rb"));
    if (file == nullptr) {
        return 0;
    }
    // The byte count is not checked, so a shorter file leaves the rest of the buffer as it was,
    // and 1 is still returned.
    std::fread(buffer, 1, kPreferenceFileSize, file.get());
    return 1;
}

int WritePreferenceFile(const void* buffer, const char16_t* path) {
    if (buffer == nullptr || !HasPath(path)) {
        return 0;
    }
    std::span<const unsigned char> bytes(static_cast<const unsigned char*>(buffer),
                                         kPreferenceFileSize);
    // Tried only once, unlike WritePreferenceRecord, which tries a second time.
    return ReplaceDeviceFile(path, bytes) ? 1 : 0;
}

BOOL TrivialDialogProc(UINT message) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}
