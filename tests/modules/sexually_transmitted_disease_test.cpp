// Sexually transmitted disease module: disease answers, stage and site items,
// pregnancy and allergies through the dispatchers.
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/modules/module_test_helpers.h"
#include "tests/support/module_harness.h"

// The cases below name only the parts of a case that matter to them.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::StartsWith;

constexpr ConceptId kSyndrome = 8098009ULL;
constexpr ConceptId kQuestion = 42620000000906ULL;
constexpr ConceptId kChancroid = 43730000000909ULL;
constexpr ConceptId kHerpes = 43740000000901ULL;
constexpr ConceptId kSyphilis = 43750000000903ULL;
constexpr ConceptId kGonorrhoea = 43760000000900ULL;
constexpr ConceptId kGonorrhoea2 = 43780000000908ULL;
constexpr ConceptId kRetreatment = 43790000000905ULL;
constexpr ConceptId kEpididymitis = 43800000000909ULL;
constexpr ConceptId kVaginosis = 43810000000906ULL;
constexpr ConceptId kTrich = 43820000000901ULL;
constexpr ConceptId kWarts = 43830000000904ULL;

constexpr ConceptId kNoOral = 35460000000906ULL;
constexpr ConceptId kPrimary = 43840000000907ULL;
constexpr ConceptId kSecondary = 43850000000905ULL;
constexpr ConceptId kEarlyLatent = 43860000000908ULL;
constexpr ConceptId kLateLatent = 43870000000902ULL;
constexpr ConceptId kTertiary = 43880000000900ULL;
constexpr ConceptId kNeuro = 43890000000903ULL;
constexpr ConceptId kFirstHsv = 43900000000902ULL;
constexpr ConceptId kRecurrentHsv = 43910000000900ULL;
constexpr ConceptId kFrequentHsv = 43920000000905ULL;
constexpr ConceptId kSevereHsv = 43930000000907ULL;
constexpr ConceptId kNoncompliance = 44070000000906ULL;
constexpr ConceptId kReexposed = 44080000000908ULL;
constexpr ConceptId kExternal = 43980000000906ULL;
constexpr ConceptId kReach = 44040000000901ULL;
constexpr ConceptId kSelfTreat = 44050000000903ULL;
constexpr ConceptId kCervical = 43990000000908ULL;
constexpr ConceptId kVaginal = 44000000000904ULL;
constexpr ConceptId kAnal = 44020000000907ULL;
constexpr ConceptId kOralSite = 44030000000909ULL;
constexpr ConceptId kUrethral = 44060000000900ULL;

constexpr ConceptId kHsvDrug1 = 10000003901ULL;
constexpr ConceptId kHsvDrug2 = 14560000003902ULL;
constexpr ConceptId kHsvDrug3 = 15090000003904ULL;
constexpr ConceptId kMetronidazole = 1070000003903ULL;
constexpr ConceptId kPodofilox = 8340000003901ULL;
constexpr ConceptId kImiquimod = 17300000003903ULL;
constexpr ConceptId kDrug520 = 520000003908ULL;
constexpr ConceptId kDrug110 = 110000003908ULL;
constexpr ConceptId kDrug900 = 900000003909ULL;
constexpr ConceptId kDrug370 = 370000003900ULL;
constexpr ConceptId kDrug410 = 410000003901ULL;
constexpr ConceptId kDrug310 = 310000003905ULL;
constexpr ConceptId kDrug870 = 870000003909ULL;
constexpr ConceptId kDrug1130 = 1130000003901ULL;
constexpr ConceptId kDrug1714 = 17140000003902ULL;
constexpr ConceptId kDrug430 = 430000003909ULL;
constexpr ConceptId kDrug785 = 7850000003908ULL;
constexpr ConceptId kDrug1047 = 10470000003901ULL;
constexpr ConceptId kDrug836 = 8360000003900ULL;
constexpr ConceptId kDrug4510 = 45100000000904ULL;
constexpr ConceptId kDrug4186 = 41860000000909ULL;
constexpr ConceptId kDrug4183 = 41830000000900ULL;
constexpr ConceptId kDrug4371 = 43710000000902ULL;
constexpr ConceptId kDrug30 = 30000003909ULL;
constexpr ConceptId kSingleDoseClass = 42140000000906ULL;
constexpr ConceptId kAllergy2185 = 21850000003907ULL;
constexpr ConceptId kAllergy2188 = 21880000003901ULL;
constexpr ConceptId kOtherDrug = 990000003901ULL;

