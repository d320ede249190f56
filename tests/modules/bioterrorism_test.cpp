/*
 * Checks the bioterrorism syndrome module by building a ModuleCase and giving it an agent answer,
 * optional mitigating factors and pregnancy. Each test then calls one evaluation: checklists, the
 * empiric regimen, dose setup, duration, evaluation notes, caveats or route class. Each check
 * looks both at what the evaluation returns and at which rule numbers fired. The table-driven
 * tests build a fresh case for every row, so no facts carry from one row to the next. The empiric,
 * duration, evaluation-note and route tests expect one deciding rule or none, while the caveat
 * tests expect several rules in a fixed order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "suite/concept_ids.h"
#include "tests/modules/module_test_helpers.h"
#include "tests/support/module_harness.h"
#include "tests/support/module_tables.h"

using namespace concepts;

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Optional;
using ::testing::StartsWith;

// Expected start of the logic text for most plague rows. The contained, pregnant plague row
// matches only "In vitro", because its text runs the two sentences together, as the exact check in
// EmpiricLogicTextsAsWritten shows.
const std::string kL2 = "In vitro data suggests that levofloxacin or ofloxacin may be substituted "
                        "for ciprofloxacin. Doxycycline is the preferred tetracycline due to "
                        "animal data and ease of administration.";

// The agent answers: 1 the clinical infection, 2 the exposure.
const Pick kPlague1{kQuestionKind, kAnswerPlagueClinicalInfection};
const Pick kPlague2{kQuestionKind, kAnswerPlagueExposure};
const Pick kAnthrax1{kQuestionKind, kAnswerAnthraxClinicalInfection};
const Pick kAnthrax2{kQuestionKind, kAnswerAnthraxExposure};
const Pick kTularemia1{kQuestionKind, kAnswerTularemiaClinicalInfection};
const Pick kTularemia2{kQuestionKind, kAnswerTularemiaExposure};
// Botulism and smallpox each have a single answer, with no split between infection and exposure.
const Pick kBotulism{kQuestionKind, kAnswerBotulism};
const Pick kSmallpox{kQuestionKind, kAnswerSmallpox};

// Every case shows 1233 and the oral-absorption factor. Clinical plague and tularemia add 1234 and
// both casualty settings. Clinical anthrax adds 1234 and 1369, with the casualty settings and the
// three forms. Anthrax exposure adds 1370 with the penicillin-susceptible strain. Plague exposure
// and smallpox add nothing.
TEST(BioterrorismModule, ChecklistGroupsFollowTheAgent) {
    const ChecklistCase cases[] = {
        {"no agent", {}, {1233}, {kFactorNoOralOrPoorAbsorption}},
        {"plague 1",
         {.answers = {kPlague1}},
         {1233, 1234},
         {kFactorNoOralOrPoorAbsorption, kFactorContainedCasualties, kFactorMassCasualties}},
        {"plague 2", {.answers = {kPlague2}}, {1233}, {kFactorNoOralOrPoorAbsorption}},
        {"anthrax 1",
         {.answers = {kAnthrax1}},
         {1233, 1234, 1369},
         {kFactorNoOralOrPoorAbsorption, kFactorContainedCasualties, kFactorMassCasualties,
          kFactorInhalation, kFactorCutaneous, kFactorGastrointestinal}},
        {"anthrax 2",
         {.answers = {kAnthrax2}},
         {1233, 1370},
         {kFactorNoOralOrPoorAbsorption, kFactorPenicillinSusceptibleStrain}},
        {"tularemia 1",
         {.answers = {kTularemia1}},
         {1233, 1234},
         {kFactorNoOralOrPoorAbsorption, kFactorContainedCasualties, kFactorMassCasualties}},
        {"smallpox", {.answers = {kSmallpox}}, {1233}, {kFactorNoOralOrPoorAbsorption}},
    };
    ExpectChecklists(kSyndromeBioterrorism, cases);
}

TEST(BioterrorismModule, ChecklistLabelsAndSyndrome) {
    // Both anthrax answers are given to one question, so the factors of both anthrax checklists
    // appear together in the order shown, each tagged with the bioterrorism syndrome.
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

// Rows are grouped by agent, and within an agent pregnancy or a named setting maps to its own
// rule. Plague infection with no setting and anthrax infection with no form fire nothing. Plague
// exposure shares its rule with mass casualties, 1195 or 1197 by pregnancy. For anthrax infection,
// inhalation wins over cutaneous when both are given, giving 1198 with an IV override. Mass
// casualties while pregnant falls to 1202, the same as the exposure.
TEST(BioterrorismModule, EmpiricRegimenFirstRuleThatHoldsDecides) {
    struct Row {
        const char* name;
        CaseFacts exposure;
        RuleNumber rule; // 0: none fires
        ManagementId id;
        RouteCode route; // route override for all drugs, 0 none
        std::string logicStart;
    };
    // Anthrax infection with inhalation or gastrointestinal involvement expects its logic to open
    // with this sentence; the full text is checked in EmpiricLogicTextsAsWritten.
    const std::string l3Start = "It is recommended that at least 2 drugs, with ciprofloxacin or "
                                "doxycycline as one of the drugs, be used as initial therapy.";
    const std::vector<Row> rows = {
        {"plague contained pregnant",
         {.answers = {kPlague1}, .factors = {kFactorContainedCasualties}, .pregnant = true},
         1194,
         5344,
         0,
         "In vitro"},
        {"plague mass pregnant",
         {.answers = {kPlague1}, .factors = {kFactorMassCasualties}, .pregnant = true},
         1195,
         5345,
         0,
         kL2},
        {"plague 2 pregnant", {.answers = {kPlague2}, .pregnant = true}, 1195, 5345, 0, kL2},
        {"plague contained",
         {.answers = {kPlague1}, .factors = {kFactorContainedCasualties}},
         1196,
         5346,
         0,
         kL2},
        {"plague mass",
         {.answers = {kPlague1}, .factors = {kFactorMassCasualties}},
         1197,
         5347,
         0,
         kL2},
        {"plague 2", {.answers = {kPlague2}}, 1197, 5347, 0, kL2},
        {"plague without setting", {.answers = {kPlague1}}, 0, 0, 0, ""},
        {"anthrax inhalation",
         {.answers = {kAnthrax1}, .factors = {kFactorInhalation}},
         1198,
         5348,
         kRouteIV,
         l3Start},
        {"anthrax gastrointestinal",
         {.answers = {kAnthrax1}, .factors = {kFactorGastrointestinal}},
         1198,
         5348,
         kRouteIV,
         l3Start},
        {"anthrax cutaneous and inhalation",
         {.answers = {kAnthrax1}, .factors = {kFactorCutaneous, kFactorInhalation}},
         1198,
         5348,
         kRouteIV,
         l3Start},
        {"anthrax penicillin pregnant",
         {.answers = {kAnthrax2},
          .factors = {kFactorPenicillinSusceptibleStrain},
          .pregnant = true},
         1199,
         5349,
         0,
         "Doxycycline is"},
        {"anthrax penicillin",
         {.answers = {kAnthrax2}, .factors = {kFactorPenicillinSusceptibleStrain}},
         1201,
         5350,
         0,
         "Therapy must be continued"},
        {"anthrax 2 pregnant",
         {.answers = {kAnthrax2}, .pregnant = true},
         1202,
         5351,
         kRoutePOIV,
         "Cutaneous anthrax"},
        {"anthrax mass pregnant",
         {.answers = {kAnthrax1}, .factors = {kFactorMassCasualties}, .pregnant = true},
         1202,
         5351,
         kRoutePOIV,
         "Cutaneous"},
        {"anthrax cutaneous pregnant",
         {.answers = {kAnthrax1}, .factors = {kFactorCutaneous}, .pregnant = true},
         1202,
         5351,
         kRoutePOIV,
         "Cutaneous"},
        {"anthrax 2", {.answers = {kAnthrax2}}, 1203, 5352, kRoutePOIV, "Cutaneous anthrax"},
        {"anthrax cutaneous",
         {.answers = {kAnthrax1}, .factors = {kFactorCutaneous}},
         1203,
         5352,
         kRoutePOIV,
         "Cutaneous anthrax"},
        {"anthrax 1 without form", {.answers = {kAnthrax1}}, 0, 0, 0, ""},
        {"tularemia contained pregnant",
         {.answers = {kTularemia1}, .factors = {kFactorContainedCasualties}, .pregnant = true},
         1204,
         5353,
         0,
         ""},
        {"tularemia contained",
         {.answers = {kTularemia1}, .factors = {kFactorContainedCasualties}},
         1205,
         5354,
         0,
         ""},
        {"tularemia mass",
         {.answers = {kTularemia1}, .factors = {kFactorMassCasualties}},
         1206,
         5355,
         0,
         ""},
        {"tularemia 2", {.answers = {kTularemia2}}, 1206, 5355, 0, ""},
        {"nothing chosen", {}, 0, 0, 0, ""},
    };
    // A new case per row keeps the answers and factors of one row out of the next.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ModuleCase c(kSyndromeBioterrorism);
        c.Fill(row.exposure);
        const RegimenOutcome outcome = c.Empiric();
        // One group is expected even when no rule fires, and then its managementId is 0.
        ASSERT_EQ(outcome.groups.size(), 1u);
        const GroupView& group = outcome.groups[0];
        EXPECT_EQ(group.managementId, row.id);
        // result is 1 exactly when a management was chosen, so the rows where no rule fires expect
        // 0.
        EXPECT_EQ(outcome.result, row.id != 0 ? 1 : 0);
        ExpectOnlyRule(c, row.rule);
        // An empty logicStart expects no logic text at all, not an empty one. This covers the
        // tularemia rows and the rows where nothing fires.
        if (row.logicStart.empty()) {
            EXPECT_EQ(group.logicText, std::nullopt);
        } else {
            EXPECT_THAT(group.logicText, Optional(StartsWith(row.logicStart)));
        }
        // None of these rows expects a note.
        EXPECT_EQ(group.noteText, std::nullopt);
        if (row.route != 0) {
            // A route override is a single setting with drug 0, which the Row comment describes as
            // the route for all drugs.
            EXPECT_THAT(c.RouteOverrides(), ElementsAre(DrugSetting{0, row.route}));
        } else {
            EXPECT_THAT(c.RouteOverrides(), IsEmpty());
        }
    }
}

TEST(BioterrorismModule, EmpiricLogicTextsAsWritten) {
    ModuleCase pregnantPlague(kSyndromeBioterrorism);
    pregnantPlague.Fill(
        {.answers = {kPlague1}, .factors = {kFactorContainedCasualties}, .pregnant = true});
    // No blank after "ciprofloxacin." in this one text.
    EXPECT_THAT(pregnantPlague.Empiric().groups[0].logicText,
                Optional(std::string("In vitro data suggests that levofloxacin or ofloxacin may "
                                     "be substituted for ciprofloxacin.Doxycycline is the "
                                     "preferred tetracycline due to animal data and ease of "
                                     "administration.")));

    ModuleCase inhalation(kSyndromeBioterrorism);
    inhalation.Fill({.answers = {kAnthrax1}, .factors = {kFactorInhalation}});
    // Dereferenced without a check, because the inhalation row in the table above already expects
    // a logic text.
    const std::string l3 = *inhalation.Empiric().groups[0].logicText;
    EXPECT_THAT(l3, testing::HasSubstr("clindamycin"));
    EXPECT_THAT(l3, testing::HasSubstr("60-day course"));
    EXPECT_THAT(l3, testing::EndsWith("Therapy must be continued for 60 days due to the "
                                      "possibility of delayed germination."));

    ModuleCase cutaneous(kSyndromeBioterrorism);
    cutaneous.Fill({.answers = {kAnthrax1}, .factors = {kFactorCutaneous}});
    // Expected exactly, with the two blanks after "7-10 days." as the text has them. The cutaneous
    // text ends on the same 60-day sentence as the inhalation one.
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
    // Botulism fires a rule yet chooses no management, so result stays 0 and the single group
    // carries only the note.
    RegimenOutcome outcome = botulism.Empiric();
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.groups[0].managementId, 0);
    EXPECT_THAT(outcome.groups[0].noteText,
                Optional(std::string("Contact your local or state health department to obtain "
                                     "Botulinum antitoxin")));
    // The note comes with 1207, the one rule that fires.
    EXPECT_THAT(botulism.FiredRules(), ElementsAre(1207));

    ModuleCase smallpox(kSyndromeBioterrorism);
    smallpox.Answer(kQuestionKind, kAnswerSmallpox);
    // Smallpox is checked the same way except for result; its note comes with 2698.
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
    // DoseSetup needs no answers or factors. Its rules fire in the order 1251 to 1253, and the
    // three settings are expected in the order shown.
    c.DoseSetup();
    EXPECT_THAT(c.DefaultDoseClasses(), ElementsAre(DrugSetting{kDrugStreptomycin, 2},
                                                    DrugSetting{kDrugClassDoseClassTarget, 2},
                                                    DrugSetting{kDrugChloramphenicol, 1}));
    EXPECT_THAT(c.FiredRules(), ElementsAre(1251, 1252, 1253));
}

// Plague infection needs a casualty setting, and either setting gives 10 days from 1208. Plague
// exposure gives 7 days. Anthrax gives 60 days from one rule, whichever answer is given. For
// contained tularemia, the drug decides: streptomycin and levofloxacin give 10 days from 1211, and
// the two others give 14 days, shown as "14 - 21 days", from 1212, so days holds the low end of
// the range. Any other drug gets nothing. Mass tularemia and tularemia exposure give 14 days from
// 1220.
TEST(BioterrorismModule, DurationByAgentAndDrug) {
    struct Row {
        const char* name;
        CaseFacts exposure;
        ConceptId drug;
        RuleNumber rule;
        std::int16_t days;
        const char* text;
    };
    const std::vector<Row> rows = {
        {"plague contained",
         {.answers = {kPlague1}, .factors = {kFactorContainedCasualties}},
         kOtherDrug,
         1208,
         10,
         "10 days"},
        {"plague mass",
         {.answers = {kPlague1}, .factors = {kFactorMassCasualties}},
         kOtherDrug,
         1208,
         10,
         "10 days"},
        {"plague without setting", {.answers = {kPlague1}}, kOtherDrug, 0, 0, ""},
        {"plague 2", {.answers = {kPlague2}}, kOtherDrug, 1209, 7, "7 days"},
        {"anthrax 1", {.answers = {kAnthrax1}}, kOtherDrug, 1210, 60, "60 days"},
        {"anthrax 2", {.answers = {kAnthrax2}}, kOtherDrug, 1210, 60, "60 days"},
        {"tularemia contained, IM drug",
         {.answers = {kTularemia1}, .factors = {kFactorContainedCasualties}},
         kDrugStreptomycin,
         1211,
         10,
         "10 days"},
        {"tularemia contained, 17140",
         {.answers = {kTularemia1}, .factors = {kFactorContainedCasualties}},
         kDrugLevofloxacin,
         1211,
         10,
         "10 days"},
        {"tularemia contained, 410",
         {.answers = {kTularemia1}, .factors = {kFactorContainedCasualties}},
         kDrugSyphilisOralAlternative,
         1212,
         14,
         "14 - 21 days"},
        {"tularemia contained, 250",
         {.answers = {kTularemia1}, .factors = {kFactorContainedCasualties}},
         kDrugChloramphenicol,
         1212,
         14,
         "14 - 21 days"},
        {"tularemia contained, other drug",
         {.answers = {kTularemia1}, .factors = {kFactorContainedCasualties}},
         kOtherDrug,
         0,
         0,
         ""},
        {"tularemia mass",
         {.answers = {kTularemia1}, .factors = {kFactorMassCasualties}},
         kOtherDrug,
         1220,
         14,
         "14 days"},
        {"tularemia 2",
         {.answers = {kTularemia2}},
         kDrugSyphilisOralAlternative,
         1220,
         14,
         "14 days"},
        {"botulism", {.answers = {kBotulism}}, kOtherDrug, 0, 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ModuleCase c(kSyndromeBioterrorism);
        c.Fill(row.exposure);
        // Duration takes the drug being timed; a row with rule 0 expects days 0 and an empty text.
        const DurationOutcome duration = c.Duration(row.drug);
        EXPECT_EQ(duration.days, row.days);
        EXPECT_EQ(duration.text, row.text);
        // No row expects a duration note.
        EXPECT_EQ(duration.note, "");
        ExpectOnlyRule(c, row.rule);
    }
}

// Anthrax infection with inhalation or gastrointestinal involvement gets the WBC note from 1371.
// Cutaneous with inhalation gets the same note, so inhalation is decided ahead of the cutaneous
// note from 1372. Both plague answers give 1373, tularemia gives 1374, and botulism gives no note
// and fires no rule.
TEST(BioterrorismModule, EvaluationNoteFirstCaseThatHolds) {
    struct Row {
        const char* name;
        CaseFacts exposure;
        RuleNumber rule;
        const char* start;
    };
    const std::vector<Row> rows = {
        {"inhalation",
         {.answers = {kAnthrax1}, .factors = {kFactorInhalation}},
         1371,
         "As part of initial evaluation obtain WBC"},
        {"gastrointestinal",
         {.answers = {kAnthrax1}, .factors = {kFactorGastrointestinal}},
         1371,
         "As part of initial evaluation obtain WBC"},
        {"cutaneous and inhalation",
         {.answers = {kAnthrax1}, .factors = {kFactorCutaneous, kFactorInhalation}},
         1371,
         "As part of initial "
         "evaluation obtain WBC"},
        {"cutaneous",
         {.answers = {kAnthrax1}, .factors = {kFactorCutaneous}},
         1372,
         "As part of initial evaluation obtain gram stain"},
        {"plague 1",
         {.answers = {kPlague1}},
         1373,
         "As part of initial evaluation obtain sputum, blood"},
        {"plague 2",
         {.answers = {kPlague2}},
         1373,
         "As part of initial evaluation obtain sputum, blood"},
        {"tularemia",
         {.answers = {kTularemia2}},
         1374,
         "As part of initial evaluation obtain, sputum"},
        {"botulism", {.answers = {kBotulism}}, 0, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ModuleCase c(kSyndromeBioterrorism);
        c.Fill(row.exposure);
        // At most one note is expected, from the single rule that fires.
        const std::vector<std::string> notes = c.EvaluationNotes();
        // A null start marks the rows where neither a note nor a fired rule is expected.
        if (row.start == nullptr) {
            EXPECT_THAT(notes, IsEmpty());
            EXPECT_THAT(c.FiredRules(), IsEmpty());
        } else {
            EXPECT_THAT(notes, ElementsAre(StartsWith(row.start)));
            EXPECT_THAT(c.FiredRules(), ElementsAre(row.rule));
        }
    }
}

// Expected rules are listed in firing order, and ElementsAreArray checks the order as well as the
// content. 1527 fires in every row, even with no answer. 1223 fires in every row but botulism and
// smallpox. 1319 fires only in the pregnant rows, all of which choose a drug. The tularemia row
// that gives kOtherDrug with the fluoroquinolone class expects the same rules as the row naming
// the drug directly.
TEST(BioterrorismModule, CaveatsEveryRuleThatHoldsAdds) {
    struct Row {
        const char* name;
        CaseFacts exposure;
        std::vector<std::pair<ConceptId, ConceptId>> chosen; // drug, class
        std::vector<RuleNumber> rules;
    };
    const std::vector<Row> rows = {
        {"plague 1, no regimen", {.answers = {kPlague1}}, {}, {1221, 1222, 1223, 1224, 1527}},
        {"anthrax inhalation",
         {.answers = {kAnthrax1}, .factors = {kFactorInhalation}},
         {},
         {1221, 1375, 1223, 1376, 1377, 1225, 1527, 1528}},
        {"anthrax 2 pregnant on 370",
         {.answers = {kAnthrax2}, .pregnant = true},
         {{kDrugDoxycycline, 0}},
         {1375, 1223, 1378, 1225, 1319, 1527}},
        {"anthrax 2 not pregnant on 370",
         {.answers = {kAnthrax2}},
         {{kDrugDoxycycline, 0}},
         {1375, 1223, 1225, 1527}},
        {"cutaneous",
         {.answers = {kAnthrax1}, .factors = {kFactorCutaneous}},
         {},
         {1221, 1375, 1223, 1379, 1225, 1527}},
        {"tularemia pregnant, drug of the class",
         {.answers = {kTularemia2}, .pregnant = true},
         {{kOtherDrug, kDrugClassFluoroquinolones}},
         {1223, 1226, 1319, 1527}},
        {"tularemia pregnant on 410",
         {.answers = {kTularemia2}, .pregnant = true},
         {{kDrugSyphilisOralAlternative, 0}},
         {1223, 1226, 1319, 1527}},
        {"botulism", {.answers = {kBotulism}}, {}, {1227, 1228, 1229, 1527}},
        {"smallpox", {.answers = {kSmallpox}}, {}, {1231, 1232, 1527}},
        {"nothing chosen", {}, {}, {1223, 1527}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ModuleCase c(kSyndromeBioterrorism);
        c.Fill(row.exposure);
        // Each chosen drug is given the IV route alone, without PO. That leaves 1223 free to fire;
        // OralRouteInTheRegimenDropsTheSwitchCaveat shows PO stopping it.
        for (const auto& [drug, drugClass] : row.chosen) {
            c.ChosenDrug(drug, drugClass, {kRouteIV});
        }
        // Caveats is run here only for the rules it fires; its returned texts are checked in
        // CaveatTextsAsWritten.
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
    // Texts are compared whole and in order, including the double blank after a sentence.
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
    // Smallpox's first two caveats are matched by their openings only, and its last names the
    // Brevarium, as botulism's does.
    EXPECT_THAT(smallpox.Caveats(),
                ElementsAre(StartsWith("Those individuals exposed to smallpox"),
                            StartsWith("Some experts recommend administration of vaccinia immune "
                                       "globulin (VIG), in combination with vaccination, to "
                                       "minimize complications of the vaccine"),
                            "The clinician is referred to our Smallpox as a Biological Weapon "
                            "Brevarium for further information."));

    ModuleCase inhalation(kSyndromeBioterrorism);
    inhalation.Answer(kQuestionKind, kAnswerAnthraxClinicalInfection).Factor(kFactorInhalation);
    // Only the last caveat is checked for inhalation, and its two trailing blanks are part of the
    // expected text.
    EXPECT_EQ(inhalation.Caveats().back(),
              "Some experts extrapolate from experience with Group A streptococcus and recommend "
              "the addition of clindamycin to all regimens to decrease exotoxin production.  ");
}

// Every row is plague infection, so only the factors and the drug decide. An intramuscular drug
// gets IM from 3013 even in a contained setting, so the drug is tested before the setting. A
// contained setting or no oral intake gives IV from 3014, and otherwise 3015 gives PO/IV. Exactly
// one rule fires per call.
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
        // Only the factors change between rows; the answer stays plague infection.
        c.Fill({.answers = {kPlague1}, .factors = row.factors});
        EXPECT_EQ(c.RouteClass(row.drug), row.route);
        EXPECT_THAT(c.FiredRules(), ElementsAre(row.rule));
    }
}

} // namespace
