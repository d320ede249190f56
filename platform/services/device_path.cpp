/*
 * Maps handheld paths (wide or narrow) and desktop drive paths onto host paths below two roots
 * chosen by environment variables, and maps desktop host paths back again. Each path becomes a
 * list of code points, then AppendComponents splits it and resolves "." and "..", and JoinHost
 * appends the parts under the root. Desktop paths also carry a drive letter that becomes a folder
 * under the desktop root. Relative desktop paths are resolved against the current folder, which is
 * the value stored by SetDesktopCurrentFolder, or else one derived from the host's working folder.
 */
#include "platform/services/device_path.h"

#include "platform/services/utf8.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#ifndef CLINAXIS_DEFAULT_ROOT
// A relative default, so the host resolves it against the process's working folder.
#define CLINAXIS_DEFAULT_ROOT "device"
#endif
#ifndef CLINAXIS_DEFAULT_DESKTOP_ROOT
#define CLINAXIS_DEFAULT_DESKTOP_ROOT "desktop"
#endif

namespace {

// An empty variable counts as unset. Trailing slashes are trimmed but a lone "/" is kept, so
// "/data//" becomes "/data".
std::string RootFromEnvironment(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    std::string root = (value != nullptr && value[0] != '\0') ? value : fallback;
    while (root.size() > 1 && root.back() == '/') {
        root.pop_back();
    }
    return root;
}

bool IsSeparator(char32_t c) {
    return c == U'\\' || c == U'/';
}

// Code points of a narrow text: each byte stands for itself.
std::u32string CodePoints(std::string_view text) {
    std::u32string points;
    points.reserve(text.size());
    // A byte 0xE9 becomes code point U+00E9; multi-byte sequences are not decoded.
    for (char c : text) {
        points.push_back(static_cast<unsigned char>(c));
    }
    return points;
}

// Code points of a wide text; a lone surrogate makes the text unusable.
std::optional<std::u32string> CodePoints(std::u16string_view text) {
    std::u32string points;
    points.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) {
                return std::nullopt;
            }
            char32_t low = text[++i];
            // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            points.push_back(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return std::nullopt;
        } else {
            points.push_back(unit);
        }
    }
    return points;
}

// Splits a path below some top folder into its components, resolving "." and
// "..". Fails when ".." would climb above the top, or on a character that no
// file name may hold here (a zero, or ':' which names drives and streams).
bool AppendComponents(std::u32string_view path, std::vector<std::u32string>& components) {
    std::u32string current;
    // Empty parts, from doubled or trailing separators, and "." vanish. ".." drops the last part,
    // so "a\..\b" gives [b], while "..\x" on an empty list fails. The list may already hold a base
    // folder, so ".." can climb into it but not above it.
    auto finish = [&]() {
        if (current.empty() || current == U".") {
            current.clear();
            return true;
        }
        if (current == U"..") {
            current.clear();
            if (components.empty()) {
                return false;
            }
            components.pop_back();
            return true;
        }
        components.push_back(std::move(current));
        current.clear();
        return true;
    };
    for (char32_t c : path) {
        if (c == 0 || c == U':') {
            return false;
        }
        if (IsSeparator(c)) {
            if (!finish()) {
                return false;
            }
        } else {
            current.push_back(c);
        }
    }
    // The last part has no separator after it, so it is finished here.
    return finish();
}

// With no components the result is the root itself.
std::string JoinHost(const std::string& root, const std::vector<std::u32string>& components) {
    std::string host = root;
    for (const auto& component : components) {
        host.push_back('/');
        for (char32_t c : component) {
            AppendUtf8(host, c);
        }
    }
    return host;
}

std::optional<std::string> DeviceHostPathOf(std::u32string_view path) {
    // Only a leading backslash is stripped below, so "\Program Files\X" and "Program Files\X" lead
    // to the same host path.
    if (path.empty() || path[0] == U'/') {
        return std::nullopt; // a host path, not one of the handheld's
    }
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        return std::nullopt; // a network path
    }
    if (path[0] == U'\\') {
        path.remove_prefix(1);
    }
    std::vector<std::u32string> components;
    if (!AppendComponents(path, components)) {
        return std::nullopt;
    }
    return JoinHost(DeviceRoot(), components);
}

// Set only through SetDesktopCurrentFolder; while empty, DesktopCurrentFolder derives the folder
// from the host's working folder.
std::optional<std::string> desktopFolderSet;

// The desktop path as drive letter and components below the drive.
struct DesktopLocation {
    char drive = 'C';
    std::vector<std::u32string> components;
};

