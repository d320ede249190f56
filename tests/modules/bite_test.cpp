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

constexpr ConceptId kSyndrome = 30820000000909ULL;
constexpr ConceptId kAnimalQuestion = 30910000000905ULL;
constexpr ConceptId kA1 = 30940000000906ULL;
constexpr ConceptId kA2 = 30950000000909ULL;
constexpr ConceptId kHuman = 30960000000907ULL;
constexpr ConceptId kBat = 30970000000901ULL;
constexpr ConceptId kA5 = 30980000000904ULL;
constexpr ConceptId kA6 = 31000000000903ULL;
constexpr ConceptId kMonkey = 31010000000901ULL;
constexpr ConceptId kRodent = 31040000000900ULL;
constexpr ConceptId kA9 = 33020000000905ULL;
constexpr ConceptId kWoundQuestion = 30930000000903ULL;
constexpr ConceptId kW1 = 31650000000908ULL;
constexpr ConceptId kW2 = 31080000000907ULL;
constexpr ConceptId kW3 = 31090000000909ULL;
constexpr ConceptId kSkinQuestion = 33030000000907ULL;
constexpr ConceptId kYes = 2460000000908ULL;
constexpr ConceptId kNo = 2470000000902ULL;

constexpr ConceptId kTet1 = 31170000000909ULL;
constexpr ConceptId kTet2 = 31180000000906ULL;
constexpr ConceptId kCrush = 31190000000908ULL;
constexpr ConceptId kSite = 33050000000901ULL;
constexpr ConceptId kBone = 31200000000905ULL;
constexpr ConceptId kLymph = 31240000000908ULL;
constexpr ConceptId kVacc = 31250000000906ULL;
constexpr ConceptId kBatBrain = 31290000000904ULL;
constexpr ConceptId kEndemic = 31600000000907ULL;
constexpr ConceptId kBehav = 31610000000909ULL;
constexpr ConceptId kBrain = 31620000000904ULL;
constexpr ConceptId kObs = 31630000000902ULL;
constexpr ConceptId kAvacc = 31640000000905ULL;
constexpr ConceptId kToxoidAllergy = 7370000003908ULL;
constexpr ConceptId kPenicillinAllergy = 21850000003907ULL;

constexpr ConceptId kSomeDrug = 999000003901ULL;

const std::string kNoRabies = "Given available data, postexposure rabies prophylaxis not "
                              "recommended.";
const std::string kNoTetanus = "Given available data, tetanus immunization not recommended.";
const std::string kNoAntibiotics =
    "Given available data, antimicrobial therapy not recommended.\n\n";
const std::string kLongerNote = "A longer duration of therapy may be necessary depending on the "
                                "patient's response to therapy.";

// One bite: the animal, the wound, Y or N, and the ticked factors.
struct Bite {
    Bite(ConceptId animalAnswer = 0, ConceptId woundAnswer = 0, ConceptId skinAnswer = 0,
         std::vector<ConceptId> ticked = {})
        : animal(animalAnswer), wound(woundAnswer), skin(skinAnswer), factors(std::move(ticked)) {}
    ConceptId animal;
    ConceptId wound;
    ConceptId skin;
    std::vector<ConceptId> factors;
};

void Fill(ModuleCase& c, const Bite& bite) {
    if (bite.animal != 0) {
        c.Answer(kAnimalQuestion, bite.animal);
    }
    if (bite.wound != 0) {
        c.Answer(kWoundQuestion, bite.wound);
    }
    if (bite.skin != 0) {
        c.Answer(kSkinQuestion, bite.skin);
    }
    for (ConceptId factor : bite.factors) {
        c.Factor(factor);
    }
}

