#include "platform/window/window_constants.h"
#include "suite/launch_records.h"
#include "suite/record_file.h"
#include "tests/platform/temp_device_folder.h"
#include "tests/support/file_size_limit.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

const char16_t* const kPrefs = u"GeneralPref-Clnx";

class RecordFile : public ::testing::Test {
  protected:
    std::string PrefsBytes() const {
        return TempDeviceFolder::ReadHostFile(folder.DeviceRoot() + "/GeneralPref-Clnx");
    }
    TempDeviceFolder folder;
};

TEST_F(RecordFile, MissingFileReadsAsNoRecord) {
    unsigned char record[4] = {1, 2, 3, 4};
    int size = 4;
    EXPECT_EQ(ReadPreferenceRecord(kPrefs, 0, record, &size, 1, 0), 0);
    EXPECT_EQ(record[0], 1); // untouched
}

TEST_F(RecordFile, WritingAnySlotLeavesOneRecord) {
    const unsigned char record[4] = {0x3C, 0x01, 1, 0};
    EXPECT_EQ(WritePreferenceRecord(kPrefs, 3, record, 4), 3);
    EXPECT_EQ(PrefsBytes(), std::string("\x3C\x01\x01\x00", 4));
    unsigned char read[4] = {};
    int size = 4;
    EXPECT_EQ(ReadPreferenceRecord(kPrefs, 0, read, &size, 1, 0), 1);
    EXPECT_EQ(std::memcmp(read, record, 4), 0);
    EXPECT_EQ(ReadPreferenceRecord(kPrefs, 3, read, &size, 1, 0), 0);
    // A second write replaces the file rather than adding to it.
    const unsigned char other[4] = {0, 0, 0, 0};
    EXPECT_EQ(WritePreferenceRecord(kPrefs, 0, other, 4), 0);
    EXPECT_EQ(PrefsBytes(), std::string(4, '\0'));
}

TEST_F(RecordFile, TheMarkFlagNeverDeletesThePreferences) {
    const unsigned char record[4] = {0x3C, 0x01, 1, 0};
    WritePreferenceRecord(kPrefs, 0, record, 4);
    for (int start = 0; start < 3; ++start) {
        unsigned char read[4] = {};
        int size = 4;
        EXPECT_EQ(ReadPreferenceRecord(kPrefs, 0, read, &size, 1, 0), 1) << start;
        EXPECT_EQ(std::memcmp(read, record, 4), 0);
    }
    EXPECT_EQ(PrefsBytes(), std::string("\x3C\x01\x01\x00", 4));
    int size = 4;
    unsigned char read[4] = {};
    EXPECT_EQ(ReadPreferenceRecord(kPrefs, 0, read, &size, 1, 1), 1);
    EXPECT_EQ(PrefsBytes().size(), 4u); // the mark flag also keeps the file from being emptied
    EXPECT_EQ(ReadPreferenceRecord(kPrefs, 0, read, &size, 0, 1), 1);
    EXPECT_EQ(PrefsBytes().size(), 0u);
}

TEST_F(RecordFile, AFailedWriteKeepsTheRecordFilesWhole) {
    const unsigned char record[4] = {0x3C, 0x01, 1, 0};
    ASSERT_EQ(WritePreferenceRecord(kPrefs, 0, record, 4), 0);
    const unsigned char sixteen[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    ASSERT_EQ(WritePreferenceFile(sixteen, u"Prefs16"), 1);
    const unsigned char other[16] = {};
    {
        FileSizeLimit limit(2);
        EXPECT_EQ(WritePreferenceRecord(kPrefs, 0, other, 4), -1);
        EXPECT_EQ(WritePreferenceFile(other, u"Prefs16"), 0);
    }
    EXPECT_EQ(PrefsBytes(), std::string("\x3C\x01\x01\x00", 4));
    EXPECT_EQ(TempDeviceFolder::ReadHostFile(folder.DeviceRoot() + "/Prefs16"),
              std::string(reinterpret_cast<const char*>(sixteen), 16));
    EXPECT_EQ(FolderNames(folder.DeviceRoot()),
              (std::vector<std::string>{"GeneralPref-Clnx", "Prefs16", "Program Files"}));
}

TEST_F(RecordFile, ASlotReadAsItLiesIgnoresTheDeletedMark) {
    folder.WriteDeviceFile("GeneralPref-Clnx", std::string("x\x01\x01\x00"
                                                           "abcdxyz",
                                                           11));
    unsigned char read[4] = {};
    EXPECT_EQ(ReadPreferenceSlot(kPrefs, 0, read, 4), 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(read), 4), std::string("x\x01\x01\x00", 4));
    EXPECT_EQ(ReadPreferenceSlot(kPrefs, 1, read, 4), 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(read), 4), "abcd");
    EXPECT_EQ(ReadPreferenceSlot(kPrefs, 2, read, 4), 0); // 3 bytes only
    EXPECT_EQ(ReadPreferenceSlot(kPrefs, -1, read, 4), 0);
    EXPECT_EQ(ReadPreferenceSlot(u"Missing", 0, read, 4), 0);
    EXPECT_EQ(ReadPreferenceSlot(kPrefs, 0, nullptr, 4), 0);
    EXPECT_EQ(ReadPreferenceSlot(kPrefs, 0, read, 0), 0);
    // The deleted-slot rule stays for the record reader.
    int size = 4;
    EXPECT_EQ(ReadPreferenceRecord(kPrefs, 0, read, &size, 0, 0), 0);
}

