#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "suite/concept_ids.h"
#include "tests/modules/module_test_helpers.h"
#include "tests/support/module_harness.h"

using namespace concepts;

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Optional;
using ::testing::StartsWith;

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
        c.Answer(kQuestionKind, agent);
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
        {"no agent", {}, {1233}, {kFactorNoOralOrPoorAbsorption}},
        {"plague 1",
         {{kAnswerPlagueClinicalInfection}},
         {1233, 1234},
         {kFactorNoOralOrPoorAbsorption, kFactorContainedCasualties, kFactorMassCasualties}},
        {"plague 2", {{kAnswerPlagueExposure}}, {1233}, {kFactorNoOralOrPoorAbsorption}},
        {"anthrax 1",
         {{kAnswerAnthraxClinicalInfection}},
         {1233, 1234, 1369},
         {kFactorNoOralOrPoorAbsorption, kFactorContainedCasualties, kFactorMassCasualties,
          kFactorInhalation, kFactorCutaneous, kFactorGastrointestinal}},
        {"anthrax 2",
         {{kAnswerAnthraxExposure}},
         {1233, 1370},
         {kFactorNoOralOrPoorAbsorption, kFactorPenicillinSusceptibleStrain}},
        {"tularemia 1",
         {{kAnswerTularemiaClinicalInfection}},
         {1233, 1234},
         {kFactorNoOralOrPoorAbsorption, kFactorContainedCasualties, kFactorMassCasualties}},
        {"smallpox", {{kAnswerSmallpox}}, {1233}, {kFactorNoOralOrPoorAbsorption}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ModuleCase c(kSyndromeBioterrorism);
        Fill(c, row.exposure);
        EXPECT_THAT(FactorIds(c.MitigatingFactors()), ElementsAreArray(row.items));
        EXPECT_THAT(c.FiredRules(), ElementsAreArray(row.rules));
    }
}

