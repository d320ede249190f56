/*
 * Exercises the file services over the temporary device and desktop trees. OpenDeviceFile and
 * OpenDesktopFile return stdio streams, which FileOwner holds. The find, attribute, folder and
 * copy calls resolve their paths through the same mapping. FileReplacement and ReplaceDeviceFile
 * write a whole file that becomes visible only on Commit. FileSizeLimit makes writes fail past a
 * byte count, so the tests can check that a failure keeps the old file and leaves no temporary
 * file.
 */
#include "platform/services/device_path.h"
#include "platform/services/files.h"
#include "tests/platform/temp_device_folder.h"
#include "tests/support/file_size_limit.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

TEST(DeviceFiles, WriteThenReadThroughEveryPathForm) {
    TempDeviceFolder folder;
    {
        // The inner block closes the stream, which writes the bytes out before the file is
        // reopened through the relative narrow form.
        FileOwner file(OpenDeviceFile(u"\\Program Files\\Clinaxis\\data.bin", "wb+"));
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(std::fwrite("abcdef", 1, 6, file.get()), 6u);
    }
    FileOwner file(OpenDeviceFile("Program Files\\Clinaxis\\data.bin", "rb"));
    ASSERT_NE(file, nullptr);
    // StreamSize gives 6. After seeking to 2 and reading 3 bytes the buffer holds "cde" and the
    // position is 2 + 3 = 5.
    EXPECT_EQ(StreamSize(file.get()), 6);
    ASSERT_EQ(std::fseek(file.get(), 2, SEEK_SET), 0);
    char bytes[4] = {};
    EXPECT_EQ(std::fread(bytes, 1, 3, file.get()), 3u);
    EXPECT_STREQ(bytes, "cde");
    EXPECT_EQ(std::ftell(file.get()), 5);
}

TEST(DeviceFiles, AppendModeFindsTheEndWithoutChangingTheFile) {
    TempDeviceFolder folder;
    folder.WriteDeviceFile("Program Files/Clinaxis/CEReminder.brl", "x");
    // "ab+" opens without truncating. Seeking to the end gives 1, the single existing byte, and
    // the file is still "x" after closing.
    FileOwner file(OpenDeviceFile(u"\\Program Files\\Clinaxis\\CEReminder.brl", "ab+"));
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fseek(file.get(), 0, SEEK_END), 0);
    std::fpos_t position{};
    ASSERT_EQ(std::fgetpos(file.get(), &position), 0);
    EXPECT_EQ(std::ftell(file.get()), 1);
    file.reset();
    EXPECT_EQ(TempDeviceFolder::ReadHostFile(folder.ProgramFolder() + "/CEReminder.brl"), "x");
}

