/*
 * Tests the launch records that the suite's programs pass on a command line: formatting a record
 * into its tagged text ("GRX:", "SNX:", "SPX:", "OVX:" or "MGI:" followed by space-separated
 * numbers), parsing a command line back into at most two typed slots, the Launch functions that
 * start a program with up to two records, and the host buffer holding the launched program's path.
 * Records are reached through LaunchRecordRef, whose AsId, AsMain and AsDose give null for another
 * layout, and a record whose type field names a different layout is refused. FailAllocationAfter
 * forces allocation failures and is reset to -1 after each use.
 */
#include "suite/allocation.h"
#include "suite/launch_records.h"
#include "suite/pdb_file.h"
#include "tests/platform/temp_device_folder.h"

#include <cfloat>
#include <climits>
#include <cstring>
#include <gtest/gtest.h>
#include <type_traits>

namespace {

// Copies each UTF-16 unit into one char, which keeps the text only for ASCII, as the record
// formats use; a null pointer gives an empty string.
std::string Narrow(const char16_t* text) {
    std::string narrow;
    for (; text != nullptr && *text != 0; ++text) {
        narrow.push_back(static_cast<char>(*text));
    }
    return narrow;
}

// The text of one record, or "<refused>".
std::string Formatted(LaunchRecordType type, LaunchRecordRef record) {
    // FormatLaunchRecord allocates the text and returns nonzero on success; the text is freed on
    // both paths, since a refused record may still have left an allocated, empty buffer.
    char16_t* text = nullptr;
    int written = FormatLaunchRecord(type, record, &text);
    std::string result = written ? Narrow(text) : "<refused>";
    if (!written && text != nullptr) {
        EXPECT_EQ(text[0], 0) << "a refused record leaves the text empty";
    }
    SuiteFree(text);
    return result;
}

TEST(LaunchRecordText, EachTypeWritesItsWireFormat) {
    IdLaunchRecord susceptra{kLaunchSusceptra, 12, 2, 0};
    MainLaunchRecord main{kLaunchGermivex, 3, 0};
    IdLaunchRecord sanivor{kLaunchSanivor, 12345678901234ull, -128, 9};
    DoseLaunchRecord dose{kLaunchDosivar, 7, -5, 1.5f, 0.25f, 100.0f, 1, -2, 3, 0};
    IdLaunchRecord index{kLaunchMonograph, 0, 0, 0};
    IdLaunchRecord monograph{kLaunchMonograph, 18446744073709551615ull, 1, 4};
    struct Case {
        LaunchRecordType type;
        LaunchRecordRef record;
        const char* text;
    };
    // Integers are written in decimal and floats with six decimals, and the largest uint64 is
    // written whole. The SNX record holds 9 in its last field but is written with 0, while the MGI
    // record keeps its 4.
    const Case cases[] = {
        {kLaunchSusceptra, &susceptra, "SPX:12 2 0"},
        {kLaunchGermivex, &main, "GRX:3 0"},
        {kLaunchSanivor, &sanivor, "SNX:12345678901234 -128 0"},
        {kLaunchDosivar, &dose, "OVX:7 -5 1.500000 0.250000 100.000000 1 -2 3 0"},
        {kLaunchMonograph, &index, "MGI:0 0 0"},
        {kLaunchMonograph, &monograph, "MGI:18446744073709551615 1 4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Formatted(c.type, c.record), c.text);
    }
}

TEST(LaunchRecordText, RecordsThatCannotBeWrittenAreRefused) {
    // FLT_MAX written with six decimals runs to dozens of digits, so three of them make text
    // longer than the record can take and the whole record is refused.
    DoseLaunchRecord huge{kLaunchDosivar, ULLONG_MAX, INT_MIN, FLT_MAX, -FLT_MAX,
                          FLT_MAX,        -128,       -128,    -128,    -128};
    // Type 0 inside the record, or type numbers 0 and 6 passed to FormatLaunchRecord, are refused
    // as well.
    MainLaunchRecord untyped{0, 3, 0};
    MainLaunchRecord main{kLaunchGermivex, 3, 0};
    EXPECT_EQ(Formatted(kLaunchDosivar, &huge), "<refused>");
    EXPECT_EQ(Formatted(kLaunchGermivex, &untyped), "<refused>");
    EXPECT_EQ(Formatted(0, &main), "<refused>");
    EXPECT_EQ(Formatted(6, &main), "<refused>");
    // A null record gives success with an allocated empty text, while a null out-pointer makes the
    // call return 0.
    EXPECT_EQ(Formatted(kLaunchGermivex, nullptr), ""); // allocation alone
    EXPECT_EQ(FormatLaunchRecord(kLaunchGermivex, &main, nullptr), 0);
    // A widest record that still fits is written whole.
    DoseLaunchRecord wide{kLaunchDosivar, ULLONG_MAX, INT_MIN, -99999.0f, -99999.0f,
                          -99999.0f,      -128,       -128,    -128,      -128};
    std::string text = Formatted(kLaunchDosivar, &wide);
    EXPECT_EQ(text, "OVX:18446744073709551615 -2147483648 -99999.000000 -99999.000000 "
                    "-99999.000000 -128 -128 -128 -128");
    EXPECT_LE(text.size(), 99u);
}

TEST(LaunchRecordText, AllocationFailureIsReported) {
    MainLaunchRecord main{kLaunchGermivex, 3, 0};
    char16_t* text = nullptr;
    // With zero allocations allowed, the first one fails, so FormatLaunchRecord returns 0 and
    // leaves the out-pointer null. The limit is lifted with -1 before the check, so a failed
    // expectation cannot leave later tests unable to allocate.
    FailAllocationAfter(0);
    EXPECT_EQ(FormatLaunchRecord(kLaunchGermivex, &main, &text), 0);
    FailAllocationAfter(-1);
    EXPECT_EQ(text, nullptr);
}

TEST(LaunchRecordText, ATypeOutsideItsRecordsLayoutIsRefused) {
    // An id record claiming the Dosivar or Germivex type would otherwise be
    // read as the larger or the other layout.
    IdLaunchRecord claimsDose{kLaunchDosivar, 12, 2, 0};
    // Each record's layout differs from the one its type field names. LaunchRecordReturnTo also
    // gives 0 for such a record instead of reading the other layout's field.
    MainLaunchRecord claimsId{kLaunchSanivor, 2, 0};
    DoseLaunchRecord claimsMain{};
    claimsMain.type = kLaunchGermivex;
    for (LaunchRecordRef record :
         {LaunchRecordRef(&claimsDose), LaunchRecordRef(&claimsId), LaunchRecordRef(&claimsMain)}) {
        EXPECT_EQ(Formatted(LaunchRecordTypeOf(record), record), "<refused>");
        EXPECT_EQ(LaunchRecordReturnTo(record), 0);
    }
}

struct Slots {
    LaunchRecordBox first;
    LaunchRecordBox second;
    LaunchRecordType type = 0;
    // ParseLaunchCommandLine fills first and second and returns the type of the record placed in
    // first, or 1 when no record is found, as the tests below show.
    explicit Slots(const char* commandLine) {
        type = ParseLaunchCommandLine(commandLine, &first, &second);
    }
    // The slot's record read as the layout the test expects it to have.
    template <typename Record> const Record& As(const LaunchRecordBox& slot) const {
        const Record* record = nullptr;
        if constexpr (std::is_same_v<Record, IdLaunchRecord>)
            record = slot.Ref().AsId();
        else if constexpr (std::is_same_v<Record, MainLaunchRecord>)
            record = slot.Ref().AsMain();
        else
            record = slot.Ref().AsDose();
        // Returned when the slot holds another layout, so a failed expectation still leaves a
        // valid reference and the test goes on without reading through null; there is one such
        // object per Record type.
        static const Record none{};
        EXPECT_NE(record, nullptr) << "the slot holds another layout";
        return record != nullptr ? *record : none;
    }
};

TEST(LaunchCommandLine, TwoRecordsGoToSlotsInTextOrder) {
    // The returned type is that of the record in first: GRX here, SNX in the second line.
    Slots main("GRX:3 0 SNX:12 2 0");
    EXPECT_EQ(main.type, kLaunchGermivex);
    ASSERT_TRUE(main.first);
    ASSERT_TRUE(main.second);
    EXPECT_EQ(main.As<MainLaunchRecord>(main.first).returnTo, 3);
    EXPECT_EQ(main.As<IdLaunchRecord>(main.second).type, kLaunchSanivor);
    EXPECT_EQ(main.As<IdLaunchRecord>(main.second).id, 12u);
    EXPECT_EQ(main.As<IdLaunchRecord>(main.second).returnTo, 2);

    // The ninth OVX field, 9, is not stored: the eighth field, 3, lands in returnTo, and code4
    // stays 0.
    Slots dose("SNX:5 0 0 OVX:41 -7 1.25 2.5 3.75 1 -2 3 9");
    EXPECT_EQ(dose.type, kLaunchSanivor);
    EXPECT_EQ(dose.As<IdLaunchRecord>(dose.first).id, 5u);
    const auto& d = dose.As<DoseLaunchRecord>(dose.second);
    EXPECT_EQ(d.type, kLaunchDosivar);
    EXPECT_EQ(d.id, 41u);
    EXPECT_EQ(d.number, -7);
    EXPECT_EQ(d.real1, 1.25f);
    EXPECT_EQ(d.real2, 2.5f);
    EXPECT_EQ(d.real3, 3.75f);
    EXPECT_EQ(d.code1, 1);
    EXPECT_EQ(d.code2, -2);
    EXPECT_EQ(d.returnTo, 3);
    EXPECT_EQ(d.code4, 0); // never read
}

TEST(LaunchCommandLine, SingleRepeatedAndMissingTags) {
    Slots one("SPX:77 1 0");
    EXPECT_EQ(one.type, kLaunchSusceptra);
    EXPECT_TRUE(one.first);
    EXPECT_FALSE(one.second);

    Slots index("MGI:0 0 0");
    EXPECT_EQ(index.type, kLaunchMonograph);
    EXPECT_EQ(index.As<IdLaunchRecord>(index.first).id, 0u);
    EXPECT_EQ(index.As<IdLaunchRecord>(index.first).returnTo, 0);

    // A tag seen twice fills only first, with its first occurrence; the second occurrence does not
    // go into second.
    Slots repeated("GRX:1 0 GRX:2 0");
    EXPECT_EQ(repeated.As<MainLaunchRecord>(repeated.first).returnTo, 1);
    EXPECT_FALSE(repeated.second);

    // Tags are looked for in a fixed order, so the SPX record is the third
    // one found and is ignored although it stands first.
    Slots three("SPX:3 0 0 GRX:1 0 SNX:2 0 0");
    EXPECT_EQ(three.type, kLaunchGermivex);
    EXPECT_EQ(three.As<MainLaunchRecord>(three.first).returnTo, 1);
    EXPECT_EQ(three.As<IdLaunchRecord>(three.second).id, 2u);

    // An empty line, text with no tag, a tag without its colon and a lower-case tag all give type
    // 1 and two empty slots, as does a null line below.
    for (const char* none : {"", "CPISEVAULATION", "GRX", "grx:1 0"}) {
        Slots empty(none);
        EXPECT_EQ(empty.type, 1) << none;
        EXPECT_FALSE(empty.first) << none;
        EXPECT_FALSE(empty.second) << none;
    }
    LaunchRecordBox slot;
    EXPECT_EQ(ParseLaunchCommandLine(nullptr, &slot, &slot), 1);
}

TEST(LaunchCommandLine, ShortAndOversizedFieldsAreSafe) {
    // Fields missing after the id are left at 0.
    Slots truncated("OVX:12");
    const auto& d = truncated.As<DoseLaunchRecord>(truncated.first);
    EXPECT_EQ(d.id, 12u);
    EXPECT_EQ(d.number, 0);
    EXPECT_EQ(d.real1, 0.0f);
    EXPECT_EQ(d.returnTo, 0);

    Slots bare("SNX:");
    EXPECT_EQ(bare.As<IdLaunchRecord>(bare.first).id, 0u);

    // An id too large for uint64 saturates at ULLONG_MAX.
    Slots huge("SNX:999999999999999999999999 99999999999 0");
    EXPECT_EQ(huge.As<IdLaunchRecord>(huge.first).id, ULLONG_MAX);

    // Worked through 1.5.25: the digits after the second point are read as a fresh fraction and
    // added, 1.5 + 0.25 = 1.75; .5 with no integer part gives 0.5.
    Slots points("OVX:1 2 1.5.25 -0.5 .5 1 2 -128");
    const auto& p = points.As<DoseLaunchRecord>(points.first);
    EXPECT_FLOAT_EQ(p.real1, 1.75f); // a second point restarts the decimals
    EXPECT_EQ(p.real2, -0.5f);
    EXPECT_EQ(p.real3, 0.5f);
    EXPECT_EQ(p.returnTo, -128);

    LaunchRecordBox slot;
    // Type 7 is not a known record type, so the slot stays empty.
    ParseLaunchRecord(7, "GRX:1 0", &slot);
    EXPECT_FALSE(slot);
}

TEST(LaunchCommandLine, WrittenRecordsParseBackUnchanged) {
    // 0.5, 12.25 and 3.0 are exact in float and survive six-decimal text unchanged; the negative
    // codes and -128 check that signs come back.
    DoseLaunchRecord dose{kLaunchDosivar, 555, 1234, 0.5f, 12.25f, 3.0f, 4, -5, -128, 0};
    IdLaunchRecord sanivor{kLaunchSanivor, 42, -128, 0};
    char16_t* first = nullptr;
    char16_t* second = nullptr;
    ASSERT_TRUE(FormatLaunchRecord(kLaunchDosivar, &dose, &first));
    ASSERT_TRUE(FormatLaunchRecord(kLaunchSanivor, &sanivor, &second));
    // The two texts joined by one space form a line of the same shape the Launch functions send.
    std::string line = Narrow(first) + " " + Narrow(second);
    SuiteFree(first);
    SuiteFree(second);
    Slots parsed(line.c_str());
    EXPECT_EQ(parsed.type, kLaunchDosivar);
    const auto& d = parsed.As<DoseLaunchRecord>(parsed.first);
    EXPECT_EQ(d.type, dose.type);
    EXPECT_EQ(d.id, dose.id);
    EXPECT_EQ(d.number, dose.number);
    EXPECT_EQ(d.real1, dose.real1);
    EXPECT_EQ(d.real2, dose.real2);
    EXPECT_EQ(d.real3, dose.real3);
    EXPECT_EQ(d.code1, dose.code1);
    EXPECT_EQ(d.code2, dose.code2);
    EXPECT_EQ(d.returnTo, dose.returnTo);
    const auto& i = parsed.As<IdLaunchRecord>(parsed.second);
    EXPECT_EQ(i.type, sanivor.type);
    EXPECT_EQ(i.id, sanivor.id);
    EXPECT_EQ(i.returnTo, sanivor.returnTo);
}

class Senders : public ::testing::Test {
  protected:
    void SetUp() override {
        // With CLINAXIS_SPAWN set to record, each start attempt appears as a transcript line
        // ("start" or "start-failed", the quoted path, then the command line), which Transcript
        // reads back. The empty program files only have to exist at the paths tried.
        folder.SetEnvironment("CLINAXIS_SPAWN", "record");
        for (const char* program :
             {"Germivex.exe", "Sanivor.exe", "Dosivar.exe", "Susceptra.exe"}) {
            folder.WriteDeviceFile(std::string("Program Files/Clinaxis/") + program, "");
        }
    }
    std::vector<std::string> Transcript() const { return folder.TranscriptLines(); }
    TempDeviceFolder folder;
};

TEST_F(Senders, WithoutRecordsOnlyTheMonographViewerGetsACommandLine) {
    // Without records only the monograph viewer sends a command line, MGI:0 0 0; the others start
    // their program with none, and LaunchGermivexWithArgs passes its text through as given.
    EXPECT_TRUE(LaunchMonographViewer(nullptr, nullptr));
    EXPECT_TRUE(LaunchSanivor(nullptr, nullptr));
    EXPECT_TRUE(LaunchGermivex(nullptr, nullptr));
    EXPECT_TRUE(LaunchDosivar(nullptr, nullptr));
    EXPECT_TRUE(LaunchSusceptra(nullptr, nullptr));
    EXPECT_TRUE(LaunchGermivexWithArgs(u"CPISEVAULATION"));
    EXPECT_EQ(Transcript(), (std::vector<std::string>{
                                "start \"\\Program Files\\Clinaxis\\Germivex.exe\" MGI:0 0 0",
                                "start \"\\Program Files\\Clinaxis\\Sanivor.exe\"",
                                "start \"\\Program Files\\Clinaxis\\Germivex.exe\"",
                                "start \"\\Program Files\\Clinaxis\\Dosivar.exe\"",
                                "start \"\\Program Files\\Clinaxis\\Susceptra.exe\"",
                                "start \"\\Program Files\\Clinaxis\\Germivex.exe\" CPISEVAULATION",
                            }));
    // The path buffer keeps the path of the last program started.
    EXPECT_EQ(std::u16string(CurrentLaunchPathBuffer()->path),
              u"\\Program Files\\Clinaxis\\Germivex.exe");
}

TEST_F(Senders, TwoRecordsAreJoinedEachUnderItsOwnType) {
    MainLaunchRecord main{kLaunchGermivex, kLaunchSanivor, 0};
    IdLaunchRecord back{kLaunchSanivor, 12, 2, 0};
    // kLaunchSanivor is written as 3 in the GRX text.
    EXPECT_TRUE(LaunchGermivex(&main, &back));
    // The first record says to return to Dosivar, but the second is an SNX
    // record and is written as one.
    MainLaunchRecord claimsDose{kLaunchGermivex, kLaunchDosivar, 0};
    // kLaunchDosivar appears as 4 in the GRX text, and the SNX part is unchanged.
    EXPECT_TRUE(LaunchGermivex(&claimsDose, &back));
    EXPECT_EQ(Transcript(),
              (std::vector<std::string>{
                  "start \"\\Program Files\\Clinaxis\\Germivex.exe\" GRX:3 0 SNX:12 2 0",
                  "start \"\\Program Files\\Clinaxis\\Germivex.exe\" GRX:4 0 SNX:12 2 0",
              }));
}

TEST_F(Senders, ARecordHandedToAnotherProgramKeepsItsOwnType) {
    // A parsed SPX record is smaller than a Dosivar record; reading it as one
    // would run past its block.
    LaunchRecordBox first;
    LaunchRecordBox second;
    ParseLaunchCommandLine("GRX:0 0 SPX:12 2 0", &first, &second);
    ASSERT_TRUE(second);
    // The SPX record keeps its SPX tag whichever program receives it.
    EXPECT_TRUE(LaunchDosivar(second, nullptr));
    EXPECT_TRUE(LaunchSanivor(second, nullptr));
    EXPECT_EQ(Transcript(), (std::vector<std::string>{
                                "start \"\\Program Files\\Clinaxis\\Dosivar.exe\" SPX:12 2 0",
                                "start \"\\Program Files\\Clinaxis\\Sanivor.exe\" SPX:12 2 0",
                            }));
}

TEST_F(Senders, RecordsThatDoNotFitStopTheSend) {
    // 3.0e38f with six decimals is too long for the record text, so neither launch starts
    // anything; a record typed 0 is refused the same way, and the transcript stays empty.
    DoseLaunchRecord huge{kLaunchDosivar, 1, 1, 3.0e38f, 3.0e38f, 3.0e38f, 0, 0, 0, 0};
    MainLaunchRecord main{kLaunchGermivex, kLaunchDosivar, 0};
    EXPECT_FALSE(LaunchDosivar(&huge, nullptr));
    EXPECT_FALSE(LaunchGermivex(&main, &huge));
    MainLaunchRecord untyped{0, 0, 0};
    EXPECT_FALSE(LaunchGermivex(&untyped, nullptr));
    EXPECT_TRUE(Transcript().empty());
}

TEST_F(Senders, AllocationFailuresStopTheSend) {
    MainLaunchRecord main{kLaunchGermivex, kLaunchSanivor, 0};
    IdLaunchRecord back{kLaunchSanivor, 12, 2, 0};
    // Allowing 0, then 1, then 2 allocations makes each of the first three allocations of the send
    // fail in turn; every one of those failures has to stop the send before a start is recorded.
    for (int successes = 0; successes < 3; ++successes) {
        FailAllocationAfter(successes);
        EXPECT_FALSE(LaunchGermivex(&main, &back)) << successes;
        FailAllocationAfter(-1);
    }
    EXPECT_TRUE(Transcript().empty());
}

TEST_F(Senders, MonographViewerFallsBackToTheEditionWithTwoRecords) {
    // Without Germivex.exe the first start fails. With one record LaunchMonographViewer returns
    // false after that single try; with two records it tries again with QivGermivex.exe, sending
    // the same two-record line.
    std::filesystem::remove(folder.ProgramFolder() + "/Germivex.exe");
    IdLaunchRecord monograph{kLaunchMonograph, 31, kLaunchSanivor, 0};
    IdLaunchRecord back{kLaunchSanivor, 12, 0, 0};
    EXPECT_FALSE(LaunchMonographViewer(&monograph, nullptr)); // one record: no second try
    folder.WriteDeviceFile("Program Files/Clinaxis/QivGermivex.exe", "");
    EXPECT_TRUE(LaunchMonographViewer(&monograph, &back));
    EXPECT_EQ(Transcript(),
              (std::vector<std::string>{
                  "start-failed \"\\Program Files\\Clinaxis\\Germivex.exe\" MGI:31 3 0",
                  "start-failed \"\\Program Files\\Clinaxis\\Germivex.exe\" MGI:31 3 0 SNX:12 0 0",
                  "start \"\\Program Files\\Clinaxis\\QivGermivex.exe\" MGI:31 3 0 SNX:12 0 0",
              }));
}

TEST(LaunchPath, TheHostBufferTakesPathsThatFitAndNothingMore) {
    // guard follows buffer in the same object and is filled with '#', so a write past the buffer's
    // end would show up as a changed unit.
    struct Guarded {
        LaunchPathBuffer buffer;
        char16_t guard[8];
    } host{};
    std::fill(std::begin(host.guard), std::end(host.guard), u'#');
    SetLaunchPathBuffer(&host.buffer);
    // kLaunchPathCapacity counts the terminator: a path of capacity - 1 units fits and is
    // terminated, while a path of capacity units is refused and leaves the buffer empty with
    // length 0.
    std::u16string longest(kLaunchPathCapacity - 1, u'a');
    EXPECT_EQ(PutLaunchPath(longest.c_str()), kLaunchPathCapacity - 1);
    EXPECT_EQ(host.buffer.path[kLaunchPathCapacity - 1], 0);
    std::u16string tooLong(kLaunchPathCapacity, u'b');
    EXPECT_EQ(PutLaunchPath(tooLong.c_str()), 0);
    EXPECT_EQ(host.buffer.length, 0);
    EXPECT_EQ(host.buffer.path[0], 0);
    for (char16_t unit : host.guard) {
        EXPECT_EQ(unit, u'#');
    }
    // FindDatabaseRecord gives null for the path that does not fit, and StartProgram with null
    // arguments returns false.
    EXPECT_EQ(FindDatabaseRecord(1, 0, 0, 0, tooLong.c_str()), nullptr);
    EXPECT_FALSE(StartProgram(nullptr, nullptr));
    // The narrow-text overload returns the 40 characters it stored.
    EXPECT_EQ(PutLaunchPath("Program Files\\Clinaxis\\CEBrevDB-Clnx.pdb"), 40);
    EXPECT_EQ(std::u16string(host.buffer.path), u"Program Files\\Clinaxis\\CEBrevDB-Clnx.pdb");
    EXPECT_EQ(PutLaunchPath(static_cast<const char16_t*>(nullptr)), 0);
    // After clearing, the current buffer is no longer the host's.
    SetLaunchPathBuffer(nullptr);
    EXPECT_NE(CurrentLaunchPathBuffer(), &host.buffer);
}

} // namespace
