#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/builtin_modules.h"
#include "suite/concept_ids.h"
#include "tests/support/module_harness.h"
#include "tests/support/module_tables.h"

using namespace concepts;

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

const char kT2Start[] = "Enterococcus faecalis is the most common cause of endocarditis following "
                        "genitourinary";
const char kT3Start[] = "Viridans Streptococci (alpha-hemolytic streptococci)";
const char kEchoStart[] = "Since the procedure is not emergent, would obtain an echocardiogram";
const char kT4[] = "Antibiotics are not typically recommended in this clinical scenario, as the "
                   "risk for developing endocarditis is not significant.";

// The procedures (a closing H, M or O is the risk letter the procedure gives)
// and the cardiac risks.
const Pick kRespiratory{kQuestionProcedure, kAnswerRespiratoryTractProcedure};
const Pick kGenitourinary1H{kQuestionProcedure, kAnswerGenitourinaryProcedure1H};
const Pick kGastrointestinal{kQuestionProcedure, kAnswerGastrointestinalTractProcedure};
const Pick kGenitourinary{kQuestionProcedure, kAnswerGenitourinaryTractProcedure};
const Pick kGastrointestinal4M{kQuestionProcedure, kAnswerGastrointestinalProcedure4M};
const Pick kDental{kQuestionProcedure, kAnswerDentalProcedure};
const Pick kGenitourinary4O{kQuestionProcedure, kAnswerGenitourinaryProcedure4O};
const Pick kEsophageal{kQuestionProcedure, kAnswerEsophagealProcedure};
const Pick kUrinaryTractM{kQuestionProcedure, kAnswerUrinaryTractProcedureM};
const Pick kRelativelyModerateRisk{kQuestionCardiacRisk, kAnswerRelativelyModerateRisk};
const Pick kHighRisk{kQuestionCardiacRisk, kAnswerHighRisk};
const Pick kModerateRisk{kQuestionCardiacRisk, kAnswerModerateRisk};
const Pick kNegligibleRisk{kQuestionCardiacRisk, kAnswerNegligibleRisk};

// The regimen computation stores the risk letters that the caveats read
// later; its own rules are cleared.
void StoreRiskLetters(ModuleCase& c) {
    c.Empiric();
    c.ClearResults();
}

// A regimen case with the procedure risk letter the dispatcher stores.
struct LetterCase {
    char letter;
    RegimenCase regimen;
};

TEST(EndocarditisProphylaxisEmpiric, RiskLettersAndCardiacRiskChooseTheRegimen) {
    const LetterCase cases[] = {
        {'H',
         {"H, relatively moderate, not immediate",
          {{kRespiratory, kGenitourinary1H, kRelativelyModerateRisk}},
          {538},
          0,
          nullptr,
          kEchoStart}},
        {'H',
         {"H, relatively moderate, immediate",
          {{kGastrointestinal, kGenitourinary1H, kRelativelyModerateRisk},
           {kFactorImmediateProcedure}},
          {541},
          5064,
          kT2Start}},
        {'H',
         {"GU, H, high", {{kGenitourinary, kGenitourinary1H, kHighRisk}}, {539}, 5055, kT2Start}},
        {'M',
         {"GI, M with site infection, high",
          {{kGastrointestinal, kGastrointestinal4M, kHighRisk}, {kFactorInfectionAtProcedureSite}},
          {539},
          5055,
          kT2Start}},
        {'M',
         {"GI, M with site infection, moderate",
          {{kGastrointestinal, kGastrointestinal4M, kModerateRisk},
           {kFactorInfectionAtProcedureSite}},
          {540},
          5056,
          kT2Start}},
        {'H',
         {"GU, H, moderate",
          {{kGenitourinary, kGenitourinary1H, kModerateRisk}},
          {541},
          5064,
          kT2Start}},
        {'H',
         {"41390, H, moderate",
          {{kDental, kGenitourinary1H, kModerateRisk}},
          {542},
          5065,
          kT3Start}},
        {'O',
         {"GU, O, high", {{kGenitourinary, kGenitourinary4O, kHighRisk}}, {543}, 5066, kT2Start}},
        {'O',
         {"34000, O, high", {{kEsophageal, kGenitourinary4O, kHighRisk}}, {544}, 5067, kT3Start}},
        {'H',
         {"dental, H, high", {{kRespiratory, kGenitourinary1H, kHighRisk}}, {545}, 5068, kT3Start}},
        {'M',
         {"GI, M without site infection",
          {{kGastrointestinal, kGastrointestinal4M, kHighRisk}},
          {546},
          0,
          nullptr,
          kT4}},
        {'N', {"GU, N, high", {{kGenitourinary, kHighRisk}}, {546}, 0, nullptr, kT4}},
        {'H',
         {"dental, H, negligible",
          {{kRespiratory, kGenitourinary1H, kNegligibleRisk}},
          {546},
          0,
          nullptr,
          kT4}},
    };
    for (const LetterCase& test : cases) {
        SCOPED_TRACE(test.regimen.name);
        ModuleCase c(kSyndromeEndocarditisProphylaxis);
        c.Fill(test.regimen.facts);
        ExpectEmpiric(c, test.regimen);
        EXPECT_EQ(c.ctx()->procedureRisk, test.letter);
    }
}

