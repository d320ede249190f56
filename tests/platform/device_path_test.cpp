/*
 * Tests how device-style paths map into the TempDeviceFolder's device root, how drive-style
 * desktop paths map into its desktop root, and which inputs are refused with an empty optional.
 * DeviceHostPath takes narrow or UTF-16 text. Desktop paths are resolved against a current folder
 * that is kept between calls, so the desktop tests reset it before and after they run.
 * DesktopPathOfHost maps the other way, from a host path back to a drive path.
 */
#include "platform/services/device_path.h"
#include "tests/platform/temp_device_folder.h"

#include <gtest/gtest.h>

namespace {

// Pairs an input with the text expected after the root. An empty expectation means the root
// itself.
struct PathCase {
    const char* given;
    const char* expected; // below the root; null when the path must be refused
};

TEST(DevicePath, AllThreeFormsLeadIntoTheRoot) {
    TempDeviceFolder folder;
    // Three forms are accepted: rooted with a backslash, relative (taken from the device root) and
    // forward-slash. Doubled separators and "." are dropped, and a ".." that stays inside is
    // resolved. For example, Clinaxis\..\Clinaxis\X ends as /Program Files/Clinaxis/X.
    const PathCase cases[] = {
        {"\\Program Files\\Clinaxis\\Germivex.exe", "/Program Files/Clinaxis/Germivex.exe"},
        {"Program Files\\Clinaxis\\CEBrevDB-Clnx.pdb", "/Program Files/Clinaxis/CEBrevDB-Clnx.pdb"},
        {"GeneralPref-Clnx", "/GeneralPref-Clnx"},
        {"\\GeneralPref-Clnx", "/GeneralPref-Clnx"},
        {"Program Files/Clinaxis/X", "/Program Files/Clinaxis/X"},
        {"\\Program Files\\\\Clinaxis\\.\\X", "/Program Files/Clinaxis/X"},
        {"\\Program Files\\Clinaxis\\..\\Clinaxis\\X", "/Program Files/Clinaxis/X"},
        {"\\", ""},
    };
    for (const PathCase& c : cases) {
        std::optional<std::string> host = DeviceHostPath(std::string_view(c.given));
        ASSERT_TRUE(host.has_value()) << c.given;
        EXPECT_EQ(*host, folder.DeviceRoot() + c.expected) << c.given;
    }
}

TEST(DevicePath, PathsThatLeaveTheRootAreRefused) {
    TempDeviceFolder folder;
    // Refused inputs are the empty path, any ".." that climbs above the root (even after a legal
    // first step), host-absolute paths, a doubled leading separator, drive letters, and a colon as
    // used for a stream name.
    const char* refused[] = {
        "",
        "..\\secret",
        "\\..\\secret",
        "Program Files\\..\\..\\secret",
        "Program Files\\Clinaxis\\..\\..\\..\\etc\\passwd",
        "/etc/passwd",
        "//etc/passwd",
        "\\\\server\\share\\file",
        "C:\\Windows\\win.ini",
        "file:stream",
    };
    for (const char* path : refused) {
        EXPECT_FALSE(DeviceHostPath(std::string_view(path)).has_value()) << path;
    }
    std::string hostAbsolute = folder.DeviceRoot() + "/GeneralPref-Clnx";
    // A host path already pointing inside the root is still refused, so a mapped path cannot be
    // fed back in.
    EXPECT_FALSE(DeviceHostPath(std::string_view(hostAbsolute)).has_value());
    // An embedded zero byte makes the path refused rather than cut short.
    EXPECT_FALSE(DeviceHostPath(std::string_view("a\0b", 3)).has_value());
}

TEST(DevicePath, WidePathsMapAsNarrowOnesAndRefuseBrokenText) {
    TempDeviceFolder folder;
    EXPECT_EQ(DeviceHostPath(std::u16string_view(u"\\Program Files\\Clinaxis\\X")),
              folder.DeviceRoot() + "/Program Files/Clinaxis/X");
    EXPECT_FALSE(DeviceHostPath(std::u16string_view(u"..\\x")).has_value());
    // A unit whose low byte is a separator or a point is not one.
    EXPECT_EQ(DeviceHostPath(std::u16string_view(u"a\u012F\u012E\u012E")),
              folder.DeviceRoot() + "/a\xC4\xAF\xC4\xAE\xC4\xAE");
    // A lone high surrogate has no UTF-8 form, so the whole path is refused.
    const char16_t loneSurrogate[] = {u'a', 0xD800, u'b', 0};
    EXPECT_FALSE(DeviceHostPath(std::u16string_view(loneSurrogate)).has_value());
}

TEST(DesktopPath, DrivesAreFoldersOfTheDesktopRoot) {
    TempDeviceFolder folder;
    ResetDesktopCurrentFolder();
    SetDesktopCurrentFolder("C:\\Setup");
    // A drive letter becomes an upper-case folder under the desktop root, so c: becomes /C. A bare
    // name joins the current folder C:\Setup. A rooted path without a drive takes the current
    // drive, C.
    const PathCase cases[] = {
        {"C:\\Sync\\CEAppMgr.exe", "/C/Sync/CEAppMgr.exe"},
        {"c:\\Sync\\Clinaxis", "/C/Sync/Clinaxis"},
        {"D:/Data/x", "/D/Data/x"},
        {"Clinaxis.ini", "/C/Setup/Clinaxis.ini"},
        {"\\Top\\x", "/C/Top/x"},
        {"C:\\Sync\\..\\Other", "/C/Other"},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(DesktopHostPath(c.given), folder.DesktopRoot() + c.expected) << c.given;
    }
    // DesktopFullPath gives the drive form: the letter in upper case, backslashes throughout, and
    // doubled separators merged.
    EXPECT_EQ(DesktopFullPath("Clinaxis.ini"), "C:\\Setup\\Clinaxis.ini");
    EXPECT_EQ(DesktopFullPath("c:/Sync//x"), "C:\\Sync\\x");
    // Refused: climbing above a drive, drive-relative C:x, a server share, a colon after the drive
    // part, and a digit where the letter should be.
    const char* refused[] = {"",    "C:\\..\\x",         "..\\..\\x",    "/etc/passwd",
                             "C:x", "\\\\server\\share", "C:\\a:stream", "1:\\x"};
    for (const char* path : refused) {
        EXPECT_FALSE(DesktopHostPath(path).has_value()) << path;
    }
    ResetDesktopCurrentFolder();
}

TEST(DesktopPath, CurrentFolderFollowsTheHostFolderInsideTheDesktop) {
    TempDeviceFolder folder;
    ResetDesktopCurrentFolder();
    std::filesystem::create_directories(folder.DesktopRoot() + "/C/Setup");
    std::error_code error;
    // The process working folder is changed here. The error_code overload restores it at the end
    // without throwing if that fails.
    auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.DesktopRoot() + "/C/Setup");
    // With no current folder set, DesktopCurrentFolder follows the host working folder: inside the
    // desktop tree it gives the matching drive path, and at folder.Base() it gives C:\.
    EXPECT_EQ(DesktopCurrentFolder(), "C:\\Setup");
    std::filesystem::current_path(folder.Base());
    EXPECT_EQ(DesktopCurrentFolder(), "C:\\");
    std::filesystem::current_path(previous, error);
}

TEST(DesktopPath, HostPathsInsideTheDesktopHaveDesktopPaths) {
    TempDeviceFolder folder;
    // The root is taken in resolved form so that the host paths built from it are already
    // resolved.
    const std::string root = std::filesystem::weakly_canonical(folder.DesktopRoot()).string();
    // Only a folder directly below the root whose name is a single letter counts as a drive.
    // Lower-case d still gives D:.
    const PathCase cases[] = {
        {"/C/Setup/Clinaxis_Setup_iPaq.exe", "C:\\Setup\\Clinaxis_Setup_iPaq.exe"},
        {"/d/x.exe", "D:\\x.exe"},
        {"/C", "C:\\"},
        {"", nullptr},          // the desktop root itself is no drive
        {"/CD/x.exe", nullptr}, // nor is a longer folder name
        {"/../outside.exe", nullptr},
    };
    for (const PathCase& c : cases) {
        std::optional<std::string> desktop = DesktopPathOfHost(root + c.given);
        EXPECT_EQ(desktop, c.expected ? std::optional<std::string>(c.expected) : std::nullopt)
            << c.given;
    }
    EXPECT_FALSE(DesktopPathOfHost("/usr/bin/env").has_value());
}

} // namespace
