// The Mitigating Factors screen: the module's checklist, the bioterrorism
// pre-ticks and the exclusive factors of two syndromes.
#include "main_program/mitigating_factors_screen.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/module_kit.h"
#include "suite/allocation.h"
#include "suite/concept_ids.h"
#include "tests/main_program/list_screen_fixture.h"

using namespace concepts;

namespace {

using namespace concepts;

// Owns a factor checklist built with AppendFactorItem, each item labelled "factor <id>" so a row's
// text can be checked against its key; the destructor reads next before returning the label and
// then the node with SuiteFree.
struct Checklist {
    FactorItem* head = nullptr;
    explicit Checklist(std::initializer_list<ConceptId> factors, ConceptId syndrome = 0) {
        for (ConceptId factor : factors)
            AppendFactorItem(&head, factor, ("factor " + std::to_string(factor)).c_str(), syndrome);
    }
    ~Checklist() {
        while (head != nullptr) {
            FactorItem* next = head->next;
            SuiteFree(head->label);
            SuiteFree(head);
            head = next;
        }
    }
};

// Sorts a copy so two key lists compare as sets, since a tap may append factors in an order the
// cases do not fix.
std::vector<std::uint64_t> Sorted(std::vector<std::uint64_t> keys) {
    std::sort(keys.begin(), keys.end());
    return keys;
}

TEST(MitigatingRows, OneBoxPerFactorInChecklistOrderTickedByTheCase) {
    const Checklist checklist({kFactorExternalGenitalWarts, kFactorCanReachWarts,
                               kFactorCanSelfAdminister, kFactorCervicalWarts});
    // The case's ticked factors: only the one that can reach the warts.
    ConceptNode* ticked = nullptr;
    AddConceptPair(&ticked, kFactorCanReachWarts, 0, false);
    struct Case {
        ConceptId syndrome;
        std::vector<int> xs;
    };
    // Only on the sexually transmitted disease do the self-treatment factors
    // stand indented under "External genitalia".
    for (const Case& c : {Case{kSyndromeSexuallyTransmittedDisease, {5, 10, 10, 5}},
                          Case{kSyndromeBioterrorism, {5, 5, 5, 5}}}) {
        const std::vector<FormRow> rows =
            ComposeMitigatingScreen(checklist.head, ticked, c.syndrome);
        ASSERT_EQ(rows.size(), 4u);
        std::vector<int> xs;
        for (const FormRow& row : rows) {
            EXPECT_EQ(row.kind, kFormCheckBox);
            // Every box's text starts 17 pixels right of the box, whatever the indent.
            EXPECT_EQ(row.contX, row.x + 17);
            EXPECT_EQ(row.text, "factor " + std::to_string(row.key));
            // A box is ticked exactly when its factor is in the case's ticked list.
            EXPECT_EQ(row.ticked, row.key == kFactorCanReachWarts);
            xs.push_back(row.x);
        }
        EXPECT_EQ(xs, c.xs) << c.syndrome;
        EXPECT_EQ(rows[0].key, kFactorExternalGenitalWarts);
    }
    FreeConceptList(&ticked);

    // With no checklist at all the screen gets one static text row instead of boxes.
    const std::vector<FormRow> none = ComposeMitigatingScreen(nullptr, nullptr, kSyndromePneumonia);
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].kind, kFormStaticText);
    EXPECT_EQ(none[0].text, "No Mitigating list for this syndrome");
}

