// The rows of the report's sections and of the contraindication details,
// built from small hand-made results and a small knowledge base.
#include "main_program/report_sections.h"
#include "suite/conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "engine/knowledge_base.h"
#include "main_program/dose_text.h"
#include "main_program/patient_data_rules.h"
#include "suite/concept_ids.h"
#include "suite/concept_list.h"
#include "suite/pdb_file.h"
#include "tests/support/kb_fixture.h"

namespace {

// One row as the tests read it: line, what it is, text, offsets and marks.
std::string Describe(const FormRow& row) {
    // The row kinds are inferred from the row's fields only: a read-only text box is a "link" when
    // it carries a key and a "name" when it does not, and a push button is told apart by its
    // group. Anything else, editable text boxes included, reads as "text".
    std::string kind = "text";
    if (row.kind == kFormTextBox && row.readOnly)
        kind = row.key != 0 ? "link" : "name";
    else if (row.kind == kFormPushButton)
        kind = row.group == kReportSelectButton    ? "select"
               : row.group == kReportDetailsButton ? "details"
                                                   : "button";
    // The result has the form "line kind 'text' x/contX", for example "1 link 'Drug A' 2/2
    // key=51001". The expected strings in every test below are written in this form.
    std::string out = std::to_string(row.line) + " " + kind + " '" + row.text + "' " +
                      std::to_string(row.x) + "/" + std::to_string(row.contX);
    if (row.bold)
        out += " bold";
    // A zero key or value is left out rather than printed. Rows without a link or button therefore
    // end at their offsets or at " bold".
    if (row.key != 0)
        out += " key=" + std::to_string(row.key);
    if (row.value != 0)
        out += " value=" + std::to_string(row.value);
    return out;
}

// Keeps the rows' order, so a test compares the whole section with one vector equality.
std::vector<std::string> Describe(const std::vector<FormRow>& rows) {
    std::vector<std::string> out;
    for (const FormRow& row : rows)
        out.push_back(Describe(row));
    return out;
}

// The drug and class identifiers only need to differ from each other. ReportKbTest gives each of
// them a name, except kNamelessDrug, which the sections then show as "Unknown" or leave out.
constexpr ConceptId kDrugA = 1001;
constexpr ConceptId kDrugB = 1002;
constexpr ConceptId kDrugC = 1003;
constexpr ConceptId kDrugD = 1004;
constexpr ConceptId kDrugE = 1005;
// The class identifiers are numbered so that kClassK through kClassM form one contiguous range.
// ReportKbTest::SetUp relies on that range to give classes no monograph.
constexpr ConceptId kClassK = 2001;
constexpr ConceptId kMemberK1 = 2011;
constexpr ConceptId kMemberK2 = 2012;
constexpr ConceptId kClassQ = 2002;
constexpr ConceptId kMemberQ1 = 2021;
constexpr ConceptId kClassM = 2003;
constexpr ConceptId kMemberM1 = 2031;
constexpr ConceptId kMemberM2 = 2032;
constexpr ConceptId kNamelessDrug = 9999;

// Items and dose lines owned by the test; linked in the order added.
class ResultFixture {
  public:
    // Appends an item with one dose line of its own and links it after the previous item, so the
    // first group sees every item in the order added. The defaults make an item that has no class,
    // no name and is on formulary.
    RegimenItem& Item(ConceptId drug, std::uint16_t regimen, std::int8_t line,
                      std::uint8_t andGroup, ConceptId drugClass = 0, const char* name = nullptr,
                      bool formulary = true) {
        // std::deque keeps earlier elements at the same address when more are appended. That
        // matters because items point to their dose lines and to the next item, and tests hold
        // references returned from earlier calls.
        RegimenItem& item = items_.emplace_back();
        item.drugId = drug;
        // Offsets the monograph by 50000, the same offset ReportKbTest::SetUp stores. Drug A's
        // link therefore reads key=51001.
        item.monographId = drug + 50000;
        item.regimenId = regimen;
        item.line = line;
        item.andGroup = andGroup;
        item.classId = drugClass;
        item.drugName = name;
        DoseLine& dose = lines_.emplace_back();
        // Every item gets identical dose fields. That is why one composed dose text can stand for
        // every dose row in the Rx expectations.
        std::strcpy(dose.doseText, "1");
        dose.dose = 1000;
        dose.unit = 7;
        dose.route = 3;
        dose.frequency = "q24h";
        // Clearing kDoseFormulary is what makes an item non-formulary. The Rx section then appends
        // " NF" after its link, and the formulary filter may hide it.
        dose.flags = formulary ? kDoseFormulary : 0;
        item.doses = &dose;
        // The item just appended sits last, so the one before it is at size() - 2. Nothing is
        // linked for the very first item.
        if (items_.size() > 1)
            items_[items_.size() - 2].next = &item;
        // Reassigned on every call but always to the same front element, so the group's head never
        // moves once set.
        group_.items = &items_.front();
        return item;
    }
    RegimenGroup* Group() { return &group_; }
    // Walks to the end of the group chain and appends a new group there, so groups keep the order
    // they were added in. The note pointer is stored as given, so a test can pass nullptr and fill
    // in logicText afterwards.
    RegimenGroup* AddGroup(const char* note) {
        RegimenGroup& group = extra_.emplace_back();
        group.noteText = const_cast<char*>(note);
        RegimenGroup* last = &group_;
        while (last->next != nullptr)
            last = last->next;
        last->next = &group;
        return &group;
    }

