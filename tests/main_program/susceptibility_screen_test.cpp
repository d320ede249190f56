// The Susceptibility screen and its popup: the organism asked about, "Yes"
// and "No", the drop-downs and resistant-only check boxes per drug.
#include "main_program/susceptibility_screen.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/module_kit.h"
#include "main_program/resource_ids.h"
#include "main_program/susceptibility_popup.h"
#include "platform/driving/window_testing.h"
#include "suite/concept_ids.h"
#include "tests/main_program/list_screen_fixture.h"

using namespace concepts;

namespace {

// Organisms: a default, a group with two organisms below it, and one of
// the second severity class.
constexpr ConceptId kUnknown = 10;
constexpr ConceptId kGroup = 20;
constexpr ConceptId kPneumococcus = 21;
constexpr ConceptId kMeningococcus = 22;
constexpr ConceptId kSevere = 30;
// Drugs: 105 has no name in "Name Drug".
constexpr ConceptId kPenicillin = 101;
constexpr ConceptId kCeftriaxone = 102;
constexpr ConceptId kVancomycin = 103;
constexpr ConceptId kRifampin = 104;
constexpr ConceptId kUnnamed = 105;

// Fixture whose SetUp fills the knowledge base with meningitis etiologies, per-organism panels,
// drugs and their names. In these tests a panel of style 2 puts its drug group in the popup as
// drop-downs, and a panel of style 1 puts it there as resistant-only check boxes. Pneumococcus has
// group 1 as drop-downs and group 2 as check boxes. Meningococcus has only group 3, kUnnamed, as a
// drop-down. The kUnknown panel belongs to endocarditis, so meningitis never asks about kUnknown.
class SusceptibilityScreen : public ListScreenTest {
  protected:
    void SetUp() override {
        ListScreenTest::SetUp();
        Etiology(kUnknown, 1, 0, "Unknown etiology");
        Etiology(kGroup, 1, 0, "Gram-positive cocci");
        Etiology(kPneumococcus, 2, 0, "Streptococcus pneumoniae (etiology text)");
        Etiology(kMeningococcus, 2, 0, "Neisseria meningitidis");
        Etiology(kSevere, 1, 1, "Severe organism");
        Panel(kSyndromeMeningitis, kPneumococcus, 1, 2);
        Panel(kSyndromeMeningitis, kPneumococcus, 2, 1);
        Panel(kSyndromeMeningitis, kMeningococcus, 3, 2);
        Panel(kSyndromeMeningitis, kSevere, 1, 2);
        Panel(kSyndromeEndocarditis, kUnknown, 1, 2);
        Drug(kPenicillin, 1);
        Drug(kCeftriaxone, 1);
        Drug(kVancomycin, 2);
        Drug(kRifampin, 2);
        Drug(kUnnamed, 3);
        Name(kPenicillin, "Penicillin G");
        Name(kCeftriaxone, "Ceftriaxone");
        Name(kVancomycin, "Vancomycin");
        Name(kRifampin, "Rifampin");
        // The popup title comes from this name, "Streptococcus pneumoniae". The screen row shows
        // the etiology text instead, so the two tests can tell which source each one reads.
        kb_.Add("organism_names",
                {{"organism", kPneumococcus}, {"name", "Streptococcus pneumoniae"}});
    }

    // Every etiology row is filed under meningitis. The level goes in as "rank" (1 for the group,
    // 2 for the organisms below it) and the severity class goes in as "severity".
    void Etiology(ConceptId organism, int level, int severity, const char* text) {
        kb_.Add("etiology", {{"syndrome", kSyndromeMeningitis},
                             {"organism", organism},
                             {"rank", level},
                             {"severity", severity},
                             {"text", text}});
    }
    // Links an organism to a drug group under one syndrome. The style picks how that group's drugs
    // are asked about in the popup.
    void Panel(ConceptId syndrome, ConceptId organism, int group, int style) {
        kb_.Add("susc", {{"syndrome", syndrome},
                         {"organism", organism},
                         {"drug_group", group},
                         {"style", style}});
    }
    void Drug(ConceptId drug, int group) {
        kb_.Add("susc_drug", {{"drug", drug}, {"drug_group", group}});
    }
    // The monograph id is the drug id itself. A drug with no row here shows as "Unknown:" in the
    // popup.
    void Name(ConceptId drug, const char* name) {
        kb_.Add("drug_names", {{"drug", drug}, {"monograph", drug}, {"name", name}});
    }
    // Replaces the case's chosen organisms. The old list is freed first, so tests can call Choose
    // again without leaking or adding to the earlier list.
    void Choose(std::initializer_list<ConceptId> organisms) {
        FreeConceptList(&ctx_->etiologies);
        for (ConceptId organism : organisms)
            AddConceptPair(&ctx_->etiologies, organism, 0, false);
    }
    // Reads results for pneumococcus only, which is the organism every test using Result asks
    // about.
    float Result(ConceptId drug) { return GetSusceptibility(ctx_.get(), kPneumococcus, drug); }

