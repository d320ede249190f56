#include "desktop_installer/installation.h"

#include "platform/window/window_constants.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

constexpr char kConfirmText[] =
    "This will install Clinaxis on your iPaq.\n\n     Do you want to continue?";
constexpr char kConfirmCaption[] = "Install Clinaxis";
constexpr char kNoManagerText[] =
    "Active Sync not found.  Please Install Active Sync before continuing.";
constexpr char kNoManagerCaption[] = "ERROR";
constexpr char kFailedCaption[] = "Setup Failed";

constexpr char kNoManagerLine[] = "\n-Unable to find Active Sync";
constexpr char kFolderLine[] = "\nUnable to create directory: ";
constexpr char kCopyLine[] = "\nFailed to copy file: ";
constexpr char kStartLine[] = "\nUnable to start: ";
constexpr char kNotInstalledLine[] = "\n\nClinaxis was NOT installed";

constexpr std::array<const char*, 6> kManagerKey = {"SOFTWARE",       "Microsoft", "Windows",
                                                    "CurrentVersion", "App Paths", "CEAppMgr.exe"};

// The keys opened on the way down to the manager's key, closed when the walk
// is done, whichever way it ends.
class OpenKeys {
  public:
    explicit OpenKeys(DesktopServices& services) : services_(services) {}
    ~OpenKeys() {
        for (auto key = keys_.rbegin(); key != keys_.rend(); ++key)
            services_.CloseKey(*key);
    }
    OpenKeys(const OpenKeys&) = delete;
    OpenKeys& operator=(const OpenKeys&) = delete;

    // Opens `name` below the last key opened (the machine's root at first),
    // for reading only.
    bool OpenBelow(const char* name) {
        HKEY parent = keys_.empty() ? HKEY_LOCAL_MACHINE : keys_.back();
        HKEY key = nullptr;
        if (services_.OpenKey(parent, name, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        keys_.push_back(key);
        return true;
    }
    HKEY Last() const { return keys_.back(); }

  private:
    DesktopServices& services_;
    std::vector<HKEY> keys_;
};

std::optional<std::string> FindManagerPath(DesktopServices& services) {
    OpenKeys keys(services);
    for (const char* name : kManagerKey)
        if (!keys.OpenBelow(name))
            return std::nullopt;
    std::array<BYTE, MAX_PATH> buffer{};
    DWORD size = static_cast<DWORD>(buffer.size());
    DWORD type = 0;
    if (services.QueryValue(keys.Last(), nullptr, &type, buffer.data(), &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return std::nullopt;
    // The text must end inside what was read.
    const std::size_t read = std::min<std::size_t>(size, buffer.size());
    const void* end = std::memchr(buffer.data(), 0, read);
    if (end == nullptr)
        return std::nullopt;
    const auto length = static_cast<std::size_t>(static_cast<const BYTE*>(end) - buffer.data());
    return AcceptedManagerPath(
        std::string_view(reinterpret_cast<const char*>(buffer.data()), length));
}

bool EndsWithExe(std::string_view name) {
    constexpr std::string_view kExtension = ".exe";
    if (name.size() < kExtension.size())
        return false;
    std::string_view tail = name.substr(name.size() - kExtension.size());
    for (std::size_t i = 0; i < kExtension.size(); ++i) {
        char c = tail[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != kExtension[i])
            return false;
    }
    return true;
}

InstallationOutcome ShowFailure(DesktopServices& services, std::string summary) {
    summary += kNotInstalledLine;
    services.ShowMessage(summary, kFailedCaption, MB_OK);
    return InstallationOutcome::Failed;
}

// Waits, without running the window's loop, until the started manager ends.
void WaitForEnd(DesktopServices& services, const PROCESS_INFORMATION& process) {
    while (!services.ProcessEnded(process.hProcess))
        services.SleepFor(kManagerPollMilliseconds);
    services.CloseProcessHandle(process.hProcess);
    if (process.hThread != nullptr)
        services.CloseProcessHandle(process.hThread);
}

} // namespace

std::optional<std::string> AcceptedManagerPath(std::string_view text) {
    const std::size_t separator = text.rfind('\\');
    if (separator == std::string_view::npos || text.find('"') != std::string_view::npos)
        return std::nullopt;
    std::string_view name = text.substr(separator + 1);
    if (name.size() <= 4 || !EndsWithExe(name))
        return std::nullopt;
    return std::string(text);
}

std::string StagingFolder(const std::string& managerPath) {
    return managerPath.substr(0, managerPath.rfind('\\') + 1) + "Clinaxis";
}

std::string ManagerCommandLine(const std::string& managerPath, const std::string& stagingFolder) {
    std::string line = "\"";
    line += managerPath.substr(0, managerPath.size() - 4);
    line += "\" \"";
    line += stagingFolder;
    line += '\\';
    line += kDescriptionFile;
    line += '"';
    return line;
}

InstallationOutcome RunInstallation(DesktopServices& services) {
    if (services.ShowMessage(kConfirmText, kConfirmCaption, MB_YESNO) != IDYES ||
        !services.WindowAlive())
        return InstallationOutcome::Declined;

    std::string summary;
    const std::optional<std::string> manager = FindManagerPath(services);
    if (!manager) {
        summary += kNoManagerLine;
        services.ShowMessage(kNoManagerText, kNoManagerCaption, MB_OK);
        summary += kNotInstalledLine;
        services.ShowMessage(summary, kFailedCaption, MB_OK);
        return InstallationOutcome::ManagerNotFound;
    }

    const std::string folder = StagingFolder(*manager);
    // The package lies beside the installer, wherever it was started from.
    const std::optional<std::string> source = services.ProgramFolder();

    // An existing folder is used as it is.
    if (!services.CreateFolder(folder) && !services.SetCurrentFolder(folder)) {
        summary += kFolderLine;
        summary += folder;
        summary += kCopyLine;
        summary += kPackageFile;
        return ShowFailure(services, summary);
    }
    for (const char* file : {kPackageFile, kDescriptionFile}) {
        if (!source || !services.CopyReplacing(*source + "\\" + file, folder + "\\" + file)) {
            summary += kCopyLine;
            summary += file;
            return ShowFailure(services, summary);
        }
    }

    PROCESS_INFORMATION process{};
    if (!services.StartProcess(ManagerCommandLine(*manager, folder), &process)) {
        summary += kStartLine;
        summary += *manager;
        return ShowFailure(services, summary);
    }
    WaitForEnd(services, process);
    return InstallationOutcome::Installed;
}