TEST(EndocarditisProphylaxisEmpiric, NotesAreQuotedExactly) {
    ModuleCase echo(kSyndromeEndocarditisProphylaxis);
    echo.Fill({{kGenitourinary, kGenitourinary1H, kRelativelyModerateRisk}});
    EXPECT_EQ(echo.Empiric().groups[0].noteText,
              "Since the procedure is not emergent, would obtain an echocardiogram to evaluate for "
              "mitral regurgitation prior to performing the procedure. If the results demonstrate "
              "mitral regurgitation, then antibiotic prophylaxis is warranted. Otherwise, if the "
              "results are negative for mitral regurgitation, then no antibiotic prophylaxis is "
              "necessary.");

    ModuleCase negligible(kSyndromeEndocarditisProphylaxis);
    negligible.Fill({{kGenitourinary, kHighRisk}});
    EXPECT_EQ(negligible.Empiric().groups[0].noteText, kT4);
}

// The module reads the stored letter, whoever stored it.
TEST(EndocarditisProphylaxisEmpiric, ReadsTheStoredProcedureLetter) {
    ModuleCase c(kSyndromeEndocarditisProphylaxis);
    c.Fill({{kGenitourinary, kHighRisk}});
    RegimenGroup* group = nullptr;
    ASSERT_NE(AppendRegimenGroup(&group), nullptr);
    for (char letter : {'H', 'M', 'O', 'N'}) {
        SCOPED_TRACE(letter);
        c.ClearResults();
        c.ctx()->procedureRisk = static_cast<std::int8_t>(letter);
        ManagementId id = EndocarditisProphylaxisModule.empiricRegimen(c.ctx(), &group->logicText,
                                                                       &group->noteText);
        const ManagementId expected = letter == 'H' ? 5055 : letter == 'O' ? 5066 : 0;
        EXPECT_EQ(id, expected);
    }
    FreeRegimenGroups(&group);
}

