#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/builtin_modules.h"
#include "tests/support/module_harness.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr ConceptId kSyndrome = 33740000000902ULL;
constexpr ConceptId kProcedure = 33720000000908ULL;
constexpr ConceptId kGenitourinary = 33990000000909ULL;
constexpr ConceptId kGastrointestinal = 33980000000907ULL;
constexpr ConceptId kProcedure41390 = 41390000000905ULL;
constexpr ConceptId kProcedure34000 = 34000000000900ULL;
constexpr ConceptId kDental = 33970000000905ULL;
constexpr ConceptId kProcedure41470 = 41470000000901ULL;
// Procedure answers that give the procedure risk letters.
constexpr ConceptId kLetterH = 34020000000908ULL;
constexpr ConceptId kLetterM = 41420000000900ULL;
constexpr ConceptId kLetterO = 34150000000903ULL;

constexpr ConceptId kCardiac = 41660000000905ULL;
constexpr ConceptId kHigh = 41210000000906ULL;
constexpr ConceptId kModerate = 41220000000901ULL;
constexpr ConceptId kRelativelyModerate = 41720000000908ULL;
constexpr ConceptId kNegligible = 41230000000904ULL;

constexpr ConceptId kSite = 34230000000902ULL;
constexpr ConceptId kUnableOral = 34240000000905ULL;
constexpr ConceptId kImmediate = 41700000000900ULL;
constexpr ConceptId kOnAntibiotics = 41730000000905ULL;
constexpr ConceptId kAmpicillin = 30000003909ULL;
constexpr ConceptId kOtherDrug = 999000003900ULL;

constexpr ConceptId kNone = 0;

const char kT2Start[] = "Enterococcus faecalis is the most common cause of endocarditis following "
                        "genitourinary";
const char kT3Start[] = "Viridans Streptococci (alpha-hemolytic streptococci)";
const char kT4[] = "Antibiotics are not typically recommended in this clinical scenario, as the "
                   "risk for developing endocarditis is not significant.";

void Build(ModuleCase& c, std::vector<ConceptId> procedures, ConceptId cardiac,
           std::vector<ConceptId> factors = {}) {
    for (ConceptId procedure : procedures) {
        c.Answer(kProcedure, procedure);
    }
    if (cardiac != kNone) {
        c.Answer(kCardiac, cardiac);
    }
    for (ConceptId factor : factors) {
        c.Factor(factor);
    }
}

// The regimen computation stores the risk letters that the caveats read
// later; its own rules are cleared.
void StoreRiskLetters(ModuleCase& c) {
    c.Empiric();
    c.ClearResults();
}

struct EmpiricCase {
    const char* name;
    std::vector<ConceptId> procedures;
    ConceptId cardiac;
    std::vector<ConceptId> factors;
    char letter; // the procedure risk letter the dispatcher stores
    RuleNumber rule;
    ManagementId id;
    const char* logicStart; // null: the NoteText is set instead
};

TEST(EndocarditisProphylaxisEmpiric, RiskLettersAndCardiacRiskChooseTheRegimen) {
    const EmpiricCase cases[] = {
        {"H, relatively moderate, not immediate",
         {kDental, kLetterH},
         kRelativelyModerate,
         {},
         'H',
         538,
         0,
         nullptr},
        {"H, relatively moderate, immediate",
         {kGastrointestinal, kLetterH},
         kRelativelyModerate,
         {kImmediate},
         'H',
         541,
         5064,
         kT2Start},
        {"GU, H, high", {kGenitourinary, kLetterH}, kHigh, {}, 'H', 539, 5055, kT2Start},
        {"GI, M with site infection, high",
         {kGastrointestinal, kLetterM},
         kHigh,
         {kSite},
         'M',
         539,
         5055,
         kT2Start},
        {"GI, M with site infection, moderate",
         {kGastrointestinal, kLetterM},
         kModerate,
         {kSite},
         'M',
         540,
         5056,
         kT2Start},
        {"GU, H, moderate", {kGenitourinary, kLetterH}, kModerate, {}, 'H', 541, 5064, kT2Start},
        {"41390, H, moderate",
         {kProcedure41390, kLetterH},
         kModerate,
         {},
         'H',
         542,
         5065,
         kT3Start},
        {"GU, O, high", {kGenitourinary, kLetterO}, kHigh, {}, 'O', 543, 5066, kT2Start},
        {"34000, O, high", {kProcedure34000, kLetterO}, kHigh, {}, 'O', 544, 5067, kT3Start},
        {"dental, H, high", {kDental, kLetterH}, kHigh, {}, 'H', 545, 5068, kT3Start},
        {"GI, M without site infection",
         {kGastrointestinal, kLetterM},
         kHigh,
         {},
         'M',
         546,
         0,
         nullptr},
        {"GU, N, high", {kGenitourinary}, kHigh, {}, 'N', 546, 0, nullptr},
        {"dental, H, negligible", {kDental, kLetterH}, kNegligible, {}, 'H', 546, 0, nullptr},
    };
    for (const EmpiricCase& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndrome);
        Build(c, test.procedures, test.cardiac, test.factors);
        RegimenOutcome r = c.Empiric();
        EXPECT_EQ(c.ctx()->procedureRisk, test.letter);
        EXPECT_EQ(r.groups[0].managementId, test.id);
        EXPECT_THAT(c.FiredRules(), ElementsAre(test.rule));
        if (test.logicStart != nullptr) {
            ASSERT_TRUE(r.groups[0].logicText.has_value());
            EXPECT_EQ(r.groups[0].logicText->rfind(test.logicStart, 0), 0u);
            EXPECT_FALSE(r.groups[0].noteText.has_value());
        } else {
            ASSERT_TRUE(r.groups[0].noteText.has_value());
            EXPECT_FALSE(r.groups[0].logicText.has_value());
        }
    }
}

