// Surgical site infection module: depth answers, procedures and wound items
// through the dispatchers.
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

constexpr ConceptId kSyndrome = 37120000000903ULL;
constexpr ConceptId kDepth = 42640000000900ULL;
constexpr ConceptId kW0 = 44950000000904ULL;
constexpr ConceptId kW1 = 44960000000901ULL;
constexpr ConceptId kW2 = 44970000000907ULL;
constexpr ConceptId kW3 = 44980000000909ULL;
constexpr ConceptId kW4 = 44990000000906ULL;
constexpr ConceptId kW5 = 45000000000900ULL;

constexpr ConceptId kProcedure = 36190000000902ULL;
constexpr ConceptId kCardiac = 36200000000900ULL;
constexpr ConceptId kP4522 = 45220000000904ULL;
constexpr ConceptId kP4523 = 45230000000902ULL;
constexpr ConceptId kNeuro = 45240000000905ULL;
constexpr ConceptId kVascular = 45250000000908ULL;
constexpr ConceptId kP4526 = 45260000000906ULL;
constexpr ConceptId kP4527 = 45270000000900ULL;
constexpr ConceptId kP3904 = 39040000000901ULL;
constexpr ConceptId kDebridementQuestion = 39050000000903ULL;
constexpr ConceptId kDebridementAnswer = 39080000000908ULL;

constexpr ConceptId kRemove = 45010000000903ULL;
constexpr ConceptId kOral = 45030000000905ULL;
constexpr ConceptId kStitch = 45020000000908ULL;
constexpr ConceptId kCeph = 45040000000902ULL;
constexpr ConceptId kStern = 45050000000904ULL;
constexpr ConceptId kIngui = 45060000000901ULL;
constexpr ConceptId kGraft = 45070000000907ULL;
constexpr ConceptId kCns = 45080000000909ULL;
constexpr ConceptId kPace = 45190000000905ULL;
constexpr ConceptId kValve = 45200000000907ULL;

constexpr ConceptId kOtherDrug = 990000003901ULL;

struct CaseSetup {
    std::vector<ConceptId> depths;
    std::vector<ConceptId> procedures = {};
    std::vector<ConceptId> factors = {};
};

void Build(ModuleCase& c, const CaseSetup& setup) {
    for (ConceptId depth : setup.depths) {
        c.Answer(kDepth, depth);
    }
    for (ConceptId procedure : setup.procedures) {
        c.Answer(kProcedure, procedure);
    }
    for (ConceptId factor : setup.factors) {
        c.Factor(factor);
    }
}

TEST(SurgicalSiteInfectionFactors, GroupsByDepthAndProcedure) {
    struct Case {
        const char* name;
        CaseSetup setup;
        std::vector<RuleNumber> rules;
        std::vector<ConceptId> items;
    } cases[] = {
        {"prosthetic material", {{kW0}}, {1268}, {kRemove}},
        {"stitch depth", {{kW1}}, {1269, 1272}, {kOral, kStitch, kCeph}},
        {"stitch depth with W4", {{kW1, kW4}}, {1269}, {kOral, kStitch}},
        {"cardiac, W3", {{kW3}, {kCardiac}}, {1273}, {kStern}},
        {"cardiac, prosthetic", {{kW0}, {kCardiac}}, {1268, 1330}, {kRemove, kPace, kValve}},
        {"vascular, W2", {{kW2}, {kVascular}}, {1274, 1275}, {kIngui, kGraft}},
        {"vascular, W1", {{kW1}, {kVascular}}, {1269, 1272, 1274}, {kOral, kStitch, kCeph, kIngui}},
        {"vascular, W4", {{kW4}, {kVascular}}, {1275}, {kGraft}},
        {"neurosurgical, W3", {{kW3}, {kNeuro}}, {1277}, {kCns}},
        {"nothing", {{}}, {}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndrome);
        Build(c, test.setup);
        std::vector<ConceptId> items;
        for (const FactorView& item : c.MitigatingFactors()) {
            items.push_back(item.factor);
        }
        EXPECT_THAT(items, ElementsAreArray(test.items));
        EXPECT_THAT(c.FiredRules(), ElementsAreArray(test.rules));
    }
    ModuleCase labels(kSyndrome);
    Build(labels, {{kW0}, {kCardiac}});
    const std::vector<FactorView> items = labels.MitigatingFactors();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2], (FactorView{kValve, kSyndrome,
                                    "Infection involves prosthetic valve or other prosthesic "
                                    "implant involving aorta or myocardium "}));
}

