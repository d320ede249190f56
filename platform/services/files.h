// Files of the handheld and of the desktop.
//
// The handheld's files are opened as C streams over handheld paths; the rest
// of the C stream calls (fseek, ftell, fgetpos, fread, fwrite, fclose) work on
// them as on any stream. Wide calls here address the handheld's folder, the
// 8-bit calls (…A) the desktop's, as the programs use them.
#pragma once

#include "platform/services/types.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <sys/types.h>

// Opens a handheld file like fopen. The mode is one of the C modes ("rb",
// "rb+", "wb", "wb+", "ab+", ...). A path that leads out of the handheld's
// folder, a folder and an unknown mode give null, as a missing file does.
std::FILE* OpenDeviceFile(LPCWSTR path, const char* mode);
std::FILE* OpenDeviceFile(LPCSTR path, const char* mode);
// The same for a desktop path.
std::FILE* OpenDesktopFile(LPCSTR path, const char* mode);

// Owner that closes a stream at the end of a scope.
struct FileCloser {
    void operator()(std::FILE* file) const {
        if (file != nullptr) {
            std::fclose(file);
        }
    }
};
using FileOwner = std::unique_ptr<std::FILE, FileCloser>;

// Replaces a file whole, so that a failed write (a full disk, a file-size
// limit) never leaves it empty or cut short: the bytes go to a new temporary
// file beside it, every write is checked, the file is synced and closed, and
// only then renamed over the old one. Until Commit succeeds the old file stays
// as it was; on any failure, and when the owner goes without committing, the
// temporary file is removed.
//
//   FileReplacement out(host);
//   out.Write(header); out.Write(records);
//   bool saved = out.Commit();
class FileReplacement {
  public:
    // The temporary file takes `mode` as its permissions; none: those of the
    // file it replaces, or the usual ones for a new file. No host path (a path
    // that may not be reached) fails at once.
    explicit FileReplacement(const std::optional<std::string>& hostPath,
                             std::optional<mode_t> mode = std::nullopt);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // False once any step failed; later writes then do nothing.
    bool Write(std::span<const unsigned char> bytes);
    // Syncs, closes and renames the temporary file over the file: true when
    // the file now holds exactly the bytes written.
    bool Commit();

  private:
    void Abandon();

    std::string target_;
    std::string temporary_;
    int descriptor_ = -1;
    bool failed_ = false;
};

// Replaces a handheld file whole with the bytes (see FileReplacement): true
// when it holds them, false when the old file (or none) stayed as it was.
bool ReplaceDeviceFile(LPCWSTR path, std::span<const unsigned char> bytes);

// Size in bytes of an open stream, or -1 when it cannot be learned. The
// position is left where it was.
long StreamSize(std::FILE* file);

constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

struct WIN32_FIND_DATAW {
    DWORD dwFileAttributes;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    WCHAR cFileName[MAX_PATH];
};

struct WIN32_FIND_DATAA {
    DWORD dwFileAttributes;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    char cFileName[MAX_PATH];
};

// Finds the one file or folder that the path names (no wildcards): its
// attributes, size and name, and a handle to give to FindClose; when there is
// none, INVALID_HANDLE_VALUE. The data may be null.
HANDLE FindFirstFileW(LPCWSTR path, WIN32_FIND_DATAW* data);
HANDLE FindFirstFileA(LPCSTR desktopPath, WIN32_FIND_DATAA* data);
BOOL FindClose(HANDLE find);

// Attributes of a file or folder, INVALID_FILE_ATTRIBUTES when there is none.
DWORD GetFileAttributesW(LPCWSTR path);
DWORD GetFileAttributesA(LPCSTR desktopPath);

// The desktop's current folder: its length without the terminating zero, or,
// when the buffer is too small, the size it needs (and the buffer untouched).
DWORD GetCurrentDirectoryA(DWORD bufferLength, LPSTR buffer);
// Makes an existing desktop folder the current one.
BOOL SetCurrentDirectoryA(LPCSTR desktopPath);
// Creates one desktop folder; fails when it exists or its parent does not.
BOOL CreateDirectoryA(LPCSTR desktopPath, LPVOID securityAttributes);
// Copies a desktop file; with failIfExists false an existing copy is replaced,
// whole (FileReplacement): a copy that fails leaves the old one as it was.
BOOL CopyFileA(LPCSTR existingPath, LPCSTR newPath, BOOL failIfExists);
