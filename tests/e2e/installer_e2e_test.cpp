#include <gtest/gtest.h>

#include "tests/e2e/program_run.h"

namespace {

const std::string kInstaller = CLINAXIS_INSTALLER_PATH;
const std::string kManagerStub = APP_MANAGER_STUB_PATH;

const std::string kConfirmText =
    "This will install Clinaxis on your iPaq.\n\n     Do you want to continue?";
const std::string kManagerKey =
    "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CEAppMgr.exe";

// One message box of the transcript.
struct Shown {
    std::string caption;
    std::string text;
    std::string answer;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << s.caption << " [" << s.text << "] " << s.answer;
}

// Reads a quoted transcript text at `at`: \" and \\ stand for themselves,
// \n and \r for line breaks.
std::string Unquote(const std::string& line, std::size_t& at) {
    std::string text;
    for (++at; at < line.size() && line[at] != '"'; ++at) {
        if (line[at] == '\\' && at + 1 < line.size()) {
            const char escaped = line[++at];
            text.push_back(escaped == 'n' ? '\n' : escaped == 'r' ? '\r' : escaped);
        } else {
            text.push_back(line[at]);
        }
    }
    ++at;
    return text;
}

std::vector<Shown> MessageBoxes(const ProgramRun& run) {
    std::vector<Shown> boxes;
    std::istringstream in(run.transcript);
    for (std::string line; std::getline(in, line);) {
        const std::string prefix = "messagebox caption=";
        if (line.rfind(prefix, 0) != 0)
            continue;
        Shown box;
        std::size_t at = prefix.size();
        box.caption = Unquote(line, at);
        at += std::string(" text=").size();
        box.text = Unquote(line, at);
        box.answer = line.substr(line.rfind("answer=") + 7);
        boxes.push_back(box);
    }
    return boxes;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A fresh desktop beside a fresh device folder: the installer with its
// package in C:\Setup, the stub application manager as C:\Sync\CEAppMgr.exe
// named by the registry, and other package files in C:\, the folder the
// installer is started in.
class DesktopFolder {
  public:
    DesktopFolder() {
        std::filesystem::create_directories(Drive() / "Setup");
        std::filesystem::copy_file(kInstaller, Installer());
        WriteFile(Drive() / "Setup" / "Clinaxis.ARM_HPRO.CAB", "the package");
        WriteFile(Drive() / "Setup" / "Clinaxis.ini", "the description");
        WriteFile(Drive() / "Clinaxis.ARM_HPRO.CAB", "a stray package");
        WriteFile(Drive() / "Clinaxis.ini", "a stray description");
        std::filesystem::create_directories(Drive() / "Sync");
        std::filesystem::create_symlink(kManagerStub, Drive() / "Sync" / "CEAppMgr.exe");
        WriteFile(Desktop() / "registry.txt", kManagerKey + "||C:\\Sync\\CEAppMgr.exe\n");
    }

    std::filesystem::path Root() const { return device_.Shots(); }
    std::filesystem::path Desktop() const { return Root() / "desktop"; }
    std::filesystem::path Drive() const { return Desktop() / "C"; }
    std::filesystem::path Installer() const {
        return Drive() / "Setup" / "Clinaxis_Setup_iPaq.exe";
    }
    std::filesystem::path Staged() const { return Drive() / "Sync" / "Clinaxis"; }
    std::filesystem::path ManagerRecord() const { return Root() / "manager.bin"; }
    bool ManagerEnded() const { return std::filesystem::exists(Root() / "manager.bin.ended"); }

    // The arguments the stub manager was started with, after its own path.
    std::vector<std::string> ManagerArguments() const {
        std::vector<std::string> arguments;
        std::string bytes = ReadFile(ManagerRecord());
        std::size_t start = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i)
            if (bytes[i] == '\0') {
                arguments.push_back(bytes.substr(start, i - start));
                start = i + 1;
            }
        if (!arguments.empty())
            arguments.erase(arguments.begin());
        return arguments;
    }

    // Runs the installer headless; the manager runs for 1.5 s and exits with 3.
    // Runs from now on cannot write a file beyond `bytes` (none: no limit).
    void LimitFileSize(std::optional<rlim_t> bytes) { device_.LimitFileSize(bytes); }

    ProgramRun Run(const std::string& script, bool recordStarts = false) const {
        return device_.Run(Installer().string(), script, recordStarts, "headless", "",
                           {"CLINAXIS_DESKTOP_ROOT=" + Desktop().string(),
                            "APP_MANAGER_STUB_OUT=" + ManagerRecord().string(),
                            "APP_MANAGER_STUB_MS=1500", "APP_MANAGER_STUB_EXIT=3"});
    }

  private:
    DeviceFolder device_;
};

const Shown kConfirmedYes{"Install Clinaxis", kConfirmText, "Yes"};

std::vector<Shown> Failed(const std::string& summary) {
    return {kConfirmedYes, {"Setup Failed", summary + "\n\nClinaxis was NOT installed", "OK"}};
}

TEST(InstallerEndToEnd, AWholeInstallationStagesThePackageAndWaitsForTheManager) {
    DesktopFolder desktop;
    ProgramRun run = desktop.Run("shot setup.png\nanswer Yes\n");
    EXPECT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(MessageBoxes(run), std::vector<Shown>{kConfirmedYes}) << run.transcript;
    EXPECT_TRUE(std::filesystem::exists(desktop.Root() / "setup.png"));
    // The files beside the installer, not those of the folder it was started in.
    EXPECT_EQ(ReadFile(desktop.Staged() / "Clinaxis.ARM_HPRO.CAB"), "the package");
    EXPECT_EQ(ReadFile(desktop.Staged() / "Clinaxis.ini"), "the description");
    EXPECT_EQ(desktop.ManagerArguments(),
              std::vector<std::string>{"C:\\Sync\\Clinaxis\\Clinaxis.ini"});
    // The installer ended only after the manager had (its exit code was 3).
    EXPECT_TRUE(desktop.ManagerEnded());
    EXPECT_TRUE(run.Has("exit 0"));
}

TEST(InstallerEndToEnd, TheManagerIsStartedWithItsPathAndTheDescriptionFile) {
    DesktopFolder desktop;
    std::filesystem::create_directories(desktop.Staged()); // an existing folder is used
    WriteFile(desktop.Staged() / "Clinaxis.ini", "an old description");
    ProgramRun run = desktop.Run("answer Yes\n", true);
    EXPECT_TRUE(run.Has("start \"C:\\Sync\\CEAppMgr.exe\" \"C:\\Sync\\CEAppMgr\" "
                        "\"C:\\Sync\\Clinaxis\\Clinaxis.ini\"\n"))
        << run.transcript;
    EXPECT_EQ(ReadFile(desktop.Staged() / "Clinaxis.ini"), "the description");
    EXPECT_EQ(run.exitCode, 0);
}

TEST(InstallerEndToEnd, NoAtTheConfirmationTouchesNothing) {
    DesktopFolder desktop;
    ProgramRun run = desktop.Run("answer No\n");
    EXPECT_EQ(MessageBoxes(run), (std::vector<Shown>{{"Install Clinaxis", kConfirmText, "No"}}))
        << run.transcript;
    EXPECT_FALSE(std::filesystem::exists(desktop.Staged()));
    EXPECT_FALSE(std::filesystem::exists(desktop.ManagerRecord()));
    EXPECT_EQ(run.exitCode, 0);
}

TEST(InstallerEndToEnd, WithoutAManagerInTheRegistryNothingIsCopied) {
    for (const std::string& registry : {std::string{}, kManagerKey + "||C:\\Sync\\\n"}) {
        DesktopFolder desktop;
        WriteFile(desktop.Desktop() / "registry.txt", registry);
        ProgramRun run = desktop.Run("answer Yes\nanswer OK\nanswer OK\n");
        const std::vector<Shown> expected = {
            kConfirmedYes,
            {"ERROR", "Active Sync not found.  Please Install Active Sync before continuing.",
             "OK"},
            {"Setup Failed", "\n-Unable to find Active Sync\n\nClinaxis was NOT installed", "OK"},
        };
        EXPECT_EQ(MessageBoxes(run), expected) << registry << "\n" << run.transcript;
        EXPECT_FALSE(std::filesystem::exists(desktop.Staged()));
        EXPECT_FALSE(std::filesystem::exists(desktop.ManagerRecord()));
        EXPECT_EQ(run.exitCode, 0);
    }
}

TEST(InstallerEndToEnd, AMissingFileIsSummedUpAndTheManagerNotStarted) {
    struct Case {
        const char* missing;
        std::string summary;
        bool packageStaged;
    };
    const Case cases[] = {
        {"Clinaxis.ARM_HPRO.CAB", "\nFailed to copy file: Clinaxis.ARM_HPRO.CAB", false},
        {"Clinaxis.ini", "\nFailed to copy file: Clinaxis.ini", true},
    };
    for (const Case& c : cases) {
        DesktopFolder desktop;
        std::filesystem::remove(desktop.Drive() / "Setup" / c.missing);
        ProgramRun run = desktop.Run("answer Yes\nanswer OK\n");
        EXPECT_EQ(MessageBoxes(run), Failed(c.summary)) << c.missing << "\n" << run.transcript;
        EXPECT_TRUE(std::filesystem::is_directory(desktop.Staged()));
        EXPECT_EQ(std::filesystem::exists(desktop.Staged() / "Clinaxis.ARM_HPRO.CAB"),
                  c.packageStaged);
        EXPECT_FALSE(std::filesystem::exists(desktop.Staged() / "Clinaxis.ini"));
        EXPECT_FALSE(std::filesystem::exists(desktop.ManagerRecord()));
        EXPECT_EQ(run.exitCode, 0);
    }
}

TEST(InstallerEndToEnd, AManagerThatCannotStartIsReported) {
    DesktopFolder desktop;
    std::filesystem::remove(desktop.Drive() / "Sync" / "CEAppMgr.exe");
    WriteFile(desktop.Drive() / "Sync" / "CEAppMgr.exe", "not a program");
    ProgramRun run = desktop.Run("answer Yes\nanswer OK\n");
    EXPECT_EQ(MessageBoxes(run), Failed("\nUnable to start: C:\\Sync\\CEAppMgr.exe"))
        << run.transcript;
    EXPECT_EQ(ReadFile(desktop.Staged() / "Clinaxis.ini"), "the description");
    EXPECT_EQ(run.exitCode, 0);
}

TEST(InstallerEndToEnd, AFolderThatCannotBeMadeIsSummedUp) {
    DesktopFolder desktop;
    WriteFile(desktop.Staged(), "a file in the folder's place");
    ProgramRun run = desktop.Run("answer Yes\nanswer OK\n");
    EXPECT_EQ(MessageBoxes(run), Failed("\nUnable to create directory: C:\\Sync\\Clinaxis\n"
                                        "Failed to copy file: Clinaxis.ARM_HPRO.CAB"))
        << run.transcript;
    EXPECT_FALSE(std::filesystem::exists(desktop.ManagerRecord()));
}

// Under a file-size limit (ulimit -f) smaller than the package, its copy
// fails as on a full disk: the installer says so, leaves no part of the copy
// behind and does not start the manager.
TEST(InstallerEndToEnd, APackageBeyondTheFileSizeLimitIsNotCopied) {
    DesktopFolder desktop;
    const std::string package(256 * 1024, 'p');
    WriteFile(desktop.Drive() / "Setup" / "Clinaxis.ARM_HPRO.CAB", package);
    desktop.LimitFileSize(64 * 1024);
    ProgramRun run = desktop.Run("answer Yes\nanswer OK\n");
    desktop.LimitFileSize(std::nullopt);
    EXPECT_EQ(MessageBoxes(run), Failed("\nFailed to copy file: Clinaxis.ARM_HPRO.CAB"))
        << run.errors << run.transcript;
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(std::filesystem::is_directory(desktop.Staged()));
    EXPECT_EQ(FolderNames(desktop.Staged()), std::vector<std::string>{});
    EXPECT_EQ(ReadFile(desktop.Drive() / "Setup" / "Clinaxis.ARM_HPRO.CAB"), package);
    EXPECT_FALSE(std::filesystem::exists(desktop.ManagerRecord()));
}

} // namespace