    FormItem* Yes() { return FindAnswer(kSusceptibilityYes); }
    FormItem* No() { return FindAnswer(kSusceptibilityNo); }
    // Yes and No are found by their control id among the check boxes of the main list. The result
    // is null if the screen has not built them.
    FormItem* FindAnswer(int value) {
        for (FormItem* item = app_->mainList.head; item != nullptr; item = item->next)
            if (item->kind == kFormCheckBox && item->controlId == value)
                return item;
        return nullptr;
    }
    // Both helpers are used only while the popup is showing.
    FormItem* DropDown(ConceptId drug) { return Item(drug, kFormDropDown, true); }
    FormItem* Box(ConceptId drug) { return Item(drug, kFormCheckBox, true); }
    // The popup window is the parent that the popup's form list was built in.
    HWND Popup() const { return app_->popupList.parent; }
};

// Copies the FormRow fields these tests compare, leaving out options. The defaulted == lets
// EXPECT_EQ compare whole rows at once.
struct RowView {
    int kind;
    std::string text;
    std::uint64_t key;
    int value;
    int x;
    int contX;
    bool ticked;
    bool sameLine;
    int group;
    bool operator==(const RowView&) const = default;
};

// GoogleTest uses this to print a RowView when a comparison fails, so a mismatch shows the
// differing field.
std::ostream& operator<<(std::ostream& os, const RowView& r) {
    return os << "{kind " << r.kind << " \"" << r.text << "\" key " << r.key << " value " << r.value
              << " x " << r.x << "/" << r.contX << (r.ticked ? " ticked" : "")
              << (r.sameLine ? " same line" : "") << " group " << r.group << "}";
}

std::vector<RowView> Views(const std::vector<FormRow>& rows) {
    std::vector<RowView> out;
    for (const FormRow& r : rows)
        out.push_back(
            {r.kind, r.text, r.key, r.value, r.x, r.contX, r.ticked, r.sameLine, r.group});
    return out;
}

TEST_F(SusceptibilityScreen, AsksAboutTheLastChosenOrganismWithResultsForTheSyndrome) {
    OpenCase(kSyndromeMeningitis);
    struct Case {
        const char* name;
        ConceptId syndrome;
        std::vector<ConceptId> chosen;
        ConceptId organism; // 0: nothing to ask
    };
    // Each case sets the syndrome and the chosen organisms, then expects the organism asked about,
    // or 0. With 0 the screen must also have no rows.
    const Case cases[] = {
        {"an organism below its group",
         kSyndromeMeningitis,
         {kGroup, kPneumococcus},
         kPneumococcus},
        {"two qualify: the later one",
         kSyndromeMeningitis,
         {kMeningococcus, kPneumococcus},
         kMeningococcus},
        {"no chosen organism has a panel", kSyndromeMeningitis, {kUnknown, kGroup}, 0},
        {"a panel of another severity class", kSyndromeMeningitis, {kSevere}, 0},
        {"a panel of another syndrome", kSyndromeMeningitis, {kUnknown}, 0},
        {"not a susceptibility syndrome", kSyndromeSexuallyTransmittedDisease, {kPneumococcus}, 0},
    };
    for (const Case& c : cases) {
        ctx_->syndromeId = c.syndrome;
        FreeConceptList(&ctx_->etiologies);
        for (ConceptId organism : c.chosen)
            AddConceptPair(&ctx_->etiologies, organism, 0, false);
        // Passing a null known list means no organism has been answered "Yes" yet.
        const SusceptibilityScreenRows screen = ComposeSusceptibilityScreen(ctx_.get(), nullptr);
        EXPECT_EQ(screen.organism, c.organism) << c.name;
        EXPECT_EQ(screen.rows.empty(), c.organism == 0) << c.name;
    }

    ctx_->syndromeId = kSyndromeMeningitis;
    Choose({kGroup, kPneumococcus});
    // The layout when the organism is not known: a heading, then the etiology text keyed by the
    // organism, then Yes and No in check-box group 1. No sits on the same line at x 60 and is
    // ticked.
    const std::vector<RowView> unknown = {
        {kFormStaticText, "Susceptibility known?", 0, 0, 5, 22, false, false, 0},
        {kFormStaticText, "Streptococcus pneumoniae (etiology text)", kPneumococcus, 0, 5, 10,
         false, false, 0},
        {kFormCheckBox, "Yes", kPneumococcus, kSusceptibilityYes, 7, 20, false, false, 1},
        {kFormCheckBox, "No", kPneumococcus, kSusceptibilityNo, 60, 60, true, true, 1},
    };
    EXPECT_EQ(Views(ComposeSusceptibilityScreen(ctx_.get(), nullptr).rows), unknown);
    // With pneumococcus in the known list, the ticks swap: Yes is ticked and No is not.
    ConceptNode* known = nullptr;
    AddConceptPair(&known, kPneumococcus, 0, false);
    const std::vector<FormRow> rows = ComposeSusceptibilityScreen(ctx_.get(), known).rows;
    EXPECT_TRUE(rows[2].ticked);
    EXPECT_FALSE(rows[3].ticked);
    FreeConceptList(&known);
}

TEST_F(SusceptibilityScreen, ThePopupListsDropDownsThenResistantCheckBoxesWithTheResultsInForce) {
    OpenCase(kSyndromeMeningitis);
    // The stored results set the starting controls. Penicillin's intermediate selects option value
    // 2, so its drop-down group is 2. Ceftriaxone has nothing stored, so its group is 0
    // ("Select"). Vancomycin's resistant ticks its box, and rifampin's susceptible leaves its box
    // unticked.
    StoreSusceptibility(ctx_.get(), kPneumococcus, kPenicillin, kResultIntermediate);
    StoreSusceptibility(ctx_.get(), kPneumococcus, kVancomycin, kResultResistant);
    StoreSusceptibility(ctx_.get(), kPneumococcus, kRifampin, kResultSusceptible);
    // Measured 6 pixels a letter: the drop-downs stand after the wider name
    // and a gap of 6.
    const FixedList measured;
    // Worked example: "Penicillin G:" is 13 letters, or 78 pixels. Adding the left x of 2 and the
    // gap of 6 puts both drop-downs at x 86.
    const std::vector<FormRow> rows =
        ComposeSusceptibilityPopup(ctx_.get(), kPneumococcus, measured.list);
    const std::vector<RowView> expected = {
        {kFormStaticText, "Pan-susceptibility is assumed if no results are entered below", 0, 0, 2,
         2, false, false, 0},
        {kFormStaticText, "", 0, 0, 2, 2, false, false, 0},
        {kFormStaticText, "Penicillin G:", 0, 0, 2, 5, false, false, 0},
        {kFormDropDown, "", kPenicillin, 0, 86, -1, false, true, 2},
        {kFormStaticText, "Ceftriaxone:", 0, 0, 2, 5, false, false, 0},
        {kFormDropDown, "", kCeftriaxone, 0, 86, -1, false, true, 0},
        {kFormStaticText, "Select drug(s) organism is resistant to:", 0, 0, 2, 5, false, false, 0},
        {kFormCheckBox, "Vancomycin", kVancomycin, 0, 2, 5, true, false, 0},
        {kFormCheckBox, "Rifampin", kRifampin, 0, 2, 5, false, false, 0},
    };
    EXPECT_EQ(Views(rows), expected);
    // The drop-down's group equals the value of the option in force. Each option carries the drug
    // as its key.
    const std::vector<FormRowOption> options = {{"Select", kPenicillin, 0},
                                                {"Susceptible", kPenicillin, 1},
                                                {"Intermediate", kPenicillin, 2},
                                                {"Resistant", kPenicillin, 3}};
    EXPECT_EQ(rows[3].options, options);

    // A drug without a name, and a result the drop-down does not offer.
    StoreSusceptibility(ctx_.get(), kMeningococcus, kUnnamed, 7.0f);
    const std::vector<FormRow> other =
        ComposeSusceptibilityPopup(ctx_.get(), kMeningococcus, measured.list);
    ASSERT_EQ(other.size(), 4u);
    EXPECT_EQ(other[2].text, "Unknown:");
    EXPECT_EQ(other[3].group, 0);
    EXPECT_EQ(other[3].x, 56);
}

// Where a drop-down of the popup shows: the label of its drug's name, and
// its list box with its arrow.
struct DropDownPlace {
    std::string name;
    RECT label{};
    RECT box{};
};

// Grows rect a to cover the window's screen rect. With no window, or if GetWindowRect fails, a is
// returned unchanged. An empty a is replaced by the window's rect.
RECT Around(RECT a, HWND window) {
    RECT r{};
    if (window == nullptr || !GetWindowRect(window, &r))
        return a;
    if (IsRectEmpty(&a))
        return r;
    UnionRect(&a, &a, &r);
    return a;
}

// Walks the popup list and treats the last item that is not a drop-down as the label of the next
// drop-down. For each drop-down it unions the label's piece windows into label, and both windows
// of each of its own pieces into box. A drop-down with no label before it gets an empty name and
// an empty label rect.
std::vector<DropDownPlace> DropDownPlaces(const FormList& list) {
    std::vector<DropDownPlace> places;
    const FormItem* label = nullptr;
    for (const FormItem* item = list.head; item != nullptr; item = item->next) {
        if (item->kind != kFormDropDown) {
            label = item;
            continue;
        }
        DropDownPlace place;
        for (const FormLinePiece* p = label != nullptr ? label->pieces : nullptr; p != nullptr;
             p = p->next)
            place.label = Around(place.label, p->window);
        for (const FormLinePiece* p = item->pieces; p != nullptr; p = p->next)
            place.box = Around(Around(place.box, p->window), p->window2);
        place.name = label != nullptr && label->text != nullptr ? label->text : "";
        places.push_back(place);
    }
    return places;
}

bool Overlap(const RECT& a, const RECT& b) {
    RECT both{};
    return IntersectRect(&both, &a, &b) != FALSE;
}

// The names stand in a column as wide as the widest of them and a gap, the
// drop-downs after it; a name too wide for the drop-down to fit beside it
// has its drop-down on the line below. No drop-down covers a name or touches
// another, and each fits in the list.
TEST_F(SusceptibilityScreen, ThePopupsDrugNamesStandInAColumnClearOfTheirDropDowns) {
    // "Intermediate", 12 letters of 6 pixels, a margin of 10 and the arrow.
    constexpr int kBoxWidth = 72 + 10 + 10;
    constexpr ConceptId kLongName = 301;
    constexpr ConceptId kAmpicillin = 302;
    // A second drop-down group for meningococcus. Its rows are added before OpenCase, as in
    // ALongPanelScrollsInThePopup.
    Panel(kSyndromeMeningitis, kMeningococcus, 6, 2);
    Drug(kLongName, 6);
    Drug(kAmpicillin, 6);
    Name(kLongName, "Piperacillin-tazobactam");
    Name(kAmpicillin, "Ampicillin");
    OpenCase(kSyndromeMeningitis);
    struct Case {
        ConceptId organism;
        std::vector<std::string> names;
        std::vector<bool> beside; // the drop-down on its name's line
    };
    // "Piperacillin-tazobactam:" is 24 letters, or 144 pixels. Its drop-down is expected on the
    // line below, while the shorter names keep theirs beside them.
    const Case cases[] = {
        {kPneumococcus, {"Penicillin G:", "Ceftriaxone:"}, {true, true}},
        {kMeningococcus,
         {"Unknown:", "Piperacillin-tazobactam:", "Ampicillin:"},
         {true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.organism);
        Choose({c.organism});
        ASSERT_NE(Show(kScreenSusceptibility), nullptr);
        std::vector<DropDownPlace> places;
        // Tapping Yes opens the popup. The queued step runs while the popup waits: it records the
        // places, then presses OK to close the popup and let Tap return.
        WhenWaiting({[&] {
            places = DropDownPlaces(app_->popupList);
            Press(Popup(), kIdSusceptibilityOk);
        }});
        Tap(Yes());
        std::vector<std::string> names;
        for (const DropDownPlace& place : places)
            names.push_back(place.name);
        ASSERT_EQ(names, c.names);
        // 1000 is a starting value larger than any gap, so the first side-by-side drop-down sets
        // it.
        int narrowestGap = 1000;
        for (std::size_t i = 0; i < places.size(); ++i) {
            SCOPED_TRACE(places[i].name);
            const RECT& box = places[i].box;
            // Every drop-down shares the first one's left edge, including a drop-down moved below
            // its name.
            EXPECT_EQ(box.left, places[0].box.left);
            // Its options shown whole, however far right it stands.
            EXPECT_EQ(box.right - box.left, kBoxWidth);
            EXPECT_LE(box.right, app_->popupList.left + app_->popupList.width);
            for (std::size_t j = 0; j < places.size(); ++j) {
                EXPECT_FALSE(Overlap(box, places[j].label)) << places[j].name;
                // A free row of pixels between one drop-down and the next.
                if (j == i + 1) {
                    EXPECT_LT(box.bottom, places[j].box.top);
                }
            }
            // A drop-down counts as beside its name exactly when the two share a top edge.
            // Otherwise it must start at or below the bottom of the label.
            EXPECT_EQ(box.top == places[i].label.top, c.beside[i]);
            if (c.beside[i]) {
                narrowestGap = std::min<int>(narrowestGap, box.left - places[i].label.right);
            } else {
                EXPECT_GE(box.top, places[i].label.bottom);
            }
        }
        EXPECT_GT(narrowestGap, 0);
        // The gap upper bound applies only when every drop-down is beside its name.
        if (std::find(c.beside.begin(), c.beside.end(), false) == c.beside.end()) {
            EXPECT_LE(narrowestGap, 6) << "no wider than the widest name needs";
        }
        // Destroys the screen so the next case's Show builds a fresh one.
        DestroyWindow(screen_);
    }
}

TEST_F(SusceptibilityScreen, OpeningADropDownKeepsTheResultUntilAnotherIsPicked) {
    OpenCase(kSyndromeMeningitis);
    Choose({kGroup, kPneumococcus});
    StoreSusceptibility(ctx_.get(), kPneumococcus, kPenicillin, kResultIntermediate);
    // A placeholder factor, so the end of the test can see that answering Yes clears the factor
    // list.
    AddConceptPair(&ctx_->factors, 99, 0, false);
    ASSERT_NE(Show(kScreenSusceptibility), nullptr);
    // The working organism is taken before the screen is built.
    EXPECT_EQ(Keys(ctx_->workingEtiology), (std::vector<std::uint64_t>{kPneumococcus}));
    EXPECT_TRUE(BoxTicked(No()));

    WhenWaiting({
        [&] {
            char16_t title[64] = {};
            GetDlgItemText(Popup(), kIdTitle, title, 64);
            EXPECT_EQ(std::u16string(title), u"Streptococcus pneumoniae");
            // Group 2 is the intermediate option stored above.
            EXPECT_EQ(DropDown(kPenicillin)->group, 2);
            // Opening the drop-down alone must leave the stored intermediate result in place.
            TapArrow(DropDown(kPenicillin));
            EXPECT_EQ(app_->listHost.openDropDown, DropDown(kPenicillin));
            EXPECT_EQ(Result(kPenicillin), kResultIntermediate);
        },
        [&] {
            // Picking a line both closes the drop-down and stores the result at once. The group
            // follows the pick to 3.
            PickLine(DropDown(kPenicillin), u"Resistant");
            EXPECT_EQ(app_->listHost.openDropDown, nullptr);
            EXPECT_EQ(Result(kPenicillin), kResultResistant);
            EXPECT_EQ(DropDown(kPenicillin)->group, 3);
            // Opened again and left open: OK keeps the result.
            TapArrow(DropDown(kPenicillin));
            Press(Popup(), kIdSusceptibilityOk);
        },
    });
    // After OK, pneumococcus is the known and current organism, and the ticks swap to Yes. The
    // popup list is freed and no drop-down is left open.
    Tap(Yes());
    EXPECT_EQ(Result(kPenicillin), kResultResistant);
    EXPECT_EQ(Keys(app_->susceptibilityKnown), (std::vector<std::uint64_t>{kPneumococcus}));
    EXPECT_EQ(app_->susceptibilityOrganism, kPneumococcus);
    EXPECT_TRUE(BoxTicked(Yes()));
    EXPECT_FALSE(BoxTicked(No()));
    EXPECT_EQ(app_->popupList.head, nullptr);
    EXPECT_EQ(app_->listHost.openDropDown, nullptr);
    EXPECT_EQ(ctx_->factors, nullptr) << "a change here clears the mitigating factors";
}

TEST_F(SusceptibilityScreen, TappingAnotherDropDownWhileOneIsOpenChangesNoResult) {
    OpenCase(kSyndromeMeningitis);
    Choose({kPneumococcus});
    ASSERT_NE(Show(kScreenSusceptibility), nullptr);
    WhenWaiting({
        [&] {
            TapArrow(DropDown(kPenicillin));
            // The tap only closes the open penicillin list. Nothing is stored for either drug.
            Tap(DropDown(kCeftriaxone)); // closes the open one
            EXPECT_EQ(app_->listHost.openDropDown, nullptr);
            EXPECT_EQ(ctx_->susceptibilities, nullptr);
            TapArrow(DropDown(kCeftriaxone));
            PickLine(DropDown(kCeftriaxone), u"Select");
            Press(Popup(), kIdSusceptibilityOk);
        },
    });
    Tap(Yes());
    // Picking "Select" records the drug with no result.
    ConceptNode* node = nullptr;
    // The pair is found with a value of 0.0, and it is the only node. So "Select" writes an entry
    // for the drug; it does not leave the list empty.
    ASSERT_EQ(FindConceptPair(ctx_->susceptibilities, kPneumococcus, kCeftriaxone, &node), 1);
    EXPECT_EQ(node->value1.AsFloat(), 0.0f);
    EXPECT_EQ(CountNodes(ctx_->susceptibilities), 1);
}

TEST_F(SusceptibilityScreen, ResistantBoxesRecordResistantAndUntickedSusceptibleAndNoKeepsThem) {
    OpenCase(kSyndromeMeningitis);
    Choose({kPneumococcus});
    ASSERT_NE(Show(kScreenSusceptibility), nullptr);
    WhenWaiting({
        [&] {
            // Ticking stores resistant. Unticking stores susceptible rather than removing the
            // result.
            Tap(Box(kVancomycin));
            EXPECT_EQ(Result(kVancomycin), kResultResistant);
            EXPECT_TRUE(BoxTicked(Box(kVancomycin)));
            Tap(Box(kVancomycin));
            EXPECT_EQ(Result(kVancomycin), kResultSusceptible);
            EXPECT_FALSE(BoxTicked(Box(kVancomycin)));
            Tap(Box(kRifampin));
            Press(Popup(), kIdSusceptibilityOk);
        },
    });
    Tap(Yes());
    // "No" empties the known list but keeps the results entered in the popup.
    Tap(No());
    EXPECT_EQ(app_->susceptibilityKnown, nullptr);
    EXPECT_TRUE(BoxTicked(No()));
    EXPECT_FALSE(BoxTicked(Yes()));
    EXPECT_EQ(Result(kVancomycin), kResultSusceptible);
    EXPECT_EQ(Result(kRifampin), kResultResistant);
    // Tapping the ticked "No" again leaves it ticked.
    Tap(No());
    EXPECT_TRUE(BoxTicked(No()));
}

TEST_F(SusceptibilityScreen, AScreenChangeFromThePopupsTitleMenuEndsBothSafely) {
    OpenCase(kSyndromeMeningitis);
    Choose({kPneumococcus});
    ASSERT_NE(Show(kScreenSusceptibility), nullptr);
    HWND screen = screen_;
    WhenWaiting({
        [&] {
            // The drop-down stays open when the title is pressed. The later checks show the screen
            // change still closes it and frees the popup.
            TapArrow(DropDown(kPenicillin)); // left open
            Press(Popup(), kIdTitle);
        },
        [&] {
            // The title menu: its first line is "Change Preferences".
            HWND list = GetDlgItem(TopDialog(), kIdTitleMenuList);
            ASSERT_NE(list, nullptr);
            RECT r{};
            GetWindowRect(list, &r);
            // Taps 8 pixels right of and 9 pixels below the list's top-left corner, which lands on
            // its first line.
            QueueTap(r.left + 8, r.top + 9);
        },
    });
    Tap(Yes());
    // The screen change posts Preferences and records Susceptibility as the screen to return to.
    // It destroys the screen window, frees the popup list and leaves nothing stored, since no
    // result was picked.
    EXPECT_EQ(Posted(), (std::vector<ScreenId>{kScreenPreferences}));
    EXPECT_EQ(app_->previousScreenId, kScreenSusceptibility);
    EXPECT_FALSE(IsWindow(screen));
    EXPECT_EQ(app_->popupList.head, nullptr);
    EXPECT_EQ(app_->listHost.openDropDown, nullptr);
    EXPECT_EQ(ctx_->susceptibilities, nullptr);
}

TEST_F(SusceptibilityScreen, HomeInThePopupLeavesForTheLauncher) {
    OpenCase(kSyndromeMeningitis);
    Choose({kPneumococcus});
    ASSERT_NE(Show(kScreenSusceptibility), nullptr);
    WhenWaiting({[&] { Press(Popup(), kIdHome); }});
    Tap(Yes());
    EXPECT_EQ(Posted(), (std::vector<ScreenId>{kScreenLauncher}));
    EXPECT_EQ(app_->popupList.head, nullptr);
}

TEST_F(SusceptibilityScreen, ALongPanelScrollsInThePopup) {
    // Twenty resistant-only drugs: more lines than the popup shows.
    Panel(kSyndromeMeningitis, kMeningococcus, 4, 1);
    // Drugs 200 to 219 all go into group 4, which the panel shows as check boxes.
    for (ConceptId drug = 200; drug < 220; ++drug) {
        Drug(drug, 4);
        Name(drug, ("Drug " + std::to_string(drug)).c_str());
    }
    OpenCase(kSyndromeMeningitis);
    Choose({kMeningococcus});
    ASSERT_NE(Show(kScreenSusceptibility), nullptr);
    WhenWaiting({
        [&] {
            HWND bar = GetDlgItem(Popup(), kIdSusceptibilityScrollBar);
            ASSERT_NE(bar, nullptr);
            EXPECT_TRUE(IsWindowVisible(bar));
            const FormList& list = app_->popupList;
            const int lastFirstLine = list.totalLines - FormListLinesPerPage(&list);
            // The last first line must be above 1, so that one line down (to 1) and a thumb drag
            // to 2 both stay inside the range.
            ASSERT_GT(lastFirstLine, 1);
            struct Step {
                int code;
                int firstLine;
            };
            // Each step is checked against the first line it should give. A second line up at the
            // top stays at 0. Page down lands on the last first line, and a line down there stays
            // put. Page up goes back to 0.
            for (const Step step : {Step{SB_LINEDOWN, 1}, Step{SB_LINEUP, 0}, Step{SB_LINEUP, 0},
                                    Step{SB_PAGEDOWN, lastFirstLine},
                                    Step{SB_LINEDOWN, lastFirstLine}, Step{SB_PAGEUP, 0}}) {
                SendMessage(Popup(), WM_VSCROLL, static_cast<WPARAM>(step.code),
                            reinterpret_cast<LPARAM>(bar));
                EXPECT_EQ(list.firstLine, step.firstLine) << step.code;
            }
            SendMessage(Popup(), WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 2),
                        reinterpret_cast<LPARAM>(bar));
            EXPECT_EQ(list.firstLine, 2);
            Press(Popup(), kIdSusceptibilityOk);
        },
    });
    Tap(Yes());
    EXPECT_EQ(app_->popupList.head, nullptr);
}

TEST_F(SusceptibilityScreen, WithNothingToAskTheScreenIsSkipped) {
    OpenCase(kSyndromeMeningitis);
    Choose({kUnknown});
    // Only kUnknown is chosen, and it has no meningitis panel. Show returns null for both values
    // of its second argument, and the two calls post Mitigating Factors and then Etiology.
    EXPECT_EQ(Show(kScreenSusceptibility, true), nullptr);
    EXPECT_EQ(Show(kScreenSusceptibility, false), nullptr);
    EXPECT_EQ(Posted(), (std::vector<ScreenId>{kScreenMitigatingFactors, kScreenEtiology}));
}

} // namespace