// Each case starts from the ticks in before, taps one factor leaving its box in the state given by
// ticked, and expects the same set both in the engine's factor list and among the marked boxes. On
// the sexually transmitted disease the wart sites exclude each other and reachable warts pull in
// the external genitalia; on bioterrorism the casualty settings exclude each other, as do the
// exposures, and tapping a ticked exposure does not untick it.
TEST(MitigatingTap, ExclusiveFactorsOfTheTwoSyndromes) {
    const std::vector<ConceptId> stdList = {
        kFactorNoOralOrPoorAbsorption, kFactorExternalGenitalWarts, kFactorCanReachWarts,
        kFactorCanSelfAdminister,      kFactorCervicalWarts,        kFactorVaginalWarts};
    const std::vector<ConceptId> bioList = {kFactorNoOralOrPoorAbsorption,
                                            kFactorContainedCasualties,
                                            kFactorMassCasualties,
                                            kFactorInhalation,
                                            kFactorCutaneous,
                                            kFactorGastrointestinal,
                                            kFactorPenicillinSusceptibleStrain};
    struct Case {
        const char* name;
        ConceptId syndrome;
        std::vector<ConceptId> checklist;
        std::vector<std::uint64_t> before;
        ConceptId tapped;
        bool ticked;
        std::vector<std::uint64_t> after;
    };
    // First case traced: ticking CanReachWarts adds ExternalGenitalWarts, drops CervicalWarts, and
    // keeps NoOralOrPoorAbsorption and CanSelfAdminister.
    const Case cases[] = {
        {"reachable warts tick the external genitalia and drop other sites",
         kSyndromeSexuallyTransmittedDisease,
         stdList,
         {kFactorNoOralOrPoorAbsorption, kFactorCervicalWarts, kFactorCanSelfAdminister},
         kFactorCanReachWarts,
         true,
         {kFactorNoOralOrPoorAbsorption, kFactorCanSelfAdminister, kFactorCanReachWarts,
          kFactorExternalGenitalWarts}},
        {"unticking any other factor clears all but the oral-medication one",
         kSyndromeSexuallyTransmittedDisease,
         stdList,
         {kFactorNoOralOrPoorAbsorption, kFactorCervicalWarts, kFactorExternalGenitalWarts,
          kFactorVaginalWarts},
         kFactorCervicalWarts,
         false,
         {kFactorNoOralOrPoorAbsorption}},
        {"another site drops the wart factors",
         kSyndromeSexuallyTransmittedDisease,
         stdList,
         {kFactorExternalGenitalWarts, kFactorCanReachWarts},
         kFactorVaginalWarts,
         true,
         {kFactorVaginalWarts}},
        {"the oral-medication factor is not exclusive",
         kSyndromeSexuallyTransmittedDisease,
         stdList,
         {kFactorCervicalWarts},
         kFactorNoOralOrPoorAbsorption,
         true,
         {kFactorCervicalWarts, kFactorNoOralOrPoorAbsorption}},
        {"the external genitalia stay while a wart factor is tapped",
         kSyndromeSexuallyTransmittedDisease,
         stdList,
         {kFactorExternalGenitalWarts, kFactorCanReachWarts},
         kFactorExternalGenitalWarts,
         false,
         {kFactorCanReachWarts, kFactorExternalGenitalWarts}},
        {"a ticked exposure tapped stays ticked",
         kSyndromeBioterrorism,
         bioList,
         {kFactorContainedCasualties, kFactorInhalation},
         kFactorInhalation,
         false,
         {kFactorContainedCasualties, kFactorInhalation}},
        {"one exposure at a time",
         kSyndromeBioterrorism,
         bioList,
         {kFactorContainedCasualties, kFactorInhalation},
         kFactorCutaneous,
         true,
         {kFactorContainedCasualties, kFactorCutaneous}},
        {"one setting at a time",
         kSyndromeBioterrorism,
         bioList,
         {kFactorContainedCasualties, kFactorGastrointestinal},
         kFactorMassCasualties,
         true,
         {kFactorGastrointestinal, kFactorMassCasualties}},
        {"a factor outside the groups toggles alone",
         kSyndromeBioterrorism,
         bioList,
         {kFactorMassCasualties, kFactorPenicillinSusceptibleStrain},
         kFactorPenicillinSusceptibleStrain,
         false,
         {kFactorMassCasualties}},
        {"other syndromes have no exclusive factors",
         kSyndromePneumonia,
         stdList,
         {kFactorCanReachWarts, kFactorCervicalWarts},
         kFactorVaginalWarts,
         true,
         {kFactorCanReachWarts, kFactorCervicalWarts, kFactorVaginalWarts}},
    };
    for (const Case& c : cases) {
        EngineContext ctx{};
        ctx.syndromeId = c.syndrome;
        std::vector<FormRow> rows;
        // Only kind, key and tick are set on each row; a box starts ticked exactly when its factor
        // is in before.
        for (ConceptId factor : c.checklist) {
            FormRow row;
            row.kind = kFormCheckBox;
            row.key = factor;
            row.ticked = std::find(c.before.begin(), c.before.end(), factor) != c.before.end();
            rows.push_back(row);
        }
        // The engine's factor list is seeded with the same factors, so list and boxes agree before
        // the tap.
        for (std::uint64_t factor : c.before)
            AddConceptPair(&ctx.factors, factor, 0, false);
        // RowList measures the rows with fixed widths and no windows, giving the FormList that the
        // tap rewrites.
        RowList list(rows);
        // c.ticked is the box's state after the tap; for a ticked exposure it is false, yet the
        // factor must stay.
        ApplyFactorTap(&ctx, &list.list, c.tapped, c.ticked);
        EXPECT_EQ(Sorted(Keys(ctx.factors)), Sorted(c.after)) << c.name;
        EXPECT_EQ(Sorted(list.Marked()), Sorted(c.after)) << c.name;
        // ctx is made anew each pass, so its factor list is freed before the next case.
        FreeConceptList(&ctx.factors);
    }
}

