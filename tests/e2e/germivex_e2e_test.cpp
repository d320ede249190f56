// The main program started headless in fresh device folders with the
// compiled demonstration knowledge base.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "suite/pdb_layout.h"
#include "tests/e2e/demo_device.h"
#include "tests/e2e/report_script.h"
#include "tests/support/png_pixels.h"

namespace {

namespace fs = std::filesystem;

std::vector<unsigned char> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::uint32_t U32At(const std::vector<unsigned char>& bytes, std::size_t at) {
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
           (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

// Gives every record of a knowledge-base type another type, as if the
// collection were missing from the file.
void HideRecordsOfType(const fs::path& path, std::uint16_t type) {
    auto bytes = ReadBytes(path);
    const std::size_t count =
        bytes[pdb_layout::kRecordCountOffset] | (bytes[pdb_layout::kRecordCountOffset + 1] << 8);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at =
            U32At(bytes, pdb_layout::kRecordListOffset + i * pdb_layout::kRecordEntrySize) +
            pdb_layout::kKbTypeOffset;
        if ((bytes[at] | (bytes[at + 1] << 8)) == type)
            bytes[at] = 99;
    }
    WriteBytes(path, bytes);
}

// The date `days` before kDemoNow's day, as YYYY-MM-DD.
std::string DaysBeforeNow(int days) {
    using namespace std::chrono;
    const sys_days day = sys_days{2026y / July / 1} - std::chrono::days{days};
    const year_month_day ymd{day};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return text;
}

// The demonstration knowledge base, with price-list rows added (or every
// price list taken out), and data 10 days old.
DemoData WithPrices(const std::string& extraPrices) {
    DemoData data{.dated = DaysBeforeNow(10)};
    if (!extraPrices.empty())
        data.editKnowledgeBase = [extraPrices](const fs::path& sources) {
            std::ofstream(sources / "prices.tsv", std::ios::app) << "\n" << extraPrices;
        };
    return data;
}

class Germivex : public DemoDevice {
  public:
    explicit Germivex(const std::string& extraPrices = "") : DemoDevice(WithPrices(extraPrices)) {}

    fs::path Usage() const { return Programs() / "syndrome.bsl"; }
    fs::path Preferences() const { return Device() / "GeneralPref-Clnx"; }
};

// Title-menu entries and institution lines, by where a tap lands.
const std::string kMenuPreferences = "click 1134\ntap 20 8\n";
const std::string kMenuInstitution = "click 1134\ntap 20 24\n";
const std::string kMenuCancel = "click 1134\ntap 20 40\n";

TEST(GermivexEndToEnd, StartsOnTheSyndromeScreenWithOrWithoutTheLauncherWord) {
    for (const std::string commandLine : {"", "CPISALERT"}) {
        Germivex g;
        ProgramRun run = g.Run("dump\nclick 1045\n", commandLine);
        EXPECT_TRUE(run.Has("STATIC id=1134 text=\"Syndrome\"")) << run.Lines();
        EXPECT_TRUE(run.Has("text=\"Top 5 most used syndromes\""));
        EXPECT_TRUE(run.Has("text=\"Syndromes listed A-Z\""));
        // The most used syndrome (the first, all counts 0) is chosen once.
        EXPECT_EQ(run.Count("checked"), 1);
        EXPECT_EQ(run.exitCode, 0);
        // The usage file exists at once, every syndrome with count 0.
        const auto usage = ReadBytes(g.Usage());
        ASSERT_GT(usage.size(), 4u);
        const std::uint32_t count = U32At(usage, 0);
        EXPECT_EQ(usage.size(), 4 + count * 136u);
        for (std::uint32_t i = 0; i < count; ++i)
            EXPECT_EQ(U32At(usage, 4 + i * 136 + 16), 0u);
        EXPECT_EQ(ReadBytes(g.Preferences()), (std::vector<unsigned char>{0, 0, 0, 0}));
    }
}

TEST(GermivexEndToEnd, BackOnTheSyndromeScreenAndHomeLeaveForTheLauncher) {
    for (const std::string script : {"click 1031\n", "click 1044\n"}) {
        Germivex g;
        g.Install("ClinaxisLauncher.exe");
        ProgramRun run = g.Run(script);
        EXPECT_TRUE(run.Has("start \"\\Program Files\\Clinaxis\\ClinaxisLauncher.exe\"\n"))
            << run.Lines();
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(ReadBytes(g.Preferences()), (std::vector<unsigned char>{0, 0, 0, 0}));
    }
}

// The Syndrome screen of a first start opens with its unseen focus on Back:
// Enter and Space give no command there (Back would leave the program); once
// Tab has moved the focus to a button, Enter presses it.
TEST(GermivexEndToEnd, EnterOnTheSyndromeScreenPressesOnlyAButtonReachedByTab) {
    Germivex g;
    g.Install("ClinaxisLauncher.exe");
    const std::string launcher = "start \"\\Program Files\\Clinaxis\\ClinaxisLauncher.exe\"\n";
    ProgramRun run = g.Run("key Return\nkey Space\ndump\n"
                           "key Tab\ndump\nkey shift+Tab\ndump\nkey Return\n");
    const std::string untouched = NthDump(run, 1);
    EXPECT_TRUE(Has(untouched, "STATIC id=1134 text=\"Syndrome\"")) << run.Lines();
    EXPECT_TRUE(Has(untouched, "text=\"Bioterrorism\" rect=10,46,104,62 checked")) << untouched;
    EXPECT_TRUE(Has(NthDump(run, 2), "BUTTON id=1033 text=\"Reset\" rect=147,288,198,309 focus"))
        << NthDump(run, 2);
    EXPECT_TRUE(Has(NthDump(run, 3), "BUTTON id=1031 text=\"Back\" rect=108,288,145,309 focus"))
        << NthDump(run, 3);
    EXPECT_EQ(run.Count(launcher), 1) << run.Lines();
    EXPECT_LT(run.Lines().find("dump"), run.Lines().find(launcher));
    EXPECT_EQ(run.exitCode, 0);
}

TEST(GermivexEndToEnd, AKnowledgeBaseWithoutAPriceListStopsTheStart) {
    Germivex g;
    HideRecordsOfType(g.KnowledgeBase(), 70);
    ProgramRun run = g.Run("dump\nanswer OK\n");
    EXPECT_TRUE(run.Has("messagebox caption=\"Error\" text=\"Could not find record: Other Record, "
                        "try re-installing Clinaxis.\" buttons=OK"))
        << run.Lines();
    // Topmost, with the stop icon left of the text.
    EXPECT_TRUE(run.Has("MESSAGEBOX text=\"Error\" rect=6,99,234,221 topmost")) << run.Lines();
    EXPECT_TRUE(run.Has("STATIC id=0 text=\"Could not find record: Other Record, try "
                        "re-installing Clinaxis.\" rect=54,"));
    EXPECT_FALSE(run.Has("id=1134"));
    EXPECT_EQ(run.exitCode, 255); // -1
}

TEST(GermivexEndToEnd, AMonographStartWithoutTheDrugNamesStops) {
    Germivex g;
    HideRecordsOfType(g.KnowledgeBase(), 51);
    ProgramRun run = g.Run("answer OK\n", "MGI:0 0 0");
    EXPECT_TRUE(run.Has("messagebox caption=\"Error\" text=\"Unable to find a needed record, try "
                        "re-installing Clinaxis.\" buttons=OK"))
        << run.Lines();
    EXPECT_EQ(run.Count("messagebox"), 1);
    EXPECT_FALSE(run.Has("id=1134"));
    EXPECT_EQ(run.exitCode, 255); // -1
}

TEST(GermivexEndToEnd, ASavedInstitutionWithoutItsPriceListFallsBackToNoneOnce) {
    Germivex g;
    WriteBytes(g.Preferences(), {0x9C, 0x01, 1, 0}); // 412, "Hide Non-Formulary"
    ProgramRun first = g.Run("answer OK\ndump\nclick 1045\n");
    EXPECT_EQ(first.Count("messagebox caption=\"Curavant\""), 1) << first.Lines();
    EXPECT_TRUE(first.Has("STATIC id=1134 text=\"Syndrome\""));
    EXPECT_EQ(ReadBytes(g.Preferences()), (std::vector<unsigned char>{0, 0, 1, 0}));
    ProgramRun second = g.Run("dump\nclick 1045\n");
    EXPECT_FALSE(second.Has("messagebox")) << second.Lines();
    EXPECT_EQ(second.exitCode, 0);
}

// A box shown while the program starts blocks it: a tap beside the box
// neither closes the program nor reaches anything behind it.
TEST(GermivexEndToEnd, ATapBesideAStartUpBoxDoesNothing) {
    Germivex g;
    WriteBytes(g.Preferences(), {0x3C, 0x01, 0, 0}); // 316, whose price list the demo lacks
    ProgramRun run = g.Run("dump\ntap 120 300\ntap 5 5\ndump\nanswer OK\ndump\nclick 1045\n");
    EXPECT_EQ(run.Count("messagebox caption=\"Curavant\""), 1) << run.Lines();
    EXPECT_TRUE(Has(NthDump(run, 2), "MESSAGEBOX text=\"Curavant\"")) << run.Lines();
    EXPECT_TRUE(Has(NthDump(run, 3), "STATIC id=1134 text=\"Syndrome\"")) << run.Lines();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(ReadBytes(g.Preferences()), (std::vector<unsigned char>{0, 0, 0, 0}));
}

TEST(GermivexEndToEnd, PreferencesThroughTheTitleMenuAreKeptForTheNextStart) {
    Germivex g;
    ProgramRun run = g.Run(kMenuPreferences + "dump\nclick 1067\nclick 1086\ndump\nclick 1045\n");
    EXPECT_TRUE(run.Has("STATIC id=1134 text=\"Preferences\"")) << run.Lines();
    EXPECT_TRUE(run.Has("BUTTON id=1067 text=\"Hide Non-Formulary\""));
    // OK goes back to the screen the menu was opened from.
    EXPECT_EQ(run.Count("STATIC id=1134 text=\"Syndrome\""), 1);
    EXPECT_EQ(ReadBytes(g.Preferences()), (std::vector<unsigned char>{0, 0, 1, 0}));

    ProgramRun again = g.Run(kMenuPreferences + "dump\nclick 1085\ndump\nclick 1045\n");
    EXPECT_TRUE(
        again.Has("BUTTON id=1067 text=\"Hide Non-Formulary\" rect=37,69,238,86 focus checked"))
        << again.Lines();
    EXPECT_EQ(ReadBytes(g.Preferences()), (std::vector<unsigned char>{0, 0, 1, 0}));
}

TEST(GermivexEndToEnd, CancelAndXLeaveTheScreensTheTitleMenuOpens) {
    const std::string prices = "316\t45100000000904\tPenicillin V potassium\t500\t0.30\tPO\t1\n";
    struct Case {
        const std::string& menu;
        const char* button;
        bool back; // to the Syndrome screen the menu was opened on, else out
    };
    const Case cases[] = {
        {kMenuPreferences, "1085", true},  // Cancel
        {kMenuPreferences, "1045", false}, // "X"
        {kMenuInstitution, "1090", true},
        {kMenuInstitution, "1045", false},
    };
    for (const Case& c : cases) {
        Germivex g(prices);
        ProgramRun run =
            g.Run(c.menu + "click " + c.button + "\n" + (c.back ? "dump\nclick 1045\n" : ""));
        SCOPED_TRACE(c.menu + c.button);
        EXPECT_EQ(run.Has("STATIC id=1134 text=\"Syndrome\""), c.back) << run.Lines();
        EXPECT_EQ(run.exitCode, 0);
    }
}

TEST(GermivexEndToEnd, CancelInTheTitleMenuLeavesTheScreenAsItWas) {
    Germivex g;
    ProgramRun run = g.Run("dump\n" + kMenuCancel + "dump\nclick 1045\n");
    EXPECT_EQ(run.Count("STATIC id=1134 text=\"Syndrome\""), 2) << run.Lines();
    EXPECT_FALSE(run.Has("Preferences"));
    EXPECT_EQ(run.exitCode, 0);
}

TEST(GermivexEndToEnd, TheTitleMenuShowsItsThreeEntriesWholeWithoutAScrollBar) {
    Germivex g;
    // The last tap lands on the foot of "Cancel", the menu's third line.
    ProgramRun run = g.Run("click 1134\nshot menu.png\ndump\ntap 20 52\ndump\nclick 1045\n");
    const std::string menu = NthDump(run, 1);
    const ScreenRect list = ControlRect(menu, "LISTBOX id=1093");
    // Three lines of 18 pixels, the last one ending below the tap.
    EXPECT_GE(list.bottom - list.top, 3 * 18) << menu;
    EXPECT_GT(list.bottom, 52);

    // A scroll bar would stand at the list's right edge, inside its border.
    const PngPixels shot = ReadPngPixels((g.Shots() / "menu.png").string());
    ASSERT_FALSE(shot.Empty());
    int stripInk = 0;
    for (int y = list.top + 1; y < list.bottom - 1; ++y)
        for (int x = list.right - 14; x < list.right - 1; ++x)
            stripInk += shot.Is(x, y, 255, 255, 255) ? 0 : 1;
    EXPECT_EQ(stripInk, 0);

    // "Cancel" closes the menu and leaves the screen as it was.
    const std::string after = NthDump(run, 2);
    EXPECT_FALSE(Has(after, "LISTBOX id=1093")) << after;
    EXPECT_TRUE(Has(after, "STATIC id=1134 text=\"Syndrome\""));
    EXPECT_EQ(run.exitCode, 0);
}

// The title menu drops from the title like a list: Escape closes it as its
// "Cancel" does.
TEST(GermivexEndToEnd, EscapeClosesTheTitleMenuAsCancelDoes) {
    Germivex g;
    ProgramRun run = g.Run("click 1134\ndump\nkey Escape\ndump\nclick 1045\n");
    EXPECT_TRUE(Has(NthDump(run, 1), "LISTBOX id=1093")) << run.Lines();
    const std::string after = NthDump(run, 2);
    EXPECT_FALSE(Has(after, "LISTBOX id=1093")) << after;
    EXPECT_TRUE(Has(after, "STATIC id=1134 text=\"Syndrome\"")) << after;
    EXPECT_FALSE(run.Has("Preferences"));
    EXPECT_EQ(run.exitCode, 0);
}

TEST(GermivexEndToEnd, TheInstitutionScreenListsThePriceListsAndChoosesOne) {
    const std::string prices = "316\t45100000000904\tPenicillin V potassium\t500\t0.30\tPO\t1\n"
                               "412\t45100000000904\tPenicillin V potassium\t500\t0.35\tPO\t1\n";
    struct Case {
        int y; // the tapped line: "None", "Velm", "Unknown1"
        std::vector<unsigned char> saved;
    };
    const Case cases[] = {{78, {0, 0, 0, 0}}, {94, {0x3C, 0x01, 0, 0}}, {110, {0, 0, 0, 0}}};
    for (const Case& c : cases) {
        Germivex g(prices);
        ProgramRun run = g.Run(kMenuInstitution + "dump\ntap 40 " + std::to_string(c.y) +
                               "\ndump\nclick 1045\n");
        EXPECT_TRUE(run.Has("STATIC id=1134 text=\"Select the Institution\"")) << run.Lines();
        EXPECT_TRUE(run.Has("STATIC id=65535 text=\"Current Institutions found:\""));
        EXPECT_TRUE(run.Has("LISTBOX id=1089 text=\"\" rect=10,71,226,229 lines=3"));
        EXPECT_EQ(run.Count("STATIC id=1134 text=\"Syndrome\""), 1);
        EXPECT_EQ(ReadBytes(g.Preferences()), c.saved) << c.y;
    }
}

TEST(GermivexEndToEnd, WithoutInstitutionDataTheMenuExplainsAndReturns) {
    Germivex g;
    ProgramRun run = g.Run(kMenuInstitution + "answer OK\ndump\nclick 1045\n");
    EXPECT_TRUE(run.Has("messagebox caption=\"Curavant\" text=\"No institution specific "
                        "information is installed.  To learn how your institution's antibiogram "
                        "and formulary data can be included in the Curavant, please email "
                        "Clinaxis at "))
        << run.Lines();
    EXPECT_TRUE(run.Has("STATIC id=1134 text=\"Syndrome\""));
    EXPECT_EQ(run.exitCode, 0);
}

TEST(GermivexEndToEnd, OldDataIsReportedFrom180DaysAndItsDateMovedOn) {
    const std::string warning = "messagebox caption=\"Old Data\" text=\"Your database file is more "
                                "than 180 days old.  Please update the Pharmicon database file.\"";
    struct Case {
        int days;
        bool warned;
    };
    for (const Case c : {Case{179, false}, Case{180, true}, Case{200, true}}) {
        Germivex g;
        g.DataDated(DaysBeforeNow(c.days));
        const auto before = ReadBytes(g.Timestamp());
        ProgramRun run = g.Run("answer OK\nclick 1045\n");
        EXPECT_EQ(run.Has(warning), c.warned) << c.days << "\n" << run.Lines();
        auto after = ReadBytes(g.Timestamp());
        ASSERT_EQ(after.size(), before.size());
        const std::uint32_t moved = c.warned ? 14 * 86400 : 0;
        EXPECT_EQ(U32At(after, 36), U32At(before, 36) + moved) << c.days;
        // No other byte changes.
        for (std::size_t i = 36; i < 40; ++i)
            after[i] = before[i];
        EXPECT_EQ(after, before) << c.days;
    }
}

TEST(GermivexEndToEnd, NextCountsTheUseOfTheTickedSyndrome) {
    Germivex g;
    ProgramRun run = g.Run("click-text \"Bites\"\nclick 1030\ndump\nclick 1045\n");
    EXPECT_TRUE(run.Has("STATIC id=1134 text=\"Patient Data\"")) << run.Lines();
    const auto usage = ReadBytes(g.Usage());
    ASSERT_GT(usage.size(), 4u) << run.Lines();
    const std::uint32_t count = U32At(usage, 0);
    int chosen = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = 4 + i * 136;
        const std::string name(reinterpret_cast<const char*>(&usage[at + 21]));
        EXPECT_EQ(U32At(usage, at + 16), name == "Bites" ? 1u : 0u) << name;
        EXPECT_EQ(usage[at] != 0, name == "Bites") << name;
        chosen += usage[at];
        // The bytes no field uses stay zero.
        for (std::size_t b = 1; b < 8; ++b)
            EXPECT_EQ(usage[at + b], 0) << name;
    }
    EXPECT_EQ(chosen, 1);
}

TEST(GermivexEndToEnd, AFullDiskKeepsTheUsageCountsAndTheInstitution) {
    // Institution 376: its low byte is 'x', the fixed-slot files' deleted mark.
    Germivex g("376\t45100000000904\tPenicillin V potassium\t500\t0.30\tPO\t1\n");
    const std::vector<unsigned char> institution{0x78, 0x01, 1, 0};
    WriteBytes(g.Preferences(), institution);
    ProgramRun first = g.Run("click-text \"Bites\"\nclick 1030\nclick 1045\n");
    ExpectClean(first);
    EXPECT_FALSE(first.Has("messagebox")) << first.Lines();
    EXPECT_EQ(ReadBytes(g.Preferences()), institution);
    const auto usage = ReadBytes(g.Usage());
    ASSERT_GT(usage.size(), 1024u);

    // Every write now fails after its first bytes: both files stay whole, no
    // temporary file is left, and the program goes on and ends normally.
    g.LimitFileSize(3);
    ProgramRun full = g.Run("click 1030\nclick 1045\n");
    g.LimitFileSize(std::nullopt);
    EXPECT_EQ(full.exitCode, 0) << full.errors;
    EXPECT_EQ(ReadBytes(g.Usage()), usage);
    EXPECT_EQ(ReadBytes(g.Preferences()), institution);
    EXPECT_EQ(FolderNames(g.Device()),
              (std::vector<std::string>{"GeneralPref-Clnx", "Program Files"}));
    EXPECT_EQ(FolderNames(g.Programs()),
              (std::vector<std::string>{"CEGermivexDB-Clnx.pdb", "CEGermivexTimestamp.pdb",
                                        "syndrome.bsl"}));

    // The next start reads them: Bites, used most, is chosen and counted again.
    ProgramRun next = g.Run("dump\nclick 1030\nclick 1045\n");
    ExpectClean(next);
    EXPECT_FALSE(next.Has("messagebox")) << next.Lines();
    EXPECT_EQ(ReadBytes(g.Preferences()), institution);
    const auto counted = ReadBytes(g.Usage());
    ASSERT_EQ(counted.size(), usage.size());
    int bites = 0;
    for (std::uint32_t i = 0; i < U32At(counted, 0); ++i) {
        const std::size_t at = 4 + i * 136;
        if (std::string(reinterpret_cast<const char*>(&counted[at + 21])) == "Bites")
            bites = static_cast<int>(U32At(counted, at + 16));
    }
    EXPECT_EQ(bites, 2);
}

// A write beyond the file-size limit of the shell that started the program
// (ulimit -f) fails as on a full disk: the use count of the syndrome is not
// written when Next leaves the Syndrome screen, and the case goes on to its
// report with the rest of the program's files as they were.
TEST(GermivexEndToEnd, UnderAFileSizeLimitTheCaseGoesOnToItsReport) {
    Germivex g;
    ExpectClean(g.Run("click 1045\n"));
    const auto usage = ReadBytes(g.Usage());
    ASSERT_GT(usage.size(), 1024u);

    // Below the usage file's size, above the transcript of a run without dumps.
    g.LimitFileSize(usage.size() - 1);
    const ProgramRun run = g.Run(StartCase(1, "Pneumonia") + kOneNextEach +
                                 "expect \"RECOMMENDATION:\"\nexpect \"Amoxicillin\"\n" + kEnd);
    g.LimitFileSize(std::nullopt);
    EXPECT_EQ(run.exitCode, 0) << run.errors << run.Lines();
    EXPECT_TRUE(run.Has("exit 0")) << run.Lines();
    EXPECT_EQ(ReadBytes(g.Usage()), usage);
    EXPECT_EQ(FolderNames(g.Programs()),
              (std::vector<std::string>{"CEGermivexDB-Clnx.pdb", "CEGermivexTimestamp.pdb",
                                        "syndrome.bsl"}));
}

} // namespace
