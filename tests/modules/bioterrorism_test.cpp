#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/modules/module_test_helpers.h"
#include "tests/support/module_harness.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Optional;
using ::testing::StartsWith;

constexpr ConceptId kSyndrome = 44720000000905ULL;
constexpr ConceptId kAgentQuestion = 42620000000906ULL;
constexpr ConceptId kP1 = 44730000000907ULL;
constexpr ConceptId kP2 = 44740000000904ULL;
constexpr ConceptId kA1 = 44750000000901ULL;
constexpr ConceptId kA2 = 44760000000903ULL;
constexpr ConceptId kT1 = 44770000000909ULL;
constexpr ConceptId kT2 = 44780000000906ULL;
constexpr ConceptId kB = 44790000000908ULL;
constexpr ConceptId kS = 44800000000907ULL;

constexpr ConceptId kNpo = 35460000000906ULL;
constexpr ConceptId kCc = 44810000000909ULL;
constexpr ConceptId kMc = 44820000000904ULL;
constexpr ConceptId kInh = 45490000000900ULL;
constexpr ConceptId kCut = 45500000000905ULL;
constexpr ConceptId kGi = 45510000000907ULL;
constexpr ConceptId kPen = 45520000000902ULL;

constexpr ConceptId kImDrug = 1570000003908ULL;
constexpr ConceptId kDrug410 = 410000003901ULL;
constexpr ConceptId kDrug370 = 370000003900ULL;
constexpr ConceptId kQuinoloneClass = 21860000003905ULL;
constexpr ConceptId kOtherDrug = 999000003901ULL;

const std::string kL2 = "In vitro data suggests that levofloxacin or ofloxacin may be substituted "
                        "for ciprofloxacin. Doxycycline is the preferred tetracycline due to "
                        "animal data and ease of administration.";

// The agent answer and factors of one case; `pregnant` marks the patient.
struct Exposure {
    Exposure(std::vector<ConceptId> agentAnswers = {}, std::vector<ConceptId> ticked = {},
             bool isPregnant = false)
        : agents(std::move(agentAnswers)), factors(std::move(ticked)), pregnant(isPregnant) {}
    std::vector<ConceptId> agents;
    std::vector<ConceptId> factors;
    bool pregnant;
};

void Fill(ModuleCase& c, const Exposure& exposure) {
    for (ConceptId agent : exposure.agents) {
        c.Answer(kAgentQuestion, agent);
    }
    for (ConceptId factor : exposure.factors) {
        c.Factor(factor);
    }
    if (exposure.pregnant) {
        c.Pregnant();
    }
}

