/*
 * Provides stdio-style and Win32-style file calls on host files reached through the handheld and
 * desktop path mappings; a path with no host path behaves as a missing file. Whole-file writes go
 * through FileReplacement, which writes a hidden temporary file beside the target, syncs it and
 * renames it over the target, so readers see either the old file or the complete new one. Find
 * handles are entries in a HandleTable, and FindFirstFile describes only the named path itself.
 * The desktop's current folder lives in the path service, and the directory calls read and set it
 * there.
 */
#include "platform/services/files.h"

#include "platform/services/device_path.h"
#include "platform/services/handle_table.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

// Only these exact fopen modes pass; "x", "t" and a null mode are refused.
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
    // The mode is checked before the path, so a bad mode reports EINVAL even for a missing file.
    // When fopen itself fails, its errno is kept.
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
    // POSIX lets fopen open a folder for reading, so a folder is closed again and reported as
    // EISDIR.
    if (fstat(fileno(file), &status) != 0 || S_ISDIR(status.st_mode)) {
        std::fclose(file);
        errno = EISDIR;
        return nullptr;
    }
    return file;
}

std::u16string_view WideView(LPCWSTR text) {
    // A null pointer becomes an empty view, which the path mapping refuses.
    return text == nullptr ? std::u16string_view{} : std::u16string_view{text};
}

std::string_view NarrowView(LPCSTR text) {
    return text == nullptr ? std::string_view{} : std::string_view{text};
}

struct Found {
    // INVALID_FILE_ATTRIBUTES marks a path that is missing or unreachable.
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
    // Anything that is not a folder, such as a device or socket, counts as a normal file.
    found.attributes = S_ISDIR(status.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    found.size = S_ISDIR(status.st_mode) ? 0 : static_cast<std::uintmax_t>(status.st_size);
    found.name = std::filesystem::path(*host).filename().string();
    return found;
}

// Holds one placeholder entry per open find handle; FindClose removes it by the handle's value.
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

// The folder part of a host path ("." for a bare name).
std::string FolderOf(const std::string& host) {
    std::size_t slash = host.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : host.substr(0, slash);
}

// A new file beside the target, named so that no program takes it for one of
// its own: a dot name with the process and a running number. O_EXCL makes
// sure an existing file is never reused.
int CreateTemporaryBeside(const std::string& target, std::string& temporary) {
    // For target "dir/data.bin", process 42 and serial 3, the name is "dir/.data.bin.new-42-3".
    // The static serial grows on every attempt across all calls. Only EEXIST is retried, up to 100
    // times; any other error returns -1 with errno set by open.
    static unsigned serial = 0;
    std::size_t slash = target.rfind('/');
    std::string folder = slash == std::string::npos ? std::string{} : target.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folder + "." + name + ".new-" + std::to_string(::getpid()) + "-" +
                    std::to_string(++serial);
        int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST) {
            return descriptor;
        }
    }
    return -1;
}

} // namespace

