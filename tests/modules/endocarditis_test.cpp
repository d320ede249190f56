#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/module_harness.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr ConceptId kSyndrome = 56819008ULL;
constexpr ConceptId kValve = 31720000000909ULL;
constexpr ConceptId kPv = 31730000000906ULL;
constexpr ConceptId kDrugAbuser = 41160000000902ULL;
constexpr ConceptId kImmediate = 41170000000908ULL;
constexpr ConceptId kEmb = 32920000000904ULL;
constexpr ConceptId kDev = 41190000000907ULL;
constexpr ConceptId kShort = 31800000000906ULL;

constexpr ConceptId kDefault = 5130000000901ULL;
constexpr ConceptId kCultureNegative = 33140000000903ULL;
constexpr ConceptId kPending = 2110000000900ULL;
constexpr ConceptId kSa = 3092008ULL;
constexpr ConceptId kSe = 60875001ULL;
constexpr ConceptId kResistantStaph = 115329001ULL;
constexpr ConceptId kFs = 78065002ULL;
constexpr ConceptId kFm = 90272000ULL;
constexpr ConceptId kStrepBovis = 56076009ULL;
constexpr ConceptId kStrepGroup = 58800005ULL;
constexpr ConceptId kStrep113715002 = 113715002ULL;
constexpr ConceptId kGramPositive = 115196005ULL;
constexpr ConceptId kHacek = 40850000000904ULL;
constexpr ConceptId kFungi = 23496000ULL;
constexpr ConceptId kCandida = 3265006ULL;
constexpr ConceptId kRods = 38320000000901ULL;

constexpr ConceptId kGen = 140000003909ULL;
constexpr ConceptId kVan = 1240000003900ULL;
constexpr ConceptId kRifampin = 470000003906ULL;
constexpr ConceptId kMethicillin = 1140000003905ULL;
constexpr ConceptId kPenicillin = 1150000003908ULL;
constexpr ConceptId kAmpicillin = 30000003909ULL;
constexpr ConceptId kLinezolid = 21280000003900ULL;
constexpr ConceptId kDaptomycin = 107670000003906ULL;
constexpr ConceptId kAminoglycosides = 40480000000906ULL;
constexpr ConceptId kMecA = 48200000000903ULL;
constexpr ConceptId kHlar = 79794005ULL;
constexpr ConceptId kBetaLactamase = 79744009ULL;
constexpr ConceptId kOtherDrug = 999000003900ULL;
constexpr ConceptId kSurgeryItem = 999000000501ULL;

constexpr float S = 1.0f;
constexpr float I = 2.0f;
constexpr float R = 3.0f;

struct Result {
    ConceptId organism;
    ConceptId drug;
    float value;
};

struct EndoSetup {
    std::vector<ConceptId> organisms;
    std::vector<ConceptId> answers; // of the valve question
    std::vector<ConceptId> factors;
    std::vector<Result> results = {};
};

void Build(ModuleCase& c, const EndoSetup& s) {
    for (ConceptId organism : s.organisms) {
        c.Organism(organism);
    }
    for (ConceptId answer : s.answers) {
        c.Answer(kValve, answer);
    }
    for (ConceptId factor : s.factors) {
        c.Factor(factor);
    }
    for (const Result& result : s.results) {
        c.Susceptibility(result.organism, result.drug, result.value);
    }
    c.Lend();
}

struct RegimenCase {
    const char* name;
    EndoSetup setup;
    std::vector<RuleNumber> rules;
    std::vector<ManagementId> ids;
    std::vector<DrugSetting> durations;
};

void ExpectRegimen(ModuleCase& c, const RegimenCase& test) {
    EXPECT_EQ(c.FiredRules(), test.rules);
    EXPECT_EQ(c.ManagementIds(), test.ids);
    EXPECT_EQ(c.ResultDurations(), test.durations);
    EXPECT_EQ(c.ResultRouteCode(), kRouteIV);
}