  private:
    // Items, their dose lines and the extra groups live here for the fixture's lifetime. The group
    // chain and any references taken by a test stay valid until the fixture is destroyed.
    std::deque<RegimenItem> items_;
    std::deque<DoseLine> lines_;
    std::deque<RegimenGroup> extra_;
    // The first group of the result; Group() returns it and every item links from it.
    RegimenGroup group_{};
};

TEST(ReportSections, SectionEntriesMapToTheirSections) {
    // Matching is exact. Lower case, a trailing space or an empty text all give kNone.
    const std::pair<const char*, ReportSection> entries[] = {
        {"Rx", ReportSection::kRx},
        {"Alternatives", ReportSection::kAlternatives},
        {"Contraindicated", ReportSection::kContraindicated},
        {"Decision Logic", ReportSection::kDecisionLogic},
        {"Summary", ReportSection::kSummary},
        {"Caveats", ReportSection::kCaveats},
        {"rx", ReportSection::kNone},
        {"Rx ", ReportSection::kNone},
        {"", ReportSection::kNone},
    };
    for (const auto& [text, section] : entries) {
        EXPECT_EQ(SectionOfEntry(text), section) << text;
        // Only real sections are checked in reverse, since kNone has no entry text of its own.
        if (section != ReportSection::kNone) {
            EXPECT_STREQ(SectionEntryText(section), text);
        }
    }
}

TEST(ReportSections, TheDropDownOffersWhatTheResultHas) {
    using S = ReportSection;
    struct Case {
        SectionOffers offers;
        std::vector<S> sections;
    };
    // Across these cases Rx and Summary are always offered, and Alternatives appears only when the
    // count is 2 or more (0 and 1 give none). The sections keep one fixed order: Rx, Decision
    // Logic, Caveats, Alternatives, Contraindicated, Summary.
    const Case cases[] = {
        {{false, false, 1, false}, {S::kRx, S::kSummary}},
        {{false, false, 0, false}, {S::kRx, S::kSummary}},
        {{false, false, 2, false}, {S::kRx, S::kAlternatives, S::kSummary}},
        {{true, true, 3, true},
         {S::kRx, S::kDecisionLogic, S::kCaveats, S::kAlternatives, S::kContraindicated,
          S::kSummary}},
        {{false, true, 1, true}, {S::kRx, S::kCaveats, S::kContraindicated, S::kSummary}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OfferedSections(c.offers), c.sections);
}

TEST(ReportSections, RxShowsTheChosenRegimenJoinedByOrAndAndWithItsNotes) {
    // Regimen 100 holds A and B in AND-group 0, so they are alternatives joined by "or", and C in
    // AND-group 1, joined by "AND". Drug D in regimen 200 is the second chosen item and does not
    // appear in the rows.
    ResultFixture result;
    RegimenItem& a = result.Item(kDrugA, 100, 1, 0, 0, "Drug A");
    result.Item(kDrugB, 100, 1, 0, 0, "Drug B", false);
    result.Item(kDrugC, 100, 1, 1, 0, "Drug C");
    RegimenItem& next = result.Item(kDrugD, 200, 1, 0, 0, "Drug D");
    // The first group's note follows the last listed dose. The second group's note follows an
    // "AND" of its own.
    result.Group()->noteText = const_cast<char*>("Note one");
    result.AddGroup("Note two");

    RxInput input;
    input.groups = result.Group();
    // The pair holds the first item to list and the item that ends the listing. Here listing runs
    // from Drug A up to, but not including, Drug D.
    input.chosen = {&a, &next};
    input.durationNote = "Treat for 7 days.";
    // The dose text is composed once from Drug A and reused for B and C, since the fixture gives
    // every item the same dose fields.
    const std::string dose = ComposeDoseText(a).text;
    EXPECT_EQ(dose, "1 gm IV q24h ");
    EXPECT_EQ(Describe(BuildRxSection(input)), (std::vector<std::string>{
                                                   "0 text 'RECOMMENDATION:' 0/-1 bold",
                                                   "1 link 'Drug A' 2/2 key=51001",
                                                   "2 text '" + dose + "' 2/2",
                                                   "3 text 'or' 10/0",
                                                   "4 link 'Drug B' 2/2 key=51002",
                                                   "4 text ' NF' -1/-1 bold",
                                                   "5 text '" + dose + "' 2/2",
                                                   "6 text 'AND' 65/0",
                                                   "7 link 'Drug C' 2/2 key=51003",
                                                   "8 text '" + dose + "' 2/2",
                                                   "9 text 'Note one' 2/2",
                                                   "10 text 'AND' 65/0",
                                                   "11 text 'Note two' 2/2",
                                                   "13 text 'Duration:' 2/2 bold",
                                                   "14 text 'Treat for 7 days.' 8/8",
                                                   "16 text 'Disclaimer:' 2/2 bold",
                                                   std::string("17 text '") + kDisclaimer + "' 8/8",
                                               }));
}

TEST(ReportSections, RxLeadsWithTheEvaluationNotesAndEndsWithTheFootnotes) {
    ResultFixture result;
    RegimenItem& a = result.Item(kDrugA, 100, 1, 0, 0, "Drug A");
    RegimenItem& b = result.Item(kDrugB, 100, 1, 1, 0, "Drug B");
    // Each flag adds a marker to the dose text, " * " for the renal change and " ** " for the
    // weight. Each flag also appends a footnote after the last dose, with offsets 0/-1.
    a.doses->flags |= kDoseRenalChangedDose;
    b.doses->flags |= kDoseActualWeightNoHeight;
    RxInput input;
    input.groups = result.Group();
    // A null end pointer lets the listing run to the end of the items, so Drug B in AND-group 1 is
    // listed too.
    input.chosen = {&a, nullptr};
    input.evaluationNotes = {"First note", "Second note"};
    const std::vector<std::string> rows = Describe(BuildRxSection(input));
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "0 text 'RECOMMENDATION:' 0/-1 bold",
                        "2 text 'First note' 8/8",
                        "4 text 'Second note' 8/8",
                        "6 link 'Drug A' 2/2 key=51001",
                        "7 text '1 gm IV q24h * ' 2/2",
                        "8 text 'AND' 65/0",
                        "9 link 'Drug B' 2/2 key=51002",
                        "10 text '1 gm IV q24h ** ' 2/2",
                        std::string("12 text '") + kRenalFootnote + "' 0/-1",
                        std::string("13 text '") + kWeightFootnote + "' 0/-1",
                        "15 text 'Disclaimer:' 2/2 bold",
                        std::string("16 text '") + kDisclaimer + "' 8/8",
                    }));
}

