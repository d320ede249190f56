// What the screens show, as rows: sections and markers of the topic screen,
// the category, group and alphabetical lists, and the title's fitting.
#include <gtest/gtest.h>

#include "infection_control/alphabetical_list.h"
#include "infection_control/category_list_screen.h"
#include "infection_control/group_list_screen.h"
#include "infection_control/sanivor_frame.h"
#include "infection_control/topic_screen.h"
#include "platform/driving/window_observe.h"
#include "platform/driving/window_testing.h"
#include "suite/conversion.h"
#include "suite_controls/shown_text.h"
#include "tests/infection_control/topic_fixture.h"
#include "tests/support/wide_text.h"

namespace {

using namespace topic_fixture;

// A row as "line:kind:x/contX:text[=value]", kinds T(ext), B(old), L(ink),
// S(earch box), P(ush button), I(ndex field), N(otice).
std::string Describe(const FormRow& row) {
    char kind = 'T';
    if (row.kind == kFormTextBox)
        kind = !row.readOnly ? 'S' : row.underlined ? 'I' : 'N';
    else if (row.kind == kFormPushButton)
        kind = 'P';
    else if (row.underlined)
        kind = 'L';
    else if (row.bold)
        kind = 'B';
    std::string out = std::to_string(row.line) + ":" + kind + ":" + std::to_string(row.x) + "/" +
                      std::to_string(row.contX) + ":" + row.text;
    // A value of 0 is left out, so such a row reads the same as one without a value.
    if (row.value != 0) {
        out += "=" + std::to_string(row.value);
    }
    return out;
}

std::vector<std::string> Describe(const TopicRows& rows) {
    std::vector<std::string> out;
    for (const FormRow& row : rows) {
        out.push_back(Describe(row));
    }
    return out;
}

// Members initialise in declaration order, so folder exists before loaded installs the test
// content into it and reads the tables back. scratch may hold a record SectionRows allocated, and
// the destructor frees it.
class ScreenRows : public ::testing::Test {
  protected:
    ~ScreenRows() override { FreeTopicDbRecord(&scratch); }

    // The topic is looked up in the loaded tables, so it must exist there.
    TopicRows Section(int topicId, int kind) {
        TopicHolder topic(tables(), topicId);
        EXPECT_TRUE(topic.view);
        return SectionRows(*topic.view, kind, tables(), &scratch);
    }
    const TopicTables& tables() const { return loaded->tables; }