struct EmpiricCase {
    const char* name;
    CaseSetup setup;
    RuleNumber rule; // 0: no rule holds
    ManagementId id;
    const char* logic = nullptr; // start of the LogicText
    const char* note = nullptr;  // start of the NoteText
    bool oralForAll = false;
    DoseClass doseClass = 0; // for every drug
};

constexpr char kCoversStaph[] =
    "The recommended antimicrobial therapy empirically covers Staphylococcus aureus and Group A "
    "streptococcus. Empiric";
constexpr char kCoversStaphToxic[] =
    "The recommended antimicrobial therapy empirically covers Staphylococcus aureus and Group A "
    "streptococcus. Severe";
constexpr char kCoversMrsa[] = "The recommended antimicrobial therapy empirically covers "
                               "methicillin-resistant Staphylococcus aureus and coagulase-negative "
                               "Staphylococcus. Empiric";
constexpr char kCoversMrsaToxic[] = "The recommended antimicrobial therapy empirically covers "
                                    "methicillin-resistant Staphylococcus aureus and "
                                    "coagulase-negative Staphylococcus. Severe";

TEST(SurgicalSiteInfectionEmpiric, FirstRuleThatHoldsDecides) {
    const EmpiricCase cases[] = {
        {"valve",
         {{kW0, kW1}, {kCardiac}, {kValve, kStitch}},
         1335,
         0,
         nullptr,
         "For treatment recommendations of prosthetic valve"},
        {"stitch abscess",
         {{kW1}, {}, {kStitch}},
         1334,
         0,
         nullptr,
         "Removal of the stitch is recommended."},
        {"W1, toxic", {{kW1, kW5}}, 1279, 5373, kCoversStaphToxic, nullptr, true},
        {"W1", {{kW1}}, 1278, 5372, kCoversStaph, nullptr, true},
        {"W1, no orals", {{kW1}, {}, {kOral}}, 1280, 5374, kCoversStaph},
        {"vascular, W2", {{kW2}, {kVascular}}, 1280, 5374, kCoversStaph},
        {"W1, cephalosporin", {{kW1}, {}, {kCeph}}, 1282, 5375, kCoversMrsa},
        {"cardiac, sternal, W2", {{kW2}, {kCardiac}, {kStern}}, 1282, 5375, kCoversMrsa},
        {"procedure 4526, cephalosporin, W3", {{kW3}, {kP4526}, {kCeph}}, 1282, 5375, kCoversMrsa},
        {"vascular graft", {{kW0}, {kVascular}, {kGraft}}, 1282, 5375, kCoversMrsa},
        {"neurosurgical, prosthetic", {{kW0}, {kNeuro}}, 1282, 5375, kCoversMrsa},
        {"neurosurgical, W2", {{kW2}, {kNeuro}}, 1282, 5375, kCoversMrsa},
        {"cardiac, W3", {{kW3}, {kCardiac}}, 1282, 5375, kCoversMrsa},
        {"cardiac, pacemaker", {{kW0}, {kCardiac}, {kPace}}, 1282, 5375, kCoversMrsa},
        // Rule 1283 asks for all that rule 1280 asks and more, so 1280 answers first.
        {"W1, toxic, no orals", {{kW1, kW5}, {}, {kOral}}, 1280, 5374, kCoversStaph},
        {"W1, toxic, cephalosporin", {{kW1, kW5}, {}, {kCeph}}, 1284, 5377, kCoversMrsaToxic},
        {"procedure 4526, W2, toxic", {{kW2, kW5}, {kP4526}}, 1284, 5377, kCoversMrsaToxic},
        {"cardiac, W4",
         {{kW4}, {kCardiac}},
         1285,
         5378,
         "The recommended antimicrobial therapy empirically covers methicillin-resistant "
         "Staphylococcus aureus, coagulase-negative Staphylococcus, and Pseudomonas aeruginosa. "
         "Empiric",
         nullptr,
         false,
         2},
        {"W4, toxic",
         {{kW4, kW5}},
         1288,
         5380,
         "The recommended antimicrobial therapy empirically covers methicillin-resistant "
         "Staphylococcus aureus, coagulase-negative Staphylococcus, and Pseudomonas aeruginosa. "
         "Severe",
         nullptr,
         false,
         2},
        {"procedure 4523, W3",
         {{kW3}, {kP4523}},
         1289,
         5382,
         "The recommended antimicrobial therapy empirically covers Staphylococcus aureus, Group A "
         "streptococcus, Streptococcus pneumonia"},
        {"procedure 4522, W2, toxic",
         {{kW2, kW5}, {kP4522}},
         1290,
         5383,
         "The recommended antimicrobial therapy empirically covers Staphylococcus aureus, Group A "
         "Streptococcus, Streptococcus pneumonia"},
        {"procedure 4523, W4",
         {{kW4}, {kP4523}},
         1316,
         5384,
         "The recommended antimicrobial therapy empirically covers methicillin-resistant "
         "Staphylococcus aureus, coagulase-negative Staphylococcus, as well as anaerobes.",
         nullptr,
         false,
         2},
        {"vascular, inguinal and graft",
         {{kW0}, {kVascular}, {kIngui, kGraft}},
         1316,
         5384,
         "The recommended antimicrobial therapy empirically covers methicillin-resistant "
         "Staphylococcus aureus, coagulase-negative Staphylococcus, as well",
         nullptr,
         false,
         2},
        {"cardiac, prosthetic",
         {{kW0}, {kCardiac}},
         1316,
         5384,
         "The recommended antimicrobial therapy empirically covers methicillin-resistant "
         "Staphylococcus aureus, coagulase-negative Staphylococcus, as well",
         nullptr,
         false,
         2},
        {"neurosurgical, CNS, W3",
         {{kW3}, {kNeuro}, {kCns}},
         1293,
         5385,
         "The recommended antimicrobial therapy empirically covers methicillin-resistant "
         "Staphylococcus aureus, coagulase-negative Staphylococcus, and Pseudomonas",
         nullptr,
         false,
         1},
        {"neurosurgical, W4", {{kW4}, {kNeuro}}, 1293, 5385, "The recommended", nullptr, false, 1},
        {"procedure 4522, W2",
         {{kW2}, {kP4522}},
         1294,
         5386,
         "The recommended antimicrobial therapy empirically covers gram-negative organisms and "
         "anaerobes."},
        {"vascular, inguinal, W2",
         {{kW2}, {kVascular}, {kIngui}},
         1294,
         5386,
         "The recommended antimicrobial therapy empirically covers gram-negative organisms and"},
        {"procedure 3904, W4",
         {{kW4}, {kP3904}},
         1295,
         5387,
         "The recommended antimicrobial therapy empirically covers gram-negative organisms, "
         "including Pseudomonas aeruginosa as well as anaerobes.",
         nullptr,
         false,
         2},
        {"procedure 4527, W2",
         {{kW2}, {kP4527}},
         1296,
         5388,
         "The recommended antimicrobial therapy empirically covers gram-negative organisms, "
         "including Pseudomonas aeruginosa. Empiric"},
        {"procedure 4527, W3, toxic",
         {{kW3, kW5}, {kP4527}},
         1297,
         5389,
         "The recommended antimicrobial therapy empirically covers gram-negative organisms, "
         "including Pseudomonas aeruginosa. Rapidly"},
        {"nothing", {{}}, 0, 0},
        {"W3 alone", {{kW3}}, 0, 0},
    };
    for (const EmpiricCase& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndrome);
        Build(c, test.setup);
        const RegimenOutcome outcome = c.Empiric();
        ExpectDecidedGroup(c, outcome.groups[0], test.rule, test.id, test.logic, test.note);
        if (test.oralForAll) {
            EXPECT_THAT(c.RouteOverrides(), ElementsAre(DrugSetting{0, kRoutePO}));
        } else {
            EXPECT_THAT(c.RouteOverrides(), IsEmpty());
        }
        if (test.doseClass != 0) {
            EXPECT_THAT(c.DoseClasses(), ElementsAre(DrugSetting{0, test.doseClass}));
        } else {
            EXPECT_THAT(c.DoseClasses(), IsEmpty());
        }
    }
}