TEST(ReportSections, RxWithItemsNoneOfThemOfferedShowsOnlyTheNote) {
    ResultFixture result;
    // The only item sits on kNotOfferedLine, so nothing is offered. The section then keeps only
    // the heading and the first group's note; the evaluation notes, the duration and the other
    // group's note are all dropped.
    result.Item(kDrugA, 100, kNotOfferedLine, 0, 0, "Drug A");
    result.Group()->noteText = const_cast<char*>("Antibiotic recommendations not available.");
    result.AddGroup("Advice of another group");
    RxInput input;
    input.groups = result.Group();
    input.evaluationNotes = {"never shown"};
    input.durationNote = "never shown";
    EXPECT_EQ(Describe(BuildRxSection(input)),
              (std::vector<std::string>{"0 text 'RECOMMENDATION:' 0/-1 bold",
                                        "1 text 'Antibiotic recommendations not available.' 8/8"}));
    // No result at all: the heading alone.
    input.groups = nullptr;
    EXPECT_EQ(BuildRxSection(input).size(), 1u);
}

TEST(ReportSections, RxOfAResultWithoutItemsShowsItsNotesAndTheDisclaimer) {
    // Every regimen contraindicated: the message, the other groups' notes,
    // the evaluation notes and the disclaimer, as a kept result shows them.
    ResultFixture result;
    result.Group()->noteText = const_cast<char*>("All regimens contraindicated.");
    result.AddGroup("Advice of another group");
    RxInput input;
    input.groups = result.Group();
    input.evaluationNotes = {"An evaluation note"};
    // With no items at all the result is not treated as note-only, unlike the case above where
    // items exist but none is offered. Here all notes and the disclaimer are kept.
    EXPECT_FALSE(ShowsNoteOnly(result.Group(), {}));
    EXPECT_EQ(Describe(BuildRxSection(input)), (std::vector<std::string>{
                                                   "0 text 'RECOMMENDATION:' 0/-1 bold",
                                                   "2 text 'An evaluation note' 8/8",
                                                   "4 text 'All regimens contraindicated.' 2/2",
                                                   "5 text 'AND' 65/0",
                                                   "6 text 'Advice of another group' 2/2",
                                                   "8 text 'Disclaimer:' 2/2 bold",
                                                   std::string("9 text '") + kDisclaimer + "' 8/8",
                                               }));
}

TEST(ReportSections, RxStopsAtItemsNotOfferedAndSkipsItemsWithoutAName) {
    ResultFixture result;
    RegimenItem& a = result.Item(kDrugA, 100, 8, 0, 0, nullptr);
    result.Item(kDrugB, 100, 8, 1, 0, "Drug B");
    // Drug C sits on another line (10 against 8), and the check below finds it in no row.
    result.Item(kDrugC, 100, 10, 2, 0, "Drug C");
    RxInput input;
    input.groups = result.Group();
    input.chosen = {&a, nullptr};
    const std::vector<std::string> rows = Describe(BuildRxSection(input));
    EXPECT_EQ(rows[1], "1 text 'AND' 65/0");
    EXPECT_EQ(rows[2], "2 link 'Drug B' 2/2 key=51002");
    for (const std::string& row : rows)
        EXPECT_EQ(row.find("Drug C"), std::string::npos) << row;
}

