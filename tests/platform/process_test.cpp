/*
 * Tests the process services in two ways: against real helper programs linked into the temporary
 * trees, and in a recording mode, set by CLINAXIS_SPAWN=record, that writes each start to the
 * transcript instead of running it. The argument recorder is pointed at ARGV_RECORDER_OUT and told
 * its exit code through ARGV_RECORDER_EXIT, and RecordedArguments reads its zero-separated output
 * back. Handles from CreateProcessW and CreateProcessA are polled with GetExitCodeProcess or
 * WaitForSingleObject, and they stop answering once CloseHandle has run. ExitProcess goes through
 * a hook that one test swaps for one that throws.
 */
#include "platform/services/process.h"
#include "platform/services/transcript.h"
#include "tests/platform/temp_device_folder.h"
#include "tests/support/exit_trap.h"

#include <csignal>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Puts the argument-recording helper at a host path.
void InstallHelper(const std::string& hostPath) {
    std::filesystem::create_directories(std::filesystem::path(hostPath).parent_path());
    // A link keeps the link's own path as argv[0], which ShellTextArrivesAsOneArgument checks.
    std::filesystem::create_symlink(ARGV_RECORDER_PATH, hostPath);
}

// Splits the file at each zero byte. Bytes after the last zero are dropped, so every argument must
// end in a zero.
std::vector<std::string> RecordedArguments(const std::string& file) {
    std::string bytes = TempDeviceFolder::ReadHostFile(file);
    std::vector<std::string> arguments;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\0') {
            arguments.push_back(bytes.substr(start, i - start));
            start = i + 1;
        }
    }
    return arguments;
}

// Waits for a started process to end and gives its exit code.
DWORD WaitForEnd(HANDLE process) {
    // Polls up to 1000 times with 10 ms between, roughly 10 seconds. If the process is still
    // running after that, STILL_ACTIVE is returned and the caller's code check fails.
    DWORD code = STILL_ACTIVE;
    for (int i = 0; i < 1000 && code == STILL_ACTIVE; ++i) {
        EXPECT_TRUE(GetExitCodeProcess(process, &code));
        if (code == STILL_ACTIVE) {
            Sleep(10);
        }
    }
    return code;
}

class RealStart : public ::testing::Test {
  protected:
    void SetUp() override {
        // With CLINAXIS_SPAWN unset, starts are real. The helper exits with 7, so a successful
        // wait can be told apart from a default zero.
        folder.SetEnvironment("CLINAXIS_SPAWN", std::nullopt);
        folder.SetEnvironment("ARGV_RECORDER_OUT", output);
        folder.SetEnvironment("ARGV_RECORDER_EXIT", "7");
    }
    TempDeviceFolder folder;
    // This member must come after folder, because members are initialised in declaration order and
    // this one calls folder.Base().
    std::string output = folder.Base() + "/argv.bin";
};

TEST_F(RealStart, ShellTextArrivesAsOneArgument) {
    std::string program = folder.ProgramFolder() + "/Helper.exe";
    InstallHelper(program);
    // Shell metacharacters must reach the helper unchanged as a single argument.
    const char16_t* text = u"; rm -rf / $(x) \"a b\" | & > `y` *";
    PROCESS_INFORMATION information{};
    ASSERT_TRUE(CreateProcessW(u"\\Program Files\\Clinaxis\\Helper.exe", text, nullptr, nullptr,
                               FALSE, CREATE_NEW_CONSOLE, nullptr, nullptr, nullptr, &information));
    EXPECT_EQ(WaitForEnd(information.hProcess), 7u);
    EXPECT_TRUE(CloseHandle(information.hProcess));
    std::vector<std::string> arguments = RecordedArguments(output);
    ASSERT_EQ(arguments.size(), 2u);
    // argv[0] is the host path of the program, not the device path that was passed in.
    EXPECT_EQ(arguments[0], program);
    EXPECT_EQ(arguments[1], "; rm -rf / $(x) \"a b\" | & > `y` *");
}

TEST_F(RealStart, NoCommandLineGivesNoArgument) {
    InstallHelper(folder.ProgramFolder() + "/Helper.exe");
    PROCESS_INFORMATION information{};
    ASSERT_TRUE(CreateProcessW(u"Program Files\\Clinaxis\\Helper.exe", nullptr, nullptr, nullptr,
                               FALSE, 0, nullptr, nullptr, nullptr, &information));
    WaitForEnd(information.hProcess);
    CloseHandle(information.hProcess);
    // With no command line, only argv[0] is recorded.
    EXPECT_EQ(RecordedArguments(output).size(), 1u);
}