TEST(EndocarditisProphylaxisFactors, ChecklistFollowsProcedureAndCardiacRisk) {
    ModuleCase site(kSyndromeEndocarditisProphylaxis);
    site.Fill({{kUrinaryTractM, kHighRisk}});
    std::vector<FactorView> items = site.MitigatingFactors();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0],
              (FactorView{kFactorInfectionAtProcedureSite, kSyndromeEndocarditisProphylaxis,
                          "Active bacterial infection at site of procedure"}));
    EXPECT_EQ(items[1].label, "Immediate need for procedure");
    EXPECT_EQ(items[2].label, "Patient already receiving antibiotic(s)");
    EXPECT_THAT(site.FiredRules(), ElementsAre(557, 560, 561));
    EXPECT_EQ(site.ctx()->procedureRisk, 'M');

    ModuleCase oral(kSyndromeEndocarditisProphylaxis);
    oral.Fill({{kGastrointestinal, kModerateRisk}});
    items = oral.MitigatingFactors();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].label, "Unable to take oral medications");
    EXPECT_EQ(items[1].label, "Patient on anticoagulant");
    EXPECT_THAT(oral.FiredRules(), ElementsAre(558, 559, 560, 561));

    // A high cardiac risk drops the two oral-route items.
    ModuleCase high(kSyndromeEndocarditisProphylaxis);
    high.Fill({{kGastrointestinal, kHighRisk}});
    EXPECT_EQ(high.MitigatingFactors().size(), 2u);
}

TEST(EndocarditisProphylaxisCaveats, EachCheckAddsInOrder) {
    // Letter O with a high cardiac risk: the optional high-risk caveat first.
    ModuleCase optional(kSyndromeEndocarditisProphylaxis);
    optional.Fill({{kGenitourinary, kGenitourinary4O, kHighRisk}, {kFactorOnAntibiotics}});
    optional.ChosenDrug(kDrugAmpicillin, 0, {kRouteIV}).ChosenDrug(kOtherDrug, 0, {kRoutePO});
    StoreRiskLetters(optional);
    std::vector<std::string> caveats = optional.Caveats();
    EXPECT_THAT(optional.FiredRules(), ElementsAre(548, 549, 550, 551, 553, 554, 555));
    ASSERT_EQ(caveats.size(), 7u);
    EXPECT_EQ(caveats[0], "Antibiotic prophylaxis for the specified high-risk patient is optional "
                          "for this clinical scenario.");
    EXPECT_EQ(caveats[4], "6 hours after initial dose give:  Adults: ampicillin 1 gm IM/IV or "
                          "amoxicillin 1 gm orally.");

    // Letter H, moderate risk, no site infection: the moderate-risk caveat.
    ModuleCase moderate(kSyndromeEndocarditisProphylaxis);
    moderate.Fill({{kGastrointestinal, kGenitourinary1H, kModerateRisk},
                   {kFactorOnAntibiotics, kFactorImmediateProcedure}});
    StoreRiskLetters(moderate);
    moderate.Caveats();
    EXPECT_THAT(moderate.FiredRules(), ElementsAre(547, 554));

    // Urinary tract infection at the site of a non-emergent procedure.
    ModuleCase urinary(kSyndromeEndocarditisProphylaxis);
    urinary.Fill({{kUrinaryTractM, kHighRisk}, {kFactorInfectionAtProcedureSite}});
    StoreRiskLetters(urinary);
    caveats = urinary.Caveats();
    EXPECT_THAT(urinary.FiredRules(), ElementsAre(556));
    EXPECT_EQ(caveats.back(), "If the procedure is not emergent, the patient's urinary tract "
                              "infection should be treated prior to performing the procedure.  "
                              "For details on management see the section on urinary tract "
                              "infections.");

    ModuleCase none(kSyndromeEndocarditisProphylaxis);
    none.Fill({{kGenitourinary, kNegligibleRisk}});
    StoreRiskLetters(none);
    EXPECT_THAT(none.Caveats(), IsEmpty());
}

TEST(EndocarditisProphylaxisRoute, OralOrIntravenous) {
    ModuleCase c(kSyndromeEndocarditisProphylaxis);
    EXPECT_EQ(c.RouteClass(kOtherDrug), kRoutePOIV);
    EXPECT_THAT(c.FiredRules(), ElementsAre(954));

    ModuleCase noOral(kSyndromeEndocarditisProphylaxis);
    noOral.Factor(kFactorUnableToTakeOralMedications);
    EXPECT_EQ(noOral.RouteClass(kOtherDrug), kRouteIV);
    EXPECT_THAT(noOral.FiredRules(), ElementsAre(970));
}

} // namespace