TEST(EndocarditisEmpiric, DecisionTreePaths) {
    const RegimenCase cases[] = {
        {"culture-negative, embolic, PV",
         {{kCultureNegative}, {kPv}, {kEmb}},
         {5487, 5486, 5354, 5484, 5568, 6175},
         {5560},
         {{0, 3}, {0, 42}}},
        {"culture-negative, device",
         {{kCultureNegative}, {}, {kDev}},
         {5487, 5486, 5354, 5356},
         {5563},
         {{0, 3}}},
        {"culture-negative, embolic",
         {{kCultureNegative}, {}, {kEmb}},
         {5487, 5486, 5354, 5483},
         {5561},
         {}},
        {"culture-negative, stable",
         {{kCultureNegative}, {}, {}},
         {5487, 5486, 5354, 5357},
         {},
         {}},
        {"drug abuser, device",
         {{kDefault}, {kDrugAbuser}, {kDev}},
         {5487, 5486, 5220, 5222, 5656},
         {5559},
         {{0, 28}}},
        {"drug abuser, embolic, pending",
         {{kDefault, kPending}, {kDrugAbuser}, {kEmb}},
         {5487, 5486, 5220, 5221, 5655},
         {5527},
         {{0, 28}}},
        {"immediate, pending, embolic, device",
         {{kPending}, {kImmediate}, {kEmb, kDev}},
         {5487, 5486, 5002, 5350, 5349, 5348},
         {5562},
         {{0, 28}}},
        {"immediate, pending, embolic",
         {{kPending}, {kImmediate}, {kEmb}},
         {5487, 5486, 5002, 5350, 5349, 5005},
         {1319},
         {{0, 28}}},
        {"immediate, pending, device",
         {{kPending}, {kImmediate}, {kDev}},
         {5487, 5486, 5002, 5350, 5351, 5346},
         {5566},
         {{0, 28}}},
        {"immediate, pending, stable",
         {{kPending}, {kImmediate}, {}},
         {5487, 5486, 5002, 5350, 5351, 5353},
         {},
         {}},
        {"immediate, embolic, device",
         {{kDefault}, {kImmediate}, {kEmb, kDev}},
         {5487, 5486, 5002, 5004, 5359, 5360},
         {5567},
         {{0, 28}}},
        {"immediate, embolic",
         {{kDefault}, {kImmediate}, {kEmb}},
         {5487, 5486, 5002, 5004, 5359, 5361},
         {5529},
         {{0, 28}}},
        {"immediate, device",
         {{kDefault}, {kImmediate}, {kDev}},
         {5487, 5486, 5002, 5004, 5358, 5566},
         {5568},
         {{0, 28}}},
        {"immediate, stable",
         {{kDefault}, {kImmediate}, {}},
         {5487, 5486, 5002, 5004, 5358, 5567},
         {},
         {}},
        {"PV, pending, embolic",
         {{kPending}, {kPv}, {kEmb}},
         {5487, 5486, 5340, 5375, 5342, 6175},
         {5569},
         {{0, 28}, {0, 42}}},
        {"PV, pending",
         {{kPending}, {kPv}, {}},
         {5487, 5486, 5340, 5375, 5570, 6175},
         {5569},
         {{0, 28}, {0, 42}}},
        {"PV, embolic",
         {{kDefault}, {kPv}, {kEmb}},
         {5487, 5486, 5340, 5376, 5571, 6175},
         {5564},
         {{0, 28}, {0, 42}}},
        {"PV",
         {{kDefault}, {kPv}, {}},
         {5487, 5486, 5340, 5376, 5572, 6175},
         {5564},
         {{0, 28}, {0, 42}}},
        {"known organism, PV", {{kSa}, {kPv}, {}}, {5487, 6175}, {}, {{0, 42}}},
    };
    for (const RegimenCase& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndrome);
        Build(c, test.setup);
        RegimenOutcome r = c.Empiric();
        ExpectRegimen(c, test);
        EXPECT_EQ(r.groups[0].managementId, test.ids.empty() ? 0 : test.ids.front());
    }
}