    TempDeviceFolder folder;
    std::unique_ptr<LoadedTables> loaded = [this] {
        Install(folder, Content());
        return std::make_unique<LoadedTables>();
    }();
    TopicDbRecord* scratch = nullptr;
};

TEST_F(ScreenRows, SectionsListedByTheirTextsLengthAndRelatedItems) {
    TopicHolder alpha(tables(), kAlpha);
    const SectionList a = ListSections(*alpha.view, tables());
    // Alpha's texts give four sections, and the slot after the last holds kSectionNone.
    ASSERT_EQ(a.count, 4);
    // "abc" lists Occurrence; "ab" does not list Reservoir.
    EXPECT_STREQ(a.names[0].data(), "Description");
    EXPECT_STREQ(a.names[1].data(), "Occurrence");
    EXPECT_STREQ(a.names[2].data(), "Exposure Management");
    EXPECT_STREQ(a.names[3].data(), "Related Items");
    EXPECT_EQ(a.kinds[3], kSectionRelatedItems);
    EXPECT_EQ(a.kinds[4], kSectionNone);

    TopicHolder delta(tables(), kDelta);
    const SectionList d = ListSections(*delta.view, tables());
    ASSERT_EQ(d.count, 11);
    EXPECT_STREQ(d.names[10].data(), "Treatment Recommendations");
    // Delta lists eleven sections, and the eleventh's rows are its heading and its text.
    EXPECT_EQ(Describe(Section(kDelta, d.kinds[10])),
              (std::vector<std::string>{"0:B:2/2:Treatment Recommendations:", "1:T:5/5:Text 10"}));
}

TEST_F(ScreenRows, DescriptionMarkersBecomeLinksOnOneLineAfterTheAlternativeNames) {
    EXPECT_EQ(Describe(Section(kAlpha, kSectionDescription)),
              (std::vector<std::string>{
                  "0:T:5/5:( AF, Alfa )",
                  "2:B:-1/-1:Description:",
                  "3:T:-1/-1:Before ",
                  "3:L:-1/-1: Droplet Precautions=84",
                  "3:T:-1/-1: middle ",
                  "3:L:-1/-1: Contact Precautions=88",
                  // What follows the last marker stays behind it on the line.
                  "3:T:-1/-1: after",
              }));
    // Without markers the text starts the line.
    EXPECT_EQ(Describe(Section(kGamma, kSectionDescription)),
              (std::vector<std::string>{"0:B:-1/-1:Description:", "1:T:5/-1:Only in lower case."}));
}

TEST_F(ScreenRows, ExposureManagementReplacesBothMarkerKindsInTextOrder) {
    // A stBV marker becomes the plain name of the guideline it points to, while a precaution
    // marker becomes a link with its topic.
    EXPECT_EQ(Describe(Section(kAlpha, kSectionExposure)),
              (std::vector<std::string>{
                  "0:B:2/2:Exposure Management:",
                  "1:T:-1/-1:See ",
                  "1:T:-1/-1: Beta guideline",
                  "1:T:-1/-1: and ",
                  "1:L:-1/-1: Standard Precautions=118",
                  "1:T:-1/-1: end",
              }));
}

TEST_F(ScreenRows, ExposureManagementOfEveryShapeKeepsItsHeading) {
    struct Case {
        const char* text;
        std::vector<std::string> rows;
    };
    // An empty text gives no rows at all. Anything else, even line feeds alone, gives at least the
    // heading.
    const Case cases[] = {
        {"", {}},
        // Line feeds alone: listed, so the heading shows over an empty text.
        {"\n\n\n", {"0:B:2/2:Exposure Management:"}},
        {"\nPlain advice", {"0:B:2/2:Exposure Management:", "1:T:-1/-1:Plain advice"}},
        {"Only #stBV[12]#",
         {"0:B:2/2:Exposure Management:", "1:T:-1/-1:Only ", "1:T:-1/-1: gamma isolation"}},
        {"#stprecaution[3]##stprecaution[2]#",
         {"0:B:2/2:Exposure Management:", "1:L:-1/-1: Contact Precautions=88",
          "1:L:-1/-1: Droplet Precautions=84"}},
        // An unclosed marker runs to the end of the text.
        {"See #stBV[11] and more",
         {"0:B:2/2:Exposure Management:", "1:T:-1/-1:See ", "1:T:-1/-1: Beta guideline"}},
    };
    // A hand-made view with id 99 shows that SectionRows works from the view's texts and not from
    // a stored topic.
    TopicView topic;
    topic.topicId = 99;
    topic.name = "Hand-made";
    topic.texts.fill("");
    for (const Case& c : cases) {
        topic.texts[topic_layout::kExposureManagement] = c.text;
        EXPECT_EQ(Describe(SectionRows(topic, kSectionExposure, tables(), &scratch)), c.rows)
            << c.text;
    }
}

TEST_F(ScreenRows, AnUnknownPrecautionLeavesABlank) {
    // The link row for the unknown precaution has a blank text and no value.
    EXPECT_EQ(Describe(Section(kBeta, kSectionInfectionControl)),
              (std::vector<std::string>{"0:B:2/2:Sanivor:", "1:T:-1/-1:Wear ",
                                        "1:L:-1/-1: ", "1:T:-1/-1: gloves"}));
}

TEST_F(ScreenRows, IsolationSpecificationIsFollowedByTheNote) {
    EXPECT_EQ(Describe(Section(kDelta, kSectionIsolation)),
              (std::vector<std::string>{"0:B:2/2:Isolation Specifications:", "1:T:-1/-1:Text 7",
                                        "3:T:-1/-1:A note"}));
}

TEST_F(ScreenRows, RelatedItemsOfEveryShape) {
    EXPECT_EQ(Describe(Section(kDelta, kSectionRelatedItems)),
              (std::vector<std::string>{
                  "0:B:2/2:Related Items:",
                  // Empty text: the group entry's name alone.
                  "1:T:2/2:Delta entry",
                  // "First#Second" with a precaution.
                  "3:T:2/2:Delta entry:First",
                  "4:T:2/2:-",
                  "4:L:7/7: Droplet Precautions=84",
                  "5:T:2/2:-",
                  "5:T:7/7:Second",
                  // A link heading opens the topic its words name.
                  "7:L:2/2:Delta second entry:Contact advice=88",
                  "8:T:2/2:-",
                  "8:T:7/7:Until discharge",
                  // "#Only second": the name alone, then the second part.
                  "10:T:2/2:Delta entry",
                  "11:T:2/2:-",
                  "11:T:7/7:Only second",
              }));
}

TEST_F(ScreenRows, ASlotWithoutASectionShowsTheErrorLine) {
    // kSectionNone gives a single bold row holding the error text.
    const TopicRows rows = Section(kAlpha, kSectionNone);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].bold);
    EXPECT_EQ(rows[0].text, "Error: Unable to find selected Item  - please contact Clinaxis with "
                            "the exact information on what you can't find.");
}

