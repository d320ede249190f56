// The installation that the setup window runs: the confirmation, the
// application manager's path from the registry, the staging folder beside
// it, the copies of the package and its description, and the start of the
// manager with the wait for its end.
#pragma once

#include "platform/services/process.h"
#include "platform/services/registry.h"

#include <optional>
#include <string>
#include <string_view>

// The desktop services that the installation uses: the program hands it the
// platform's, tests hand it fakes.
class DesktopServices {
  public:
    virtual ~DesktopServices() = default;

    // A message box over the setup window; the button chosen (IDYES, ...).
    virtual int ShowMessage(const std::string& text, const std::string& caption, UINT type) = 0;
    // Whether the setup window still lives, once a message box has closed.
    virtual bool WindowAlive() = 0;

    virtual LONG OpenKey(HKEY parent, const char* subKey, REGSAM access, HKEY* key) = 0;
    // Reads a value into `data` of *size bytes, as RegQueryValueExA does.
    virtual LONG QueryValue(HKEY key, const char* name, DWORD* type, BYTE* data, DWORD* size) = 0;
    virtual LONG CloseKey(HKEY key) = 0;

    // The folder of the installer's own program file, without a final '\'.
    virtual std::optional<std::string> ProgramFolder() = 0;
    virtual bool CreateFolder(const std::string& path) = 0;
    virtual bool SetCurrentFolder(const std::string& path) = 0;
    // Copies a file, replacing an existing copy.
    virtual bool CopyReplacing(const std::string& from, const std::string& to) = 0;

    // Starts a program by its command line alone.
    virtual bool StartProcess(const std::string& commandLine, PROCESS_INFORMATION* process) = 0;
    // True once the process has ended, whatever its exit code, or when it can
    // no longer be asked about; false while it runs.
    virtual bool ProcessEnded(HANDLE process) = 0;
    virtual void CloseProcessHandle(HANDLE handle) = 0;
    virtual void SleepFor(DWORD milliseconds) = 0;
};

inline constexpr char kPackageFile[] = "Clinaxis.ARM_HPRO.CAB";
inline constexpr char kDescriptionFile[] = "Clinaxis.ini";
// How often the installer looks whether the application manager has ended.
inline constexpr DWORD kManagerPollMilliseconds = 1000;

enum class InstallationOutcome {
    Declined,        // not confirmed: nothing was touched
    ManagerNotFound, // no usable application manager in the registry
    Failed,          // a folder, copy or start failure, shown in the summary
    Installed,       // the manager was started and has ended
};

// The installation, run once from the setup window.
InstallationOutcome RunInstallation(DesktopServices& services);

// The manager's path as the registry gave it, when it is one the installer
// can start: a text that ends in '\' + a name + ".exe" (any case) and holds
// no double quote.
std::optional<std::string> AcceptedManagerPath(std::string_view text);
// The folder beside the manager that receives the package.
std::string StagingFolder(const std::string& managerPath);
// The manager's command line with the staged description file.
std::string ManagerCommandLine(const std::string& managerPath, const std::string& stagingFolder);