// The agent is the answer stored under kQuestionKind: anthrax pre-ticks contained casualties and
// inhalation, plague and tularemia only contained casualties, botulism nothing; nothing is added
// once a factor is already ticked, or on another syndrome.
TEST(MitigatingPreTicks, TheBioterrorismAgentTicksItsSettingAndExposure) {
    struct Case {
        const char* name;
        ConceptId syndrome;
        ConceptId answer;
        std::vector<std::uint64_t> factorsBefore;
        std::vector<std::uint64_t> after;
    };
    const Case cases[] = {
        {"anthrax",
         kSyndromeBioterrorism,
         kAnswerAnthraxClinicalInfection,
         {},
         {kFactorContainedCasualties, kFactorInhalation}},
        {"plague",
         kSyndromeBioterrorism,
         kAnswerPlagueClinicalInfection,
         {},
         {kFactorContainedCasualties}},
        {"tularemia",
         kSyndromeBioterrorism,
         kAnswerTularemiaClinicalInfection,
         {},
         {kFactorContainedCasualties}},
        {"another agent", kSyndromeBioterrorism, kAnswerBotulism, {}, {}},
        {"a factor already ticked",
         kSyndromeBioterrorism,
         kAnswerAnthraxClinicalInfection,
         {kFactorMassCasualties},
         {kFactorMassCasualties}},
        {"another syndrome", kSyndromePneumonia, kAnswerAnthraxClinicalInfection, {}, {}},
    };
    for (const Case& c : cases) {
        EngineContext ctx{};
        ctx.syndromeId = c.syndrome;
        AddConceptPair(&ctx.answers, kQuestionKind, c.answer, false);
        for (std::uint64_t factor : c.factorsBefore)
            AddConceptPair(&ctx.factors, factor, 0, false);
        PreTickBioterrorismFactors(&ctx);
        // Compared unsorted: the pre-ticks must come in the order given, the setting before the
        // exposure.
        EXPECT_EQ(Keys(ctx.factors), c.after) << c.name;
        FreeConceptList(&ctx.factors);
        FreeConceptList(&ctx.answers);
    }
}

// Runs the real screen through the shared fixture over a knowledge base.
class MitigatingFactorsScreen : public ListScreenTest {};