TEST(PrecautionLinks, TheFirstWordFoundDecides) {
    struct Case {
        const char* text;
        int topic;
    };
    // " Contact and Droplet" gives 84, Droplet's target, though Contact comes first in the text,
    // so the order of the checks decides rather than the order of the words. Null and empty texts
    // give 0.
    const Case cases[] = {
        {" Standard Precautions", 118},
        {" protective environment", 114},
        {" Universal Precautions", 119},
        {" Droplet Precautions", 84},
        {" Contact Precautions", 88},
        {" BODY SUBSTANCE Isolation", 82},
        {" Airborne Precautions", 83},
        {" AFB Isolation", 85},
        {" Pregnant Personnel", 286},
        {" Contact and Droplet", 84},
        {" Standard and Airborne", 118},
        {" Hand hygiene", 0},
        {"", 0},
        {nullptr, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PrecautionLinkTarget(c.text), c.topic) << (c.text ? c.text : "null");
    }
}

TEST_F(ScreenRows, CategoryGroupAndAlphabeticalLists) {
    // Only the search category is given a result list. walk must stay null after the other
    // categories.
    TopicDbRecord* walk = nullptr;
    EXPECT_EQ(Describe(CategoryRows(kCategoryInfections, tables(), nullptr, &walk)),
              (std::vector<std::string>{"0:L:5/10:Bacteria/Bacterial Infections=1",
                                        "1:L:5/10:Fungi/Fungal Infections=3"}));
    EXPECT_EQ(Describe(CategoryRows(kCategoryIsolation, tables(), nullptr, &walk)),
              (std::vector<std::string>{"0:L:5/10:gamma isolation=12"}));
    EXPECT_EQ(Describe(CategoryRows(kCategoryGuidelines, tables(), nullptr, &walk)),
              (std::vector<std::string>{"0:L:5/10:Beta guideline=11"}));
    EXPECT_EQ(walk, nullptr);
    // A two-entry result list is linked by hand: first points to second, and second ends the list.
    SearchResult second{tables().groups[3].nameOffset, kBeta, nullptr};
    SearchResult first{tables().groups[0].nameOffset, kAlpha, &second};
    const TopicRows search = CategoryRows(kCategorySearch, tables(), &first, &walk);
    EXPECT_EQ(Describe(search), (std::vector<std::string>{
                                    "0:S:-1/-1:Enter your Search Here   =4", "0:P:-1/-1: Search ",
                                    "1:L:0/7:Alpha entry=10", "2:L:0/7:Beta entry=11"}));
    // The search box row carries key 5 besides its value 4.
    EXPECT_EQ(search[0].key, 5u);

    const TopicRows group = GroupRows(tables(), 1);
    EXPECT_EQ(Describe(group),
              (std::vector<std::string>{"0:L:5/10:Alpha entry=10", "1:L:5/10:Delta entry=13",
                                        "2:L:5/10:Delta second entry=13"}));
    EXPECT_EQ(group[0].key, 1u);
    // A group index with no entries gives no rows.
    EXPECT_TRUE(GroupRows(tables(), 9).empty());

    const TopicRows a = AlphaRows(tables(), 'A');
    EXPECT_EQ(Describe(a),
              (std::vector<std::string>{"0:I:0/5:Alpha fever=1", "1:I:0/5:Another alpha=5"}));
    EXPECT_EQ(a[1].key, static_cast<std::uint64_t>(kAlpha));
    EXPECT_EQ(Describe(AlphaRows(tables(), 'D')), (std::vector<std::string>{"0:I:0/5:Delta=7"}));
    EXPECT_EQ(Describe(AlphaRows(tables(), 'Q')),
              (std::vector<std::string>{"0:N:0/5:No Brevariums Beginning with Letter Q"}));
    // Only 'A' lists alpha entries; 'a' gets the notice, so the letter is matched as given.
    EXPECT_EQ(Describe(AlphaRows(tables(), 'a')),
              (std::vector<std::string>{"0:N:0/5:No Brevariums Beginning with Letter a"}));
}