TEST(ReportSections, HidingNonFormularyDrugsNeverBreaksACombination) {
    ResultFixture result;
    // The items build each case the filter decides. A and B are alternatives in one AND-group of
    // regimen 100, with only A on formulary. C is the non-formulary partner in AND-group 1. D is
    // alone in regimen 200. E and the formulary copy of A share regimen 300's AND-group 0.
    RegimenItem& formulary = result.Item(kDrugA, 100, 1, 0, 0, "Drug A");
    RegimenItem& alternative = result.Item(kDrugB, 100, 1, 0, 0, "Drug B", false);
    RegimenItem& partner = result.Item(kDrugC, 100, 1, 1, 0, "Drug C", false);
    RegimenItem& otherRegimen = result.Item(kDrugD, 200, 1, 0, 0, nullptr, false);
    RegimenItem& undosed = result.Item(kDrugE, 300, 1, 0, 0, nullptr, false);
    RegimenItem& undosedMate = result.Item(kDrugA, 300, 1, 0);
    // Unlinking the dose line leaves it owned by the fixture but makes this item one without dose
    // lines.
    undosedMate.doses = nullptr;
    const RegimenItem* items = result.Group()->items;
    struct Case {
        const char* name;
        const RegimenItem* item;
        bool hide;
        bool shown;
    };
    // Each case is traced against the items above. With hiding off, everything passes. A formulary
    // item always passes. B fails only because A, a formulary alternative in its own AND-group,
    // can stand in for it. C passes because nothing in AND-group 1 replaces it. D passes because
    // it is alone in its regimen. E passes because its only formulary alternative has no dose
    // lines.
    const Case cases[] = {
        {"preference off", &alternative, false, true},
        {"formulary item", &formulary, true, true},
        {"a formulary alternative stands in", &alternative, true, false},
        {"the other part of the combination", &partner, true, true},
        {"alone in its regimen", &otherRegimen, true, true},
        {"the alternative has no dose lines", &undosed, true, true},
        {"an item without dose lines", &undosedMate, true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PassesFormularyFilter(*c.item, items, c.hide), c.shown) << c.name;

    // The same rule applied through the section itself, with listing ending before Drug D.
    RxInput input;
    input.groups = result.Group();
    input.chosen = {&formulary, &otherRegimen};
    input.hideNonFormulary = true;
    const std::vector<FormRow> rows = BuildRxSection(input);
    std::vector<std::string> links;
    // Text boxes are the drug links. "or" and "AND" are the joining words, so the collected list
    // shows which items survived and how they are joined.
    for (const FormRow& row : rows)
        if (row.kind == kFormTextBox || row.text == "or" || row.text == "AND")
            links.push_back(row.text);
    // Drug B is left out, with its "or"; the combination keeps Drug C.
    EXPECT_EQ(links, (std::vector<std::string>{"Drug A", "AND", "Drug C"}));
}

TEST(ReportSections, DecisionLogicAndCaveatsListTheirTexts) {
    ResultFixture result;
    // Every group with a logic text contributes one row at 8/8 under a single "Logic:" heading, in
    // group order. The third group has only a note and adds nothing.
    result.Group()->logicText = const_cast<char*>("Logic of the regimen");
    // AddGroup(nullptr) gives a group without a note, which still lists its logic.
    result.AddGroup(nullptr)->logicText = const_cast<char*>("Logic of the advice");
    result.AddGroup("no logic");
    EXPECT_EQ(
        Describe(BuildDecisionLogicSection(result.Group())),
        (std::vector<std::string>{"0 text 'Logic:' 2/2 bold", "1 text 'Logic of the regimen' 8/8",
                                  "2 text 'Logic of the advice' 8/8"}));
    EXPECT_TRUE(AnyLogicText(result.Group()));
    EXPECT_FALSE(AnyLogicText(nullptr));

    EXPECT_TRUE(BuildCaveatsSection({}).empty());
    EXPECT_EQ(Describe(BuildCaveatsSection({"One", "Two"})),
              (std::vector<std::string>{"0 text 'Caveats:' 2/2 bold", "1 text 'One' 8/8",
                                        "3 text 'Two' 8/8"}));
}

// A small knowledge base with the names the sections look up.
class ReportKbTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Every identifier used by the section tests except kNamelessDrug gets a name. That gap is
        // how the tests reach the "Unknown" paths.
        const std::pair<ConceptId, const char*> names[] = {
            {kDrugA, "Drug A"},       {kDrugB, "Drug B"},       {kDrugC, "Drug C"},
            {kDrugD, "Drug D"},       {kDrugE, "Drug E"},       {kClassK, "Class K"},
            {kMemberK1, "Member K1"}, {kMemberK2, "Member K2"}, {kClassQ, "Class Q"},
            {kMemberQ1, "Member Q1"}, {kClassM, "Class M"},     {kMemberM1, "Member M1"},
            {kMemberM2, "Member M2"},
        };
        for (const auto& [drug, name] : names) {
            // Classes have no monograph of their own.
            const ConceptId monograph = drug >= kClassK && drug <= kClassM ? 0 : drug + 50000;
            kb_.Add("drug_names", {{"drug", drug}, {"monograph", monograph}, {"name", name}});
        }
    }
    // The knowledge base is built only when Open is called, so records added with kb_.Add must
    // come before it. Because the ASSERT stops only this helper, the tests wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void Open() {
        ctx_ = kb_.Open();
        ASSERT_EQ(kb_.openResult(), 1) << kb_.openError();
    }
    void TearDown() override {
        // ctx_ stays null when a test never opened the knowledge base, for example when Open
        // failed. Freeing is then skipped.
        if (ctx_ != nullptr) {
            // Frees the two lists that Contraindicate and the band helper fill.
            FreeConceptList(&ctx_->contraindicated);
            FreeTextList(&ctx_->renalAvoidance);
        }
    }
    // Records one contraindicated drug under its regimen and class. The AND-group, the reason
    // flags and the therapy line are stored as floats in the entry's three values, where the
    // Contraindicated section and the details read them.
    void Contraindicate(ConceptId drug, std::uint16_t regimen, ConceptId drugClass, int andGroup,
                        int flags, int line) {
        ConceptNode* node =
            AddConceptTriple(&ctx_->contraindicated, drug, regimen, drugClass, false);
        // A fatal assertion inside this void helper returns from the helper only, not from the
        // test.
        ASSERT_NE(node, nullptr);
        node->value1.SetFloat(static_cast<float>(andGroup));
        node->value2.SetFloat(static_cast<float>(flags));
        node->value3.SetFloat(static_cast<float>(line));
    }

    KbFixture kb_;
    OpenedContext ctx_;
};