TEST_F(MitigatingFactorsScreen, BuildingDropsTheLastResultAndShowsTheModulesChecklist) {
    // Results of an earlier pass through the case are planted before the screen is built, a stale
    // factor item among them, so the test can see the build clear the regimen groups, default dose
    // classes and chosen regimen and replace the checklist.
    OpenCase(kSyndromeSexuallyTransmittedDisease);
    ctx_->female = 1;
    AddConceptPair(&ctx_->answers, kQuestionKind, kAnswerGenitalWarts, false);
    AppendRegimenGroup(&ctx_->regimenGroups);
    AddConceptPair(&ctx_->defaultDoseClasses, 0, 3, false);
    AppendFactorItem(&ctx_->factorItems, 1, "stale", kSyndromeSexuallyTransmittedDisease);
    app_->chosenRegimen = 7;
    ASSERT_NE(Show(kScreenMitigatingFactors), nullptr);
    EXPECT_EQ(ctx_->regimenGroups, nullptr);
    EXPECT_EQ(ctx_->defaultDoseClasses, nullptr);
    EXPECT_EQ(app_->chosenRegimen, 0);
    std::vector<ConceptId> offered;
    for (const FactorItem* item = ctx_->factorItems; item != nullptr; item = item->next)
        offered.push_back(item->factor);
    // The module's checklist, not the stale item keyed 1, must lead, external genitalia first and
    // reachable warts second, and each offered factor must have a box on screen.
    ASSERT_GE(offered.size(), 3u);
    EXPECT_EQ(offered[0], kFactorExternalGenitalWarts);
    EXPECT_EQ(offered[1], kFactorCanReachWarts);
    for (ConceptId factor : offered)
        EXPECT_NE(Item(factor), nullptr) << factor;

    // Ticking reachable warts ticks the external genitalia too; ticking the cervical site then
    // drops both wart factors, on screen and in the case.
    Tap(Item(kFactorCanReachWarts));
    EXPECT_EQ(Sorted(Keys(ctx_->factors)),
              Sorted({kFactorCanReachWarts, kFactorExternalGenitalWarts}));
    EXPECT_TRUE(BoxTicked(Item(kFactorExternalGenitalWarts)));
    Tap(Item(kFactorCervicalWarts));
    EXPECT_EQ(Keys(ctx_->factors), (std::vector<std::uint64_t>{kFactorCervicalWarts}));
    EXPECT_FALSE(BoxTicked(Item(kFactorExternalGenitalWarts)));
    EXPECT_FALSE(BoxTicked(Item(kFactorCanReachWarts)));
    // Taps on the checklist post no screen change.
    EXPECT_TRUE(Posted().empty());
}

TEST_F(MitigatingFactorsScreen, ASyndromeWithoutChecklistSaysSoAndIsNotSkipped) {
    OpenCase(kSyndromeOralOnlyFirst);
    // The screen still opens, its main list holding the single message row, and nothing is posted
    // to move past it.
    ASSERT_NE(Show(kScreenMitigatingFactors), nullptr);
    ASSERT_NE(app_->mainList.head, nullptr);
    EXPECT_STREQ(app_->mainList.head->text, "No Mitigating list for this syndrome");
    EXPECT_EQ(app_->mainList.head->next, nullptr);
    EXPECT_TRUE(Posted().empty());
}

TEST_F(MitigatingFactorsScreen, BioterrorismOpensWithTheAgentsPreTicks) {
    OpenCase(kSyndromeBioterrorism);
    // The anthrax answer is in place before Show, so the pre-ticks are already shown as the screen
    // opens.
    AddConceptPair(&ctx_->answers, kQuestionKind, kAnswerAnthraxClinicalInfection, false);
    ASSERT_NE(Show(kScreenMitigatingFactors), nullptr);
    EXPECT_TRUE(BoxTicked(Item(kFactorContainedCasualties)));
    EXPECT_TRUE(BoxTicked(Item(kFactorInhalation)));
    EXPECT_FALSE(BoxTicked(Item(kFactorMassCasualties)));
    // Tapping a ticked exposure leaves it ticked, and the factor list keeps exactly the two
    // pre-ticks.
    Tap(Item(kFactorInhalation));
    EXPECT_TRUE(BoxTicked(Item(kFactorInhalation)));
    EXPECT_EQ(Sorted(Keys(ctx_->factors)), Sorted({kFactorContainedCasualties, kFactorInhalation}));
}

} // namespace