// A missing or empty path, or one ending in '/', fails at once. Without an explicit mode, an
// existing regular file's permission bits carry over. A failed fchmod abandons the temporary file,
// so Write and Commit then refuse.
FileReplacement::FileReplacement(const std::optional<std::string>& hostPath,
                                 std::optional<mode_t> mode) {
    if (!hostPath || hostPath->empty() || hostPath->back() == '/') {
        failed_ = true;
        return;
    }
    target_ = *hostPath;
    struct stat existing {};
    if (!mode && ::stat(target_.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        mode = existing.st_mode & 07777;
    }
    descriptor_ = CreateTemporaryBeside(target_, temporary_);
    if (descriptor_ < 0) {
        temporary_.clear();
        failed_ = true;
        return;
    }
    if (mode && ::fchmod(descriptor_, *mode) != 0) {
        Abandon();
    }
}

// Removes an uncommitted temporary file; after a successful Commit both fields are cleared, so
// nothing happens here.
FileReplacement::~FileReplacement() {
    if (descriptor_ >= 0 || !temporary_.empty()) {
        Abandon();
    }
}

// Can be called repeatedly; setting failed_ makes every later Write and Commit return false while
// the target stays untouched.
void FileReplacement::Abandon() {
    failed_ = true;
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

bool FileReplacement::Write(std::span<const unsigned char> bytes) {
    // Partial writes loop until all bytes are written. EINTR is retried. A zero-byte write counts
    // as failure, which keeps the loop finite. An empty span just reports the current state.
    while (!failed_ && !bytes.empty()) {
        ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            Abandon();
            break;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return !failed_;
}

bool FileReplacement::Commit() {
    if (failed_) {
        return false;
    }
    // The data is synced before the rename, so the name never points at a file whose contents have
    // not reached the disk. A failed close also abandons the write.
    bool synced = ::fsync(descriptor_) == 0;
    bool closed = ::close(descriptor_) == 0;
    descriptor_ = -1;
    if (!synced || !closed || ::rename(temporary_.c_str(), target_.c_str()) != 0) {
        Abandon();
        return false;
    }
    temporary_.clear();
    // The rename itself reaches the disk with its folder; the file is whole
    // either way, so a folder that cannot be synced changes nothing here.
    int folder = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

bool ReplaceDeviceFile(LPCWSTR path, std::span<const unsigned char> bytes) {
    // An empty byte span still commits, which leaves an empty file at the target.
    FileReplacement replacement(DeviceHostPath(WideView(path)));
    return replacement.Write(bytes) && replacement.Commit();
}

std::FILE* OpenDeviceFile(LPCWSTR path, const char* mode) {
    return OpenHostFile(DeviceHostPath(WideView(path)), mode);
}

std::FILE* OpenDeviceFile(LPCSTR path, const char* mode) {
    return OpenHostFile(DeviceHostPath(NarrowView(path)), mode);
}

std::FILE* OpenDesktopFile(LPCSTR path, const char* mode) {
    return OpenHostFile(DesktopHostPath(NarrowView(path)), mode);
}

// Returns -1 for a null stream or a non-regular file. The size comes from fstat, not from the
// stream position.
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

// The handle only records that a find is open; data may be null, in which case only existence is
// reported.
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
    // Follows the Win32 convention. For "C:\", a buffer of 3 gets 4 back, the length it needs with
    // the terminator, and nothing is copied; a buffer of 4 gets the text and 3.
    if (buffer == nullptr || bufferLength < folder.size() + 1) {
        return static_cast<DWORD>(folder.size() + 1);
    }
    std::memcpy(buffer, folder.c_str(), folder.size() + 1);
    return static_cast<DWORD>(folder.size());
}

BOOL SetCurrentDirectoryA(LPCSTR desktopPath) {
    std::optional<std::string> full = DesktopFullPath(NarrowView(desktopPath));
    // The path must resolve to an existing folder; the full form is parsed a second time here to
    // reach its host path.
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
    // The parent folder must already exist. Mode 0777 is reduced by the process umask, and the
    // security attributes are ignored.
    return mkdir(host->c_str(), 0777) == 0 ? TRUE : FALSE;
}

BOOL CopyFileA(LPCSTR existingPath, LPCSTR newPath, BOOL failIfExists) {
    std::optional<std::string> from = DesktopHostPath(NarrowView(existingPath));
    std::optional<std::string> to = DesktopHostPath(NarrowView(newPath));
    // The source must exist and must not be a folder. With failIfExists, any existing entry at the
    // target refuses the copy, including a folder.
    if (!from || !to || Examine(from).attributes != FILE_ATTRIBUTE_NORMAL) {
        return FALSE;
    }
    if (failIfExists && Examine(to).attributes != INVALID_FILE_ATTRIBUTES) {
        return FALSE;
    }
    FileOwner source(std::fopen(from->c_str(), "rb"));
    struct stat status {};
    if (source == nullptr || fstat(fileno(source.get()), &status) != 0) {
        return FALSE;
    }
    // The copy takes the source's permissions, as a new copy would.
    FileReplacement copy(to, status.st_mode & 07777);
    unsigned char chunk[64 * 1024];
    // A short read ends the loop, and the final chunk may be empty. A failed Write returns at
    // once, and the replacement's destructor removes its temporary file.
    for (;;) {
        std::size_t count = std::fread(chunk, 1, sizeof chunk, source.get());
        if (!copy.Write(std::span<const unsigned char>(chunk, count))) {
            return FALSE;
        }
        if (count < sizeof chunk) {
            break;
        }
    }
    // A short read happens both at end of file and on a read error; ferror tells them apart, so a
    // damaged copy is never committed.
    if (std::ferror(source.get())) {
        return FALSE;
    }
    return copy.Commit() ? TRUE : FALSE;
}