enum Patient { kNotPregnant, kPregnantWoman };

struct CaseSetup {
    std::vector<ConceptId> answers;
    std::vector<ConceptId> factors;
    Patient patient = kNotPregnant;
    std::vector<ConceptId> allergies = {};
    std::vector<ConceptId> chosenDrugs = {};
};

void Build(ModuleCase& c, const CaseSetup& setup) {
    c.AgeYears(30);
    if (setup.patient == kPregnantWoman) {
        c.Female().Pregnant();
    }
    for (ConceptId answer : setup.answers) {
        c.Answer(kQuestion, answer);
    }
    for (ConceptId factor : setup.factors) {
        c.Factor(factor);
    }
    for (ConceptId allergy : setup.allergies) {
        c.Allergy(allergy);
    }
    for (ConceptId drug : setup.chosenDrugs) {
        c.ChosenDrug(drug, 0, {kRoutePO});
    }
}

TEST(StdFactors, GroupsByDiseaseAndSex) {
    struct Case {
        const char* name;
        std::vector<ConceptId> answers;
        int sex; // 1 male, 2 female, 0 none
        std::vector<RuleNumber> rules;
        std::vector<ConceptId> items;
    } cases[] = {
        {"nothing answered", {}, 0, {1100}, {kNoOral}},
        {"syphilis",
         {kSyphilis},
         1,
         {1100, 1101},
         {kNoOral, kPrimary, kSecondary, kEarlyLatent, kLateLatent, kTertiary, kNeuro}},
        {"herpes",
         {kHerpes},
         2,
         {1100, 1102},
         {kNoOral, kFirstHsv, kRecurrentHsv, kFrequentHsv, kSevereHsv}},
        {"retreatment", {kRetreatment}, 1, {1100, 1103}, {kNoOral, kNoncompliance, kReexposed}},
        {"warts, female",
         {kWarts},
         2,
         {1104},
         {kExternal, kReach, kSelfTreat, kCervical, kVaginal, kAnal, kOralSite}},
        {"warts, male", {kWarts}, 1, {1318}, {kUrethral}},
        {"warts, sex not entered", {kWarts}, 0, {}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndrome);
        if (test.sex == 1) {
            c.Male();
        } else if (test.sex == 2) {
            c.Female();
        }
        for (ConceptId answer : test.answers) {
            c.Answer(kQuestion, answer);
        }
        EXPECT_THAT(FactorIds(c.MitigatingFactors()), ElementsAreArray(test.items));
        EXPECT_THAT(c.FiredRules(), ElementsAreArray(test.rules));
    }
}

TEST(StdFactors, LabelsAreTheModulesOwn) {
    ModuleCase c(kSyndrome);
    c.Answer(kQuestion, kSyphilis);
    const std::vector<FactorView> items = c.MitigatingFactors();
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[2], (FactorView{kSecondary, kSyndrome,
                                    "Secondary syphilis (i.e., manifestations that include rash, "
                                    "mucocutaneous lesions and adenopathy) "}));
    EXPECT_EQ(items[0].label, "Unable to take oral medication or GI absorption is inadequate");
}

struct EmpiricCase {
    const char* name;
    CaseSetup setup;
    std::vector<RuleNumber> rules;
    ManagementId id;
    const char* logic; // start of the LogicText; null: none
    const char* note;  // start of the NoteText; null: none
    std::vector<DrugSetting> doseClasses = {};
    std::vector<DrugSetting> routes = {};
};

constexpr char kChancroidText[] = "Recommended therapy covers culprit organism, Haemophilus";
constexpr char kHsvText[] = "Recommended therapy covers both serotypes: HSV-1 & HSV-2. Most cases "
                            "of recurrent genital herpes are caused by HSV-2.";
