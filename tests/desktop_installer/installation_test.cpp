/*
 * Tests run RunInstallation against a FakeDesktop and compare what the fake recorded (the call
 * log, the messages shown, the files staged and the handles closed) with the expected values. Each
 * test or table case sets up one scenario by changing the fake's public fields before the run,
 * using a fresh FakeDesktop every time so no state carries over. The ManagerPath test calls
 * AcceptedManagerPath, StagingFolder and ManagerCommandLine directly on known paths.
 */
#include "desktop_installer/installation.h"
#include "tests/desktop_installer/fake_desktop.h"

#include <functional>

namespace {

// Written as "caption|text", the same form FakeDesktop::messages stores.
const std::string kConfirm = "Install Clinaxis|This will install Clinaxis on your iPaq.\n\n     Do "
                             "you want to continue?";
const std::string kNoManager =
    "ERROR|Active Sync not found.  Please Install Active Sync before continuing.";
// Every failure summary in these tests ends with this text.
const std::string kNotInstalled = "\n\nClinaxis was NOT installed";
// The command line names the manager's path without its extension and the description file inside
// the staging folder, each in quotes.
const std::string kStart = "start \"C:\\Sync\\CEAppMgr\" \"C:\\Sync\\Clinaxis\\Clinaxis.ini\"";

// The log of a successful lookup: each key is opened one level below the previous, the value is
// queried on the deepest key with no value name appended, and the keys are then closed innermost
// first.
std::vector<std::string> KeyWalk() {
    return {"open SOFTWARE",   "open Microsoft",       "open Windows",       "open CurrentVersion",
            "open App Paths",  "open CEAppMgr.exe",    "query CEAppMgr.exe", "close CEAppMgr.exe",
            "close App Paths", "close CurrentVersion", "close Windows",      "close Microsoft",
            "close SOFTWARE"};
}

// rfind(prefix, 0) == 0 checks whether a line starts with the prefix, so "create" matches any
// create line whatever its path.
bool Logged(const FakeDesktop& desktop, const std::string& prefix) {
    return std::any_of(desktop.log.begin(), desktop.log.end(),
                       [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
}

// With the default two looks while running, the expected log has three looks and two one-second
// sleeps, and both handles are closed with the process handle first.
TEST(Installation, AWholeInstallationStagesThePackageStartsTheManagerAndWaits) {
    FakeDesktop desktop;
    // A non-null thread handle, so the test can see it being closed as well.
    desktop.threadHandle = reinterpret_cast<HANDLE>(std::uintptr_t{0x5001});
    EXPECT_EQ(RunInstallation(desktop), InstallationOutcome::Installed);
    std::vector<std::string> expected = {"message Install Clinaxis"};
    for (const std::string& step : KeyWalk())
        expected.push_back(step);
    for (const std::string& step : {
             std::string("create C:\\Sync\\Clinaxis"),
             std::string("copy C:\\Setup\\Clinaxis.ARM_HPRO.CAB > "
                         "C:\\Sync\\Clinaxis\\Clinaxis.ARM_HPRO.CAB"),
             std::string("copy C:\\Setup\\Clinaxis.ini > C:\\Sync\\Clinaxis\\Clinaxis.ini"),
             kStart,
             std::string("look"),
             std::string("sleep 1000"),
             std::string("look"),
             std::string("sleep 1000"),
             std::string("look"),
             std::string("close handle"),
             std::string("close handle"),
         })
        expected.push_back(step);
    EXPECT_EQ(desktop.log, expected);
    EXPECT_EQ(desktop.messages, std::vector<std::string>{kConfirm});
    EXPECT_EQ(desktop.files["C:\\Sync\\Clinaxis\\Clinaxis.ARM_HPRO.CAB"], "package");
    EXPECT_EQ(desktop.files["C:\\Sync\\Clinaxis\\Clinaxis.ini"], "description");
    EXPECT_EQ(desktop.closedHandles,
              (std::vector<HANDLE>{FakeDesktop::ProcessHandle(), desktop.threadHandle}));
    // Every key was asked for reading only.
    for (REGSAM access : desktop.accessAsked)
        EXPECT_EQ(access, KEY_READ);
}

// Each case must stop the run right after the confirmation box, so the log holds only that one
// message.
TEST(Installation, NothingIsTouchedUnlessTheUserConfirms) {
    struct Case {
        const char* name;
        int answer;
        bool windowClosed;
    };
    const Case cases[] = {
        {"No", IDNO, false},
        {"box closed", 0, false},
        {"window closed while asking", IDYES, true},
    };
    for (const Case& c : cases) {
        FakeDesktop desktop;
        desktop.confirmAnswer = c.answer;
        desktop.windowClosedByConfirmation = c.windowClosed;
        EXPECT_EQ(RunInstallation(desktop), InstallationOutcome::Declined) << c.name;
        EXPECT_EQ(desktop.log, std::vector<std::string>{"message Install Clinaxis"}) << c.name;
    }
}

// Each case breaks the manager lookup at a different point or supplies a path that must be
// refused. All of them must show the error and the summary, leave no key open, and never create,
// copy or start anything.
TEST(Installation, AManagerThatCannotBeFoundIsReportedAndNothingIsCopied) {
    struct Case {
        const char* name;
        std::function<void(FakeDesktop&)> arrange;
    };
    // Stores the text with its zero terminator, the way the fake's default value is held.
    auto value = [](const char* text) {
        return [text](FakeDesktop& d) { d.value.assign(text, std::strlen(text) + 1); };
    };
    const Case cases[] = {
        {"no SOFTWARE key", [](FakeDesktop& d) { d.missingKeys = {"SOFTWARE"}; }},
        {"no App Paths key", [](FakeDesktop& d) { d.missingKeys = {"App Paths"}; }},
        {"no manager key", [](FakeDesktop& d) { d.missingKeys = {"CEAppMgr.exe"}; }},
        {"no default value", [](FakeDesktop& d) { d.queryResult = ERROR_FILE_NOT_FOUND; }},
        {"value too long", [](FakeDesktop& d) { d.queryResult = ERROR_MORE_DATA; }},
        {"not a text", [](FakeDesktop& d) { d.valueType = 4; }},
        {"text without its end",
         [](FakeDesktop& d) { d.value = std::string(MAX_PATH, 'x').replace(0, 3, "C:\\"); }},
        {"unterminated though short", [](FakeDesktop& d) { d.value = "C:\\Sync\\CEAppMgr.exe"; }},
        {"empty text", value("")},
        {"bare name", value("CEAppMgr.exe")},
        {"folder only", value("C:\\Sync\\")},
        {"extension without a name", value("C:\\Sync\\.exe")},
        {"another kind of file", value("C:\\Sync\\CEAppMgr.com")},
        {"extension inside the folder", value("C:\\Sync.exe\\CEAppMgr")},
        {"a quote that would split the command line", value("C:\\x\" \"y\\CEAppMgr.exe")},
    };
    for (const Case& c : cases) {
        FakeDesktop desktop;
        c.arrange(desktop);
        EXPECT_EQ(RunInstallation(desktop), InstallationOutcome::ManagerNotFound) << c.name;
        EXPECT_EQ(desktop.messages,
                  (std::vector<std::string>{kConfirm, kNoManager,
                                            "Setup Failed|\n-Unable to find Active Sync" +
                                                kNotInstalled}))
            << c.name;
        EXPECT_TRUE(desktop.openKeys.empty()) << c.name << ": every key opened is closed";
        EXPECT_FALSE(Logged(desktop, "create")) << c.name;
        EXPECT_FALSE(Logged(desktop, "copy")) << c.name;
        EXPECT_FALSE(Logged(desktop, "start")) << c.name;
    }
}

// "Windows" is missing after SOFTWARE and Microsoft opened, so only those two are closed,
// innermost first, followed by the error and the summary.
TEST(Installation, TheManagerKeyIsWalkedDownAndClosedBackUp) {
    FakeDesktop desktop;
    desktop.missingKeys = {"Windows"};
    RunInstallation(desktop);
    EXPECT_EQ(desktop.log, (std::vector<std::string>{"message Install Clinaxis", "open SOFTWARE",
                                                     "open Microsoft", "open Windows",
                                                     "close Microsoft", "close SOFTWARE",
                                                     "message ERROR", "message Setup Failed"}));
}

// Failures after a successful lookup. The cases show that copying stops at the first file that
// fails: with no package, the description is not copied either. A failed start still leaves both
// files staged.
TEST(Installation, FolderCopyAndStartFailuresAreSummedUp) {
    struct Case {
        const char* name;
        std::function<void(FakeDesktop&)> arrange;
        std::string summary;
        std::vector<std::string> staged; // files in C:\Sync\Clinaxis afterwards
    };
    const Case cases[] = {
        {"folder cannot be made",
         [](FakeDesktop& d) {
             // sizeof counts the terminator. C:\Gone is not among the fake's folders, so creating
             // C:\Gone\Clinaxis fails, and copying into it fails as well.
             const char path[] = "C:\\Gone\\CEAppMgr.exe";
             d.value.assign(path, sizeof(path));
         },
         "\nUnable to create directory: C:\\Gone\\Clinaxis\nFailed to copy file: "
         "Clinaxis.ARM_HPRO.CAB",
         {}},
        {"a file where the folder should be",
         [](FakeDesktop& d) { d.files["C:\\Sync\\Clinaxis"] = "x"; },
         "\nUnable to create directory: C:\\Sync\\Clinaxis\nFailed to copy file: "
         "Clinaxis.ARM_HPRO.CAB",
         {}},
        {"no package",
         [](FakeDesktop& d) { d.files.erase("C:\\Setup\\Clinaxis.ARM_HPRO.CAB"); },
         "\nFailed to copy file: Clinaxis.ARM_HPRO.CAB",
         {}},
        {"no description",
         [](FakeDesktop& d) { d.files.erase("C:\\Setup\\Clinaxis.ini"); },
         "\nFailed to copy file: Clinaxis.ini",
         {"Clinaxis.ARM_HPRO.CAB"}},
        {"own folder unknown",
         [](FakeDesktop& d) { d.programFolder.reset(); },
         "\nFailed to copy file: Clinaxis.ARM_HPRO.CAB",
         {}},
        {"manager does not start",
         [](FakeDesktop& d) { d.startWorks = false; },
         "\nUnable to start: C:\\Sync\\CEAppMgr.exe",
         {"Clinaxis.ARM_HPRO.CAB", "Clinaxis.ini"}},
    };
    for (const Case& c : cases) {
        FakeDesktop desktop;
        c.arrange(desktop);
        EXPECT_EQ(RunInstallation(desktop), InstallationOutcome::Failed) << c.name;
        EXPECT_EQ(desktop.messages,
                  (std::vector<std::string>{kConfirm, "Setup Failed|" + c.summary + kNotInstalled}))
            << c.name;
        // For each file, its presence in the staging folder must equal whether the case lists it
        // in staged.
        for (const char* file : {kPackageFile, kDescriptionFile}) {
            const bool staged = std::find(c.staged.begin(), c.staged.end(), file) != c.staged.end();
            EXPECT_EQ(desktop.files.count(std::string("C:\\Sync\\Clinaxis\\") + file) > 0, staged)
                << c.name << ": " << file;
        }
        // A manager that never started is not waited for.
        EXPECT_FALSE(Logged(desktop, "look")) << c.name;
        EXPECT_FALSE(Logged(desktop, "sleep")) << c.name;
    }
}

// CreateFolder fails here because the folder already exists, yet the run must still switch into
// it, replace the description and leave unrelated files alone.
TEST(Installation, AnExistingFolderIsUsedAndItsFilesReplaced) {
    FakeDesktop desktop;
    desktop.folders.insert("C:\\Sync\\Clinaxis");
    desktop.files["C:\\Sync\\Clinaxis\\Clinaxis.ini"] = "old description";
    desktop.files["C:\\Sync\\Clinaxis\\notes.txt"] = "kept";
    EXPECT_EQ(RunInstallation(desktop), InstallationOutcome::Installed);
    EXPECT_TRUE(Logged(desktop, "current C:\\Sync\\Clinaxis"));
    EXPECT_EQ(desktop.files["C:\\Sync\\Clinaxis\\Clinaxis.ini"], "description");
    EXPECT_EQ(desktop.files["C:\\Sync\\Clinaxis\\notes.txt"], "kept");
    EXPECT_EQ(desktop.messages, std::vector<std::string>{kConfirm});
}

// The current folder C:\Other holds files with different contents, so seeing "package" and
// "description" proves the copies came from programFolder.
TEST(Installation, ThePackageComesFromTheInstallersOwnFolder) {
    FakeDesktop desktop; // the current folder, C:\Other, holds another package
    desktop.programFolder = "C:\\Setup";
    EXPECT_EQ(RunInstallation(desktop), InstallationOutcome::Installed);
    EXPECT_EQ(desktop.files["C:\\Sync\\Clinaxis\\Clinaxis.ARM_HPRO.CAB"], "package");
    EXPECT_EQ(desktop.files["C:\\Sync\\Clinaxis\\Clinaxis.ini"], "description");
}

// With zero looks the first call already reports the end. The thread handle is left at its default
// null, and only the process handle is recorded as closed.
TEST(Installation, AManagerThatHasEndedAtOnceIsNotWaitedFor) {
    FakeDesktop desktop;
    desktop.looksWhileRunning = 0;
    EXPECT_EQ(RunInstallation(desktop), InstallationOutcome::Installed);
    EXPECT_FALSE(Logged(desktop, "sleep"));
    EXPECT_EQ(desktop.closedHandles, std::vector<HANDLE>{FakeDesktop::ProcessHandle()});
}

// Across the three cases, the staging folder sits beside the manager's executable, and the command
// line drops the extension whatever its letter case. Spaces in the path stay inside the quotes.
TEST(ManagerPath, FolderAndCommandLineFollowTheManagersPath) {
    struct Case {
        const char* manager;
        const char* folder;
        const char* commandLine;
    };
    const Case cases[] = {
        {"C:\\Sync\\CEAppMgr.exe", "C:\\Sync\\Clinaxis",
         "\"C:\\Sync\\CEAppMgr\" \"C:\\Sync\\Clinaxis\\Clinaxis.ini\""},
        {"C:\\Program Files\\Sync Tools\\CEAPPMGR.EXE", "C:\\Program Files\\Sync Tools\\Clinaxis",
         "\"C:\\Program Files\\Sync Tools\\CEAPPMGR\" \"C:\\Program Files\\Sync "
         "Tools\\Clinaxis\\Clinaxis.ini\""},
        {"C:\\CEAppMgr.Exe", "C:\\Clinaxis", "\"C:\\CEAppMgr\" \"C:\\Clinaxis\\Clinaxis.ini\""},
    };
    for (const Case& c : cases) {
        // ASSERT ends the test if a path is refused, before values derived from it are checked.
        ASSERT_EQ(AcceptedManagerPath(c.manager), std::optional<std::string>(c.manager));
        EXPECT_EQ(StagingFolder(c.manager), c.folder);
        EXPECT_EQ(ManagerCommandLine(c.manager, StagingFolder(c.manager)), c.commandLine);
    }
}

} // namespace
