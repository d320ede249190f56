/*
 * Tests the syndrome usage counts and the Syndrome screen. The usage list keeps nodes ordered by
 * count, with earlier nodes first among equal counts. The usage file is a 4-byte little-endian
 * record count followed by 136-byte records, and it is read back or rejected whole.
 * ComposeSyndromeScreen builds a top-five part and an A-Z part from the records and the file,
 * ticking one chosen syndrome. CountSyndromeUse raises only the chosen record's count and stops at
 * the int32 maximum. The fixture test checks that a counted use is written after the next screen
 * shows, or at shut-down.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <limits>

#include "main_program/screen_registry.h"
#include "main_program/syndrome_screen.h"
#include "main_program/syndrome_usage.h"
#include "platform/driving/window_testing.h"
#include "suite/concept_ids.h"
#include "suite_controls/screen_registry.h"
#include "tests/main_program/list_screen_fixture.h"
#include "tests/platform/temp_device_folder.h"
#include "tests/support/file_size_limit.h"

using namespace concepts;

namespace {

// The device path of the usage file. FileBytes reads the same file from the temporary folder's
// program folder.
constexpr char16_t kPath[] = u"\\Program Files\\Clinaxis\\syndrome.bsl";

// The record starts zeroed, so its unused bytes are zero and strncpy's last byte stays a
// terminator even for a name that fills the field.
SyndromeUsageRecord Record(ConceptId syndrome, const char* name, std::int32_t count = 0,
                           std::uint8_t chosen = 0) {
    SyndromeUsageRecord r{};
    r.syndrome = syndrome;
    r.useCount = count;
    r.chosen = chosen;
    std::strncpy(r.name, name, kSyndromeNameSize - 1);
    return r;
}

// Reads the whole file as bytes. A missing file gives an empty string.
std::string FileBytes(const TempDeviceFolder& folder) {
    std::ifstream in(folder.ProgramFolder() + "/syndrome.bsl", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SyndromeUsageList, KeepsTheCollectionOrderAmongEqualCounts) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> inserts; // index, count
        UsageList expected;
    };
    // Case three traced: 0 with count 2, then 1 with count 3 goes ahead of it, then 2 with count 2
    // goes after 0, its equal.
    const Case cases[] = {
        {"equal counts in insertion order", {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {1, 0}, {2, 0}}},
        {"higher first", {{0, 1}, {1, 5}, {2, 3}}, {{1, 5}, {2, 3}, {0, 1}}},
        {"after every equal count", {{0, 2}, {1, 3}, {2, 2}}, {{1, 3}, {0, 2}, {2, 2}}},
    };
    for (const Case& c : cases) {
        UsageList list;
        for (auto [index, count] : c.inserts)
            InsertUsageSorted(list, index, count);
        EXPECT_EQ(list, c.expected) << c.name;
    }
}

TEST(SyndromeUsageList, CountsSetLaterAreSortedStably) {
    UsageList list;
    for (int i = 0; i < 5; ++i)
        InsertUsageSorted(list, i, 0);
    SetUsageCount(list, 3, 4);
    SetUsageCount(list, 1, 4);
    SetUsageCount(list, 4, 7);
    // A record without a node gets one, before the first lower count.
    SetUsageCount(list, 6, 4);
    EXPECT_EQ(list.front(), (UsageNode{6, 4}));
    SortUsageList(list);
    const UsageList expected{{4, 7}, {6, 4}, {1, 4}, {3, 4}, {0, 0}, {2, 0}};
    EXPECT_EQ(list, expected);
}

TEST(SyndromeUsageFile, RoundTripsItsRecordsWithUnusedBytesZero) {
    TempDeviceFolder folder;
    const std::vector<SyndromeUsageRecord> records = {
        Record(kSyndromePneumonia, "Pneumonia", 3, 1),
        Record(kSyndromeProstatitis, "Prostatitis", -2)};
    ASSERT_TRUE(WriteSyndromeUsage(kPath, records));
    const std::string bytes = FileBytes(folder);
    // Two records of 136 bytes follow the 4-byte count.
    ASSERT_EQ(bytes.size(), 4u + 2 * 136);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x02\0\0\0", 4));
    // Record bytes 1 to 7 must be zero.
    EXPECT_EQ(bytes.substr(5, 7), std::string(7, '\0'));
    // 4 + 21 + 9 = 34 is record offset 30. The remaining 136 - 30 = 106 bytes of the first record
    // must be zero, and the second record follows at byte 140.
    EXPECT_EQ(bytes.substr(4 + 21 + 9), std::string(115 - 9, '\0') + bytes.substr(140, 136));
    const auto back = ReadSyndromeUsage(kPath);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].chosen, 1);
    EXPECT_EQ(back[0].syndrome, kSyndromePneumonia);
    EXPECT_EQ(back[0].useCount, 3);
    EXPECT_STREQ(back[0].name, "Pneumonia");
    EXPECT_EQ(back[1].useCount, -2);
    EXPECT_STREQ(back[1].name, "Prostatitis");
}

TEST(SyndromeUsageFile, AFailedWriteKeepsTheSavedCounts) {
    TempDeviceFolder folder;
    std::vector<SyndromeUsageRecord> records;
    for (int i = 0; i < 10; ++i)
        records.push_back(Record(static_cast<ConceptId>(100 + i), "Syndrome", i));
    ASSERT_TRUE(WriteSyndromeUsage(kPath, records));
    const std::string saved = FileBytes(folder);
    ASSERT_EQ(saved.size(), 4u + 10 * 136);
    records[3].useCount = 50;
    {
        // Cut at 1,024 bytes, as on a disk that fills up.
        FileSizeLimit limit(1024);
        EXPECT_FALSE(WriteSyndromeUsage(kPath, records));
    }
    // A failed write keeps the saved bytes and leaves no other file in the folder, so reading back
    // still gives the old count 3.
    EXPECT_EQ(FileBytes(folder), saved);
    EXPECT_EQ(FolderNames(folder.ProgramFolder()), std::vector<std::string>{"syndrome.bsl"});
    const auto back = ReadSyndromeUsage(kPath);
    ASSERT_EQ(back.size(), 10u);
    EXPECT_EQ(back[3].useCount, 3);
}

TEST(SyndromeUsageFile, DamagedOrEmptyFilesGiveNoRecord) {
    // Record offset 8 holds the syndrome id.
    std::string one(136, '\0');
    one[8] = 7; // syndrome 7
    std::string zeroFirst(136, '\0');
    std::string longName(136, 'A');
    // Every byte except the syndrome field is 'A', so the name fills its field with no terminator.
    // The reader must still return a name shorter than kSyndromeNameSize.
    longName.replace(8, 8, std::string("\x07\0\0\0\0\0\0\0", 8));
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t records;
    };
    // A read gives records only when the count is positive, the file holds that many records and
    // the first record's syndrome is not 0. Anything else gives no record at all.
    const Case cases[] = {
        {"empty file", "", 0},
        {"count only", std::string("\x01\0\0\0", 4), 0},
        {"count above what the file holds", std::string("\x02\0\0\0", 4) + one, 0},
        {"negative count", std::string("\xff\xff\xff\xff", 4) + one, 0},
        {"zero count", std::string("\0\0\0\0", 4) + one, 0},
        {"first record of syndrome 0", std::string("\x01\0\0\0", 4) + zeroFirst, 0},
        {"one record", std::string("\x01\0\0\0", 4) + one, 1},
        {"a name filling its field", std::string("\x01\0\0\0", 4) + longName, 1},
    };
    for (const Case& c : cases) {
        TempDeviceFolder folder;
        folder.WriteDeviceFile("Program Files/Clinaxis/syndrome.bsl", c.bytes);
        const auto records = ReadSyndromeUsage(kPath);
        EXPECT_EQ(records.size(), c.records) << c.name;
        for (const auto& r : records)
            EXPECT_LT(std::strlen(r.name), static_cast<std::size_t>(kSyndromeNameSize)) << c.name;
    }
    // A fresh folder without the file also gives no record.
    TempDeviceFolder folder;
    EXPECT_TRUE(ReadSyndromeUsage(kPath).empty()) << "no file";
}

// The rows' texts and ticks, e.g. "[x] Bites".
std::vector<std::string> Shown(const SyndromeScreenRows& screen) {
    std::vector<std::string> out;
    for (const FormRow& row : screen.rows)
        out.push_back(row.kind == kFormCheckBox ? (row.ticked ? "[x] " : "[ ] ") + row.text
                                                : row.text);
    return out;
}

std::vector<SyndromeUsageRecord> SixSyndromes() {
    return {Record(1, "A"), Record(2, "B"), Record(3, "C"),
            Record(4, "D"), Record(5, "E"), Record(6, "F")};
}

TEST(SyndromeScreen, FirstVisitWithoutCountsChoosesTheFirstSyndrome) {
    auto records = SixSyndromes();
    const std::vector<SyndromeUsageRecord> file = SixSyndromes();
    // On a first visit with no counts, the top five follow file order and the first syndrome is
    // ticked. The A-Z part lists all six. Check-box rows sit at x 5 with text at 26, and each is
    // keyed by its syndrome id. Every record is marked listed.
    const SyndromeScreenRows screen = ComposeSyndromeScreen(records, file, true, 0);
    const std::vector<std::string> expected = {
        kTopFiveHeading,      "[x] A", "[ ] B", "[ ] C", "[ ] D", "[ ] E", kSyndromeSeparator,
        kAllSyndromesHeading, "[ ] A", "[ ] B", "[ ] C", "[ ] D", "[ ] E", "[ ] F"};
    EXPECT_EQ(Shown(screen), expected);
    EXPECT_EQ(screen.chosenSyndrome, 1u);
    EXPECT_TRUE(screen.rows[0].bold);
    EXPECT_EQ(screen.rows[1].x, 5);
    EXPECT_EQ(screen.rows[1].contX, 26);
    EXPECT_EQ(screen.rows[1].key, 1u);
    for (const auto& r : records)
        EXPECT_EQ(r.listed, 1);
}

TEST(SyndromeScreen, CountsFromTheFileOrderTheTopFive) {
    auto records = SixSyndromes();
    auto file = SixSyndromes();
    file[5].useCount = 9; // F
    file[2].useCount = 4; // C
    file[3].useCount = 4; // D, after C
    // F with 9 leads. C and D tie at 4 and keep file order. The top row becomes the chosen one,
    // and its count is copied into the records.
    const SyndromeScreenRows screen = ComposeSyndromeScreen(records, file, true, 0);
    const std::vector<std::string> shown = Shown(screen);
    const std::vector<std::string> top(shown.begin() + 1, shown.begin() + 6);
    EXPECT_EQ(top, (std::vector<std::string>{"[x] F", "[ ] C", "[ ] D", "[ ] A", "[ ] B"}));
    EXPECT_EQ(screen.chosenSyndrome, 6u);
    EXPECT_EQ(records[5].useCount, 9);
}

TEST(SyndromeScreen, TheChosenSyndromeIsTickedOnceAndAgreesWithTheSyndromeId) {
    struct Case {
        const char* name;
        ConceptId chosen; // the record marked chosen, the case's SyndromeId
        std::vector<std::string> ticked;
    };
    const Case cases[] = {
        {"in the top five", 2, {"[x] B"}},
        {"only in the A-Z part", 6, {"[x] F"}},
    };
    for (const Case& c : cases) {
        auto records = SixSyndromes();
        ChooseSyndromeRecord(records, c.chosen);
        // B appears in both the top five and the A-Z part, yet only one row is ticked.
        const SyndromeScreenRows screen =
            ComposeSyndromeScreen(records, SixSyndromes(), false, c.chosen);
        std::vector<std::string> ticked;
        for (const auto& text : Shown(screen))
            if (text.rfind("[x]", 0) == 0)
                ticked.push_back(text);
        EXPECT_EQ(ticked, c.ticked) << c.name;
        EXPECT_EQ(screen.chosenSyndrome, c.chosen) << c.name;
    }
}

TEST(SyndromeScreen, WithoutFileRecordsLaterVisitsStillListEverySyndrome) {
    auto records = SixSyndromes();
    records[4].useCount = 2;
    ChooseSyndromeRecord(records, 1);
    // With an empty file list, the records' own counts order the top five, so E with 2 comes
    // first. The chosen A is still ticked.
    const SyndromeScreenRows screen = ComposeSyndromeScreen(records, {}, false, 1);
    ASSERT_EQ(screen.rows.size(), 14u);
    EXPECT_EQ(Shown(screen)[1], "[ ] E");
    EXPECT_EQ(Shown(screen)[2], "[x] A");
}

TEST(SyndromeScreen, LaterVisitsLeaveSyndromesTheFileLacksOutOfTheTopFive) {
    auto records = SixSyndromes();
    std::vector<SyndromeUsageRecord> file = {Record(3, "C", 1), Record(1, "A", 0),
                                             Record(2, "B", 0), Record(4, "D", 0)};
    ChooseSyndromeRecord(records, 3);
    // E and F are not in the file. They appear nowhere, not even in an A-Z part.
    const SyndromeScreenRows screen = ComposeSyndromeScreen(records, file, false, 3);
    // Fewer than five syndromes in the ordering: no A-Z part.
    EXPECT_EQ(Shown(screen),
              (std::vector<std::string>{kTopFiveHeading, "[x] C", "[ ] A", "[ ] B", "[ ] D"}));
}

TEST(SyndromeScreen, NoSyndromeShowsNothing) {
    std::vector<SyndromeUsageRecord> none;
    EXPECT_TRUE(ComposeSyndromeScreen(none, {}, true, 0).rows.empty());
}

TEST(SyndromeScreen, NextCountsTheChosenRecordOnly) {
    auto records = SixSyndromes();
    // With no record chosen, nothing is counted and the call returns false.
    EXPECT_FALSE(CountSyndromeUse(records));
    ChooseSyndromeRecord(records, 4);
    ChooseSyndromeRecord(records, 2); // an older choice is dropped
    EXPECT_TRUE(CountSyndromeUse(records));
    for (const auto& r : records)
        EXPECT_EQ(r.useCount, r.syndrome == 2 ? 1 : 0) << r.name;
}

TEST(SyndromeScreen, ACountAtItsGreatestStaysThere) {
    auto records = SixSyndromes();
    ChooseSyndromeRecord(records, 2);
    for (SyndromeUsageRecord& r : records)
        if (r.syndrome == 2)
            r.useCount = std::numeric_limits<std::int32_t>::max() - 1;
    // The count goes from max - 1 to max and then stays at max through two more calls instead of
    // wrapping.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(CountSyndromeUse(records));
    for (const auto& r : records)
        EXPECT_EQ(r.useCount, r.syndrome == 2 ? std::numeric_limits<std::int32_t>::max() : 0)
            << r.name;
}

} // namespace

namespace {

// The Syndrome screen over two syndromes of a small knowledge base.
class SyndromeUseWrite : public ListScreenTest {
  protected:
    // Two syndromes, an opened case and the shown Syndrome screen. ASSERT_NO_FATAL_FAILURE stops
    // SetUp if OpenCase failed.
    void SetUp() override {
        ListScreenTest::SetUp();
        kb_.Add("disease", {{"syndrome", 1}, {"name", "A"}})
            .Add("disease", {{"syndrome", 2}, {"name", "B"}});
        ASSERT_NO_FATAL_FAILURE(OpenCase(0));
        ASSERT_NE(Show(kScreenSyndrome), nullptr);
    }
    // The count of the first record in the usage file.
    std::uint32_t FileCountOfA() const {
        // The count sits at record offset 16 after the 4-byte header. A missing or shorter file
        // gives 0.
        const std::string bytes = FileBytes(const_cast<KbFixture&>(kb_).folder());
        std::uint32_t count = 0;
        if (bytes.size() >= 4 + 20)
            std::memcpy(&count, bytes.data() + 4 + 16, sizeof count);
        return count;
    }
};

// Next counts the use at once and leaves the writing to after the next
// screen is shown; a program ended before then still writes it.
TEST_F(SyndromeUseWrite, ACountedUseReachesTheFileAfterTheScreenOrAtTheEnd) {
    const ScreenRow* row = FindScreen(kScreenSyndrome);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(FileCountOfA(), 0u);
    // onNext counts the use at once but does not write it. Pumping messages lets the next screen
    // show, and only then does the file reach 1.
    row->onNext(screen_);
    EXPECT_EQ(FileCountOfA(), 0u) << "written before the next screen was shown";
    PumpMessages();
    EXPECT_EQ(FileCountOfA(), 1u);

    row->onNext(screen_);
    // Releasing the screen states without pumping still writes the second count.
    ReleaseScreenStates(RegisteredScreens()); // as shut-down does
    EXPECT_EQ(FileCountOfA(), 2u);
}

} // namespace
