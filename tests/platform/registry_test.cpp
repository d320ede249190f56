/*
 * Exercises the registry emulation, which builds its keys from a text store named registry.txt:
 * the handheld folder's store serves the wide calls and the desktop folder's store serves the
 * narrow ones. Each store line is a key path, then optionally a value name and its data, separated
 * by '|'. Keys and value names match without regard to case. Sizes are counted in bytes and
 * include the terminator. A missing store, key or value reports ERROR_FILE_NOT_FOUND.
 */
#include "platform/services/registry.h"
#include "tests/platform/temp_device_folder.h"

#include <gtest/gtest.h>

namespace {

// The store mixes a comment line, a CRLF-ended line, a blank line, data that itself holds '|' and
// a key with no values; the tests below show each of these is read as intended.
const char* const kDeviceRegistry = "# handheld registry\n"
                                    "HKLM\\Software\\Clinaxis\\ClinaxisSuite|Install_Dir|\\Program "
                                    "Files\\Clinaxis\r\n"
                                    "\n"
                                    "HKLM\\Software\\Clinaxis\\ClinaxisSuite|Piped|a|b\n"
                                    "HKEY_CURRENT_USER\\Empty\\Key\n";

// Opens the key of the main program's install folder one level at a time.
HKEY OpenSuiteKey() {
    // Each parent handle is closed once its child is open, and the child stays usable afterwards;
    // the caller owns and closes the returned handle.
    HKEY software = nullptr, maker = nullptr, suite = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software", 0, 0, &software), ERROR_SUCCESS);
    EXPECT_EQ(RegOpenKeyExW(software, u"Clinaxis", 0, 0, &maker), ERROR_SUCCESS);
    EXPECT_EQ(RegOpenKeyExW(maker, u"ClinaxisSuite", 0, 0, &suite), ERROR_SUCCESS);
    RegCloseKey(maker);
    RegCloseKey(software);
    return suite;
}

TEST(Registry, ReadsAValueOneLevelAtATime) {
    TempDeviceFolder folder;
    folder.WriteDeviceFile("registry.txt", kDeviceRegistry);
    HKEY suite = OpenSuiteKey();
    ASSERT_NE(suite, nullptr);
    WCHAR buffer[130];
    // The size is in bytes: 130 WCHARs give 260.
    DWORD size = sizeof buffer;
    DWORD type = 0;
    ASSERT_EQ(RegQueryValueExW(suite, u"Install_Dir", nullptr, &type,
                               reinterpret_cast<LPBYTE>(buffer), &size),
              ERROR_SUCCESS);
    // The '\r' from the CRLF line is not part of the data.
    EXPECT_EQ(std::u16string(buffer), u"\\Program Files\\Clinaxis");
    // 23 characters plus the terminator, at 2 bytes each, gives 48.
    EXPECT_EQ(size, (23u + 1u) * 2u);
    EXPECT_EQ(type, REG_SZ);
    // The previous query overwrote size with the bytes it wrote, so it is reset to the full
    // buffer.
    size = sizeof buffer;
    // The store spells this value "Piped"; only the first two '|' separate fields, so the data is
    // "a|b".
    ASSERT_EQ(RegQueryValueExW(suite, u"piped", nullptr, nullptr, reinterpret_cast<LPBYTE>(buffer),
                               &size),
              ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(buffer), u"a|b");
    EXPECT_EQ(RegQueryValueExW(suite, u"Missing", nullptr, nullptr,
                               reinterpret_cast<LPBYTE>(buffer), &size),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCloseKey(suite), ERROR_SUCCESS);
    // The first close frees the handle, so a second close of the same value is rejected.
    EXPECT_EQ(RegCloseKey(suite), ERROR_INVALID_HANDLE);
}

TEST(Registry, KeysMatchWithoutCaseAndSeveralLevelsAtOnce) {
    TempDeviceFolder folder;
    folder.WriteDeviceFile("registry.txt", kDeviceRegistry);
    HKEY key = nullptr;
    EXPECT_EQ(
        RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\clinaxis\\CLINAXISSUITE", 0, KEY_READ, &key),
        ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Empty\\Key", 0, 0, &key), ERROR_SUCCESS);
    RegCloseKey(key);
    // A failed open also sets the out handle to null.
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Other", 0, 0, &key),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);
    // HKEY_CURRENT_USER holds only Empty\Key in this store.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software", 0, 0, &key), ERROR_FILE_NOT_FOUND);
    // A handle value the emulation never gave out is rejected instead of being read as a root.
    EXPECT_EQ(
        RegOpenKeyExW(reinterpret_cast<HKEY>(std::uintptr_t{0x1234}), u"Software", 0, 0, &key),
        ERROR_INVALID_HANDLE);
}

TEST(Registry, AValueTooLongForTheBufferLeavesItEmpty) {
    TempDeviceFolder folder;
    folder.WriteDeviceFile("registry.txt", kDeviceRegistry);
    HKEY suite = OpenSuiteKey();
    WCHAR buffer[8];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    DWORD size = sizeof buffer;
    // 16 bytes of buffer against 48 needed.
    EXPECT_EQ(RegQueryValueExW(suite, u"Install_Dir", nullptr, nullptr,
                               reinterpret_cast<LPBYTE>(buffer), &size),
              ERROR_MORE_DATA);
    // Only the first character is cleared, and size reports the bytes needed.
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(buffer[1], u'#'); // nothing else touched
    EXPECT_EQ(size, 48u);
    DWORD needed = 0;
    // With no data buffer, the call only reports the size and succeeds.
    EXPECT_EQ(RegQueryValueExW(suite, u"Install_Dir", nullptr, nullptr, nullptr, &needed),
              ERROR_SUCCESS);
    EXPECT_EQ(needed, 48u);
    RegCloseKey(suite);
}

TEST(Registry, DesktopCallsReadTheDesktopStore) {
    TempDeviceFolder folder;
    folder.WriteDeviceFile("registry.txt", kDeviceRegistry);
    // The line's empty value name, between "||", makes the data the key's default value.
    TempDeviceFolder::WriteHostFile(
        folder.DesktopRoot() + "/registry.txt",
        "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CEAppMgr.exe||"
        "C:\\Sync\\CEAppMgr.exe\n");
    const char* levels[] = {"SOFTWARE",       "Microsoft", "Windows",
                            "CurrentVersion", "App Paths", "CEAppMgr.exe"};
    HKEY key = HKEY_LOCAL_MACHINE;
    std::vector<HKEY> opened;
    for (const char* level : levels) {
        HKEY next = nullptr;
        ASSERT_EQ(RegOpenKeyExA(key, level, 0, KEY_ALL_ACCESS, &next), ERROR_SUCCESS) << level;
        opened.push_back(next);
        key = next;
    }
    char path[260];
    DWORD size = sizeof path;
    // A null value name reads the default value.
    ASSERT_EQ(
        RegQueryValueExA(key, nullptr, nullptr, nullptr, reinterpret_cast<LPBYTE>(path), &size),
        ERROR_SUCCESS);
    EXPECT_STREQ(path, "C:\\Sync\\CEAppMgr.exe");
    char tiny[4] = {'#', '#', '#', '#'};
    size = sizeof tiny;
    // An empty value name reads the default value as well; 4 bytes are too few, so only the first
    // byte is cleared.
    EXPECT_EQ(RegQueryValueExA(key, "", nullptr, nullptr, reinterpret_cast<LPBYTE>(tiny), &size),
              ERROR_MORE_DATA);
    EXPECT_EQ(tiny[0], '\0');
    for (HKEY each : opened) {
        EXPECT_EQ(RegCloseKey(each), ERROR_SUCCESS);
    }
    HKEY wide = nullptr;
    // The wide calls read the handheld store, which has no such key.
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft", 0, 0, &wide),
              ERROR_FILE_NOT_FOUND);
}

TEST(Registry, NoStoreMeansNoKeys) {
    TempDeviceFolder folder;
    HKEY key = nullptr;
    // Without any registry.txt, even the root's first level is missing, for wide and narrow calls
    // alike.
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software", 0, 0, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, 0, &key), ERROR_FILE_NOT_FOUND);
}

} // namespace