constexpr char kSyphilisText[] = "Recommended therapy covers culprit organism, T. pallidum. "
                                 "Parenteral penicillin G is the preferred drug for treatment of "
                                 "all stages of syphilis.";
constexpr char kGonorrhoeaText[] = "Recommended therapy covers culprit organism, N. gonorrhoeae";
constexpr char kVaginosisText[] = "Recommended therapy covers culprit organisms, Prevotella";
constexpr char kTrichText[] = "Recommended therapy covers culprit organism, T. vaginalis.  Oral";

TEST(StdEmpiric, FirstRuleThatHoldsDecides) {
    const EmpiricCase cases[] = {
        {"chancroid, pregnant",
         {{kChancroid}, {}, kPregnantWoman},
         {1031},
         5296,
         kChancroidText,
         nullptr,
         {{kDrug520, 15}}},
        {"chancroid with recurrent herpes, pregnant",
         {{kChancroid}, {kRecurrentHsv}, kPregnantWoman},
         {1031},
         5296,
         kChancroidText,
         nullptr,
         {{kDrug520, 15}}},
        {"chancroid",
         {{kChancroid}, {}},
         {1032},
         5298,
         kChancroidText,
         nullptr,
         {{kDrug520, 15}, {kDrug110, 3}}},
        {"recurrent herpes, pregnant",
         {{kHerpes}, {kRecurrentHsv}, kPregnantWoman},
         {1033},
         0,
         nullptr,
         "Recommend Obstetric or Infectious Diseases consult"},
        {"severe herpes, pregnant",
         {{kHerpes}, {kSevereHsv}, kPregnantWoman},
         {1033},
         0,
         nullptr,
         "Recommend Obstetric"},
        {"herpes, allergic",
         {{kHerpes}, {kFirstHsv}, kNotPregnant, {kHsvDrug2}},
         {1034},
         0,
         nullptr,
         "Allergic reactions to acyclovir, famciclovir, and valacyclovir are infrequent.  If"},
        {"first herpes episode",
         {{kHerpes}, {kFirstHsv}},
         {1035},
         5299,
         kHsvText,
         nullptr,
         {{kHsvDrug1, 15}, {kHsvDrug2, 15}, {kHsvDrug3, 15}}},
        {"severe herpes",
         {{kHerpes}, {kSevereHsv}},
         {1036},
         5300,
         "Recommended therapy covers both serotypes: HSV-1 & HSV-2. Most cases of recurrent "
         "genital herpes are caused by HSV-2. IV therapy",
         nullptr,
         {{kHsvDrug1, 2}},
         {{kHsvDrug1, kRouteIV}}},
        {"frequent herpes",
         {{kHerpes}, {kFrequentHsv}},
         {1037},
         5301,
         kHsvText,
         nullptr,
         {{kHsvDrug1, 16}}},
        {"recurrent herpes",
         {{kHerpes}, {kRecurrentHsv}},
         {1038},
         5302,
         "Recommended therapy covers both serotypes: HSV-1 & HSV-2. Most cases of recurrent "
         "genital herpes are caused by HSV-2. When treatment",
         nullptr,
         {{kHsvDrug2, 16}, {kHsvDrug3, 16}},
         {{kHsvDrug1, kRoutePOIV}}},
        {"syphilis, pregnant, allergic",
         {{kSyphilis}, {kPrimary}, kPregnantWoman, {kAllergy2185}},
         {1039},
         0,
         kSyphilisText,
         "Recommend desensitization to penicillin"},
        {"neurosyphilis, allergic",
         {{kSyphilis}, {kNeuro}, kNotPregnant, {kAllergy2185}},
         {1039},
         0,
         kSyphilisText,
         "Recommend desensitization to penicillin"},
        {"early syphilis", {{kSyphilis}, {kSecondary}}, {1040}, 5304, kSyphilisText},
        {"early syphilis, allergic, not pregnant",
         {{kSyphilis}, {kEarlyLatent}, kNotPregnant, {kAllergy2185}},
         {1040},
         5304,
         kSyphilisText},
        {"tertiary syphilis",
         {{kSyphilis}, {kTertiary}},
         {1041},
         5303,
         kSyphilisText,
         nullptr,
         {{kDrug4186, 15}}},
        {"neurosyphilis",
         {{kSyphilis}, {kNeuro}},
         {1042},
         5305,
         kSyphilisText,
         nullptr,
         {{kDrug4183, 15}, {kDrug30, 15}}},
        {"retreatment, re-exposed",
         {{kRetreatment}, {kReexposed}},
         {1043},
         0,
         nullptr,
         "Recommend patient be retreated with the initial regimen"},
        {"retreatment",
         {{kRetreatment}, {}},
         {1044},
         5306,
         nullptr,
         nullptr,
         {{kMetronidazole, 15}}},
        {"gonorrhoea, pregnant",
         {{kGonorrhoea2}, {}, kPregnantWoman},
         {1045},
         5307,
         kGonorrhoeaText},
        {"gonorrhoea",
         {{kGonorrhoea}, {}},
         {1047},
         5309,
         kGonorrhoeaText,
         nullptr,
         {{kDrug310, 15}}},
        {"epididymitis, allergic",
         {{kEpididymitis}, {}, kNotPregnant, {kAllergy2188}},
         {1048, 1049, 1050},
         5310,
         nullptr,
         nullptr,
         {{kDrug1130, 15}, {kDrug1714, 15}}},
        {"epididymitis",
         {{kEpididymitis}, {}},
         {1048, 1049, 1051},
         5311,
         nullptr,
         nullptr,
         {{kDrug520, 15}}},
        {"external warts, self-treatment",
         {{kWarts}, {kExternal, kReach, kSelfTreat}},
         {1048, 1049, 1052},
         5312},
        {"external warts", {{kWarts}, {kExternal, kReach}}, {1048, 1049, 1053}, 5313},
        {"cervical warts",
         {{kWarts}, {kCervical, kVaginal}},
         {1048, 1049, 1054},
         0,
         nullptr,
         "Management of exophytic cervical warts should include consultation with an expert.  "
         "High-grade"},
        {"vaginal warts", {{kWarts}, {kVaginal, kAnal}}, {1048, 1049, 1055}, 5314},
        {"urethral warts", {{kWarts}, {kUrethral}}, {1048, 1049, 1056}, 5315},
        {"anal warts", {{kWarts}, {kAnal, kOralSite}}, {1048, 1049, 1057}, 5316},
        {"oral warts",
         {{kWarts}, {kOralSite}},
         {1048, 1049, 1058},
         0,
         nullptr,
         "Recommended treatment is either cryotherapy or surgical removal"},
        {"vaginosis, pregnant",
         {{kVaginosis}, {}, kPregnantWoman},
         {1048, 1049, 1059},
         5317,
         kVaginosisText,
         nullptr,
         {{kMetronidazole, 15}}},
        {"vaginosis",
         {{kVaginosis}, {}},
         {1048, 1049, 1060},
         5318,
         kVaginosisText,
         nullptr,
         {},
         {{kMetronidazole, kRoutePOIV}}},
        {"trichomoniasis, allergic",
         {{kTrich}, {}, kPregnantWoman, {kMetronidazole}},
         {1048, 1049, 1061},
         0,
         kTrichText,
         "Recommend desensitization to metronidazole"},
        {"trichomoniasis, pregnant",
         {{kTrich}, {}, kPregnantWoman},
         {1048, 1049, 1062},
         5320,
         kTrichText,
         nullptr,
         {{kMetronidazole, 15}}},
        {"trichomoniasis",
         {{kTrich}, {}},
         {1048, 1049, 1063},
         5321,
         kTrichText,
         nullptr,
         {{kMetronidazole, 15}}},
        {"nothing that matches", {{kWarts}, {}}, {1048, 1049}, 0},
    };
    for (const EmpiricCase& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndrome);
        Build(c, test.setup);
        const RegimenOutcome outcome = c.Empiric();
        EXPECT_EQ(outcome.result, test.id != 0 ? 1 : 0);
        EXPECT_EQ(outcome.groups[0].managementId, test.id);
        EXPECT_THAT(c.FiredRules(), ElementsAreArray(test.rules));
        ExpectTextStart(outcome.groups[0].logicText, test.logic);
        ExpectTextStart(outcome.groups[0].noteText, test.note);
        EXPECT_THAT(c.DoseClasses(), ElementsAreArray(test.doseClasses));
        EXPECT_THAT(c.RouteOverrides(), ElementsAreArray(test.routes));
    }
}