TEST_F(ReportKbTest, AlternativesListEveryRegimenUnderItsLineWithSelectButtons) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ResultFixture result;
    // Regimen 10 joins A and B with "AND" on one line. Regimen 11 holds two members of Class K and
    // is shown once by the class name. Regimen 12 holds Class Q's single remaining member.
    result.Item(kDrugA, 10, 1, 0);
    result.Item(kDrugB, 10, 1, 1);
    result.Item(kMemberK1, 11, 1, 0, kClassK);
    result.Item(kMemberK2, 11, 1, 0, kClassK);
    // Class Q lost a member to a contraindication: its one member is named.
    result.Item(kMemberQ1, 12, 1, 0, kClassQ);
    result.Item(kDrugC, 20, 2, 0);
    result.Item(kDrugD, 30, 3, 0);
    result.Item(kDrugD, 30, 3, 0);
    // A drug missing from the names table still gets its select button, and its name reads
    // "Unknown".
    result.Item(kNamelessDrug, 40, 4, 0);
    result.Item(kDrugE, 90, 9, 0);
    // This records Drug E as a contraindicated member of Class Q in regimen 12, which is why Class
    // Q's regimen names its member instead of the class.
    Contraindicate(kDrugE, 12, kClassQ, 0, 0x1, 1);
    EXPECT_EQ(Describe(BuildAlternativesSection(ctx_.get(), result.Group())),
              (std::vector<std::string>{
                  "0 text 'First Line Therapies:' 0/0",
                  "1 select ' Select ' 2/2 key=10",
                  "2 link 'Drug A' -1/-1 key=51001",
                  "2 text 'AND' -1/-1",
                  "2 link 'Drug B' -1/-1 key=51002",
                  "3 text '--------------------' 2/2",
                  "4 select ' Select ' 2/2 key=11",
                  "5 name 'Class K' -1/-1",
                  "6 text '--------------------' 2/2",
                  "7 select ' Select ' 2/2 key=12",
                  "8 link 'Member Q1' -1/-1 key=52021",
                  "9 text '---------------------------------------------' 2/2",
                  "10 text 'Second Line Therapies:' 0/0",
                  "11 select ' Select ' 2/2 key=20",
                  "12 link 'Drug C' -1/-1 key=51003",
                  "13 text '---------------------------------------------' 2/2",
                  "14 text 'Alternatives Therapies:' 0/0",
                  "15 select ' Select ' 2/2 key=30",
                  "16 link 'Drug D' -1/-1 key=51004",
                  // The same AND-group again: an alternative with its own button.
                  "17 select ' Select ' 2/2 key=30",
                  "18 link 'Drug D' -1/-1 key=51004",
                  "19 text '--------------------' 2/2",
                  "20 select ' Select ' 2/2 key=40",
                  "21 name 'Unknown' -1/-1",
              }));
    // A result with no groups gives no rows at all, not even a heading.
    EXPECT_TRUE(BuildAlternativesSection(ctx_.get(), nullptr).empty());
}

TEST_F(ReportKbTest, ContraindicatedGroupsEntriesByRegimenWithDetailsButtons) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ResultFixture result;
    // The result recommends a member of Class K. For regimen 11 that changes how the details list
    // the class, as the next test shows.
    result.Item(kMemberK2, 11, 1, 0, kClassK);
    // Entries are grouped by regimen. Each regimen's details button carries the OR of its entries'
    // flags as key and the regimen as value. For regimen 10, 0x1 | 0 gives key=1; for regimen 11,
    // 0x4 | 0x20 | 0x8 gives 44.
    Contraindicate(kDrugA, 10, 0, 0, 0x1, 1);
    Contraindicate(kDrugB, 10, 0, 1, 0, 1);
    Contraindicate(kMemberK1, 11, kClassK, 0, 0x4, 1);
    // A member the vocabulary lacks is still counted among the members.
    Contraindicate(kNamelessDrug, 11, kClassK, 0, 0x20, 1);
    Contraindicate(kMemberK2, 11, kClassK, 0, 0x8, 1);
    Contraindicate(kDrugC, 20, 0, 0, 0x2, 2);
    Contraindicate(kDrugD, 30, 0, 0, 0x10, 3);
    Contraindicate(kNamelessDrug, 31, 0, 0, 0x10, 4);
    Contraindicate(kDrugE, 90, 0, 0, 0x1, 9);
    EXPECT_EQ(Describe(BuildContraindicatedSection(ctx_.get(), result.Group())),
              (std::vector<std::string>{
                  "0 text 'First Line Therapies:' 0/0",
                  "1 link 'Drug A' -1/-1 key=51001",
                  "1 text 'AND' -1/-1",
                  "1 link 'Drug B' -1/-1 key=51002",
                  "2 details '  details  ' -1/-1 key=1 value=10",
                  "3 text '--------------------' 2/2",
                  "4 name 'Class K' -1/-1",
                  "4 text '(Member K1, Unknown, Member K2)' -1/-1",
                  "5 details '  details  ' -1/-1 key=44 value=11",
                  "6 text '---------------------------------------------' 2/2",
                  "7 text 'Second Line Therapies:' 0/0",
                  "8 link 'Drug C' -1/-1 key=51003",
                  "9 details '  details  ' -1/-1 key=2 value=20",
                  "10 text '---------------------------------------------' 2/2",
                  "11 text 'Alternatives Therapies:' 0/0",
                  "12 link 'Drug D' -1/-1 key=51004",
                  "13 details '  details  ' -1/-1 key=16 value=30",
                  "14 text '--------------------' 2/2",
                  "15 name 'Unknown' -1/-1",
                  "16 details '  details  ' -1/-1 key=16 value=31",
              }));
}