TEST(EndocarditisEmpiric, DrugAbuserWithDeviceTexts) {
    ModuleCase c(kSyndrome);
    Build(c, {{kDefault}, {kDrugAbuser}, {kDev}});
    RegimenOutcome r = c.Empiric();
    EXPECT_EQ(r.groups[0].managementId, 5559);
    EXPECT_EQ(r.groups[0].logicText,
              "Recommended regimen is preferred initial therapy for intraventricular device "
              "associated endocarditis. Common hardware-related pathogens are S.aureus, S. "
              "epidermidis and Enterococcus sp.");
    EXPECT_THAT(c.TextsOf(kEvaluationNote),
                ElementsAre("Recommended therapy is empiric and, whenever possible, should be "
                            "given after blood cultures have been collected."));
    EXPECT_EQ(c.Texts(kDurationText),
              (std::vector<ModuleTextView>{{0, "4-6 Weeks", std::string()}}));
    EXPECT_THAT(c.TextsOf(kDurationNote),
                ElementsAre("Duration of treatment begins from the time the hardware is removed."));
    EXPECT_EQ(c.TextsOf(kCaveat).size(), 3u);
    DurationOutcome d = c.Duration(kOtherDrug);
    EXPECT_EQ(d.days, 28);
    EXPECT_EQ(d.text, "4-6 Weeks");
}

TEST(EndocarditisEmpiric, ProstheticValveEndsWithSixWeeks) {
    ModuleCase c(kSyndrome);
    Build(c, {{kCultureNegative}, {kPv}, {kDev}});
    RegimenOutcome r = c.Empiric();
    EXPECT_EQ(r.groups[0].managementId, 5563);
    EXPECT_THAT(c.TextsOf(kDurationText), ElementsAre("3-5 days", "6 weeks"));
    DurationOutcome d = c.Duration(kOtherDrug);
    EXPECT_EQ(d.days, 42);
    EXPECT_EQ(d.text, "6 weeks");
    // The last NoteText and LogicText become the group's.
    EXPECT_EQ(r.groups[0].noteText->rfind("Diagnosis of culture-negative endocarditis", 0), 0u);
}

TEST(EndocarditisEmpiric, StableCaseTextWithLineFeeds) {
    ModuleCase c(kSyndrome);
    Build(c, {{kDefault}, {kImmediate}, {}});
    RegimenOutcome r = c.Empiric();
    EXPECT_EQ(r.groups[0].noteText,
              "Microbiologic diagnosis is imperative; obtain blood cultures and give the "
              "appropriate therapy based on the organism recovered and in vitro susceptibilities. "
              "\n\n If patient not acutely ill and not in CHF, then recommend waiting for culture "
              "results to direct therapy.");
}

TEST(EndocarditisScores, DispatchersStoreTheSurgeryScore) {
    ModuleCase c(kSyndrome);
    Build(c, {{kDefault}, {kPv}, {}});
    c.SurgeryItem(kSurgeryItem);
    c.ctx()->surgeryScore = 77;
    c.Empiric();
    // Without an "Emg Surg" collection no item scores.
    EXPECT_EQ(c.ctx()->surgeryScore, 0);
    EXPECT_EQ(GetPatientValue(c.ctx(), 41040000000904ULL), 0);
}

TEST(EndocarditisFactors, ThirdItemOnlyWithoutProstheticValve) {
    ModuleCase c(kSyndrome);
    Build(c, {{kFs}, {}, {}});
    std::vector<FactorView> items = c.MitigatingFactors();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].label, "Evidence of embolic disease, congestive heart failure, or other "
                              "acute toxicity");
    EXPECT_EQ(items[1].label,
              "Patient has an intraventricular device. (e.g., pacing or defibrillator wires)");
    EXPECT_EQ(items[2], (FactorView{kShort, kSyndrome, "Duration of symptoms < 3 months"}));

    ModuleCase pv(kSyndrome);
    Build(pv, {{kFs}, {kPv}, {}});
    EXPECT_EQ(pv.MitigatingFactors().size(), 2u);

    ModuleCase staph(kSyndrome);
    Build(staph, {{kSa}, {}, {}});
    EXPECT_EQ(staph.MitigatingFactors().size(), 2u);
}