TEST_F(RealStart, MissingOrEscapingProgramsFail) {
    // Outside.exe can be run, so the escaping start fails only because it escapes. The text file
    // fails because it cannot be run, and the folder and the empty name fail too. On failure
    // hProcess stays null.
    InstallHelper(folder.Base() + "/Outside.exe");
    folder.WriteDeviceFile("Program Files/Clinaxis/NotRunnable.exe", "text");
    const char16_t* programs[] = {u"\\Program Files\\Clinaxis\\Missing.exe", u"..\\Outside.exe",
                                  u"\\Program Files\\Clinaxis\\NotRunnable.exe", u"\\Program Files",
                                  u""};
    for (const char16_t* program : programs) {
        PROCESS_INFORMATION information{};
        EXPECT_FALSE(CreateProcessW(program, u"x", nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                    nullptr, &information));
        EXPECT_EQ(information.hProcess, nullptr);
    }
    EXPECT_FALSE(CreateProcessW(nullptr, u"x", nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                nullptr, nullptr));
    // No helper ran, so nothing was recorded.
    EXPECT_FALSE(std::filesystem::exists(output));
}

TEST_F(RealStart, DesktopStartSplitsTheCommandLineAndAddsTheExtension) {
    std::string program = folder.DesktopRoot() + "/C/Sync/CEAppMgr.exe";
    InstallHelper(program);
    PROCESS_INFORMATION information{};
    // With no program name given, the first quoted word is the program and ".exe" is added to it.
    // The remaining words become arguments with their quotes removed.
    ASSERT_TRUE(CreateProcessA(
        nullptr, "\"C:\\Sync\\CEAppMgr\" \"C:\\Sync\\Clinaxis\\Clinaxis.ini\"", nullptr, nullptr,
        FALSE, CREATE_DEFAULT_ERROR_MODE, nullptr, nullptr, nullptr, &information));
    DWORD code = WaitForEnd(information.hProcess);
    EXPECT_EQ(code, 7u);
    DWORD again = 0;
    EXPECT_TRUE(GetExitCodeProcess(information.hProcess, &again)); // still known once ended
    EXPECT_EQ(again, 7u);
    CloseHandle(information.hProcess);
    // After CloseHandle the handle gives no exit code.
    EXPECT_FALSE(GetExitCodeProcess(information.hProcess, &again));
    std::vector<std::string> arguments = RecordedArguments(output);
    ASSERT_EQ(arguments.size(), 2u);
    EXPECT_EQ(arguments[1], "C:\\Sync\\Clinaxis\\Clinaxis.ini");
    // A missing program fails, and so does a path above the drive root.
    EXPECT_FALSE(CreateProcessA(nullptr, "\"C:\\Sync\\Missing\"", nullptr, nullptr, FALSE, 0,
                                nullptr, nullptr, nullptr, &information));
    EXPECT_FALSE(CreateProcessA(nullptr, "\"C:\\..\\CEAppMgr\"", nullptr, nullptr, FALSE, 0,
                                nullptr, nullptr, nullptr, &information));
}