bool IsDriveLetter(char32_t c) {
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

char UpperDrive(char32_t c) {
    // Callers check IsDriveLetter first; 'c' becomes 'C', and an upper-case letter passes through
    // unchanged.
    return static_cast<char>(c >= U'a' ? c - U'a' + U'A' : c);
}

std::optional<DesktopLocation> ParseFullDesktopPath(std::u32string_view path) {
    // Needs a letter, a colon and a separator, so "C:" alone and "C:x" are refused.
    if (path.size() < 3 || !IsDriveLetter(path[0]) || path[1] != U':' || !IsSeparator(path[2])) {
        return std::nullopt;
    }
    DesktopLocation location;
    location.drive = UpperDrive(path[0]);
    if (!AppendComponents(path.substr(3), location.components)) {
        return std::nullopt;
    }
    return location;
}

std::optional<DesktopLocation> LocateDesktopPath(std::string_view text) {
    std::u32string path = CodePoints(text);
    if (path.empty() || path[0] == U'/') {
        return std::nullopt;
    }
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        return std::nullopt;
    }
    if (path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == U':') {
        return ParseFullDesktopPath(path); // a drive-relative "C:x" is refused too
    }
    // The current folder is parsed again each time, so it must be in full form for any relative
    // path to resolve.
    std::optional<DesktopLocation> base = ParseFullDesktopPath(CodePoints(DesktopCurrentFolder()));
    if (!base) {
        return std::nullopt;
    }
    // A leading separator means the root of the current drive: "\Sync" with current folder
    // "D:\Work" gives D:\Sync.
    if (IsSeparator(path[0])) {
        base->components.clear();
    }
    if (!AppendComponents(path, base->components)) {
        return std::nullopt;
    }
    return base;
}

// Drive 'C' with parts [Sync, X] gives "C:\Sync\X"; with no parts it gives "C:\". All parts come
// from narrow text, so each code point fits in one byte.
std::string FullDesktopText(const DesktopLocation& location) {
    std::string text{location.drive};
    text += ":\\";
    for (std::size_t i = 0; i < location.components.size(); ++i) {
        if (i > 0) {
            text.push_back('\\');
        }
        for (char32_t c : location.components[i]) {
            text.push_back(static_cast<char>(c)); // narrow texts hold single bytes
        }
    }
    return text;
}

// The desktop folder that a host folder inside the desktop root stands for.
std::optional<std::string> DesktopFolderOfHost(const std::string& host) {
    std::error_code error;
    // Only the root is made canonical; the host path is compared lexically, so it must already be
    // absolute and in the same form to match.
    auto root = std::filesystem::weakly_canonical(DesktopRoot(), error);
    if (error) {
        return std::nullopt;
    }
    auto relative = std::filesystem::path(host).lexically_relative(root);
    auto first = relative.begin();
    // The root itself gives "." and fails the drive check below, as does any path outside the
    // root.
    if (relative.empty() || first == relative.end() || *first == "..") {
        return std::nullopt;
    }
    // The first folder below the root must be a single letter, so "<root>/c/Setup/x.exe" becomes
    // "C:\Setup\x.exe".
    std::string drive = first->string();
    if (drive.size() != 1 || !IsDriveLetter(static_cast<unsigned char>(drive[0]))) {
        return std::nullopt;
    }
    std::string text{UpperDrive(static_cast<unsigned char>(drive[0]))};
    text += ":\\";
    bool firstComponent = true;
    for (auto it = std::next(first); it != relative.end(); ++it) {
        // A trailing slash leaves an empty last element, and that element is skipped.
        if (it->empty() || *it == ".") {
            continue;
        }
        if (!firstComponent) {
            text.push_back('\\');
        }
        text += it->string();
        firstComponent = false;
    }
    return text;
}

} // namespace

std::string DeviceRoot() {
    return RootFromEnvironment("CLINAXIS_ROOT", CLINAXIS_DEFAULT_ROOT);
}

std::string DesktopRoot() {
    return RootFromEnvironment("CLINAXIS_DESKTOP_ROOT", CLINAXIS_DEFAULT_DESKTOP_ROOT);
}

std::optional<std::string> DeviceHostPath(std::u16string_view devicePath) {
    // A lone surrogate makes the path unreachable, and callers then treat it as a missing file.
    std::optional<std::u32string> points = CodePoints(devicePath);
    if (!points) {
        return std::nullopt;
    }
    return DeviceHostPathOf(*points);
}

std::optional<std::string> DeviceHostPath(std::string_view devicePath) {
    return DeviceHostPathOf(CodePoints(devicePath));
}

std::optional<std::string> DesktopFullPath(std::string_view desktopPath) {
    std::optional<DesktopLocation> location = LocateDesktopPath(desktopPath);
    if (!location) {
        return std::nullopt;
    }
    return FullDesktopText(*location);
}

std::optional<std::string> DesktopHostPath(std::string_view desktopPath) {
    std::optional<DesktopLocation> location = LocateDesktopPath(desktopPath);
    if (!location) {
        return std::nullopt;
    }
    // The drive is already upper case, so "c:\x" and "C:\x" share the host folder "<root>/C/x".
    return JoinHost(DesktopRoot() + "/" + location->drive, location->components);
}

std::optional<std::string> DesktopPathOfHost(const std::string& hostPath) {
    return DesktopFolderOfHost(hostPath);
}

std::string DesktopCurrentFolder() {
    // A stored folder wins even when the host's working folder has since moved.
    if (desktopFolderSet) {
        return *desktopFolderSet;
    }
    std::error_code error;
    auto here = std::filesystem::current_path(error);
    if (!error) {
        if (auto folder = DesktopFolderOfHost(here.string())) {
            return *folder;
        }
    }
    return "C:\\";
}

void SetDesktopCurrentFolder(std::string fullPath) {
    // Stored without checks; SetCurrentDirectoryA passes only full paths that name existing
    // folders.
    desktopFolderSet = std::move(fullPath);
}

void ResetDesktopCurrentFolder() {
    desktopFolderSet.reset();
}