TEST(EndocarditisDoseSetup, DefaultClassesAndGentamicinForUnknownOrganisms) {
    ModuleCase c(kSyndrome);
    Build(c, {{kDefault}, {}, {}});
    c.DoseSetup();
    EXPECT_THAT(c.FiredRules(), ElementsAre(5787, 5934));
    EXPECT_EQ(c.ResultDefaultDoseClasses(),
              (std::vector<DrugSetting>{
                  {kAminoglycosides, 4}, {kRifampin, 36}, {kAmpicillin, 1}, {kGen, 4}}));

    ModuleCase enterococcus(kSyndrome);
    Build(enterococcus, {{kFs}, {}, {}});
    enterococcus.DoseSetup();
    EXPECT_THAT(enterococcus.FiredRules(), ElementsAre(5787));
}

TEST(EndocarditisDirected, OrganismGroups) {
    const RegimenCase cases[] = {
        {"SA with PV, no results", {{kSa}, {kPv}, {}}, {5496, 5497, 5528, 5581}, {}, {}},
        {"resistant staph with device",
         {{kResistantStaph}, {}, {kDev}},
         {5496, 5497, 5528, 5581, 5584},
         {5578},
         {{0, 42}, {kGen, 14}}},
        {"resistant staph, native valve",
         {{kResistantStaph}, {}, {}},
         {5496, 5497, 5528, 5582, 5586},
         {5579},
         {{0, 28}}},
        {"susceptible SA with PV",
         {{kSa}, {kPv}, {}, {{kSa, kMethicillin, S}}},
         {5496, 5497, 5528, 5581, 5583},
         {5576},
         {{0, 42}, {kGen, 14}}},
        {"susceptible SA, drug abuser",
         {{kSa}, {kDrugAbuser}, {}, {{kSa, kMethicillin, S}}},
         {5496, 5497, 5528, 5582, 5585, 6016},
         {5580},
         {{0, 28}, {42370000000903ULL, 14}, {kGen, 14}, {40670000000906ULL, 14}}},
        {"SA, drug abuser, no results",
         {{kSa}, {kDrugAbuser}, {}},
         {5496, 5497, 5528, 5582, 5585, 6016},
         {5580},
         {{0, 28}, {42370000000903ULL, 14}, {kGen, 14}, {40670000000906ULL, 14}}},
        {"mecA negative SE, immediate",
         {{kSe}, {kImmediate}, {}, {{kSe, kMecA, 1}}},
         {5496, 5497, 5528, 5582, 5585, 6017},
         {5580},
         {{kGen, 3}, {0, 28}}},
        {"faecalis, all susceptible, short",
         {{kFs}, {}, {kShort}, {{kFs, kPenicillin, S}, {kFs, kAmpicillin, S}, {kFs, kGen, S}}},
         {5496, 5497, 5527, 5531, 5576, 5923},
         {5557},
         {{0, 28}}},
        {"faecalis, HLAR",
         {{kFs}, {}, {}, {{kFs, kPenicillin, S}, {kFs, kAmpicillin, S}, {kFs, kHlar, 3}}},
         {5496, 5497, 5527, 5526},
         {5514},
         {{0, 56}}},
        {"faecalis, beta-lactamase, PV",
         {{kFs}, {kPv}, {}, {{kFs, kBetaLactamase, 3}}},
         {5496, 5497, 5527, 5539, 6135, 5923},
         {5548},
         {{0, 42}}},
        {"faecalis, penicillin resistant",
         {{kFs}, {}, {}, {{kFs, kPenicillin, R}}},
         {5496, 5497, 5527, 5547, 6138, 5923},
         {5551},
         {{0, 28}}},
        {"faecium vancomycin resistant",
         {{kFm}, {}, {}, {{kFm, kVan, R}}},
         {5496, 5497, 5527, 5537, 5923},
         {5544},
         {}},
        {"enterococci without results",
         {{kFs, kFm}, {}, {}},
         {5496, 5497, 5527, 5579, 6142, 5923},
         {5574},
         {{0, 28}}},
        {"faecium penicillin intermediate",
         {{kFm}, {}, {}, {{kFm, kPenicillin, I}}},
         {5496, 5497, 5527, 5548, 6140, 5923},
         {5552},
         {{0, 28}}},
        {"strep bovis susceptible",
         {{kStrepBovis}, {}, {}, {{kStrepBovis, kPenicillin, S}}},
         {5496, 5497, 5599, 5600, 6161},
         {5582},
         {{0, 28}, {kGen, 14}}},
        {"streptococcus without any results",
         {{kStrep113715002}, {}, {}},
         {5496, 5497, 5599, 5605, 6509, 5935},
         {5612},
         {{0, 42}}},
        {"streptococcus, other results only",
         {{kStrep113715002}, {}, {}, {{kSa, kVan, S}}},
         {5496, 5497, 5599},
         {},
         {}},
        {"streptococcus intermediate, short",
         {{kStrep113715002}, {}, {kShort}, {{kStrep113715002, kPenicillin, I}}},
         {5496, 5497, 5599, 5604, 6163, 5935},
         {5585},
         {{0, 28}, {kGen, 14}}},
        {"gram-positive, device",
         {{kGramPositive}, {}, {kDev}},
         {5496, 5497, 5660, 5598},
         {5581},
         {}},
        {"gram-positive, drug abuser",
         {{kGramPositive}, {kDrugAbuser}, {}},
         {5496, 5497, 5660, 5661},
         {5598},
         {}},
        {"gram-positive", {{kGramPositive}, {}, {}}, {5496, 5497, 5660, 5662}, {5599}, {}},
        {"HACEK", {{kHacek}, {}, {}}, {5496, 5940, 6172, 5602}, {}, {{0, 28}}},
        {"candida, embolic", {{kCandida}, {}, {kEmb}}, {5496}, {}, {}},
        {"rods, PV", {{kRods}, {kPv}, {}}, {5496, 5608, 6166}, {5587}, {{0, 42}}},
    };
    for (const RegimenCase& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndrome);
        Build(c, test.setup);
        c.Directed();
        ExpectRegimen(c, test);
    }
}

