// The desktop services of the platform, as the installation uses them.
#pragma once

#include "desktop_installer/installation.h"
#include "platform/windows.h"

class PlatformDesktopServices : public DesktopServices {
  public:
    // Message boxes are owned by `window`, whose life WindowAlive follows.
    explicit PlatformDesktopServices(HWND window) : window_(window) {}

    int ShowMessage(const std::string& text, const std::string& caption, UINT type) override;
    bool WindowAlive() override;
    LONG OpenKey(HKEY parent, const char* subKey, REGSAM access, HKEY* key) override;
    LONG QueryValue(HKEY key, const char* name, DWORD* type, BYTE* data, DWORD* size) override;
    LONG CloseKey(HKEY key) override;
    std::optional<std::string> ProgramFolder() override;
    bool CreateFolder(const std::string& path) override;
    bool SetCurrentFolder(const std::string& path) override;
    bool CopyReplacing(const std::string& from, const std::string& to) override;
    bool StartProcess(const std::string& commandLine, PROCESS_INFORMATION* process) override;
    bool ProcessEnded(HANDLE process) override;
    void CloseProcessHandle(HANDLE handle) override;
    void SleepFor(DWORD milliseconds) override;

  private:
    HWND window_;
};
