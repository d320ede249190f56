#include "platform/files.h"

#include "platform/device_path.h"
#include "platform/handle_table.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <system_error>

namespace {

bool IsKnownMode(const char* mode) {
    static const char* const known[] = {"r",   "rb",  "r+", "rb+", "r+b", "w",   "wb", "w+",
                                        "wb+", "w+b", "a",  "ab",  "a+",  "ab+", "a+b"};
    if (mode == nullptr) {
        return false;
    }
    for (const char* candidate : known) {
        if (std::strcmp(mode, candidate) == 0) {
            return true;
        }
    }
    return false;
}

std::FILE* OpenHostFile(const std::optional<std::string>& host, const char* mode) {
    if (!IsKnownMode(mode)) {
        errno = EINVAL;
        return nullptr;
    }
    if (!host) {
        errno = ENOENT;
        return nullptr;
    }
    std::FILE* file = std::fopen(host->c_str(), mode);
    if (file == nullptr) {
        return nullptr;
    }
    struct stat status {};
    if (fstat(fileno(file), &status) != 0 || S_ISDIR(status.st_mode)) {
        std::fclose(file);
        errno = EISDIR;
        return nullptr;
    }
    return file;
}

std::u16string_view WideView(LPCWSTR text) {
    return text == nullptr ? std::u16string_view{} : std::u16string_view{text};
}

std::string_view NarrowView(LPCSTR text) {
    return text == nullptr ? std::string_view{} : std::string_view{text};
}

struct Found {
    DWORD attributes = INVALID_FILE_ATTRIBUTES;
    std::uintmax_t size = 0;
    std::string name;
};

Found Examine(const std::optional<std::string>& host) {
    Found found;
    if (!host) {
        return found;
    }
    struct stat status {};
    if (stat(host->c_str(), &status) != 0) {
        return found;
    }
    found.attributes = S_ISDIR(status.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    found.size = S_ISDIR(status.st_mode) ? 0 : static_cast<std::uintmax_t>(status.st_size);
    found.name = std::filesystem::path(*host).filename().string();
    return found;
}

HandleTable<int> finds{0x10000000};

HANDLE NewFindHandle() {
    return reinterpret_cast<HANDLE>(finds.Add(0));
}

template <typename Data, typename Unit> void FillFindData(const Found& found, Data* data) {
    if (data == nullptr) {
        return;
    }
    *data = Data{};
    data->dwFileAttributes = found.attributes;
    data->nFileSizeHigh = static_cast<DWORD>(found.size >> 32);
    data->nFileSizeLow = static_cast<DWORD>(found.size & 0xFFFFFFFFu);
    // Names are short ASCII here; a longer one is cut, never overrun.
    std::size_t count = std::min<std::size_t>(found.name.size(), MAX_PATH - 1);
    for (std::size_t i = 0; i < count; ++i) {
        data->cFileName[i] = static_cast<Unit>(static_cast<unsigned char>(found.name[i]));
    }
}

} // namespace

std::FILE* OpenDeviceFile(LPCWSTR path, const char* mode) {
    return OpenHostFile(DeviceHostPath(WideView(path)), mode);
}

std::FILE* OpenDeviceFile(LPCSTR path, const char* mode) {
    return OpenHostFile(DeviceHostPath(NarrowView(path)), mode);
}

std::FILE* OpenDesktopFile(LPCSTR path, const char* mode) {
    return OpenHostFile(DesktopHostPath(NarrowView(path)), mode);
}

long StreamSize(std::FILE* file) {
    if (file == nullptr) {
        return -1;
    }
    struct stat status {};
    if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) {
        return -1;
    }
    std::fflush(file); // what was written through this stream counts too
    if (fstat(fileno(file), &status) != 0) {
        return -1;
    }
    return static_cast<long>(status.st_size);
}

HANDLE FindFirstFileW(LPCWSTR path, WIN32_FIND_DATAW* data) {
    Found found = Examine(DeviceHostPath(WideView(path)));
    if (found.attributes == INVALID_FILE_ATTRIBUTES) {
        return INVALID_HANDLE_VALUE;
    }
    FillFindData<WIN32_FIND_DATAW, WCHAR>(found, data);
    return NewFindHandle();
}

HANDLE FindFirstFileA(LPCSTR desktopPath, WIN32_FIND_DATAA* data) {
    Found found = Examine(DesktopHostPath(NarrowView(desktopPath)));
    if (found.attributes == INVALID_FILE_ATTRIBUTES) {
        return INVALID_HANDLE_VALUE;
    }
    FillFindData<WIN32_FIND_DATAA, char>(found, data);
    return NewFindHandle();
}

BOOL FindClose(HANDLE find) {
    return finds.Remove(reinterpret_cast<std::uintptr_t>(find));
}

DWORD GetFileAttributesW(LPCWSTR path) {
    return Examine(DeviceHostPath(WideView(path))).attributes;
}

DWORD GetFileAttributesA(LPCSTR desktopPath) {
    return Examine(DesktopHostPath(NarrowView(desktopPath))).attributes;
}

DWORD GetCurrentDirectoryA(DWORD bufferLength, LPSTR buffer) {
    std::string folder = DesktopCurrentFolder();
    if (buffer == nullptr || bufferLength < folder.size() + 1) {
        return static_cast<DWORD>(folder.size() + 1);
    }
    std::memcpy(buffer, folder.c_str(), folder.size() + 1);
    return static_cast<DWORD>(folder.size());
}

BOOL SetCurrentDirectoryA(LPCSTR desktopPath) {
    std::optional<std::string> full = DesktopFullPath(NarrowView(desktopPath));
    if (!full || Examine(DesktopHostPath(*full)).attributes != FILE_ATTRIBUTE_DIRECTORY) {
        return FALSE;
    }
    SetDesktopCurrentFolder(*full);
    return TRUE;
}

BOOL CreateDirectoryA(LPCSTR desktopPath, LPVOID /*securityAttributes*/) {
    std::optional<std::string> host = DesktopHostPath(NarrowView(desktopPath));
    if (!host) {
        return FALSE;
    }
    return mkdir(host->c_str(), 0777) == 0 ? TRUE : FALSE;
}

BOOL CopyFileA(LPCSTR existingPath, LPCSTR newPath, BOOL failIfExists) {
    std::optional<std::string> from = DesktopHostPath(NarrowView(existingPath));
    std::optional<std::string> to = DesktopHostPath(NarrowView(newPath));
    if (!from || !to || Examine(from).attributes != FILE_ATTRIBUTE_NORMAL) {
        return FALSE;
    }
    auto options = failIfExists ? std::filesystem::copy_options::none
                                : std::filesystem::copy_options::overwrite_existing;
    std::error_code error;
    bool copied = std::filesystem::copy_file(*from, *to, options, error);
    return copied && !error ? TRUE : FALSE;
}