struct DurationCase {
    const char* name;
    CaseSetup setup;
    ConceptId drug;
    RuleNumber rule; // 0: no rule holds
    std::int16_t days;
    std::string text;
    const char* note = nullptr; // start; null: empty
};

TEST(StdDuration, FirstRuleThatHoldsForTheDrug) {
    const DurationCase cases[] = {
        {"chancroid, single dose", {{kChancroid}, {}}, kDrug900, 2825, 1, "1 dose"},
        {"chancroid, 3 days", {{kChancroid}, {}}, kDrug110, 2826, 3, "3 days"},
        {"chancroid, 7 days", {{kChancroid}, {}}, kDrug4510, 2827, 7, "7 days"},
        {"chancroid, other drug", {{kChancroid}, {}}, kOtherDrug, 0, 0, ""},
        {"first herpes episode", {{kHerpes}, {kFirstHsv}}, kOtherDrug, 2828, 7, "7 days"},
        {"recurrent herpes", {{kHerpes}, {kRecurrentHsv}}, kHsvDrug1, 2829, 5, "5 days"},
        {"severe herpes",
         {{kHerpes}, {kSevereHsv}},
         kHsvDrug1,
         2830,
         7,
         "7 days",
         "Treat for 7 days or until clinical resolution is attained."},
        {"frequent herpes", {{kHerpes}, {kFrequentHsv}}, kHsvDrug1, 0, 0, ""},
        {"early syphilis, single dose", {{kSyphilis}, {kPrimary}}, kDrug4186, 2831, 1, "1 dose"},
        {"early syphilis, oral", {{kSyphilis}, {kEarlyLatent}}, kDrug410, 2832, 14, "14 days"},
        {"late syphilis, regimen with three doses",
         {{kSyphilis}, {kLateLatent}, kNotPregnant, {}, {kDrug4186}},
         kDrug370,
         2833,
         0,
         "",
         "Administer 3 doses at 1-week intervals."},
        {"late syphilis, oral", {{kSyphilis}, {kTertiary}}, kDrug370, 2834, 28, "28 days"},
        {"neurosyphilis", {{kSyphilis}, {kNeuro}}, kDrug4183, 2835, 14, "14 days"},
        {"gonorrhoea, listed single dose", {{kGonorrhoea2}, {}}, kDrug310, 2836, 1, "1 dose"},
        {"gonorrhoea, 7 days", {{kGonorrhoea}, {}}, kDrug870, 2837, 7, "7 days"},
        {"retreatment, single dose", {{kRetreatment}, {}}, kMetronidazole, 2838, 1, "1 dose"},
        {"retreatment, 7 days", {{kRetreatment}, {}}, kDrug4371, 2839, 7, "7 days"},
        {"epididymitis, single dose", {{kEpididymitis}, {}}, kDrug520, 2840, 1, "1 dose"},
        {"epididymitis, 10 days", {{kEpididymitis}, {}}, kDrug1714, 2841, 10, "10 days"},
        {"vaginosis, pregnant",
         {{kVaginosis}, {}, kPregnantWoman},
         kMetronidazole,
         2842,
         1,
         "1 dose"},
        {"trichomoniasis", {{kTrich}, {}}, kMetronidazole, 2842, 1, "1 dose"},
        {"vaginosis", {{kVaginosis}, {}}, kMetronidazole, 2843, 7, "7 days"},
        {"vaginosis, oral regimen",
         {{kVaginosis}, {}, kPregnantWoman, {}, {kDrug430}},
         kDrug430,
         2843,
         7,
         "7 days"},
        {"vaginosis, vaginal drug without a vaginal route",
         {{kVaginosis}, {}, kNotPregnant, {}, {kDrug785}},
         kDrug785,
         0,
         0,
         ""},
        {"vaginosis, 5 days", {{kVaginosis}, {}}, kDrug1047, 2844, 5, "5 days"},
        {"oral warts",
         {{kWarts}, {kOralSite}},
         kOtherDrug,
         2845,
         0,
         "",
         "May repeat applications every 1 to 2 weeks."},
        {"warts, regimen with a provider drug",
         {{kWarts}, {kVaginal}, kNotPregnant, {}, {kDrug836}},
         kDrug836,
         2846,
         0,
         "",
         "May repeat applications every week."},
        {"podofilox in the regimen",
         {{kWarts}, {kExternal}, kNotPregnant, {}, {kPodofilox}},
         kOtherDrug,
         2864,
         -2,
         "",
         "Instruct patients to apply podofilox solution"},
        {"podofilox, earlier rule for the drug",
         {{kGonorrhoea}, {}, kNotPregnant, {}, {kPodofilox}},
         kDrug520,
         2836,
         1,
         "1 dose"},
        {"imiquimod",
         {{kWarts}, {kExternal}},
         kImiquimod,
         2866,
         -2,
         "",
         "Instruct patients to apply imiquimod"},
        {"nothing", {{}, {}}, kOtherDrug, 0, 0, ""},
    };
    for (const DurationCase& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndrome);
        Build(c, test.setup);
        const DurationOutcome outcome = c.Duration(test.drug);
        EXPECT_EQ(outcome.days, test.days);
        EXPECT_EQ(outcome.text, test.text);
        if (test.note == nullptr) {
            EXPECT_EQ(outcome.note, "");
        } else {
            EXPECT_THAT(outcome.note, StartsWith(test.note));
        }
        ExpectOnlyRule(c, test.rule);
    }
}

