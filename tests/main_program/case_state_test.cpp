/*
 * Tests the helpers that clear or reset a case, the conversion of FormRow vectors into FormList
 * items, and the screen registry. Each case-state test creates a CaseRecords object, which
 * installs a fresh AppGlobals and EngineContext through SetApp and SetEngine so that the global
 * helpers act on them. On destruction it clears the selections and uninstalls both. The tests fill
 * lists with a dummy pair (1, 2) and set scalar fields to non-zero values, call the function under
 * test, then check which fields were zeroed and which were kept.
 */
#include <gtest/gtest.h>

#include <memory>

#include "main_program/app_globals.h"
#include "main_program/case_state.h"
#include "main_program/frame.h"
#include "main_program/list_rows.h"
#include "main_program/screen_registry.h"
#include "suite/concept_ids.h"

using namespace concepts;

namespace {

// The program's two records, as the frame holds them, for one test.
class CaseRecords {
  public:
    // Both records are built in the initializer list before they are registered. They also outlive
    // the registration, because the destructor body runs before the members are destroyed.
    CaseRecords() : app_(std::make_unique<AppGlobals>()), ctx_(std::make_unique<EngineContext>()) {
        SetApp(app_.get());
        SetEngine(ctx_.get());
    }
    // ClearCaseSelections runs while the records are still installed, so it frees the lists the
    // test filled. The globals are then set back to null so later tests never reach these objects.
    ~CaseRecords() {
        ClearCaseSelections();
        SetApp(nullptr);
        SetEngine(nullptr);
    }
    AppGlobals& app() { return *app_; }
    EngineContext& ctx() { return *ctx_; }