TEST_F(RecordFile, DeletedSlotsStillCountAndAreNotFound) {
    folder.WriteDeviceFile("GeneralPref-Clnx", std::string("xAAA"
                                                           "BBBB"
                                                           "xCCC"
                                                           "DDDD"
                                                           "EE",
                                                           18));
    struct Case {
        int slot;
        int found;
        const char* bytes; // buffer afterwards
    };
    const Case cases[] = {{0, 0, "DDDD"}, {1, 1, "BBBB"}, {2, 0, "DDDD"},
                          {3, 1, "DDDD"}, {4, 0, "DDDD"}, {-1, 0, "...."}};
    for (const Case& c : cases) {
        char read[5] = "....";
        int size = 4;
        EXPECT_EQ(ReadPreferenceRecord(kPrefs, c.slot, read, &size, 0, 0), c.found) << c.slot;
        EXPECT_STREQ(read, c.bytes) << c.slot;
    }
}

TEST_F(RecordFile, BadArgumentsFailWithoutTouchingAnything) {
    folder.WriteDeviceFile("GeneralPref-Clnx", "ABCD");
    char read[4] = {};
    int zero = 0;
    int negative = -4;
    EXPECT_EQ(ReadPreferenceRecord(kPrefs, 0, read, &zero, 0, 0), 0);
    EXPECT_EQ(ReadPreferenceRecord(kPrefs, 0, read, &negative, 0, 0), 0);
    EXPECT_EQ(ReadPreferenceRecord(kPrefs, 0, read, nullptr, 0, 0), 0);
    int size = 4;
    EXPECT_EQ(ReadPreferenceRecord(kPrefs, 0, nullptr, &size, 0, 0), 0);
    EXPECT_EQ(ReadPreferenceRecord(u"", 0, read, &size, 0, 0), 0);
    EXPECT_EQ(ReadPreferenceRecord(nullptr, 0, read, &size, 0, 0), 0);
    EXPECT_EQ(WritePreferenceRecord(u"", 0, "WXYZ", 4), -1);
    EXPECT_EQ(WritePreferenceRecord(kPrefs, 0, nullptr, 4), -1);
    EXPECT_EQ(WritePreferenceRecord(kPrefs, 0, "WXYZ", 0), -1);
    EXPECT_EQ(PrefsBytes(), "ABCD");
}

TEST_F(RecordFile, UnwritableAndEscapingPathsReportFailure) {
    EXPECT_EQ(WritePreferenceRecord(u"\\NoSuchFolder\\GeneralPref-Clnx", 0, "WXYZ", 4), -1);
    EXPECT_EQ(WritePreferenceRecord(u"..\\GeneralPref-Clnx", 0, "WXYZ", 4), -1);
    EXPECT_FALSE(std::filesystem::exists(folder.Base() + "/GeneralPref-Clnx"));
    std::u16string tooLong(kLaunchPathCapacity, u'a');
    EXPECT_EQ(WritePreferenceRecord(tooLong.c_str(), 0, "WXYZ", 4), -1);
    EXPECT_EQ(WritePreferenceFile("0123456789abcdef", u"..\\outside"), 0);
}

TEST_F(RecordFile, SixteenByteFiles) {
    EXPECT_EQ(WritePreferenceFile("0123456789abcdef", u"Plain16"), 1);
    EXPECT_EQ(TempDeviceFolder::ReadHostFile(folder.DeviceRoot() + "/Plain16"), "0123456789abcdef");
    folder.WriteDeviceFile("Short", "0123456789");
    char buffer[17] = "################";
    EXPECT_EQ(ReadPreferenceFile(buffer, u"Short"), 1);
    EXPECT_STREQ(buffer, "0123456789######");
    EXPECT_EQ(ReadPreferenceFile(buffer, u"Missing"), 0);
    EXPECT_EQ(ReadPreferenceFile(buffer, u""), 0);
    EXPECT_EQ(ReadPreferenceFile(nullptr, u"Short"), 0);
    EXPECT_EQ(WritePreferenceFile(nullptr, u"Plain16"), 0);
}

TEST(TrivialDialog, OnlyTheInitialisationMessageIsHandled) {
    EXPECT_TRUE(TrivialDialogProc(WM_INITDIALOG));
    for (UINT message : {WM_NULL, WM_COMMAND, WM_DESTROY, WM_PAINT, 0x8001u}) {
        EXPECT_FALSE(TrivialDialogProc(message)) << message;
    }
}

} // namespace