TEST(StdDuration, SingleDoseClassMembersGetOneDose) {
    ModuleCase c(kSyndrome);
    c.Answer(kQuestion, kGonorrhoea).DrugParent(kOtherDrug, kSingleDoseClass);
    const DurationOutcome outcome = c.Duration(kOtherDrug);
    EXPECT_EQ(outcome.days, 1);
    EXPECT_EQ(outcome.text, "1 dose");
}

TEST(StdCaveats, EveryCaveatIsTestedOnItsOwn) {
    struct Case {
        const char* name;
        CaseSetup setup;
        std::vector<RuleNumber> rules;
    } cases[] = {
        {"nothing", {{}, {}}, {1106, 1130, 1131}},
        {"chancroid", {{kChancroid}, {}}, {1106, 1107, 1108, 1109, 1130, 1131}},
        {"first herpes, pregnant",
         {{kHerpes}, {kFirstHsv}, kPregnantWoman},
         {1106, 1110, 1111, 1112, 1130, 1131}},
        {"recurrent herpes", {{kHerpes}, {kRecurrentHsv}}, {1106, 1112, 1113, 1130, 1131}},
        {"frequent herpes", {{kHerpes}, {kFrequentHsv}}, {1106, 1112, 1114, 1130, 1131}},
        {"primary syphilis, pregnant",
         {{kSyphilis}, {kPrimary}, kPregnantWoman},
         {1106, 1115, 1116, 1117, 1118, 1119, 1130, 1131}},
        {"latent syphilis",
         {{kSyphilis}, {kEarlyLatent}},
         {1106, 1115, 1116, 1118, 1120, 1121, 1130, 1131}},
        {"tertiary and neurosyphilis",
         {{kSyphilis}, {kTertiary, kNeuro}},
         {1106, 1115, 1116, 1118, 1123, 1124, 1126, 1130, 1131}},
        {"gonorrhoea", {{kGonorrhoea2}, {}}, {1106, 1127, 1128, 1129, 1130, 1131}},
        {"epididymitis",
         {{kEpididymitis}, {}},
         {1106, 1128, 1130, 1131, 1132, 1134, 1135, 1136, 1137}},
        {"trichomoniasis", {{kTrich}, {}}, {1106, 1130, 1131, 1137, 1153}},
        {"external warts",
         {{kWarts}, {kExternal, kReach}},
         {1106, 1130, 1131, 1138, 1142, 1146, 1147, 1148, 1149}},
        {"external warts, self-treatment, pregnant",
         {{kWarts}, {kExternal, kReach, kSelfTreat}, kPregnantWoman},
         {1106, 1130, 1131, 1142, 1143, 1146, 1147, 1148, 1149}},
        {"vaginal, urethral, anal sites",
         {{}, {kVaginal, kUrethral, kAnal}},
         {1106, 1130, 1131, 1138, 1139, 1140, 1141}},
        {"oral site", {{}, {kOralSite}}, {1106, 1130, 1131, 1138}},
        {"vaginosis, cream",
         {{kVaginosis}, {}, kNotPregnant, {}, {kDrug785}},
         {1106, 1130, 1131, 1151}},
        {"vaginosis, pregnant",
         {{kVaginosis}, {}, kPregnantWoman, {}, {kDrug430}},
         {1106, 1130, 1131, 1152}},
        {"vaginosis, not pregnant",
         {{kVaginosis}, {}, kNotPregnant, {}, {kDrug430}},
         {1106, 1130, 1131}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndrome);
        Build(c, test.setup);
        const std::vector<std::string> caveats = c.Caveats();
        EXPECT_THAT(c.FiredRules(), ElementsAreArray(test.rules));
        // 1130 and 1131 hold no text.
        EXPECT_EQ(caveats.size(), test.rules.size() - 2);
    }
}

