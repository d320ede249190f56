// A desktop in memory for the installation: a registry of key names, folders
// and files, a manager process that runs for a given number of looks, and
// message boxes answered by the test. Every call is written to the log.
#pragma once

#include "desktop_installer/installation.h"
#include "platform/window/window_constants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Implements DesktopServices in memory. The first group of public fields is set before a run to
// arrange the scenario, and the second group records what the code under test did.
class FakeDesktop : public DesktopServices {
  public:
    // What the desktop holds.
    int confirmAnswer = IDYES;
    // When true, answering a yes/no box marks the window dead, so WindowAlive returns false even
    // after a yes.
    bool windowClosedByConfirmation = false;
    // Matched against the bare subkey name, so a name fails at whatever depth it is opened.
    std::set<std::string> missingKeys; // key names that do not open
    // Any other value is returned by QueryValue before type, data or size are written.
    LONG queryResult = ERROR_SUCCESS;
    DWORD valueType = REG_SZ;
    // Holds the terminating zero, so its size counts it. Tests that replace it without a zero
    // produce unterminated data.
    std::string value{"C:\\Sync\\CEAppMgr.exe", sizeof("C:\\Sync\\CEAppMgr.exe")}; // with its zero
    // An empty optional makes ProgramFolder report the installer's own folder as unknown.
    std::optional<std::string> programFolder = "C:\\Setup";
    // Paths have no trailing separator. CreateFolder and CopyReplacing look up parent folders
    // here.
    std::set<std::string> folders = {"C:", "C:\\Sync", "C:\\Setup", "C:\\Other"};
    // Contents differ per file so tests can tell which source was copied.
    std::map<std::string, std::string> files = {
        {"C:\\Setup\\Clinaxis.ARM_HPRO.CAB", "package"},
        {"C:\\Setup\\Clinaxis.ini", "description"},
        {"C:\\Other\\Clinaxis.ARM_HPRO.CAB", "another package"},
        {"C:\\Other\\Clinaxis.ini", "another description"},
    };
    bool startWorks = true;
    // Decremented after each comparison: with 2, the first two calls answer false and the third
    // true; with 0, the first call answers true.
    int looksWhileRunning = 2; // ProcessEnded answers false this often
    HANDLE threadHandle = nullptr;

    // What happened.
    std::vector<std::string> log;
    std::vector<std::string> messages; // "caption|text"
    // Maps each open handle to its subkey name, so log lines can name keys and an empty map shows
    // every key was closed.
    std::map<HKEY, std::string> openKeys;
    std::vector<REGSAM> accessAsked;
    std::string currentFolder = "C:\\Other";
    std::vector<HANDLE> closedHandles;

    // StartProcess returns this fixed value, and ProcessEnded expects to be given it.
    static HANDLE ProcessHandle() { return reinterpret_cast<HANDLE>(std::uintptr_t{0x5000}); }

    // Only MB_YESNO boxes return confirmAnswer; any other type returns IDOK.
    int ShowMessage(const std::string& text, const std::string& caption, UINT type) override {
        log.push_back("message " + caption);
        messages.push_back(caption + "|" + text);
        if (type == MB_YESNO) {
            alive_ = !windowClosedByConfirmation;
            return confirmAnswer;
        }
        return IDOK;
    }
    bool WindowAlive() override { return alive_; }

    // The log entry, the requested access and a null *key are recorded before any check, so failed
    // opens appear in the log and leave *key null.
    LONG OpenKey(HKEY parent, const char* subKey, REGSAM access, HKEY* key) override {
        log.push_back(std::string("open ") + subKey);
        accessAsked.push_back(access);
        *key = nullptr;
        // A parent must be HKEY_LOCAL_MACHINE or a key that is still open; a key that was already
        // closed is refused.
        if (parent != HKEY_LOCAL_MACHINE && openKeys.count(parent) == 0)
            return ERROR_INVALID_HANDLE;
        if (missingKeys.count(subKey) > 0)
            return ERROR_FILE_NOT_FOUND;
        *key = reinterpret_cast<HKEY>(nextKey_++);
        openKeys[*key] = subKey;
        return ERROR_SUCCESS;
    }
    LONG QueryValue(HKEY key, const char* name, DWORD* type, BYTE* data, DWORD* size) override {
        log.push_back("query " + openKeys[key] + (name == nullptr ? "" : name));
        if (queryResult != ERROR_SUCCESS)
            return queryResult;
        *type = valueType;
        // Copies at most *size bytes, but then reports the full size, terminator included, in
        // *size.
        std::memcpy(data, value.data(), std::min<std::size_t>(value.size(), *size));
        *size = static_cast<DWORD>(value.size());
        return ERROR_SUCCESS;
    }
    LONG CloseKey(HKEY key) override {
        log.push_back("close " + openKeys[key]);
        // Erasing returns whether the key was open, which decides the result.
        return openKeys.erase(key) > 0 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
    }

    std::optional<std::string> ProgramFolder() override { return programFolder; }
    bool CreateFolder(const std::string& path) override {
        log.push_back("create " + path);
        // Fails if the path already exists as a folder or a file, or if its parent folder is
        // missing.
        if (folders.count(path) > 0 || files.count(path) > 0 || folders.count(Parent(path)) == 0)
            return false;
        folders.insert(path);
        return true;
    }
    bool SetCurrentFolder(const std::string& path) override {
        log.push_back("current " + path);
        if (folders.count(path) == 0)
            return false;
        currentFolder = path;
        return true;
    }
    // The source must be a known file and the destination's parent a known folder. An existing
    // destination is overwritten.
    bool CopyReplacing(const std::string& from, const std::string& to) override {
        log.push_back("copy " + from + " > " + to);
        if (files.count(from) == 0 || folders.count(Parent(to)) == 0)
            return false;
        files[to] = files[from];
        return true;
    }

    bool StartProcess(const std::string& commandLine, PROCESS_INFORMATION* process) override {
        log.push_back("start " + commandLine);
        if (!startWorks)
            return false;
        *process = PROCESS_INFORMATION{ProcessHandle(), threadHandle, 42, 43};
        return true;
    }
    bool ProcessEnded(HANDLE process) override {
        log.push_back("look");
        EXPECT_EQ(process, ProcessHandle());
        return looksWhileRunning-- <= 0;
    }
    // Records handles in the order they are closed, without checking for repeats.
    void CloseProcessHandle(HANDLE handle) override {
        log.push_back("close handle");
        closedHandles.push_back(handle);
    }
    // Only logs the duration and does not wait.
    void SleepFor(DWORD milliseconds) override {
        log.push_back("sleep " + std::to_string(milliseconds));
    }

  private:
    // Returns the text before the last backslash, so "C:\Sync" gives "C:" and "C:" gives an empty
    // string, which is never a folder.
    static std::string Parent(const std::string& path) {
        const std::size_t separator = path.rfind('\\');
        return separator == std::string::npos ? std::string{} : path.substr(0, separator);
    }
    bool alive_ = true;
    std::uintptr_t nextKey_ = 0x100;
};