TEST(BioterrorismModule, ChecklistLabelsAndSyndrome) {
    ModuleCase c(kSyndromeBioterrorism);
    c.Answer(kQuestionKind, kAnswerAnthraxClinicalInfection)
        .Answer(kQuestionKind, kAnswerAnthraxExposure);
    EXPECT_THAT(
        c.MitigatingFactors(),
        ElementsAre(
            FactorView{kFactorNoOralOrPoorAbsorption, kSyndromeBioterrorism,
                       "Unable to take oral medication or GI absorption is inadequate"},
            FactorView{kFactorContainedCasualties, kSyndromeBioterrorism,
                       "Contained Casualty Setting"},
            FactorView{kFactorMassCasualties, kSyndromeBioterrorism, "Mass Casualty Setting"},
            FactorView{kFactorInhalation, kSyndromeBioterrorism, "Inhalation"},
            FactorView{kFactorCutaneous, kSyndromeBioterrorism, "Cutaneous"},
            FactorView{kFactorGastrointestinal, kSyndromeBioterrorism,
                       "Gastrointestinal or oropharyngeal"},
            FactorView{kFactorPenicillinSusceptibleStrain, kSyndromeBioterrorism,
                       "Strain is known to be susceptible to penicillin"}));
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
        {"plague contained pregnant",
         {{kAnswerPlagueClinicalInfection}, {kFactorContainedCasualties}, true},
         1194,
         5344,
         0,
         "In vitro"},
        {"plague mass pregnant",
         {{kAnswerPlagueClinicalInfection}, {kFactorMassCasualties}, true},
         1195,
         5345,
         0,
         kL2},
        {"plague 2 pregnant", {{kAnswerPlagueExposure}, {}, true}, 1195, 5345, 0, kL2},
        {"plague contained",
         {{kAnswerPlagueClinicalInfection}, {kFactorContainedCasualties}},
         1196,
         5346,
         0,
         kL2},
        {"plague mass",
         {{kAnswerPlagueClinicalInfection}, {kFactorMassCasualties}},
         1197,
         5347,
         0,
         kL2},
        {"plague 2", {{kAnswerPlagueExposure}}, 1197, 5347, 0, kL2},
        {"plague without setting", {{kAnswerPlagueClinicalInfection}}, 0, 0, 0, ""},
        {"anthrax inhalation",
         {{kAnswerAnthraxClinicalInfection}, {kFactorInhalation}},
         1198,
         5348,
         kRouteIV,
         l3Start},
        {"anthrax gastrointestinal",
         {{kAnswerAnthraxClinicalInfection}, {kFactorGastrointestinal}},
         1198,
         5348,
         kRouteIV,
         l3Start},
        {"anthrax cutaneous and inhalation",
         {{kAnswerAnthraxClinicalInfection}, {kFactorCutaneous, kFactorInhalation}},
         1198,
         5348,
         kRouteIV,
         l3Start},
        {"anthrax penicillin pregnant",
         {{kAnswerAnthraxExposure}, {kFactorPenicillinSusceptibleStrain}, true},
         1199,
         5349,
         0,
         "Doxycycline is"},
        {"anthrax penicillin",
         {{kAnswerAnthraxExposure}, {kFactorPenicillinSusceptibleStrain}},
         1201,
         5350,
         0,
         "Therapy must be continued"},
        {"anthrax 2 pregnant",
         {{kAnswerAnthraxExposure}, {}, true},
         1202,
         5351,
         kRoutePOIV,
         "Cutaneous anthrax"},
        {"anthrax mass pregnant",
         {{kAnswerAnthraxClinicalInfection}, {kFactorMassCasualties}, true},
         1202,
         5351,
         kRoutePOIV,
         "Cutaneous"},
        {"anthrax cutaneous pregnant",
         {{kAnswerAnthraxClinicalInfection}, {kFactorCutaneous}, true},
         1202,
         5351,
         kRoutePOIV,
         "Cutaneous"},
        {"anthrax 2", {{kAnswerAnthraxExposure}}, 1203, 5352, kRoutePOIV, "Cutaneous anthrax"},
        {"anthrax cutaneous",
         {{kAnswerAnthraxClinicalInfection}, {kFactorCutaneous}},
         1203,
         5352,
         kRoutePOIV,
         "Cutaneous anthrax"},
        {"anthrax 1 without form", {{kAnswerAnthraxClinicalInfection}}, 0, 0, 0, ""},
        {"tularemia contained pregnant",
         {{kAnswerTularemiaClinicalInfection}, {kFactorContainedCasualties}, true},
         1204,
         5353,
         0,
         ""},
        {"tularemia contained",
         {{kAnswerTularemiaClinicalInfection}, {kFactorContainedCasualties}},
         1205,
         5354,
         0,
         ""},
        {"tularemia mass",
         {{kAnswerTularemiaClinicalInfection}, {kFactorMassCasualties}},
         1206,
         5355,
         0,
         ""},
        {"tularemia 2", {{kAnswerTularemiaExposure}}, 1206, 5355, 0, ""},
        {"nothing chosen", {}, 0, 0, 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ModuleCase c(kSyndromeBioterrorism);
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
    ModuleCase pregnantPlague(kSyndromeBioterrorism);
    Fill(pregnantPlague, {{kAnswerPlagueClinicalInfection}, {kFactorContainedCasualties}, true});
    // No blank after "ciprofloxacin." in this one text.
    EXPECT_THAT(pregnantPlague.Empiric().groups[0].logicText,
                Optional(std::string("In vitro data suggests that levofloxacin or ofloxacin may "
                                     "be substituted for ciprofloxacin.Doxycycline is the "
                                     "preferred tetracycline due to animal data and ease of "
                                     "administration.")));

    ModuleCase inhalation(kSyndromeBioterrorism);
    Fill(inhalation, {{kAnswerAnthraxClinicalInfection}, {kFactorInhalation}});
    const std::string l3 = *inhalation.Empiric().groups[0].logicText;
    EXPECT_THAT(l3, testing::HasSubstr("clindamycin"));
    EXPECT_THAT(l3, testing::HasSubstr("60-day course"));
    EXPECT_THAT(l3, testing::EndsWith("Therapy must be continued for 60 days due to the "
                                      "possibility of delayed germination."));

    ModuleCase cutaneous(kSyndromeBioterrorism);
    Fill(cutaneous, {{kAnswerAnthraxClinicalInfection}, {kFactorCutaneous}});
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
    ModuleCase botulism(kSyndromeBioterrorism);
    botulism.Answer(kQuestionKind, kAnswerBotulism);
    RegimenOutcome outcome = botulism.Empiric();
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.groups[0].managementId, 0);
    EXPECT_THAT(outcome.groups[0].noteText,
                Optional(std::string("Contact your local or state health department to obtain "
                                     "Botulinum antitoxin")));
    EXPECT_THAT(botulism.FiredRules(), ElementsAre(1207));

    ModuleCase smallpox(kSyndromeBioterrorism);
    smallpox.Answer(kQuestionKind, kAnswerSmallpox);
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
    ModuleCase c(kSyndromeBioterrorism);
    c.DoseSetup();
    EXPECT_THAT(c.DefaultDoseClasses(), ElementsAre(DrugSetting{kDrugStreptomycin, 2},
                                                    DrugSetting{kDrugClassDoseClassTarget, 2},
                                                    DrugSetting{kDrugChloramphenicol, 1}));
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
        {"plague contained",
         {{kAnswerPlagueClinicalInfection}, {kFactorContainedCasualties}},
         kOtherDrug,
         1208,
         10,
         "10 days"},
        {"plague mass",
         {{kAnswerPlagueClinicalInfection}, {kFactorMassCasualties}},
         kOtherDrug,
         1208,
         10,
         "10 days"},
        {"plague without setting", {{kAnswerPlagueClinicalInfection}}, kOtherDrug, 0, 0, ""},
        {"plague 2", {{kAnswerPlagueExposure}}, kOtherDrug, 1209, 7, "7 days"},
        {"anthrax 1", {{kAnswerAnthraxClinicalInfection}}, kOtherDrug, 1210, 60, "60 days"},
        {"anthrax 2", {{kAnswerAnthraxExposure}}, kOtherDrug, 1210, 60, "60 days"},
        {"tularemia contained, IM drug",
         {{kAnswerTularemiaClinicalInfection}, {kFactorContainedCasualties}},
         kDrugStreptomycin,
         1211,
         10,
         "10 days"},
        {"tularemia contained, 17140",
         {{kAnswerTularemiaClinicalInfection}, {kFactorContainedCasualties}},
         kDrugLevofloxacin,
         1211,
         10,
         "10 days"},
        {"tularemia contained, 410",
         {{kAnswerTularemiaClinicalInfection}, {kFactorContainedCasualties}},
         kDrugSyphilisOralAlternative,
         1212,
         14,
         "14 - 21 days"},
        {"tularemia contained, 250",
         {{kAnswerTularemiaClinicalInfection}, {kFactorContainedCasualties}},
         kDrugChloramphenicol,
         1212,
         14,
         "14 - 21 days"},
        {"tularemia contained, other drug",
         {{kAnswerTularemiaClinicalInfection}, {kFactorContainedCasualties}},
         kOtherDrug,
         0,
         0,
         ""},
        {"tularemia mass",
         {{kAnswerTularemiaClinicalInfection}, {kFactorMassCasualties}},
         kOtherDrug,
         1220,
         14,
         "14 days"},
        {"tularemia 2",
         {{kAnswerTularemiaExposure}},
         kDrugSyphilisOralAlternative,
         1220,
         14,
         "14 days"},
        {"botulism", {{kAnswerBotulism}}, kOtherDrug, 0, 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ModuleCase c(kSyndromeBioterrorism);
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
        {"inhalation",
         {{kAnswerAnthraxClinicalInfection}, {kFactorInhalation}},
         1371,
         "As part of initial evaluation obtain WBC"},
        {"gastrointestinal",
         {{kAnswerAnthraxClinicalInfection}, {kFactorGastrointestinal}},
         1371,
         "As part of initial evaluation obtain WBC"},
        {"cutaneous and inhalation",
         {{kAnswerAnthraxClinicalInfection}, {kFactorCutaneous, kFactorInhalation}},
         1371,
         "As part of initial "
         "evaluation obtain WBC"},
        {"cutaneous",
         {{kAnswerAnthraxClinicalInfection}, {kFactorCutaneous}},
         1372,
         "As part of initial evaluation obtain gram stain"},
        {"plague 1",
         {{kAnswerPlagueClinicalInfection}},
         1373,
         "As part of initial evaluation obtain sputum, blood"},
        {"plague 2",
         {{kAnswerPlagueExposure}},
         1373,
         "As part of initial evaluation obtain sputum, blood"},
        {"tularemia",
         {{kAnswerTularemiaExposure}},
         1374,
         "As part of initial evaluation obtain, sputum"},
        {"botulism", {{kAnswerBotulism}}, 0, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ModuleCase c(kSyndromeBioterrorism);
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
        {"plague 1, no regimen",
         {{kAnswerPlagueClinicalInfection}},
         {},
         {1221, 1222, 1223, 1224, 1527}},
        {"anthrax inhalation",
         {{kAnswerAnthraxClinicalInfection}, {kFactorInhalation}},
         {},
         {1221, 1375, 1223, 1376, 1377, 1225, 1527, 1528}},
        {"anthrax 2 pregnant on 370",
         {{kAnswerAnthraxExposure}, {}, true},
         {{kDrugDoxycycline, 0}},
         {1375, 1223, 1378, 1225, 1319, 1527}},
        {"anthrax 2 not pregnant on 370",
         {{kAnswerAnthraxExposure}},
         {{kDrugDoxycycline, 0}},
         {1375, 1223, 1225, 1527}},
        {"cutaneous",
         {{kAnswerAnthraxClinicalInfection}, {kFactorCutaneous}},
         {},
         {1221, 1375, 1223, 1379, 1225, 1527}},
        {"tularemia pregnant, drug of the class",
         {{kAnswerTularemiaExposure}, {}, true},
         {{kOtherDrug, kDrugClassFluoroquinolones}},
         {1223, 1226, 1319, 1527}},
        {"tularemia pregnant on 410",
         {{kAnswerTularemiaExposure}, {}, true},
         {{kDrugSyphilisOralAlternative, 0}},
         {1223, 1226, 1319, 1527}},
        {"botulism", {{kAnswerBotulism}}, {}, {1227, 1228, 1229, 1527}},
        {"smallpox", {{kAnswerSmallpox}}, {}, {1231, 1232, 1527}},
        {"nothing chosen", {}, {}, {1223, 1527}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ModuleCase c(kSyndromeBioterrorism);
        Fill(c, row.exposure);
        for (const auto& [drug, drugClass] : row.chosen) {
            c.ChosenDrug(drug, drugClass, {kRouteIV});
        }
        c.Caveats();
        EXPECT_THAT(c.FiredRules(), ElementsAreArray(row.rules));
    }
}

TEST(BioterrorismModule, OralRouteInTheRegimenDropsTheSwitchCaveat) {
    ModuleCase c(kSyndromeBioterrorism);
    c.Answer(kQuestionKind, kAnswerPlagueClinicalInfection)
        .ChosenDrug(kOtherDrug, 0, {kRouteIV, kRoutePO});
    c.Caveats();
    EXPECT_FALSE(c.Fired(1223));
}

TEST(BioterrorismModule, CaveatTextsAsWritten) {
    ModuleCase botulism(kSyndromeBioterrorism);
    botulism.Answer(kQuestionKind, kAnswerBotulism);
    EXPECT_THAT(botulism.Caveats(),
                ElementsAre("Botulinum antitoxin should be administered as soon as possible after "
                            "clinical diagnosis is made.  Review the package insert before "
                            "administering the antitoxin",
                            "Botulism patients require supportive care including ICU monitoring, "
                            "mechanical ventilation, and enteral or parenteral nutrition",
                            "The clinician is referred to our Botulism as a Biological Weapon "
                            "Brevarium for further information."));

    ModuleCase smallpox(kSyndromeBioterrorism);
    smallpox.Answer(kQuestionKind, kAnswerSmallpox);
    EXPECT_THAT(smallpox.Caveats(),
                ElementsAre(StartsWith("Those individuals exposed to smallpox"),
                            StartsWith("Some experts recommend administration of vaccinia immune "
                                       "globulin (VIG), in combination with vaccination, to "
                                       "minimize complications of the vaccine"),
                            "The clinician is referred to our Smallpox as a Biological Weapon "
                            "Brevarium for further information."));

    ModuleCase inhalation(kSyndromeBioterrorism);
    inhalation.Answer(kQuestionKind, kAnswerAnthraxClinicalInfection).Factor(kFactorInhalation);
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
        {"IM drug wins over contained setting",
         {kFactorContainedCasualties},
         kDrugStreptomycin,
         3013,
         kRouteIM},
        {"contained setting", {kFactorContainedCasualties}, kOtherDrug, 3014, kRouteIV},
        {"no oral medication", {kFactorNoOralOrPoorAbsorption}, kOtherDrug, 3014, kRouteIV},
        {"otherwise", {kFactorMassCasualties}, kOtherDrug, 3015, kRoutePOIV},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ModuleCase c(kSyndromeBioterrorism);
        Fill(c, {{kAnswerPlagueClinicalInfection}, row.factors});
        EXPECT_EQ(c.RouteClass(row.drug), row.route);
        EXPECT_THAT(c.FiredRules(), ElementsAre(row.rule));
    }
}

} // namespace