TEST_F(ReportKbTest, DetailsListEachContraindicatedDrugOfTheRegimenWithItsReasons) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ResultFixture result;
    result.Item(kMemberK2, 11, 1, 0, kClassK);
    // Each drug is listed with its reasons as one text, one reason per line. The cases show 0x1
    // giving "Allergy", 0x3 giving "Allergy" and "Drug Resistance", and 0x40 giving "Pregnancy
    // Near Term". Drug B in regimen 10 has flags 0 and so gets no rows.
    Contraindicate(kDrugA, 10, 0, 0, 0x1, 1);
    Contraindicate(kDrugB, 10, 0, 1, 0, 1);
    Contraindicate(kMemberK1, 11, kClassK, 0, 0x4, 1);
    Contraindicate(kMemberK2, 11, kClassK, 0, 0x8, 1);
    // Class K is among the recommended drugs, so its members are listed one by one. Class M is
    // not, so regimen 50 shows "Class M" once, with the reasons of its members merged.
    Contraindicate(kMemberM1, 50, kClassM, 0, 0x3, 1);
    Contraindicate(kMemberM2, 50, kClassM, 0, 0x4, 1);
    Contraindicate(kDrugC, 50, 0, 1, 0x40, 1);
    // Regimen keys of 32768 and above list their entries too.
    Contraindicate(kDrugD, 40000, 0, 0, 0x101, 1);
    Contraindicate(kNamelessDrug, 60, 0, 0, 0x8, 1);
    // Drugs that a renal band leaves without a dose, with the band's texts
    // where it has them (each kept for its drug and regimen).
    Contraindicate(kDrugE, 70, 0, 0, 0x1000, 2);
    Contraindicate(kDrugE, 71, 0, 0, 0x1000, 2);
    Contraindicate(kDrugA, 72, 0, 0, 0x1001, 1);
    Contraindicate(kDrugB, 72, 0, 1, 0x1, 1);
    // Adds a renal band text pair for one drug. key2 is set to the regimen so the band is matched
    // by both drug and regimen: regimen 71 shares Drug E with regimen 70 but has no band, and
    // shows the renal reason alone.
    auto band = [&](ConceptId drug, std::uint16_t regimen, const char* first, const char* second) {
        TextNode* node = AddTextNode(&ctx_->renalAvoidance, first, second, 0, drug, false);
        ASSERT_NE(node, nullptr);
        node->key2 = regimen;
    };
    band(kDrugE, 70, "", "Avoid below 15 mL/min");
    band(kDrugA, 72, "Clearance below 10", "avoid");
    // Drug B has a band in regimen 72, but its flags carry no renal reason, so the band's texts
    // are not shown.
    band(kDrugB, 72, "Clearance below 10", "avoid");
    struct Case {
        std::uint16_t regimen;
        std::vector<std::string> rows;
    };
    // A regimen with no contraindicated entries, 77 here, yields an empty list.
    const Case cases[] = {
        {10, {"0 text 'Drug A' 2/2", "1 text 'Allergy' 7/7"}},
        {11,
         {"0 text 'Member K1' 2/2", "1 text 'Pregnancy' 7/7", "2 text 'Member K2' 2/2",
          "3 text 'Nursing' 7/7"}},
        // A class that no recommended drug has is named once.
        {50,
         {"0 text 'Class M' 2/2", "1 text 'Allergy\nDrug Resistance' 7/7", "2 text 'Drug C' 2/2",
          "3 text 'Pregnancy Near Term' 7/7"}},
        {40000, {"0 text 'Drug D' 2/2", "1 text 'Allergy' 7/7"}},
        // A name the vocabulary lacks is left out; its reasons stay.
        {60, {"0 text 'Nursing' 7/7"}},
        {70, {"0 text 'Drug E' 2/2", "1 text 'Renal function\nAvoid below 15 mL/min' 7/7"}},
        {71, {"0 text 'Drug E' 2/2", "1 text 'Renal function' 7/7"}},
        // The band's texts go with the renal reason only.
        {72,
         {"0 text 'Drug A' 2/2", "1 text 'Allergy\nRenal function\nClearance below 10\navoid' 7/7",
          "2 text 'Drug B' 2/2", "3 text 'Allergy' 7/7"}},
        {77, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Describe(BuildContraindicationDetails(ctx_.get(), result.Group(), c.regimen)),
                  c.rows)
            << c.regimen;
}