  private:
    std::unique_ptr<AppGlobals> app_;
    std::unique_ptr<EngineContext> ctx_;
};

// A new case clears the allergies with every later selection; a corrected
// patient clears the later selections only.
TEST(CaseState, ClearingSelectionsEmptiesEveryLaterList) {
    // The clearing function under test, and whether it must leave the allergy list filled.
    struct Case {
        const char* name;
        void (*clear)();
        bool allergiesKept;
    };
    const Case cases[] = {{"new case", ClearCaseSelections, false},
                          {"corrected patient", ClearSelectionsAfterAllergies, true}};
    for (const Case& c : cases) {
        CaseRecords r;
        EngineContext& ctx = r.ctx();
        AppGlobals& app = r.app();
        // Every list both functions must empty. Allergies and current medications are filled
        // separately because their expected outcomes differ.
        ConceptNode** lists[] = {&app.classificationPages,
                                 &ctx.answers,
                                 &ctx.scoreItems,
                                 &ctx.etiologies,
                                 &ctx.factors,
                                 &ctx.susceptibilities,
                                 &ctx.crossResistant,
                                 &app.susceptibilityKnown,
                                 &ctx.surgeryItems,
                                 &ctx.cardiacConditions};
        for (ConceptNode** list : lists)
            AddConceptPair(list, 1, 2, false);
        AddConceptPair(&ctx.allergies, 1, 2, false);
        AddConceptPair(&ctx.currentMedications, 1, 2, false);
        // Scalar results of later screens; both functions must reset them to 0.
        app.classificationPageStart = 4;
        app.portClass = 3;
        app.cardiacRiskCategory = 'H';
        // The age and the current medications stand for data no screen fills, which the clearing
        // must leave alone.
        ctx.ageDays = 9000;
        c.clear();
        for (ConceptNode** list : lists)
            EXPECT_EQ(*list, nullptr) << c.name;
        EXPECT_EQ(ctx.allergies != nullptr, c.allergiesKept) << c.name;
        EXPECT_EQ(app.classificationPageStart, 0) << c.name;
        EXPECT_EQ(app.portClass, 0) << c.name;
        EXPECT_EQ(app.cardiacRiskCategory, 0) << c.name;
        // The patient and lists no screen fills stay.
        EXPECT_EQ(ctx.ageDays, 9000) << c.name;
        EXPECT_NE(ctx.currentMedications, nullptr) << c.name;
        // Freed by hand because neither function empties current medications, and allergies stay
        // filled in the corrected-patient case.
        FreeConceptList(&ctx.currentMedications);
        FreeConceptList(&ctx.allergies);
    }
}

// ResetCase sets the patient measurements back to -1, clears the sex and pregnancy flags, the
// syndrome and the allergies, and returns to the syndrome screen with travelForward at 0.
TEST(CaseState, ResetStartsANewCaseOnTheSyndromeScreen) {
    CaseRecords r;
    EngineContext& ctx = r.ctx();
    AppGlobals& app = r.app();
    ctx.ageDays = kDefaultPatient.ageDays;
    ctx.heightCm = kDefaultPatient.heightCm;
    ctx.weightKg = 70.0f;
    ctx.idealWeightKg = 73.0f;
    ctx.bsa = 1.9f;
    ctx.serumCreatinine = kDefaultPatient.serumCreatinine;
    ctx.creatinineClearance = 90.0f;
    ctx.male = ctx.assumeScr1 = 1;
    ctx.syndromeId = kSyndromePneumonia;
    AddConceptPair(&ctx.allergies, 1, 2, false);
    app.defaultPatientShown = app.patientEdited = 1;
    app.screenId = kScreenAllergies;
    app.travelForward = 1;
    ResetCase();
    EXPECT_EQ(ctx.ageDays, -1);
    for (float value : {ctx.heightCm, ctx.weightKg, ctx.idealWeightKg, ctx.bsa, ctx.serumCreatinine,
                        ctx.creatinineClearance})
        EXPECT_EQ(value, -1.0f);
    EXPECT_EQ(
        ctx.male + ctx.female + ctx.pregnant + ctx.lastTrimester + ctx.nursing + ctx.assumeScr1, 0);
    EXPECT_EQ(ctx.syndromeId, 0u);
    EXPECT_EQ(ctx.allergies, nullptr);
    EXPECT_EQ(app.defaultPatientShown + app.patientEdited, 0);
    EXPECT_EQ(app.screenId, kScreenSyndrome);
    EXPECT_EQ(app.travelForward, 0);
}

// AddFormRows returns the number of items appended and appends to items already in the list. A row
// with sameLine shares the previous item's line, and every other row starts the next line.
TEST(ListRows, RowsBecomeItemsOnTheirOwnOrTheSameLine) {
    FormList list;
    std::vector<FormRow> rows(4);
    rows[0].text = "Heading";
    rows[0].bold = true;
    rows[1].kind = kFormCheckBox;
    rows[1].text = "Tick";
    rows[1].key = 77;
    rows[1].ticked = true;
    rows[1].x = 5;
    rows[1].contX = 26;
    rows[1].value = 12;
    rows[2].text = "beside";
    rows[2].sameLine = true;
    rows[3].text = "next line";
    EXPECT_EQ(AddFormRows(&list, rows), 4);
    EXPECT_EQ(AddFormRows(&list, std::span(rows).first(1)), 1);
    std::vector<int> lines;
    for (FormItem* item = list.head; item != nullptr; item = item->next)
        lines.push_back(item->line);
    // Heading on 0, check box on 1, "beside" also on 1, "next line" on 2, and the appended heading
    // on 3.
    EXPECT_EQ(lines, (std::vector<int>{0, 1, 1, 2, 3}));
    const FormItem* tick = list.head->next;
    EXPECT_EQ(tick->kind, kFormCheckBox);
    EXPECT_EQ(tick->key, 77u);
    // The row's value becomes the item's controlId.
    EXPECT_EQ(tick->controlId, 12);
    EXPECT_EQ(tick->x, 5);
    EXPECT_EQ(tick->contX, 26);
    EXPECT_TRUE(tick->flags & kFormChecked);
    // A bold row sets kFormFontA on its item.
    EXPECT_TRUE(list.head->flags & kFormFontA);
    EXPECT_STREQ(tick->text, "Tick");
    FormListClear(&list, false);
}

TEST(ScreenRegistry, ARowIsFoundByItsScreenAndReplacedWhole) {
    // Cleared first so that rows registered by other tests cannot change the count.
    ClearScreenRegistry();
    ScreenRow row;
    row.id = kScreenEtiology;
    row.title = u"Etiology";
    RegisterScreen(row);
    row.title = u"Etiology again";
    RegisterScreen(row);
    ASSERT_NE(FindScreen(kScreenEtiology), nullptr);
    EXPECT_EQ(std::u16string(FindScreen(kScreenEtiology)->title), u"Etiology again");
    // Registering the same id twice keeps a single row, and it holds the second title.
    EXPECT_EQ(RegisteredScreens().size(), 1u);
    EXPECT_EQ(FindScreen(kScreenSummary), nullptr);
    // RegisterAllScreens must register at least these three screens.
    RegisterAllScreens();
    for (ScreenId id : {kScreenSyndrome, kScreenPreferences, kScreenInstitution})
        EXPECT_NE(FindScreen(id), nullptr) << id;
    // Cleared again so later tests start with an empty registry.
    ClearScreenRegistry();
}

} // namespace