TEST(EndocarditisProphylaxisEmpiric, NotesAreQuotedExactly) {
    ModuleCase echo(kSyndrome);
    Build(echo, {kGenitourinary, kLetterH}, kRelativelyModerate);
    EXPECT_EQ(echo.Empiric().groups[0].noteText,
              "Since the procedure is not emergent, would obtain an echocardiogram to evaluate for "
              "mitral regurgitation prior to performing the procedure. If the results demonstrate "
              "mitral regurgitation, then antibiotic prophylaxis is warranted. Otherwise, if the "
              "results are negative for mitral regurgitation, then no antibiotic prophylaxis is "
              "necessary.");

    ModuleCase negligible(kSyndrome);
    Build(negligible, {kGenitourinary}, kHigh);
    EXPECT_EQ(negligible.Empiric().groups[0].noteText, kT4);
}

// The module reads the stored letter, whoever stored it.
TEST(EndocarditisProphylaxisEmpiric, ReadsTheStoredProcedureLetter) {
    ModuleCase c(kSyndrome);
    Build(c, {kGenitourinary}, kHigh);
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
    ModuleCase site(kSyndrome);
    Build(site, {kProcedure41470}, kHigh);
    std::vector<FactorView> items = site.MitigatingFactors();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0],
              (FactorView{kSite, kSyndrome, "Active bacterial infection at site of procedure"}));
    EXPECT_EQ(items[1].label, "Immediate need for procedure");
    EXPECT_EQ(items[2].label, "Patient already receiving antibiotic(s)");
    EXPECT_THAT(site.FiredRules(), ElementsAre(557, 560, 561));
    EXPECT_EQ(site.ctx()->procedureRisk, 'M');

    ModuleCase oral(kSyndrome);
    Build(oral, {kGastrointestinal}, kModerate);
    items = oral.MitigatingFactors();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].label, "Unable to take oral medications");
    EXPECT_EQ(items[1].label, "Patient on anticoagulant");
    EXPECT_THAT(oral.FiredRules(), ElementsAre(558, 559, 560, 561));

    // A high cardiac risk drops the two oral-route items.
    ModuleCase high(kSyndrome);
    Build(high, {kGastrointestinal}, kHigh);
    EXPECT_EQ(high.MitigatingFactors().size(), 2u);
}

TEST(EndocarditisProphylaxisCaveats, EachCheckAddsInOrder) {
    // Letter O with a high cardiac risk: the optional high-risk caveat first.
    ModuleCase optional(kSyndrome);
    Build(optional, {kGenitourinary, kLetterO}, kHigh, {kOnAntibiotics});
    optional.ChosenDrug(kAmpicillin, 0, {kRouteIV}).ChosenDrug(kOtherDrug, 0, {kRoutePO});
    StoreRiskLetters(optional);
    std::vector<std::string> caveats = optional.Caveats();
    EXPECT_THAT(optional.FiredRules(), ElementsAre(548, 549, 550, 551, 553, 554, 555));
    ASSERT_EQ(caveats.size(), 7u);
    EXPECT_EQ(caveats[0], "Antibiotic prophylaxis for the specified high-risk patient is optional "
                          "for this clinical scenario.");
    EXPECT_EQ(caveats[4], "6 hours after initial dose give:  Adults: ampicillin 1 gm IM/IV or "
                          "amoxicillin 1 gm orally.");

    // Letter H, moderate risk, no site infection: the moderate-risk caveat.
    ModuleCase moderate(kSyndrome);
    Build(moderate, {kGastrointestinal, kLetterH}, kModerate, {kOnAntibiotics, kImmediate});
    StoreRiskLetters(moderate);
    moderate.Caveats();
    EXPECT_THAT(moderate.FiredRules(), ElementsAre(547, 554));

    // Urinary tract infection at the site of a non-emergent procedure.
    ModuleCase urinary(kSyndrome);
    Build(urinary, {kProcedure41470}, kHigh, {kSite});
    StoreRiskLetters(urinary);
    caveats = urinary.Caveats();
    EXPECT_THAT(urinary.FiredRules(), ElementsAre(556));
    EXPECT_EQ(caveats.back(), "If the procedure is not emergent, the patient's urinary tract "
                              "infection should be treated prior to performing the procedure.  "
                              "For details on management see the section on urinary tract "
                              "infections.");

    ModuleCase none(kSyndrome);
    Build(none, {kGenitourinary}, kNegligible);
    StoreRiskLetters(none);
    EXPECT_THAT(none.Caveats(), IsEmpty());
}

TEST(EndocarditisProphylaxisRoute, OralOrIntravenous) {
    ModuleCase c(kSyndrome);
    EXPECT_EQ(c.RouteClass(kOtherDrug), kRoutePOIV);
    EXPECT_THAT(c.FiredRules(), ElementsAre(954));

    ModuleCase noOral(kSyndrome);
    noOral.Factor(kUnableOral);
    EXPECT_EQ(noOral.RouteClass(kOtherDrug), kRouteIV);
    EXPECT_THAT(noOral.FiredRules(), ElementsAre(970));
}

} // namespace