TEST(StdCaveats, TextsInOrder) {
    ModuleCase c(kSyndrome);
    c.Answer(kQuestion, kChancroid);
    EXPECT_THAT(
        c.Caveats(),
        ElementsAre("Patient compliance and reliability should always be considered when "
                    "determining therapy for the treatment of an STD",
                    "Patients should be reexamined 3-7 days after initiation of therapy",
                    StartsWith("Patients should be tested for HIV infection at the time chancroid"),
                    StartsWith("Sexual contacts within the 10 days preceding onset")));

    ModuleCase syphilis(kSyndrome);
    syphilis.Answer(kQuestion, kSyphilis);
    const std::vector<std::string> texts = syphilis.Caveats();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[2], "The Jarisch-Herxheimer reaction is an acute febrile reaction  often "
                        "accompanied by headache, myalgia, and other symptoms  that might occur "
                        "within the first 24 hours after any therapy for syphilis; patients should "
                        "be advised of this possible adverse reaction.  Antipyretics may be "
                        "recommended, but no proven methods prevent this reaction");
}

TEST(StdRouteClass, FirstListThatHoldsTheDrug) {
    struct Case {
        ConceptId drug;
        RuleNumber rule;
        RouteCode route;
    } cases[] = {
        {kDrug520, 2919, kRouteIM},         {kDrug4186, 2919, kRouteIM},
        {930000003903ULL, 2919, kRouteIM},  {kDrug4183, 2995, kRouteIV},
        {1150000003908ULL, 2995, kRouteIV}, {kPodofilox, 2996, kRouteTOP},
        {kDrug836, 2996, kRouteTOP},        {kDrug785, 2997, kRouteVAG},
        {kDrug1047, 2997, kRouteVAG},       {kMetronidazole, 2998, kRoutePO},
        {kDrug1130, 2998, kRoutePO},        {kHsvDrug1, 2999, kRoutePOIV},
        {kOtherDrug, 2999, kRoutePOIV},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.drug);
        ModuleCase c(kSyndrome);
        EXPECT_EQ(c.RouteClass(test.drug), test.route);
        EXPECT_THAT(c.FiredRules(), ElementsAre(test.rule));
    }
}

} // namespace