TEST(DeviceFiles, EscapingPathsFailLikeMissingFiles) {
    TempDeviceFolder folder;
    TempDeviceFolder::WriteHostFile(folder.Base() + "/secret", "secret");
    folder.WriteDeviceFile("inside", "inside");
    const char16_t* wide[] = {u"..\\secret", u"\\..\\secret", u"Program Files\\..\\..\\secret"};
    for (const char16_t* path : wide) {
        // errno is cleared so the check sees what this call set. An escape reports ENOENT, the
        // same as a missing file, and the find and attribute calls fail in the same way.
        errno = 0;
        EXPECT_EQ(OpenDeviceFile(path, "rb"), nullptr);
        EXPECT_EQ(errno, ENOENT);
        EXPECT_EQ(FindFirstFileW(path, nullptr), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetFileAttributesW(path), INVALID_FILE_ATTRIBUTES);
    }
    // A host-absolute path to a file that does exist inside the root is still refused.
    std::string absolute = folder.DeviceRoot() + "/inside";
    EXPECT_EQ(OpenDeviceFile(absolute.c_str(), "rb"), nullptr);
    EXPECT_EQ(OpenDeviceFile("/etc/passwd", "rb"), nullptr);
    // Writing through an escaping path creates nothing outside.
    EXPECT_EQ(OpenDeviceFile(u"..\\created", "wb"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(folder.Base() + "/created"));
}

TEST(DeviceFiles, FoldersUnknownModesAndNullPathsAreRefused) {
    TempDeviceFolder folder;
    folder.WriteDeviceFile("file", "1");
    // A folder cannot be opened as a file, "rw" is not an accepted mode, and a null mode or null
    // path gives null.
    EXPECT_EQ(OpenDeviceFile(u"\\Program Files", "rb"), nullptr);
    EXPECT_EQ(OpenDeviceFile(u"file", "rw"), nullptr);
    EXPECT_EQ(OpenDeviceFile(u"file", nullptr), nullptr);
    EXPECT_EQ(OpenDeviceFile(static_cast<LPCWSTR>(nullptr), "rb"), nullptr);
    // The same file opens with a valid mode, so the failures above came from the arguments alone.
    FileOwner file(OpenDeviceFile(u"file", "rb"));
    EXPECT_NE(file, nullptr);
}

TEST(DeviceFiles, FindFirstFileTellsWhetherAFileExists) {
    TempDeviceFolder folder;
    folder.WriteDeviceFile("Program Files/Clinaxis/Germivex.exe", "12345");
    // The find call fills in the size, the bare name with no folders, and the normal attribute for
    // a plain file.
    WIN32_FIND_DATAW data{};
    HANDLE found = FindFirstFileW(u"\\Program Files\\Clinaxis\\Germivex.exe", &data);
    ASSERT_NE(found, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.nFileSizeLow, 5u);
    EXPECT_EQ(std::u16string(data.cFileName), u"Germivex.exe");
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(FindClose(found));
    EXPECT_FALSE(FindClose(found)); // a closed handle stays closed
    EXPECT_EQ(FindFirstFileW(u"\\Program Files\\Clinaxis\\Sanivor.exe", &data),
              INVALID_HANDLE_VALUE);
    // The attribute call tells a folder from a file.
    EXPECT_EQ(GetFileAttributesW(u"\\Program Files\\Clinaxis"), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributesW(u"\\Program Files\\Clinaxis\\Germivex.exe"),
              FILE_ATTRIBUTE_NORMAL);
}

TEST(DesktopFiles, FolderCreationCurrentFolderAndCopies) {
    TempDeviceFolder folder;
    ResetDesktopCurrentFolder();
    TempDeviceFolder::WriteHostFile(folder.DesktopRoot() + "/C/Setup/Clinaxis.ini", "ini");
    std::filesystem::create_directories(folder.DesktopRoot() + "/C/Sync");

    // This sets the desktop current folder that the relative names below are resolved against.
    ASSERT_TRUE(SetCurrentDirectoryA("C:\\Setup"));
    char small[4];
    EXPECT_EQ(GetCurrentDirectoryA(sizeof small, small), 9u); // "C:\Setup" and its zero
    char buffer[MAX_PATH];
    // When the buffer is large enough it gets the text, and the result is the length without the
    // zero, one less than the size reported for the small buffer.
    EXPECT_EQ(GetCurrentDirectoryA(MAX_PATH, buffer), 8u);
    EXPECT_STREQ(buffer, "C:\\Setup");

    // A folder can be made only once, and only when its parent exists.
    EXPECT_TRUE(CreateDirectoryA("C:\\Sync\\Clinaxis", nullptr));
    EXPECT_FALSE(CreateDirectoryA("C:\\Sync\\Clinaxis", nullptr)); // exists
    EXPECT_FALSE(CreateDirectoryA("C:\\Missing\\Clinaxis", nullptr));
    // Changing folder fails for a missing folder and for one above the drive root.
    EXPECT_FALSE(SetCurrentDirectoryA("C:\\Missing"));
    EXPECT_FALSE(SetCurrentDirectoryA("C:\\..\\outside"));

    // FALSE lets the copy overwrite. With TRUE it is refused because the target exists, even
    // though the source has since changed. The next FALSE copy then carries "newer" across.
    EXPECT_TRUE(CopyFileA("C:\\Setup\\Clinaxis.ini", "C:\\Sync\\Clinaxis\\Clinaxis.ini", FALSE));
    TempDeviceFolder::WriteHostFile(folder.DesktopRoot() + "/C/Setup/Clinaxis.ini", "newer");
    EXPECT_FALSE(CopyFileA("Clinaxis.ini", "C:\\Sync\\Clinaxis\\Clinaxis.ini", TRUE));
    EXPECT_TRUE(CopyFileA("Clinaxis.ini", "C:\\Sync\\Clinaxis\\Clinaxis.ini", FALSE));
    EXPECT_EQ(
        TempDeviceFolder::ReadHostFile(folder.DesktopRoot() + "/C/Sync/Clinaxis/Clinaxis.ini"),
        "newer");
    // A missing source fails, and so does a target that climbs above the drive.
    EXPECT_FALSE(CopyFileA("Missing.CAB", "C:\\Sync\\Clinaxis\\Missing.CAB", FALSE));
    EXPECT_FALSE(CopyFileA("Clinaxis.ini", "C:\\..\\escaped.ini", FALSE));

    WIN32_FIND_DATAA data{};
    HANDLE found = FindFirstFileA("C:\\Sync\\Clinaxis\\Clinaxis.ini", &data);
    ASSERT_NE(found, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(data.cFileName, "Clinaxis.ini");
    FindClose(found);
    EXPECT_EQ(GetFileAttributesA("C:\\Sync\\Clinaxis"), FILE_ATTRIBUTE_DIRECTORY);
    // OpenDesktopFile resolves drive paths the same way the find and attribute calls do.
    FileOwner file(OpenDesktopFile("C:\\Sync\\Clinaxis\\Clinaxis.ini", "rb"));
    EXPECT_NE(file, nullptr);
    ResetDesktopCurrentFolder();
}

// Views a string's bytes as unsigned chars without copying, so the view is valid only while text
// lives.
std::span<const unsigned char> Bytes(const std::string& text) {
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

TEST(FileReplacement, TheFileHoldsTheNewBytesAndKeepsItsPermissions) {
    TempDeviceFolder folder;
    const std::string path = folder.ProgramFolder() + "/syndrome.bsl";
    // The old file is longer than the new content, so reading exactly "new bytes" afterwards shows
    // that no old tail survives.
    TempDeviceFolder::WriteHostFile(path, std::string(3000, 'o'));
    // The mode is set to 0640 so the test can check that the replacement carries it over.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    {
        FileReplacement out(DeviceHostPath(u"\\Program Files\\Clinaxis\\syndrome.bsl"));
        EXPECT_TRUE(out.Write(Bytes("new ")));
        // An empty write succeeds and adds nothing.
        EXPECT_TRUE(out.Write(Bytes("")));
        EXPECT_TRUE(out.Write(Bytes("bytes")));
        // Nothing shows before the commit.
        EXPECT_EQ(TempDeviceFolder::ReadHostFile(path), std::string(3000, 'o'));
        EXPECT_TRUE(out.Commit());
    }
    EXPECT_EQ(TempDeviceFolder::ReadHostFile(path), "new bytes");
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    // Only the target is listed, so the temporary file used before the commit is gone.
    EXPECT_EQ(FolderNames(folder.ProgramFolder()), std::vector<std::string>{"syndrome.bsl"});

    // A new file, and an empty one.
    EXPECT_TRUE(ReplaceDeviceFile(u"GeneralPref-Clnx", Bytes("abcd")));
    EXPECT_EQ(TempDeviceFolder::ReadHostFile(folder.DeviceRoot() + "/GeneralPref-Clnx"), "abcd");
    EXPECT_TRUE(ReplaceDeviceFile(u"GeneralPref-Clnx", Bytes("")));
    EXPECT_EQ(TempDeviceFolder::ReadHostFile(folder.DeviceRoot() + "/GeneralPref-Clnx"), "");
}

TEST(FileReplacement, AFailedWriteKeepsTheOldFileWholeAndLeavesNoTemporaryFile) {
    TempDeviceFolder folder;
    const std::string path = folder.ProgramFolder() + "/syndrome.bsl";
    const std::string old(1500, 'o');
    TempDeviceFolder::WriteHostFile(path, old);
    {
        // Writes past 1024 bytes fail while limit lives. The block ends before the old file is
        // read back.
        FileSizeLimit limit(1024);
        // Cut at the limit, in one write or in the second of two.
        EXPECT_FALSE(ReplaceDeviceFile(u"\\Program Files\\Clinaxis\\syndrome.bsl",
                                       Bytes(std::string(2000, 'n'))));
        FileReplacement out(DeviceHostPath(u"\\Program Files\\Clinaxis\\syndrome.bsl"));
        // The first 1000 bytes fit, but 1000 + 100 crosses 1024, so the second write fails. From
        // then on every call fails, Commit included.
        EXPECT_TRUE(out.Write(Bytes(std::string(1000, 'n'))));
        EXPECT_FALSE(out.Write(Bytes(std::string(100, 'n'))));
        EXPECT_FALSE(out.Write(Bytes("n"))); // stays failed
        EXPECT_FALSE(out.Commit());
    }
    // The 1500-byte old file is intact, and no temporary file is left in the folder.
    EXPECT_EQ(TempDeviceFolder::ReadHostFile(path), old);
    EXPECT_EQ(FolderNames(folder.ProgramFolder()), std::vector<std::string>{"syndrome.bsl"});
}

TEST(FileReplacement, UncommittedOrUnreachableReplacementsChangeNothing) {
    TempDeviceFolder folder;
    const std::string path = folder.ProgramFolder() + "/syndrome.bsl";
    TempDeviceFolder::WriteHostFile(path, "old");
    {
        FileReplacement out(DeviceHostPath(u"\\Program Files\\Clinaxis\\syndrome.bsl"));
        EXPECT_TRUE(out.Write(Bytes("new")));
        // Before the commit, the temporary file sits beside the target in the same folder. Leaving
        // the block without Commit removes it.
        EXPECT_EQ(FolderNames(folder.ProgramFolder()).size(), 2u); // the temporary file
    }
    EXPECT_EQ(TempDeviceFolder::ReadHostFile(path), "old");
    EXPECT_EQ(FolderNames(folder.ProgramFolder()), std::vector<std::string>{"syndrome.bsl"});

    // Replacement fails for an escaping path, for a missing parent folder and for a folder target.
    EXPECT_FALSE(ReplaceDeviceFile(u"..\\outside", Bytes("x")));
    EXPECT_FALSE(ReplaceDeviceFile(u"\\Missing\\file", Bytes("x")));
    // A folder is not replaced by a file.
    EXPECT_FALSE(ReplaceDeviceFile(u"\\Program Files\\Clinaxis", Bytes("x")));
    EXPECT_TRUE(std::filesystem::is_directory(folder.ProgramFolder()));
    // The parent still holds only Clinaxis, so no temporary file was left there either.
    EXPECT_EQ(FolderNames(folder.DeviceRoot() + "/Program Files"),
              std::vector<std::string>{"Clinaxis"});
}

TEST(DesktopFiles, ACopyThatFailsLeavesTheOldCopyWhole) {
    TempDeviceFolder folder;
    ResetDesktopCurrentFolder();
    const std::string staged = folder.DesktopRoot() + "/C/Sync/Clinaxis";
    TempDeviceFolder::WriteHostFile(folder.DesktopRoot() + "/C/Setup/Clinaxis.ARM_HPRO.CAB",
                                    std::string(200000, 'n'));
    TempDeviceFolder::WriteHostFile(staged + "/Clinaxis.ARM_HPRO.CAB", "old package");
    {
        // The 200000-byte copy crosses the 100000-byte limit, so it fails part way. The staged
        // copy keeps its old content and no partial file is left.
        FileSizeLimit limit(100000);
        EXPECT_FALSE(CopyFileA("C:\\Setup\\Clinaxis.ARM_HPRO.CAB",
                               "C:\\Sync\\Clinaxis\\Clinaxis.ARM_HPRO.CAB", FALSE));
    }
    EXPECT_EQ(TempDeviceFolder::ReadHostFile(staged + "/Clinaxis.ARM_HPRO.CAB"), "old package");
    EXPECT_EQ(FolderNames(staged), std::vector<std::string>{"Clinaxis.ARM_HPRO.CAB"});
    // Once the limit is lifted, the same copy succeeds and still leaves one file.
    EXPECT_TRUE(CopyFileA("C:\\Setup\\Clinaxis.ARM_HPRO.CAB",
                          "C:\\Sync\\Clinaxis\\Clinaxis.ARM_HPRO.CAB", FALSE));
    EXPECT_EQ(TempDeviceFolder::ReadHostFile(staged + "/Clinaxis.ARM_HPRO.CAB"),
              std::string(200000, 'n'));
    EXPECT_EQ(FolderNames(staged), std::vector<std::string>{"Clinaxis.ARM_HPRO.CAB"});
}

} // namespace