TEST(IndexKinds, CategoryOfEachKind) {
    // The table maps index kinds 0 to 7 to categories, with -1 for kinds 0 and 7.
    const int categories[] = {-1, 1, 3, 4, 1, 0, 1, -1};
    for (int kind = 0; kind < 8; ++kind) {
        EXPECT_EQ(CategoryOfIndexKind(kind), categories[kind]) << kind;
    }
}

TEST(MainWindow, OwnerDrawsItsHomePictureAlone) {
    TopicShellGlobals shell;
    TopicContext context;
    // Shell and context are set globally for MainWndProc and cleared at the end, so later tests do
    // not see them.
    SetShell(&shell);
    SetContext(&context);
    struct Case {
        int id;
        LRESULT drawn;
    };
    // Only the home picture's id reports the item as drawn; the close, back and unknown ids return
    // FALSE.
    const Case cases[] = {{kIdHome, TRUE}, {kIdClose, FALSE}, {kIdBack, FALSE}, {40000, FALSE}};
    for (const Case& c : cases) {
        DRAWITEMSTRUCT item{};
        item.CtlID = static_cast<UINT>(c.id);
        EXPECT_EQ(MainWndProc(nullptr, WM_DRAWITEM, static_cast<WPARAM>(c.id),
                              reinterpret_cast<LPARAM>(&item)),
                  c.drawn)
            << c.id;
    }
    SetShell(nullptr);
    SetContext(nullptr);
}

// Every character 5 pixels wide.
int FiveEach(HDC, const char16_t*, int count) {
    // The device context is ignored, so 170 pixels hold exactly 34 characters.
    return 5 * count;
}

TEST(Title, FitsOrIsCutWithDots) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"SHORT TITLE", "SHORT TITLE"},
        {std::string(34, 'x'), std::string(34, 'x')}, // 170 pixels fit
        // Cut at the last blank that fits.
        {"Alpha beta gamma delta epsilonzetaeta", "Alpha beta gamma delta..."},
        // From 30 characters on, three fewer.
        {"Alpha beta gamma delta epsilon zeta", "Alpha beta gamma delta epsi..."},
        // One word too wide: the characters that fit with the dots, not "..." alone.
        {std::string(40, 'w'), std::string(31, 'w') + "..."},
    };
    // The 40-character case keeps 31 characters, because 31 * 5 + 3 * 5 is 170, the full width.
    for (const Case& c : cases) {
        EXPECT_EQ(FitTitle(c.text.c_str(), 170, nullptr, FiveEach), c.shown) << c.text;
    }
}

// The title strip's static text wraps what is wider than it, and its second
// line is hidden: a cut title and its "..." paint whole on the one line, in
// the font the static draws and the title is measured in.
TEST(Title, ACutTitleAndItsDotsPaintWholeOnOneLine) {
    // The window system is reset so that windows from earlier tests do not take part.
    ResetWindowSystem();
    HWND frame = CreateWindowEx(0, u"STATIC", u"", WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr,
                                nullptr, nullptr);
    // The title static is 170 pixels wide, the same width FitTitle is given below.
    HWND title = CreateWindowEx(0, u"STATIC", u"", WS_CHILD | WS_VISIBLE | SS_LEFT, 30, 3, 170, 16,
                                frame, nullptr, nullptr, nullptr);
    HDC dc = GetDC(title);
    const char* const names[] = {
        "Extremely long topic name segment00 segment01 segment02 segment03",
        "M\374ller-Fieber (L\351gionellose) 37\260C \261", // Latin-1
        "INFECTIONS AND ORGANISMS",
        "Mycobacterium tuberculosis, pulmonary or laryngeal",
        "Vancomycin-resistant Enterococcus colonisation",
        "ANTIMICROBIALSTEWARDSHIPPROGRAMMEHANDBOOK",
    };
    for (const char* name : names) {
        // Without a measuring function FitTitle measures with the title's device context. Every
        // name here is too wide for it, so each must come back cut.
        const std::string shown = FitTitle(name, 170, dc);
        ASSERT_GT(shown.size(), 3U) << name;
        EXPECT_EQ(shown.substr(shown.size() - 3), "...") << name;
        // What remains before the dots must be the start of the original name.
        EXPECT_EQ(std::string(name).rfind(shown.substr(0, shown.size() - 3), 0), 0U) << name;
        SetTextShownAsWritten(title, shown);
        EXPECT_EQ(Narrow(PaintedText(title)), Narrow(Blankless(WideFromNarrow(shown)))) << name;
    }
    // The device context is released before the reset removes the windows.
    ReleaseDC(title, dc);
    ResetWindowSystem();
}

} // namespace