TEST(SurgicalSiteInfectionEmpiric, OralOverrideBeatsTheIntravenousRouteClass) {
    ModuleCase c(kSyndrome);
    c.Answer(kDepth, kW1);
    c.Empiric();
    EXPECT_EQ(c.RouteClass(kOtherDrug), kRouteIV);
    EXPECT_EQ(c.CandidateRoute(kOtherDrug), kRoutePO);
    EXPECT_THAT(c.FiredRules(), ElementsAre(1278, 1332));
}

TEST(SurgicalSiteInfectionDirected, AlwaysLeavesTheKnowledgeBaseOptions) {
    ModuleCase c(kSyndrome);
    Build(c, {{kW1}, {kCardiac}, {kValve}});
    c.Organism(3092008ULL);
    const RegimenOutcome outcome = c.Directed();
    EXPECT_EQ(outcome.groups[0].managementId, 0);
    EXPECT_FALSE(outcome.groups[0].logicText.has_value());
    EXPECT_FALSE(outcome.groups[0].noteText.has_value());
    EXPECT_THAT(c.FiredRules(), IsEmpty());
}

TEST(SurgicalSiteInfectionDuration, FirstRuleThatHolds) {
    struct Case {
        const char* name;
        CaseSetup setup;
        bool debrided;
        RuleNumber rule;
        std::int16_t days;
        std::string text;
        const char* note; // start; null: empty
    } cases[] = {
        {"vascular graft",
         {{kW0, kW2}, {kVascular}},
         false,
         451,
         14,
         "14 days",
         "Treat for 2 weeks"},
        {"removable hardware",
         {{kW0}, {kP4526}, {kRemove}},
         false,
         452,
         42,
         "6 weeks",
         "Treat for 6 weeks from the date of the hardware removal"},
        {"hardware kept",
         {{kW0}, {kNeuro}},
         false,
         453,
         0,
         "",
         "Patient will need extended intravenous"},
        {"cardiac, W3",
         {{kW3}, {kCardiac}},
         false,
         454,
         42,
         "42 days",
         "Treat for 6 weeks from the date of last debridement"},
        {"cardiac, W3, debridement answer", {{kW3}, {kCardiac}}, true, 0, 0, "", nullptr},
        {"stitch depth", {{kW1}}, false, 455, 14, "14 days", "Re-evaluate to determine"},
        {"stitch depth with W4",
         {{kW1, kW4}},
         false,
         456,
         0,
         "",
         "Treatment duration should be determined"},
        {"W2", {{kW2}}, false, 456, 0, "", "Treatment duration"},
        {"nothing", {{}}, false, 0, 0, "", nullptr},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndrome);
        Build(c, test.setup);
        if (test.debrided) {
            c.Answer(kDebridementQuestion, kDebridementAnswer);
        }
        const DurationOutcome outcome = c.Duration(kOtherDrug);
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

TEST(SurgicalSiteInfectionCaveats, EveryCaveatIsTestedOnItsOwn) {
    struct Case {
        const char* name;
        CaseSetup setup;
        std::vector<RuleNumber> rules;
    } cases[] = {
        {"stitch abscess", {{kW1}, {}, {kStitch}}, {}},
        {"valve", {{kW0, kW2}, {kCardiac}, {kValve}}, {}},
        {"stitch depth", {{kW1}}, {457}},
        {"stitch depth, no orals", {{kW1}, {}, {kOral}}, {458}},
        {"stitch depth, cephalosporin", {{kW1}, {}, {kCeph}}, {458}},
        {"W2", {{kW2}}, {465, 458, 459}},
        {"W4 with W1", {{kW1, kW4}}, {465, 458}},
        {"cardiac, prosthetic", {{kW0}, {kCardiac}}, {465, 458, 459, 460}},
        {"neurosurgical, W3", {{kW3}, {kNeuro}}, {465, 458, 459, 460}},
        {"W3 alone", {{kW3}}, {458, 459, 460}},
        {"vascular, stitch depth", {{kW1}, {kVascular}}, {457, 463}},
        {"nothing", {{}}, {458, 459}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndrome);
        Build(c, test.setup);
        const std::vector<std::string> caveats = c.Caveats();
        EXPECT_THAT(c.FiredRules(), ElementsAreArray(test.rules));
        EXPECT_EQ(caveats.size(), test.rules.size());
    }
}

TEST(SurgicalSiteInfectionCaveats, TextsKeepTheirBytes) {
    ModuleCase c(kSyndrome);
    Build(c, {{kW0}, {kCardiac}});
    EXPECT_THAT(
        c.Caveats(),
        ElementsAre("Obtain an immediate surgical consultation to evaluate the need for "
                    "surgical intervention.",
                    StartsWith("Obtain gram stain of exudate, as well as wound"),
                    "In patients who have resolving signs/symptoms of sepsis within 72 "
                    "hours of onset, one may consider changing the patient to oral "
                    "antimicrobial therapy; only when applicable. ",
                    "Obtain bone biopsy or deep tissue samples for cultures/susceptiblities "
                    "prior to initiating antimicrobial therapy unless the patient has "
                    "positive blood cultures with radiological evidence of osteomyelitis ."));
}

} // namespace
