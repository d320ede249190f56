#include "desktop_installer/desktop_services.h"

#include "platform/services/files.h"
#include "platform/window_narrow.h"

#include <array>
#include <vector>

int PlatformDesktopServices::ShowMessage(const std::string& text, const std::string& caption,
                                         UINT type) {
    return MessageBoxA(IsWindow(window_) ? window_ : nullptr, text.c_str(), caption.c_str(), type);
}

bool PlatformDesktopServices::WindowAlive() {
    return IsWindow(window_) != FALSE;
}

LONG PlatformDesktopServices::OpenKey(HKEY parent, const char* subKey, REGSAM access, HKEY* key) {
    return RegOpenKeyExA(parent, subKey, 0, access, key);
}

LONG PlatformDesktopServices::QueryValue(HKEY key, const char* name, DWORD* type, BYTE* data,
                                         DWORD* size) {
    return RegQueryValueExA(key, name, nullptr, type, data, size);
}

LONG PlatformDesktopServices::CloseKey(HKEY key) {
    return RegCloseKey(key);
}

std::optional<std::string> PlatformDesktopServices::ProgramFolder() {
    std::array<char, MAX_PATH> path{};
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return std::nullopt; // unknown, or cut short
    const std::string program(path.data(), length);
    const std::size_t separator = program.rfind('\\');
    if (separator == std::string::npos)
        return std::nullopt;
    return program.substr(0, separator);
}

bool PlatformDesktopServices::CreateFolder(const std::string& path) {
    return CreateDirectoryA(path.c_str(), nullptr) != FALSE;
}

bool PlatformDesktopServices::SetCurrentFolder(const std::string& path) {
    return SetCurrentDirectoryA(path.c_str()) != FALSE;
}

bool PlatformDesktopServices::CopyReplacing(const std::string& from, const std::string& to) {
    return CopyFileA(from.c_str(), to.c_str(), FALSE) != FALSE;
}

bool PlatformDesktopServices::StartProcess(const std::string& commandLine,
                                           PROCESS_INFORMATION* process) {
    // The desktop may write into the command line it is given.
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    return CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_DEFAULT_ERROR_MODE,
                          nullptr, nullptr, &startup, process) != FALSE;
}

bool PlatformDesktopServices::ProcessEnded(HANDLE process) {
    // Only a process seen running keeps the installer waiting.
    return WaitForSingleObject(process, 0) != WAIT_TIMEOUT;
}

void PlatformDesktopServices::CloseProcessHandle(HANDLE handle) {
    CloseHandle(handle);
}

void PlatformDesktopServices::SleepFor(DWORD milliseconds) {
    Sleep(milliseconds);
}