TEST(ReportSections, OneDecimalValuesDropAZeroDecimal) {
    // Values are rounded to one decimal, and a zero decimal is dropped. 178 cm times 0.39370078 is
    // about 70.08, giving "70.1". 0.04 rounds to "0", and 1.25 rounds up to "1.3".
    const std::pair<float, const char*> cases[] = {
        {70.0f, "70"}, {70.06f, "70.1"}, {178.0f * 0.39370078f, "70.1"},
        {0.04f, "0"},  {1.25f, "1.3"},   {154.32f, "154.3"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(OneDecimalText(value), text) << value;
}

class ReportSummaryTest : public ReportKbTest {
  protected:
    static constexpr ConceptId kSyndrome = 77000000000001ULL;
    static constexpr ConceptId kQuestion = 77100;
    static constexpr ConceptId kAnswer = 77101;
    static constexpr ConceptId kOtherAnswer = 77102;
    static constexpr ConceptId kOrganism = 77200;
    static constexpr ConceptId kAllergyFirst = 77300;
    static constexpr ConceptId kAllergySecond = 77301;
    static constexpr ConceptId kFactor = 77400;

    // Adds one syndrome with a question, two answers and an organism. These fill the Summary's
    // Disease, Clinical Classification and Etiology rows; the allergy names fill the Allergies
    // rows.
    void SetUp() override {
        ReportKbTest::SetUp();
        kb_.Add("disease", {{"syndrome", kSyndrome}, {"name", "Demo syndrome"}})
            .Add("allergy", {{"allergy", kAllergyFirst}, {"name", "First allergy"}})
            .Add("allergy", {{"allergy", kAllergySecond}, {"name", "Second allergy"}})
            .Add("classification", {{"syndrome", kSyndrome},
                                    {"concept", kQuestion},
                                    {"kind", 4},
                                    {"text", "Where is it?"}})
            .Add("classification",
                 {{"syndrome", kSyndrome}, {"concept", kAnswer}, {"kind", 5}, {"text", "Here"}})
            .Add("classification", {{"syndrome", kSyndrome},
                                    {"concept", kOtherAnswer},
                                    {"kind", 5},
                                    {"text", "There"}})
            .Add("etiology", {{"syndrome", kSyndrome},
                              {"organism", kOrganism},
                              {"rank", 1},
                              {"severity", 0},
                              {"text", "Some organism"}});
        // Opening comes after the records are added, since Open builds the knowledge base from
        // them.
        ASSERT_NO_FATAL_FAILURE(Open());
        ctx_->syndromeId = kSyndrome;
        ASSERT_EQ(LoadSyndromeRecords(ctx_.get(), kSyndrome), 0); // no third record
    }
};

// The Summary's creatinine clearance is the figure Patient Data computed and
// the engine doses by, by both formulas: Cockcroft-Gault with a height, Jelliffe
// without one.
TEST_F(ReportSummaryTest, TheClearanceShownIsTheOnePatientDataComputed) {
    // Two patients have a height and two do not. The formula label that the clearance row must
    // show depends on which.
    const struct {
        PatientFieldTexts typed;
        bool male;
        const char* formula;
    } patients[] = {
        {{"45", "178", "80", "1.0"}, true, "(Cockcroft "},
        {{"90", "155", "45", "2.5"}, false, "(Cockcroft "},
        {{"90", "", "45", "2.5"}, false, "(Jelliffe)"},
        {{"60", "", "95", "1.7"}, true, "(Jelliffe)"},
    };
    for (const auto& patient : patients) {
        SCOPED_TRACE(patient.typed.age + " " + patient.typed.height);
        EngineContext* ctx = ctx_.get();
        // The sex is set in the context before the typed texts are stored, so the computation made
        // during storing sees it.
        ctx->male = patient.male ? 1 : 0;
        ctx->female = patient.male ? 0 : 1;
        PatientDisplay display{.heightUnit = kHeightCentimetres, .weightUnit = kWeightKilograms};
        // Storing the typed texts is what computes ctx->creatinineClearance. The Summary then has
        // to show that same stored figure.
        StorePatientTexts(patient.typed, *ctx, display);
        ASSERT_GT(ctx->creatinineClearance, 0.0f);
        const std::vector<std::string> rows = Describe(BuildSummarySection(ctx, {}));
        const auto label =
            std::find(rows.begin(), rows.end(), std::string("7 text 'CrCl:' 2/2 bold"));
        ASSERT_NE(label, rows.end());
        ASSERT_NE(label + 1, rows.end());
        // The clearance is shown as its whole-number part, so the expected text truncates the
        // stored float the same way. Only a prefix is compared, since the label after the formula
        // name is not fixed here.
        const std::string shown = "7 text '" +
                                  std::to_string(static_cast<int>(ctx->creatinineClearance)) +
                                  " mL/min " + patient.formula;
        EXPECT_EQ((label + 1)->substr(0, shown.size()), shown);
    }
}

TEST_F(ReportSummaryTest, ShowsThePatientAndEverySelectionOfTheCase) {
    EngineContext* ctx = ctx_.get();
    // 16425 days is 45 times 365, which the row shows as "45  Years".
    ctx->ageDays = 16425;
    ctx->male = 1;
    ctx->heightCm = 178.0f;
    ctx->weightKg = 70.0f;
    // BSA is shown with two decimals: 1.8652 gives "1.87".
    ctx->bsa = 1.8652f;
    ctx->idealWeightKg = 73.0f;
    ctx->serumCreatinine = 1.0f;
    AddConceptPair(&ctx->allergies, kAllergyFirst, 0, false);
    AddConceptPair(&ctx->allergies, kAllergySecond, 0, false);
    AddConceptPair(&ctx->answers, kQuestion, kAnswer, false);
    AddConceptPair(&ctx->answers, kQuestion, kOtherAnswer, false);
    AddConceptPair(&ctx->etiologies, kOrganism, 0, false);
    AddConceptPair(&ctx->workingEtiology, kOrganism, 0, false);
    AddConceptPair(&ctx->factors, kFactor, 0, false);
    // The factor lives on this test's stack. ctx->factorItems is cleared again right after
    // building the rows, so the context never keeps a pointer to it past this scope.
    FactorItem factor{kFactor, kSyndrome, const_cast<char*>("A factor"), nullptr};
    ctx->factorItems = &factor;
    const std::vector<std::string> rows = Describe(BuildSummarySection(ctx, {}));
    ctx->factorItems = nullptr;
    ASSERT_GE(rows.size(), 16u);
    const std::vector<std::string> patient(rows.begin(), rows.begin() + 16);
    EXPECT_EQ(patient[0], "0 text 'Age:' 2/2 bold");
    EXPECT_EQ(patient[1], "0 text '45  Years' 65/8");
    EXPECT_EQ(patient[3], "1 text 'Male' 65/8");
    EXPECT_EQ(patient[5], "2 text '70.1 in. (178 cm)' 65/8");
    EXPECT_EQ(patient[7], "3 text '154.3 lbs. (70 kg)' 65/8");
    EXPECT_EQ(patient[9], "4 text '1.87 m^2' 65/8");
    EXPECT_EQ(patient[11], "5 text '161 lbs. (73 kg)' 65/8");
    EXPECT_EQ(patient[13], "6 text '1 mg/dL' 65/8");
    EXPECT_EQ(patient[14], "7 text 'CrCl:' 2/2 bold");
    EXPECT_NE(patient[15].find("mL/min"), std::string::npos) << patient[15];
    // Classification answers follow their question with a "- " prefix, and both use contX 18
    // instead of 8.
    EXPECT_EQ(std::vector<std::string>(rows.begin() + 16, rows.end()),
              (std::vector<std::string>{
                  "9 text 'Allergies:' 2/2 bold",
                  // The collection's first entry is never listed.
                  "10 text 'Second allergy' 8/8",
                  "11 text 'Disease:' 2/2 bold",
                  "12 text 'Demo syndrome' 8/8",
                  "13 text 'Clinical Classification:' 2/2 bold",
                  "14 text 'Where is it?' 8/18",
                  "15 text '- Here' 8/18",
                  "16 text '- There' 8/18",
                  "17 text 'Etiology:' 2/2 bold",
                  "18 text 'Some organism' 8/8",
                  "19 text 'Susceptibility Results Known:' 2/2 bold",
                  "20 text 'No' 8/8",
                  "21 text 'Mitigating Factors:' 2/2 bold",
                  "22 text 'A factor' 8/8",
              }));
}

TEST_F(ReportSummaryTest, HeightAndWeightShowTheValuesTypedInEitherUnit) {
    // Typed as the Patient Data screen reads them; the stored centimetres and
    // kilograms stay those the computations use.
    struct Case {
        const char* height;
        std::int32_t heightUnit;
        const char* weight;
        std::int32_t weightUnit;
        const char* heightRow;
        const char* weightRow;
    };
    // Each typed value is shown as typed, and the other unit is converted to one decimal: 70 in
    // gives 177.8 cm and 180 lbs gives 81.7 kg. A zero decimal is dropped, as with "178 cm".
    const Case cases[] = {
        {"70", kHeightInches, "180", kWeightPounds, "70 in. (177.8 cm)", "180 lbs. (81.7 kg)"},
        {"70.5", kHeightInches, "154", kWeightPounds, "70.5 in. (179.1 cm)", "154 lbs. (69.9 kg)"},
        {"48", kHeightInches, "50", kWeightPounds, "48 in. (121.9 cm)", "50 lbs. (22.7 kg)"},
        {"96", kHeightInches, "500", kWeightPounds, "96 in. (243.8 cm)", "500 lbs. (226.9 kg)"},
        {"65.3", kHeightInches, "180.4", kWeightPounds, "65.3 in. (165.9 cm)",
         "180.4 lbs. (81.9 kg)"},
        // Typed in the metric units: the inches and pounds are converted.
        {"178", kHeightCentimetres, "81.7", kWeightKilograms, "70.1 in. (178 cm)",
         "180.1 lbs. (81.7 kg)"},
        {"177.8", kHeightCentimetres, "70", kWeightKilograms, "70 in. (177.8 cm)",
         "154.3 lbs. (70 kg)"},
        // One of each.
        {"180", kHeightCentimetres, "200", kWeightPounds, "70.9 in. (180 cm)",
         "200 lbs. (90.7 kg)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.height) + " / " + c.weight);
        EngineContext* ctx = ctx_.get();
        // The same display settings go both to storing and to the Summary, since the Summary shows
        // each value in the unit it was typed in.
        PatientDisplay display;
        display.heightUnit = c.heightUnit;
        display.weightUnit = c.weightUnit;
        PatientFieldTexts texts;
        texts.height = c.height;
        texts.weight = c.weight;
        StorePatientTexts(texts, *ctx, display);
        const std::vector<std::string> rows = Describe(BuildSummarySection(ctx, display));
        ASSERT_GE(rows.size(), 8u);
        // Row 5 is the height value and row 7 the weight value, the second and third value rows of
        // the patient block.
        EXPECT_EQ(rows[5], std::string("2 text '") + c.heightRow + "' 65/8");
        EXPECT_EQ(rows[7], std::string("3 text '") + c.weightRow + "' 65/8");
    }
}

TEST_F(ReportSummaryTest, ValuesNotEnteredReadNotAvailable) {
    EngineContext* ctx = ctx_.get();
    ctx->female = 1;
    ctx->pregnant = 1;
    ctx->lastTrimester = 1;
    ctx->nursing = 1;
    // The allergy collection holds only kAllergyNone, and the Allergies row reads "None".
    AddConceptPair(&ctx->allergies, concepts::kAllergyNone, 0, false);
    // 123 matches no loaded syndrome record, so the disease reads "Unknown". The classification,
    // etiology and susceptibility rows are absent from the expected rows.
    ctx->syndromeId = 123;
    const std::vector<std::string> rows = Describe(BuildSummarySection(ctx, {}));
    // Every unentered measurement reads "N/A". The sex row joins female, pregnancy with last
    // trimester, and nursing into one text.
    const std::vector<std::string> expected = {
        "0 text 'N/A' 65/8",
        "1 text 'Female, Pregnant (Last Trimester), Nursing' 65/8",
        "2 text 'N/A' 65/8",
        "3 text 'N/A' 65/8",
        "4 text 'N/A' 65/8",
        "5 text 'N/A' 65/8",
        "6 text 'N/A' 65/8",
        "7 text 'N/A' 65/8",
        "9 text 'Allergies:' 2/2 bold",
        "10 text 'None' 8/8",
        "11 text 'Disease:' 2/2 bold",
        "12 text 'Unknown' 8/8",
        "13 text 'Mitigating Factors:' 2/2 bold",
        "14 text 'None' 8/8",
    };
    std::vector<std::string> shown;
    for (const std::string& row : rows)
        if (row.find(" 65/8") != std::string::npos || std::stoi(row) >= 9)
            shown.push_back(row);
    EXPECT_EQ(shown, expected);
}

TEST_F(ReportSummaryTest, MissingCollectionsReadAsEmpty) {
    EngineContext* ctx = ctx_.get();
    // Freeing the four records leaves the Summary with nothing to look names up in. Each
    // collection below must then read as empty rather than fail.
    FreeRecord(&ctx->kbDisease);
    FreeRecord(&ctx->kbAllergy);
    FreeRecord(&ctx->kbClassification);
    FreeRecord(&ctx->kbEtiology);
    AddConceptPair(&ctx->allergies, kAllergySecond, 0, false);
    AddConceptPair(&ctx->answers, kQuestion, kAnswer, false);
    AddConceptPair(&ctx->etiologies, kOrganism, 0, false);
    AddConceptPair(&ctx->workingEtiology, kOrganism, 0, false);
    const std::vector<std::string> rows = Describe(BuildSummarySection(ctx, {}));
    // The slice assumes the patient block still takes its 16 rows. After it, the headings stay:
    // the disease reads "Unknown" and the factors "None", while Allergies, Clinical Classification
    // and Etiology have no entries at all.
    EXPECT_EQ(std::vector<std::string>(rows.begin() + 16, rows.end()),
              (std::vector<std::string>{
                  "9 text 'Allergies:' 2/2 bold",
                  "10 text 'Disease:' 2/2 bold",
                  "11 text 'Unknown' 8/8",
                  "12 text 'Clinical Classification:' 2/2 bold",
                  "13 text 'Etiology:' 2/2 bold",
                  "14 text 'Susceptibility Results Known:' 2/2 bold",
                  "15 text 'No' 8/8",
                  "16 text 'Mitigating Factors:' 2/2 bold",
                  "17 text 'None' 8/8",
              }));
}

} // namespace