TEST(BiteModule, ChecklistGroups) {
    struct Row {
        const char* name;
        Bite bite;
        bool toxoidAllergy;
        std::vector<RuleNumber> rules;
        std::vector<ConceptId> items;
    };
    const std::vector<Row> rows = {
        {"a5, w1, Y",
         {kA5, kW1, kYes},
         false,
         {86, 88, 109},
         {kTet1, kTet2, kCrush, kSite, kBone, kLymph, kObs, kEndemic, kAvacc, kVacc, kBehav}},
        {"toxoid allergy withholds the tetanus items",
         {kA5, kW1, kYes},
         true,
         {88, 109},
         {kCrush, kSite, kBone, kLymph, kObs, kEndemic, kAvacc, kVacc, kBehav}},
        {"human bite: no wound items", {kHuman, kW1, kYes}, false, {86}, {kTet1, kTet2}},
        {"bat with N", {kBat, kW1, kNo}, false, {107}, {kVacc, kBatBrain}},
        {"a9 with Y",
         {kA9, kW2, kYes},
         false,
         {86, 108},
         {kTet1, kTet2, kVacc, kBehav, kBrain, kEndemic, kAvacc}},
        {"a9 with N", {kA9, kW1, kNo}, false, {}, {}},
        {"a6 with w2",
         {kA6, kW2, kYes},
         false,
         {86, 109},
         {kTet1, kTet2, kObs, kEndemic, kAvacc, kVacc, kBehav}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ModuleCase c(kSyndrome);
        Fill(c, row.bite);
        if (row.toxoidAllergy) {
            c.Allergy(kToxoidAllergy);
        }
        EXPECT_THAT(FactorIds(c.MitigatingFactors()), ElementsAreArray(row.items));
        EXPECT_THAT(c.FiredRules(), ElementsAreArray(row.rules));
    }
}

TEST(BiteModule, ChecklistLabels) {
    ModuleCase c(kSyndrome);
    Fill(c, {kA1, kW1, kYes});
    const std::vector<FactorView> items = c.MitigatingFactors();
    std::vector<std::string> labels;
    for (const FactorView& item : items) {
        EXPECT_EQ(item.syndromeId, kSyndrome);
        labels.push_back(item.label);
    }
    EXPECT_THAT(
        labels,
        ElementsAre(
            "No history of receiving/completing primary tetanus immunization or uncertain",
            "Patient's last tetanus booster given >= 10 years ago or uncertain when last given",
            "Moderate to severe crush injury less than 8 hours old with significant edema",
            "Bite is located in the hand, genital area or adjacent to a prosthetic joint",
            "Suspected bone or joint penetration",
            "History of impaired lymphatic drainage (i.e. s/p mastectomy, s/p saphenous vein "
            "removal)",
            "Animal available for observation",
            "Rabies endemicity for selected animal in area is high or uncertain",
            "Animal vaccinated for rabies", "Exposed person vaccinated against rabies",
            "Animal behavior abnormal or attack unprovoked"));

    ModuleCase bat(kSyndrome);
    Fill(bat, {kBat});
    EXPECT_EQ(bat.MitigatingFactors().back().label, "Bat's brain available for testing");
    ModuleCase a9(kSyndrome);
    Fill(a9, {kA9, 0, kYes});
    EXPECT_EQ(a9.MitigatingFactors()[4].label, "Animal's brain available for testing");
}

TEST(BiteModule, EmpiricRegimenFirstRuleThatHoldsDecides) {
    struct Row {
        const char* name;
        Bite bite;
        RuleNumber rule;
        ManagementId id;
    };
    const std::vector<Row> rows = {
        {"a2, w1, Y", {kA2, kW1, kYes}, 56, 5173},
        {"human, w1, Y", {kHuman, kW1, kYes}, 56, 5173},
        {"a5 with crush injury", {kA5, kW1, kYes, {kCrush}}, 56, 5173},
        {"a5 with bone penetration", {kA5, kW1, kYes, {kBone}}, 56, 5173},
        {"a5 with lymphatic history", {kA5, kW1, kYes, {kLymph}}, 56, 5173},
        {"a5 with risky site", {kA5, kW1, kYes, {kSite}}, 56, 5173},
        {"bat excluded from rule 56", {kBat, kW2, kYes, {kCrush}}, 57, 5174},
        {"rodent, w1: no therapy", {kRodent, kW1, kYes, {kCrush}}, 215, 0},
        {"a5, w1 without a risk: no therapy", {kA5, kW1, kYes}, 215, 0},
        {"a2, w1, N: no therapy", {kA2, kW1, kNo}, 215, 0},
        {"w2", {kA1, kW2, kYes}, 57, 5174},
        {"nothing answered", {}, 215, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ModuleCase c(kSyndrome);
        Fill(c, row.bite);
        const RegimenOutcome outcome = c.Empiric();
        ASSERT_EQ(outcome.groups.size(), 3u);
        EXPECT_EQ(outcome.groups[0].managementId, row.id);
        EXPECT_EQ(outcome.groups[0].logicText, std::nullopt);
        if (row.id == 0) {
            EXPECT_THAT(outcome.groups[0].noteText, Optional(kNoAntibiotics));
        } else {
            EXPECT_EQ(outcome.groups[0].noteText, std::nullopt);
        }
        EXPECT_EQ(c.FiredRules().front(), row.rule);
        EXPECT_THAT(c.RouteOverrides(), IsEmpty());
        EXPECT_THAT(c.DoseClasses(), IsEmpty());
    }
}

TEST(BiteModule, DeepWoundGetsIvTherapyAndBothAdviceGroups) {
    ModuleCase c(kSyndrome);
    Fill(c, {kA1, kW3, kYes});
    const RegimenOutcome outcome = c.Empiric();
    EXPECT_EQ(outcome.result, 1);
    ASSERT_EQ(outcome.groups.size(), 3u);
    EXPECT_EQ(outcome.groups[0].managementId, 5175);
    EXPECT_EQ(outcome.groups[0].title, std::nullopt);
    EXPECT_THAT(outcome.groups[1].title, Optional(std::string("Rabies Treatment")));
    EXPECT_EQ(outcome.groups[1].managementId, 0);
    EXPECT_THAT(outcome.groups[2].title, Optional(std::string("Tetanus Treatment")));
    EXPECT_EQ(outcome.groups[2].managementId, 0);
    EXPECT_THAT(c.RouteOverrides(), ElementsAre(DrugSetting{0, kRouteIV}));
    EXPECT_THAT(c.DoseClasses(), ElementsAre(DrugSetting{930000003903ULL, 2}));
    EXPECT_EQ(c.FiredRules().front(), 58);

    const DurationOutcome duration = c.Duration(kSomeDrug);
    EXPECT_EQ(duration.days, 14);
    EXPECT_EQ(duration.text, "14 days");
    EXPECT_EQ(duration.note, kLongerNote);
}

TEST(BiteModule, NoBrokenSkinGivesThreeNegativeNotes) {
    ModuleCase c(kSyndrome);
    Fill(c, {kA2, kW1, kNo});
    const RegimenOutcome outcome = c.Empiric();
    EXPECT_EQ(outcome.result, 0);
    ASSERT_EQ(outcome.groups.size(), 3u);
    EXPECT_THAT(outcome.groups[0].noteText, Optional(kNoAntibiotics));
    EXPECT_THAT(outcome.groups[1].noteText, Optional(kNoRabies));
    EXPECT_THAT(outcome.groups[2].noteText, Optional(kNoTetanus));
    EXPECT_THAT(c.FiredRules(), ElementsAre(215, 67, 60));
}

// The rabies group's note and the rule that gave it.
struct RabiesRow {
    const char* name;
    Bite bite;
    RuleNumber rule; // 0: no note
    std::string noteStart;
};

TEST(BiteModule, RabiesAdviceFirstRuleThatHoldsDecides) {
    const std::string fullCourse = "Clean wound\n\nAdminister appropriate Human diploid cell "
                                   "vaccine (HDCV), Rabies vaccine adsorbed (RVA) or Purified "
                                   "chick embryo cell vaccine (PCEV), 1 ml, IM in deltoid area "
                                   "only, one each on days 0, 3, 7, 14 and 28\n\nAdminister human "
                                   "rabies immune globulin (RIG) 20 IU/kg, if anatomically "
                                   "feasible, full dose around the wound and any remaining volume "
                                   "IM at site distant from vaccine administration.";
    const std::vector<RabiesRow> rows = {
        {"observable animal", {kA1, kW1, kYes, {kObs}}, 64, "Rabies prophylaxis may be deferred"},
        {"monkey observed", {kMonkey, kW1, kYes, {kObs}}, 64, "Rabies prophylaxis may be"},
        {"endemic, unvaccinated person", {kA5, kW1, kYes, {kEndemic}}, 65, fullCourse},
        {"abnormal behaviour", {kA6, kW1, kYes, {kBehav}}, 65, fullCourse},
        {"vaccinated person, Y not needed", {kA2, kW1, 0, {kVacc, kEndemic}}, 66, "Clean wound"},
        {"vaccinated person, a6 excluded", {kA6, kW1, kYes, {kVacc, kEndemic}}, 0, ""},
        {"vaccinated animal", {kA1, kW1, kYes, {kAvacc}}, 67, kNoRabies},
        {"N for a dog-like animal", {kA1, kW1, kNo}, 67, kNoRabies},
        {"bat, unvaccinated person", {kBat, kW1, kYes}, 68, "Administer appropriate Human"},
        {"bat with N still advised", {kBat, kW1, kNo}, 68, "Administer appropriate Human"},
        {"bat, vaccinated person", {kBat, kW1, kNo, {kVacc}}, 69, "Administer appropriate"},
        {"bat brain available",
         {kBat, kW1, kYes, {kBatBrain, kVacc}},
         73,
         "Contact and "
         "immediately"},
        {"a9 endemic", {kA9, kW1, kYes, {kEndemic}}, 75, fullCourse},
        {"a9 vaccinated person", {kA9, kW1, kYes, {kBehav, kVacc}}, 76, "Clean wound"},
        {"a9 vaccinated animal", {kA9, kW1, kYes, {kAvacc}}, 77, "Given available data, do not"},
        {"a9 brain available", {kA9, kW1, kYes, {kBrain, kEndemic}}, 78, "Clean wound, contact"},
        {"a9 brain, N", {kA9, kW1, kNo, {kBrain}}, 67, kNoRabies},
        {"nothing ticked", {kA5, kW1, kYes}, 1536, "The postexposure rabies prophylaxis"},
        {"a9 nothing ticked", {kA9, kW1, kYes}, 1536, "The postexposure rabies prophylaxis"},
        {"human bite", {kHuman, kW1, kYes}, 0, ""},
        {"rodent", {kRodent, kW1, kYes}, 0, ""},
    };
    for (const RabiesRow& row : rows) {
        SCOPED_TRACE(row.name);
        ModuleCase c(kSyndrome);
        Fill(c, row.bite);
        const RegimenOutcome outcome = c.Empiric();
        ASSERT_EQ(outcome.groups.size(), 3u);
        const GroupView& rabies = outcome.groups[1];
        EXPECT_EQ(rabies.managementId, 0);
        EXPECT_EQ(rabies.logicText, std::nullopt);
        const std::vector<RuleNumber> rules = c.FiredRules();
        ASSERT_GE(rules.size(), 1u);
        if (row.rule == 0) {
            EXPECT_EQ(rabies.noteText, std::nullopt);
        } else {
            EXPECT_THAT(rabies.noteText, Optional(StartsWith(row.noteStart)));
            ASSERT_GE(rules.size(), 2u);
            EXPECT_EQ(rules[1], row.rule);
        }
    }
}

TEST(BiteModule, RabiesTextsAsWritten) {
    ModuleCase vaccinated(kSyndrome);
    Fill(vaccinated, {kA1, kW1, kYes, {kVacc, kBehav}});
    EXPECT_THAT(vaccinated.Empiric().groups[1].noteText,
                Optional(std::string("Clean wound\n\nAdminister appropriate Human diploid cell "
                                     "vaccine (HDCV), Rabies vaccine adsorbed (RVA) or Purified "
                                     "chick embryo cell vaccine (PCEV) 1 ml, IM in deltoid area "
                                     "only, one each on days 0 and 3.\n\nHuman rabies immune "
                                     "globulin (RIG) should not be administered.")));

    ModuleCase a9(kSyndrome);
    Fill(a9, {kA9, kW1, kYes, {kVacc, kEndemic}});
    EXPECT_THAT(a9.Empiric().groups[1].noteText,
                Optional(std::string("Clean wound\n\nAdminister appropriate Human diploid cell "
                                     "vaccine (HDCV), Rabies vaccine adsorbed (RVA) or Purified "
                                     "chick embryo cell vaccine (PCEV), 1 ml, IM in deltoid area "
                                     "only, one each on days 0 and 3\n\nHuman rabies immune "
                                     "globulin (RIG) should not be administered")));

    ModuleCase unknown(kSyndrome);
    Fill(unknown, {kA2, kW1, kYes});
    EXPECT_THAT(unknown.Empiric().groups[1].noteText,
                Optional(std::string("The postexposure rabies prophylaxis recommendations are "
                                     "based on local endemicity rates for the target animal. "
                                     "Suggest contacting your local health department to seek "
                                     "further details on regional recommendations")));
}

TEST(BiteModule, TetanusAdvice) {
    struct Row {
        const char* name;
        Bite bite;
        bool toxoidAllergy;
        std::optional<std::string> note;
    };
    const std::vector<Row> rows = {
        {"toxoid allergy", {kA1, kW1, kYes, {kTet1}}, true, kNoTetanus},
        {"no broken skin", {kA1, kW1, kNo}, false, kNoTetanus},
        {"no primary series",
         {kA1, kW1, kYes, {kTet1, kTet2}},
         false,
         "Give a primary series of tetanus toxoid (Td) 0.5 mL, IM, one each on month (0, 3 and 12 "
         "months) and human tetanus immune globulin (TIG) 250 units, IM at a site separate from "
         "vaccination site."},
        {"old booster",
         {kA1, kW1, kYes, {kTet2}},
         false,
         "Single dose of human tetanus toxoid booster (Td) 0.5 ml IM"},
        {"up to date", {kA1, kW1, kYes}, false, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ModuleCase c(kSyndrome);
        Fill(c, row.bite);
        if (row.toxoidAllergy) {
            c.Allergy(kToxoidAllergy);
        }
        const RegimenOutcome outcome = c.Empiric();
        ASSERT_EQ(outcome.groups.size(), 3u);
        EXPECT_EQ(outcome.groups[2].noteText, row.note);
        EXPECT_EQ(outcome.groups[2].managementId, 0);
    }
}

TEST(BiteModule, AdviceFunctionsAreOnTheModule) {
    const SyndromeModule* module = FindSyndromeModule(kSyndrome);
    ASSERT_NE(module, nullptr);
    EXPECT_NE(module->rabiesAdvice, nullptr);
    EXPECT_NE(module->tetanusAdvice, nullptr);
    EXPECT_EQ(module->directedRegimen, nullptr);
    EXPECT_EQ(module->doseSetup, nullptr);
    EXPECT_EQ(module->evaluationNotes, nullptr);
}

TEST(BiteModule, Duration) {
    struct Row {
        const char* name;
        Bite bite;
        RuleNumber rule;
        std::int16_t days;
        const char* text;
        const char* note;
    };
    const std::vector<Row> rows = {
        {"w3, Y", {kA1, kW3, kYes}, 80, 14, "14 days", kLongerNote.c_str()},
        {"w2, Y", {kA1, kW2, kYes}, 81, 7, "7 days", kLongerNote.c_str()},
        {"w1, Y", {kA1, kW1, kYes}, 82, 3, "3 days", ""},
        {"w1, N", {kA1, kW1, kNo}, 0, 0, "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ModuleCase c(kSyndrome);
        Fill(c, row.bite);
        const DurationOutcome duration = c.Duration(kSomeDrug);
        EXPECT_EQ(duration.days, row.days);
        EXPECT_EQ(duration.text, row.text);
        EXPECT_EQ(duration.note, row.note);
        ExpectOnlyRule(c, row.rule);
    }
}

TEST(BiteModule, CaveatsEveryRuleThatHoldsAdds) {
    struct Row {
        const char* name;
        Bite bite;
        int years; // -1: age not entered
        std::vector<ConceptId> allergies;
        bool regimenChosen;
        std::vector<RuleNumber> rules;
    };
    const std::vector<Row> rows = {
        {"dog-like, no brain, not observed", {kA1, kW1, kYes}, 30, {}, false, {84}},
        {"observed animal", {kA1, kW1, kYes, {kObs}}, 30, {}, false, {}},
        {"monkey", {kMonkey, kW1, kYes}, 30, {}, false, {94}},
        {"rodent", {kRodent, kW1, kYes}, 30, {}, false, {95, 221}},
        {"bat, Y", {kBat, kW1, kYes}, 30, {}, false, {213}},
        {"bat, N", {kBat, kW1, kNo}, 30, {}, false, {214}},
        {"child without primary series", {kHuman, kW1, kYes, {kTet1}}, 6, {}, false, {110, 112}},
        {"age not entered counts as 0", {kHuman, kW1, kYes, {kTet1}}, -1, {}, false, {110, 112}},
        {"seven years old", {kHuman, kW1, kYes, {kTet1}}, 7, {}, false, {111, 112}},
        {"human bite on a regimen", {kHuman, kW1, kYes}, 30, {}, true, {112, 216}},
        {"human bite, penicillin allergy",
         {kHuman, kW1, kYes},
         30,
         {kPenicillinAllergy},
         true,
         {112, 217}},
        {"a2 on a regimen", {kA2, kW1, kYes}, 30, {}, true, {84, 218}},
        {"a6, penicillin allergy",
         {kA6, kW1, kYes},
         30,
         {kPenicillinAllergy},
         true,
         {84, 218, 220}},
        {"a1 on a regimen", {kA1, kW1, kYes}, 30, {}, true, {84, 219}},
        {"a1, allergy, N", {kA1, kW1, kNo}, 30, {kPenicillinAllergy}, true, {220}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ModuleCase c(kSyndrome);
        Fill(c, row.bite);
        if (row.years >= 0) {
            c.AgeYears(row.years);
        }
        for (ConceptId allergy : row.allergies) {
            c.Allergy(allergy);
        }
        if (row.regimenChosen) {
            c.ChosenDrug(kSomeDrug, 0, {kRoutePO});
        }
        EXPECT_EQ(c.Caveats().size(), row.rules.size());
        EXPECT_THAT(c.FiredRules(), ElementsAreArray(row.rules));
    }
}

TEST(BiteModule, CaveatTextsAsWritten) {
    ModuleCase human(kSyndrome);
    Fill(human, {kHuman, kW1, kYes});
    human.Allergy(kPenicillinAllergy).ChosenDrug(kSomeDrug);
    EXPECT_THAT(human.Caveats(),
                ElementsAre("Consider evaluation for postexposure hepatitis and HIV prophylaxis. "
                            "See Sanivor for further details",
                            "Recommended regimen covers common pathogens (Staphylococcus sp, "
                            "Streptococcus sp, Eikenella corrodens and anaerobes) associated with "
                            "human bite-related infections. Eikenella corrodens is resistant to "
                            "clindamycin, cephalexin, oxacillin, erythromycin and metronidazole. "
                            "Therefore, a quinolone or TMP/SMX should be included in order to "
                            "ensure appropriate empiric coverage."));

    ModuleCase a1(kSyndrome);
    Fill(a1, {kA1, kW1, kYes, {kObs}});
    a1.ChosenDrug(kSomeDrug);
    EXPECT_THAT(a1.Caveats(),
                ElementsAre("Recommended regimen is active against common pathogens "
                            "(Staphylococcus sp, Streptococcus sp, Pasteurella multocida, EF-4, "
                            "Capnocytophaga canimorsus and anaerobes) associated with the "
                            "indicated animal bite-related infection.Capnocytophaga in "
                            "splenectomized individuals may cause local eschar, sepsis with "
                            "DIC."));

    ModuleCase bat(kSyndrome);
    Fill(bat, {kBat, kW1, kNo});
    EXPECT_THAT(bat.Caveats(),
                ElementsAre(StartsWith("From 1980 to 1997, 17 of 32 cases of human rabies in the "
                                       "United States have been associated with bat-related virus "
                                       "variants.")));
}

TEST(BiteModule, RouteClassIsOralOrIvForEveryDrug) {
    ModuleCase c(kSyndrome);
    Fill(c, {kA1, kW3, kYes});
    EXPECT_EQ(c.RouteClass(kSomeDrug), kRoutePOIV);
    EXPECT_THAT(c.FiredRules(), ElementsAre(964));
}

} // namespace