TEST(BioterrorismModule, ChecklistGroupsFollowTheAgent) {
    struct Row {
        const char* name;
        Exposure exposure;
        std::vector<RuleNumber> rules;
        std::vector<ConceptId> items;
    };
    const std::vector<Row> rows = {
        {"no agent", {}, {1233}, {kNpo}},
        {"plague 1", {{kP1}}, {1233, 1234}, {kNpo, kCc, kMc}},
        {"plague 2", {{kP2}}, {1233}, {kNpo}},
        {"anthrax 1", {{kA1}}, {1233, 1234, 1369}, {kNpo, kCc, kMc, kInh, kCut, kGi}},
        {"anthrax 2", {{kA2}}, {1233, 1370}, {kNpo, kPen}},
        {"tularemia 1", {{kT1}}, {1233, 1234}, {kNpo, kCc, kMc}},
        {"smallpox", {{kS}}, {1233}, {kNpo}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ModuleCase c(kSyndrome);
        Fill(c, row.exposure);
        EXPECT_THAT(FactorIds(c.MitigatingFactors()), ElementsAreArray(row.items));
        EXPECT_THAT(c.FiredRules(), ElementsAreArray(row.rules));
    }
}

TEST(BioterrorismModule, ChecklistLabelsAndSyndrome) {
    ModuleCase c(kSyndrome);
    c.Answer(kAgentQuestion, kA1).Answer(kAgentQuestion, kA2);
    EXPECT_THAT(
        c.MitigatingFactors(),
        ElementsAre(
            FactorView{kNpo, kSyndrome,
                       "Unable to take oral medication or GI absorption is inadequate"},
            FactorView{kCc, kSyndrome, "Contained Casualty Setting"},
            FactorView{kMc, kSyndrome, "Mass Casualty Setting"},
            FactorView{kInh, kSyndrome, "Inhalation"}, FactorView{kCut, kSyndrome, "Cutaneous"},
            FactorView{kGi, kSyndrome, "Gastrointestinal or oropharyngeal"},
            FactorView{kPen, kSyndrome, "Strain is known to be susceptible to penicillin"}));
}

TEST(BioterrorismModule, EmpiricRegimenFirstRuleThatHoldsDecides) {
    struct Row {
        const char* name;
        Exposure exposure;
        RuleNumber rule; // 0: none fires
        ManagementId id;
        RouteCode route; // route override for all drugs, 0 none
        std::string logicStart;
    };
    const std::string l3Start = "It is recommended that at least 2 drugs, with ciprofloxacin or "
                                "doxycycline as one of the drugs, be used as initial therapy.";
    const std::vector<Row> rows = {
        {"plague contained pregnant", {{kP1}, {kCc}, true}, 1194, 5344, 0, "In vitro"},
        {"plague mass pregnant", {{kP1}, {kMc}, true}, 1195, 5345, 0, kL2},
        {"plague 2 pregnant", {{kP2}, {}, true}, 1195, 5345, 0, kL2},
        {"plague contained", {{kP1}, {kCc}}, 1196, 5346, 0, kL2},
        {"plague mass", {{kP1}, {kMc}}, 1197, 5347, 0, kL2},
        {"plague 2", {{kP2}}, 1197, 5347, 0, kL2},
        {"plague without setting", {{kP1}}, 0, 0, 0, ""},
        {"anthrax inhalation", {{kA1}, {kInh}}, 1198, 5348, kRouteIV, l3Start},
        {"anthrax gastrointestinal", {{kA1}, {kGi}}, 1198, 5348, kRouteIV, l3Start},
        {"anthrax cutaneous and inhalation", {{kA1}, {kCut, kInh}}, 1198, 5348, kRouteIV, l3Start},
        {"anthrax penicillin pregnant", {{kA2}, {kPen}, true}, 1199, 5349, 0, "Doxycycline is"},
        {"anthrax penicillin", {{kA2}, {kPen}}, 1201, 5350, 0, "Therapy must be continued"},
        {"anthrax 2 pregnant", {{kA2}, {}, true}, 1202, 5351, kRoutePOIV, "Cutaneous anthrax"},
        {"anthrax mass pregnant", {{kA1}, {kMc}, true}, 1202, 5351, kRoutePOIV, "Cutaneous"},
        {"anthrax cutaneous pregnant", {{kA1}, {kCut}, true}, 1202, 5351, kRoutePOIV, "Cutaneous"},
        {"anthrax 2", {{kA2}}, 1203, 5352, kRoutePOIV, "Cutaneous anthrax"},
        {"anthrax cutaneous", {{kA1}, {kCut}}, 1203, 5352, kRoutePOIV, "Cutaneous anthrax"},
        {"anthrax 1 without form", {{kA1}}, 0, 0, 0, ""},
        {"tularemia contained pregnant", {{kT1}, {kCc}, true}, 1204, 5353, 0, ""},
        {"tularemia contained", {{kT1}, {kCc}}, 1205, 5354, 0, ""},
        {"tularemia mass", {{kT1}, {kMc}}, 1206, 5355, 0, ""},
        {"tularemia 2", {{kT2}}, 1206, 5355, 0, ""},
        {"nothing chosen", {}, 0, 0, 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ModuleCase c(kSyndrome);
        Fill(c, row.exposure);
        const RegimenOutcome outcome = c.Empiric();
        ASSERT_EQ(outcome.groups.size(), 1u);
        const GroupView& group = outcome.groups[0];
        EXPECT_EQ(group.managementId, row.id);
        EXPECT_EQ(outcome.result, row.id != 0 ? 1 : 0);
        ExpectOnlyRule(c, row.rule);
        if (row.logicStart.empty()) {
            EXPECT_EQ(group.logicText, std::nullopt);
        } else {
            EXPECT_THAT(group.logicText, Optional(StartsWith(row.logicStart)));
        }
        EXPECT_EQ(group.noteText, std::nullopt);
        if (row.route != 0) {
            EXPECT_THAT(c.RouteOverrides(), ElementsAre(DrugSetting{0, row.route}));
        } else {
            EXPECT_THAT(c.RouteOverrides(), IsEmpty());
        }
    }
}

TEST(BioterrorismModule, EmpiricLogicTextsAsWritten) {
    ModuleCase pregnantPlague(kSyndrome);
    Fill(pregnantPlague, {{kP1}, {kCc}, true});
    // No blank after "ciprofloxacin." in this one text.
    EXPECT_THAT(pregnantPlague.Empiric().groups[0].logicText,
                Optional(std::string("In vitro data suggests that levofloxacin or ofloxacin may "
                                     "be substituted for ciprofloxacin.Doxycycline is the "
                                     "preferred tetracycline due to animal data and ease of "
                                     "administration.")));

    ModuleCase inhalation(kSyndrome);
    Fill(inhalation, {{kA1}, {kInh}});
    const std::string l3 = *inhalation.Empiric().groups[0].logicText;
    EXPECT_THAT(l3, testing::HasSubstr("clindamycin"));
    EXPECT_THAT(l3, testing::HasSubstr("60-day course"));
    EXPECT_THAT(l3, testing::EndsWith("Therapy must be continued for 60 days due to the "
                                      "possibility of delayed germination."));

    ModuleCase cutaneous(kSyndrome);
    Fill(cutaneous, {{kA1}, {kCut}});
    EXPECT_THAT(cutaneous.Empiric().groups[0].logicText,
                Optional(std::string("Cutaneous anthrax is typically treated for 7-10 days.  "
                                     "However, if it is the result of a bioterrorist attack, "
                                     "treatment should continue for 60 days as there may also "
                                     "have been an aerosol exposure. Doxycycline is the preferred "
                                     "tetracycline due to animal data and ease of administration. "
                                     "Therapy must be continued for 60 days due to the "
                                     "possibility of delayed germination.")));
}

TEST(BioterrorismModule, BotulismAndSmallpoxGiveOnlyANote) {
    ModuleCase botulism(kSyndrome);
    botulism.Answer(kAgentQuestion, kB);
    RegimenOutcome outcome = botulism.Empiric();
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.groups[0].managementId, 0);
    EXPECT_THAT(outcome.groups[0].noteText,
                Optional(std::string("Contact your local or state health department to obtain "
                                     "Botulinum antitoxin")));
    EXPECT_THAT(botulism.FiredRules(), ElementsAre(1207));

    ModuleCase smallpox(kSyndrome);
    smallpox.Answer(kAgentQuestion, kS);
    outcome = smallpox.Empiric();
    EXPECT_EQ(outcome.groups[0].managementId, 0);
    EXPECT_THAT(outcome.groups[0].noteText,
                Optional(std::string("Currently there is no effective antiviral therapy for the "
                                     "treatment of smallpox.  Treatment consists of supportive "
                                     "care and isolation, preferably at home to avoid further "
                                     "spread.")));
    EXPECT_THAT(smallpox.FiredRules(), ElementsAre(2698));
}

TEST(BioterrorismModule, DoseSetupSetsThreeDefaultClasses) {
    ModuleCase c(kSyndrome);
    c.DoseSetup();
    EXPECT_THAT(c.DefaultDoseClasses(),
                ElementsAre(DrugSetting{kImDrug, 2}, DrugSetting{41830000000900ULL, 2},
                            DrugSetting{250000003901ULL, 1}));
    EXPECT_THAT(c.FiredRules(), ElementsAre(1251, 1252, 1253));
}

TEST(BioterrorismModule, DurationByAgentAndDrug) {
    struct Row {
        const char* name;
        Exposure exposure;
        ConceptId drug;
        RuleNumber rule;
        std::int16_t days;
        const char* text;
    };
    const std::vector<Row> rows = {
        {"plague contained", {{kP1}, {kCc}}, kOtherDrug, 1208, 10, "10 days"},
        {"plague mass", {{kP1}, {kMc}}, kOtherDrug, 1208, 10, "10 days"},
        {"plague without setting", {{kP1}}, kOtherDrug, 0, 0, ""},
        {"plague 2", {{kP2}}, kOtherDrug, 1209, 7, "7 days"},
        {"anthrax 1", {{kA1}}, kOtherDrug, 1210, 60, "60 days"},
        {"anthrax 2", {{kA2}}, kOtherDrug, 1210, 60, "60 days"},
        {"tularemia contained, IM drug", {{kT1}, {kCc}}, kImDrug, 1211, 10, "10 days"},
        {"tularemia contained, 17140", {{kT1}, {kCc}}, 17140000003902ULL, 1211, 10, "10 days"},
        {"tularemia contained, 410", {{kT1}, {kCc}}, kDrug410, 1212, 14, "14 - 21 days"},
        {"tularemia contained, 250", {{kT1}, {kCc}}, 250000003901ULL, 1212, 14, "14 - 21 days"},
        {"tularemia contained, other drug", {{kT1}, {kCc}}, kOtherDrug, 0, 0, ""},
        {"tularemia mass", {{kT1}, {kMc}}, kOtherDrug, 1220, 14, "14 days"},
        {"tularemia 2", {{kT2}}, kDrug410, 1220, 14, "14 days"},
        {"botulism", {{kB}}, kOtherDrug, 0, 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ModuleCase c(kSyndrome);
        Fill(c, row.exposure);
        const DurationOutcome duration = c.Duration(row.drug);
        EXPECT_EQ(duration.days, row.days);
        EXPECT_EQ(duration.text, row.text);
        EXPECT_EQ(duration.note, "");
        ExpectOnlyRule(c, row.rule);
    }
}

TEST(BioterrorismModule, EvaluationNoteFirstCaseThatHolds) {
    struct Row {
        const char* name;
        Exposure exposure;
        RuleNumber rule;
        const char* start;
    };
    const std::vector<Row> rows = {
        {"inhalation", {{kA1}, {kInh}}, 1371, "As part of initial evaluation obtain WBC"},
        {"gastrointestinal", {{kA1}, {kGi}}, 1371, "As part of initial evaluation obtain WBC"},
        {"cutaneous and inhalation",
         {{kA1}, {kCut, kInh}},
         1371,
         "As part of initial "
         "evaluation obtain WBC"},
        {"cutaneous", {{kA1}, {kCut}}, 1372, "As part of initial evaluation obtain gram stain"},
        {"plague 1", {{kP1}}, 1373, "As part of initial evaluation obtain sputum, blood"},
        {"plague 2", {{kP2}}, 1373, "As part of initial evaluation obtain sputum, blood"},
        {"tularemia", {{kT2}}, 1374, "As part of initial evaluation obtain, sputum"},
        {"botulism", {{kB}}, 0, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ModuleCase c(kSyndrome);
        Fill(c, row.exposure);
        const std::vector<std::string> notes = c.EvaluationNotes();
        if (row.start == nullptr) {
            EXPECT_THAT(notes, IsEmpty());
            EXPECT_THAT(c.FiredRules(), IsEmpty());
        } else {
            EXPECT_THAT(notes, ElementsAre(StartsWith(row.start)));
            EXPECT_THAT(c.FiredRules(), ElementsAre(row.rule));
        }
    }
}

TEST(BioterrorismModule, CaveatsEveryRuleThatHoldsAdds) {
    struct Row {
        const char* name;
        Exposure exposure;
        std::vector<std::pair<ConceptId, ConceptId>> chosen; // drug, class
        std::vector<RuleNumber> rules;
    };
    const std::vector<Row> rows = {
        {"plague 1, no regimen", {{kP1}}, {}, {1221, 1222, 1223, 1224, 1527}},
        {"anthrax inhalation",
         {{kA1}, {kInh}},
         {},
         {1221, 1375, 1223, 1376, 1377, 1225, 1527, 1528}},
        {"anthrax 2 pregnant on 370",
         {{kA2}, {}, true},
         {{kDrug370, 0}},
         {1375, 1223, 1378, 1225, 1319, 1527}},
        {"anthrax 2 not pregnant on 370", {{kA2}}, {{kDrug370, 0}}, {1375, 1223, 1225, 1527}},
        {"cutaneous", {{kA1}, {kCut}}, {}, {1221, 1375, 1223, 1379, 1225, 1527}},
        {"tularemia pregnant, drug of the class",
         {{kT2}, {}, true},
         {{kOtherDrug, kQuinoloneClass}},
         {1223, 1226, 1319, 1527}},
        {"tularemia pregnant on 410", {{kT2}, {}, true}, {{kDrug410, 0}}, {1223, 1226, 1319, 1527}},
        {"botulism", {{kB}}, {}, {1227, 1228, 1229, 1527}},
        {"smallpox", {{kS}}, {}, {1231, 1232, 1527}},
        {"nothing chosen", {}, {}, {1223, 1527}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ModuleCase c(kSyndrome);
        Fill(c, row.exposure);
        for (const auto& [drug, drugClass] : row.chosen) {
            c.ChosenDrug(drug, drugClass, {kRouteIV});
        }
        c.Caveats();
        EXPECT_THAT(c.FiredRules(), ElementsAreArray(row.rules));
    }
}

TEST(BioterrorismModule, OralRouteInTheRegimenDropsTheSwitchCaveat) {
    ModuleCase c(kSyndrome);
    c.Answer(kAgentQuestion, kP1).ChosenDrug(kOtherDrug, 0, {kRouteIV, kRoutePO});
    c.Caveats();
    EXPECT_FALSE(c.Fired(1223));
}

TEST(BioterrorismModule, CaveatTextsAsWritten) {
    ModuleCase botulism(kSyndrome);
    botulism.Answer(kAgentQuestion, kB);
    EXPECT_THAT(botulism.Caveats(),
                ElementsAre("Botulinum antitoxin should be administered as soon as possible after "
                            "clinical diagnosis is made.  Review the package insert before "
                            "administering the antitoxin",
                            "Botulism patients require supportive care including ICU monitoring, "
                            "mechanical ventilation, and enteral or parenteral nutrition",
                            "The clinician is referred to our Botulism as a Biological Weapon "
                            "Brevarium for further information."));

    ModuleCase smallpox(kSyndrome);
    smallpox.Answer(kAgentQuestion, kS);
    EXPECT_THAT(smallpox.Caveats(),
                ElementsAre(StartsWith("Those individuals exposed to smallpox"),
                            StartsWith("Some experts recommend administration of vaccinia immune "
                                       "globulin (VIG), in combination with vaccination, to "
                                       "minimize complications of the vaccine"),
                            "The clinician is referred to our Smallpox as a Biological Weapon "
                            "Brevarium for further information."));

    ModuleCase inhalation(kSyndrome);
    inhalation.Answer(kAgentQuestion, kA1).Factor(kInh);
    EXPECT_EQ(inhalation.Caveats().back(),
              "Some experts extrapolate from experience with Group A streptococcus and recommend "
              "the addition of clindamycin to all regimens to decrease exotoxin production.  ");
}

TEST(BioterrorismModule, RouteClass) {
    struct Row {
        const char* name;
        std::vector<ConceptId> factors;
        ConceptId drug;
        RuleNumber rule;
        RouteCode route;
    };
    const std::vector<Row> rows = {
        {"IM drug wins over contained setting", {kCc}, kImDrug, 3013, kRouteIM},
        {"contained setting", {kCc}, kOtherDrug, 3014, kRouteIV},
        {"no oral medication", {kNpo}, kOtherDrug, 3014, kRouteIV},
        {"otherwise", {kMc}, kOtherDrug, 3015, kRoutePOIV},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ModuleCase c(kSyndrome);
        Fill(c, {{kP1}, row.factors});
        EXPECT_EQ(c.RouteClass(row.drug), row.route);
        EXPECT_THAT(c.FiredRules(), ElementsAre(row.rule));
    }
}

} // namespace