TEST_F(RealStart, WaitingEndsWhenTheProcessEndsWhateverItsCode) {
    InstallHelper(folder.DesktopRoot() + "/C/Sync/CEAppMgr.exe"); // exits with 7
    PROCESS_INFORMATION information{};
    ASSERT_TRUE(CreateProcessA(nullptr, "\"C:\\Sync\\CEAppMgr\"", nullptr, nullptr, FALSE, 0,
                               nullptr, nullptr, nullptr, &information));
    EXPECT_EQ(WaitForSingleObject(information.hProcess, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(information.hProcess, 0), WAIT_OBJECT_0); // and stays ended
    DWORD code = STILL_ACTIVE;
    EXPECT_TRUE(GetExitCodeProcess(information.hProcess, &code));
    EXPECT_EQ(code, 7u);
    EXPECT_TRUE(CloseHandle(information.hProcess));
    // Waiting on a closed handle or a null handle gives WAIT_FAILED.
    EXPECT_EQ(WaitForSingleObject(information.hProcess, 0), WAIT_FAILED);
    EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
}

TEST_F(RealStart, AProcessThatRunsOnIsWaitedForOnlyAsLongAsAsked) {
    const std::string program = folder.DesktopRoot() + "/C/Sync/CEAppMgr.exe";
    std::filesystem::create_directories(std::filesystem::path(program).parent_path());
    // The stub is set up through the variables below so that it keeps running past the short
    // waits.
    std::filesystem::create_symlink(APP_MANAGER_STUB_PATH, program);
    folder.SetEnvironment("APP_MANAGER_STUB_OUT", folder.Base() + "/manager.bin");
    folder.SetEnvironment("APP_MANAGER_STUB_MS", "30000");
    PROCESS_INFORMATION information{};
    ASSERT_TRUE(CreateProcessA(nullptr, "\"C:\\Sync\\CEAppMgr\"", nullptr, nullptr, FALSE, 0,
                               nullptr, nullptr, nullptr, &information));
    EXPECT_EQ(WaitForSingleObject(information.hProcess, 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(information.hProcess, 50), WAIT_TIMEOUT);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(information.hProcess, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    // The process is killed through its host process id so that the infinite wait can end.
    kill(static_cast<pid_t>(information.dwProcessId), SIGKILL);
    EXPECT_EQ(WaitForSingleObject(information.hProcess, INFINITE), WAIT_OBJECT_0);
    CloseHandle(information.hProcess);
}

TEST(RecordedStart, HasEndedAtOnce) {
    TempDeviceFolder folder;
    // In recording mode an empty file at the program path is enough, and the handle reports the
    // process as ended at once.
    folder.SetEnvironment("CLINAXIS_SPAWN", "record");
    TempDeviceFolder::WriteHostFile(folder.DesktopRoot() + "/C/Sync/CEAppMgr.exe", "");
    PROCESS_INFORMATION information{};
    ASSERT_TRUE(CreateProcessA(nullptr, "\"C:\\Sync\\CEAppMgr\"", nullptr, nullptr, FALSE, 0,
                               nullptr, nullptr, nullptr, &information));
    EXPECT_EQ(WaitForSingleObject(information.hProcess, 0), WAIT_OBJECT_0);
    CloseHandle(information.hProcess);
}

TEST(ModuleFileName, AProgramOutsideTheDesktopHasNoDesktopPath) {
    TempDeviceFolder folder; // the test program lies in the build folder, not in it
    char buffer[MAX_PATH] = "untouched";
    // The test program lies outside the desktop tree, so the result is 0 and the buffer is set to
    // an empty string. A handle other than null, and a null buffer, also give 0.
    EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, MAX_PATH), 0u);
    EXPECT_STREQ(buffer, "");
    HMODULE other = reinterpret_cast<HMODULE>(static_cast<std::uintptr_t>(0x400000));
    EXPECT_EQ(GetModuleFileNameA(other, buffer, MAX_PATH), 0u);
    EXPECT_EQ(GetModuleFileNameA(nullptr, nullptr, MAX_PATH), 0u);
}

TEST(DesktopCommandLine, SplitsAsTheDesktopDoes) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    };
    // The cases show the rules: quotes group spaces, runs of spaces separate words, a backslash
    // escapes a quote, two backslashes before a quote become one and the quote still opens or
    // closes a group, backslashes not before a quote stay as they are, a doubled quote inside
    // quotes gives one quote, and an empty line gives no words.
    const Case cases[] = {
        {"\"C:\\Program Files\\App\" \"C:\\x y\\a.ini\"",
         {"C:\\Program Files\\App", "C:\\x y\\a.ini"}},
        {"app  one two", {"app", "one", "two"}},
        {"app a\\\"b \"c \\\" d\" e\\\\\"f g\"", {"app", "a\"b", "c \" d", "e\\f g"}},
        {"app C:\\dir\\ \"q\"\"q\"", {"app", "C:\\dir\\", "q\"q"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitDesktopCommandLine(c.line), c.words) << c.line;
    }
}