TEST(EndocarditisDirected, FungiAndSurgicalNote) {
    ModuleCase candida(kSyndrome);
    Build(candida, {{kFungi, kCandida}, {}, {kEmb}});
    RegimenOutcome r = candida.Directed();
    EXPECT_THAT(candida.FiredRules(), ElementsAre(5496, 5620, 5619));
    EXPECT_EQ(r.groups[0].managementId, 5589);
    EXPECT_EQ(r.groups[0].logicText,
              "Recommend regimen is empiric therapy targeted at candida spp.");

    ModuleCase hacek(kSyndrome);
    Build(hacek, {{kHacek}, {}, {kEmb}});
    hacek.Directed();
    EXPECT_THAT(hacek.TextsOf(kEvaluationNote),
                ElementsAre("Suggest urgent surgical consultation to determine if surgery "
                            "necessary."));
}

TEST(EndocarditisDirected, WaiversAndDoseClasses) {
    ModuleCase enterococci(kSyndrome);
    Build(enterococci, {{kFs}, {}, {}});
    enterococci.Directed();
    EXPECT_EQ(enterococci.IgnoredResistance(),
              (std::vector<ModuleCase::IgnoredPair>{{kFm, kGen, 4.0f}, {kFs, kGen, 4.0f}}));

    ModuleCase strep(kSyndrome);
    Build(strep, {{kStrepBovis}, {}, {}, {{kStrepBovis, kPenicillin, S}}});
    strep.Directed();
    EXPECT_THAT(strep.IgnoredResistance(), IsEmpty());
    EXPECT_EQ(strep.ResultDoseClasses(), (std::vector<DrugSetting>{{41830000000900ULL, 3}}));
    EXPECT_THAT(strep.Texts(kCaveat),
                ElementsAre(ModuleTextView{kGen,
                                           "Shortened two-week combined treatment regimen of "
                                           "penicillin or ceftriaxone + gentamicin may be used in "
                                           "uncomplicated cases, e.g., absence of shock, "
                                           "extracardiac foci, and cardiac abscess.",
                                           std::nullopt}));
    // Gentamicin gets its own two weeks; every other drug four.
    EXPECT_EQ(strep.Duration(kGen).days, 14);
    EXPECT_EQ(strep.Duration(kOtherDrug).days, 28);
}