TEST(RecordedStart, WritesTheStartInsteadOfStarting) {
    TempDeviceFolder folder;
    folder.SetEnvironment("CLINAXIS_SPAWN", "record");
    folder.WriteDeviceFile("Program Files/Clinaxis/Germivex.exe", "");
    PROCESS_INFORMATION information{};
    // In recording mode the returned handle reports exit code 0 at once.
    EXPECT_TRUE(CreateProcessW(u"\\Program Files\\Clinaxis\\Germivex.exe", u"MGI:0 0 0", nullptr,
                               nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr, nullptr, nullptr,
                               &information));
    DWORD code = STILL_ACTIVE;
    EXPECT_TRUE(GetExitCodeProcess(information.hProcess, &code));
    EXPECT_EQ(code, 0u);
    CloseHandle(information.hProcess);
    // A null command line and a null information pointer are both accepted.
    EXPECT_TRUE(CreateProcessW(u"\\Program Files\\Clinaxis\\Germivex.exe", nullptr, nullptr,
                               nullptr, FALSE, 0, nullptr, nullptr, nullptr, nullptr));
    // A missing program still fails, and it is written as start-failed together with its
    // arguments.
    EXPECT_FALSE(CreateProcessW(u"\\Program Files\\Clinaxis\\Sanivor.exe", u"SNX:1 0 0", nullptr,
                                nullptr, FALSE, 0, nullptr, nullptr, nullptr, nullptr));
    TempDeviceFolder::WriteHostFile(folder.DesktopRoot() + "/C/Sync/CEAppMgr.exe", "");
    EXPECT_TRUE(CreateProcessA(nullptr,
                               "\"C:\\Sync\\CEAppMgr\" \"C:\\Sync\\Clinaxis\\Clinaxis.ini\"",
                               nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, nullptr));
    // Each line holds the outcome, the quoted program name (resolved with .exe for the desktop
    // start) and the command line exactly as it was passed.
    std::vector<std::string> expected = {
        "start \"\\Program Files\\Clinaxis\\Germivex.exe\" MGI:0 0 0",
        "start \"\\Program Files\\Clinaxis\\Germivex.exe\"",
        "start-failed \"\\Program Files\\Clinaxis\\Sanivor.exe\" SNX:1 0 0",
        "start \"C:\\Sync\\CEAppMgr.exe\" \"C:\\Sync\\CEAppMgr\" "
        "\"C:\\Sync\\Clinaxis\\Clinaxis.ini\"",
    };
    EXPECT_EQ(folder.TranscriptLines(), expected);
}

TEST(ExitProcess, GoesThroughTheHookAndTheTranscript) {
    TempDeviceFolder folder;
    // ThrowOnExit turns the exit into an ExitTrapped exception so the test keeps running.
    // SetExitProcessHook returns the hook it replaced, which is put back afterwards.
    ExitProcessHook previous = SetExitProcessHook(ThrowOnExit);
    try {
        ExitProcess(3);
        ADD_FAILURE() << "ExitProcess returned";
    } catch (const ExitTrapped& trapped) {
        EXPECT_EQ(trapped.code, 3u);
    }
    EXPECT_EQ(SetExitProcessHook(previous), ThrowOnExit);
    // The exit is written to the transcript even though the hook stopped the process from ending.
    EXPECT_EQ(folder.TranscriptLines(), std::vector<std::string>{"exit 3"});
}

TEST(ExitProcess, WithoutAHookTheProcessEnds) {
    // EXPECT_EXIT runs the call in a child process, so the real exit does not end the test run.
    EXPECT_EXIT(ExitProcess(5), ::testing::ExitedWithCode(5), "");
}

TEST(Transcript, OneEventStaysOneLine) {
    TempDeviceFolder folder;
    // A line break or carriage return inside an event is written as \n or \r, so the event stays
    // on one transcript line. TranscriptText turns UTF-16 into UTF-8.
    AppendTranscriptLine("message \"Old Data\" \"Line one\n\nLine two\r\"");
    AppendTranscriptLine(TranscriptText(u"caf\u00E9"));
    EXPECT_EQ(folder.TranscriptLines(),
              (std::vector<std::string>{"message \"Old Data\" \"Line one\\n\\nLine two\\r\"",
                                        "caf\xC3\xA9"}));
    // With the transcript variable unset there is nowhere to write, and appending must still
    // return quietly.
    folder.SetEnvironment("CLINAXIS_TRANSCRIPT", std::nullopt);
    AppendTranscriptLine("nowhere"); // harmless without a transcript
}

} // namespace