TEST(EndocarditisEvaluationNotes, ChecksAddIndependently) {
    ModuleCase c(kSyndrome);
    Build(c, {{kSa}, {}, {}, {{kSa, kMecA, 1}, {kSa, kMethicillin, R}}});
    c.ChosenDrug(kLinezolid);
    std::vector<std::string> notes = c.EvaluationNotes();
    EXPECT_THAT(c.FiredRules(), ElementsAre(5928, 6179));
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[1], "MecA results and susceptibility results conflict.  Recommended regimen "
                        "will cover methicillin resistant staphylococci.  Recommend confirming "
                        "results with clinical laboratory.");

    ModuleCase fungi(kSyndrome);
    Build(fungi, {{kFungi}, {}, {}});
    fungi.EvaluationNotes();
    EXPECT_THAT(fungi.FiredRules(), ElementsAre(6168));
}

TEST(EndocarditisCaveats, ChecksAddIndependently) {
    struct {
        const char* name;
        EndoSetup setup;
        std::vector<ConceptId> chosen;
        std::vector<RuleNumber> rules;
    } const cases[] = {
        // A methicillin-susceptible S. aureus gives rule 5629 whatever the regimen.
        {"susceptible SA, device",
         {{kSa}, {}, {kDev}, {{kSa, kMethicillin, S}}},
         {kDaptomycin},
         {5592, 6169, 5629, 10611}},
        {"strep group with PV", {{kStrepGroup}, {kPv}, {}}, {kGen}, {5592, 6180, 5590}},
        {"other organism with device", {{kFs}, {}, {kDev}}, {kGen}, {5592, 6171}},
        {"unknown organism with device", {{kDefault}, {}, {kDev}}, {}, {5592}},
        {"enterococcus, gentamicin resistant", {{kFs}, {}, {}, {{kFs, kGen, R}}}, {kGen}, {5931}},
        {"SE native valve on vancomycin",
         {{kSe}, {}, {}, {{kSe, kMethicillin, S}}},
         {kVan, kAminoglycosides},
         {5933, 5603, 5624, 5629}},
        {"strep bovis susceptible, rifampin with PV",
         {{kStrepBovis}, {kPv}, {}, {{kStrepBovis, kPenicillin, S}}},
         {kRifampin},
         {5592, 6171, 5588, 5623, 5627, 5628}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndrome);
        Build(c, test.setup);
        for (ConceptId drug : test.chosen) {
            c.ChosenDrug(drug);
        }
        std::vector<std::string> caveats = c.Caveats();
        EXPECT_EQ(c.FiredRules(), test.rules);
    }
}

TEST(EndocarditisRoute, EveryDrugIntravenousWithoutModuleCall) {
    ModuleCase c(kSyndrome);
    EXPECT_EQ(c.RouteClass(kOtherDrug), kRouteIV);
    EXPECT_THAT(c.FiredRules(), IsEmpty());
}

} // namespace
