#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/module_harness.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr ConceptId kSyndrome = 60168000ULL;
constexpr ConceptId kSite = 42850000000903ULL;
constexpr ConceptId kJoint = 42900000000906ULL;
constexpr ConceptId kFoot = 42880000000908ULL;
constexpr ConceptId kVertebral = 42870000000906ULL;
constexpr ConceptId kSternum = 43620000000902ULL;
constexpr ConceptId kType = 42620000000906ULL;
constexpr ConceptId kChronic = 42830000000909ULL;
constexpr ConceptId kHema = 42840000000901ULL;
constexpr ConceptId kCont = 42820000000907ULL;

constexpr ConceptId kIll = 45150000000903ULL;
constexpr ConceptId kMrsa = 45170000000906ULL;
constexpr ConceptId kNoOral = 35460000000906ULL;
constexpr ConceptId kSternotomy = 42940000000909ULL;
constexpr ConceptId kSickle = 42910000000908ULL;
constexpr ConceptId kIvdu = 42920000000903ULL;
constexpr ConceptId kGuSurgery = 45740000000900ULL;
constexpr ConceptId kHardware = 42930000000901ULL;
constexpr ConceptId kRetained = 45140000000901ULL;
constexpr ConceptId kUlcer = 42960000000905ULL;
constexpr ConceptId kFecal = 45730000000908ULL;
constexpr ConceptId kDiabetic = 42990000000900ULL;
constexpr ConceptId kPuncture = 42950000000907ULL;
constexpr ConceptId kNoDebride = 45180000000908ULL;

constexpr ConceptId kDefault = 5130000000901ULL;
constexpr ConceptId kGeneric = 2800000000906ULL;
constexpr ConceptId kGramPositive = 115196005ULL;
constexpr ConceptId kStaphGroup = 65119002ULL;
constexpr ConceptId kResistantStaph = 115329001ULL;
constexpr ConceptId kStaphAureus = 3092008ULL;
constexpr ConceptId kRods = 38320000000901ULL;
constexpr ConceptId kAnaerobes = 59343002ULL;
constexpr ConceptId kEnterococci = 2785000ULL;
constexpr ConceptId kNoRecommendation = 4220000000907ULL;
constexpr ConceptId kChronicCourse = 44890000000901ULL;

constexpr ConceptId kRifampin = 470000003906ULL;
constexpr ConceptId kVancomycin = 1240000003900ULL;
constexpr ConceptId kLinezolid = 21280000003900ULL;
constexpr ConceptId kOralCapable = 1070000003903ULL;
constexpr ConceptId kAminoglycosides = 40480000000906ULL;
constexpr ConceptId kFluoroquinolones = 40610000000902ULL;
constexpr ConceptId kOtherDrug = 999000003900ULL;

constexpr ConceptId kNone = 0;

struct OsteoSetup {
    int years; // -1: not entered
    ConceptId site;
    ConceptId type;
    std::vector<ConceptId> factors;
    std::vector<ConceptId> organisms = {kDefault};
};

void Build(ModuleCase& c, const OsteoSetup& s) {
    if (s.years >= 0) {
        c.AgeYears(s.years);
    }
    if (s.site != kNone) {
        c.Answer(kSite, s.site);
    }
    if (s.type != kNone) {
        c.Answer(kType, s.type);
    }
    for (ConceptId factor : s.factors) {
        c.Factor(factor);
    }
    for (ConceptId organism : s.organisms) {
        c.Organism(organism);
    }
    c.Lend();
}

struct RegimenCase {
    const char* name;
    OsteoSetup setup;
    RuleNumber rule;
    ManagementId id;
};

TEST(OsteomyelitisEmpiric, FirstRuleThatHoldsDecides) {
    const RegimenCase cases[] = {
        {"joint", {40, kJoint, kHema, {}}, 643, 0},
        {"diabetic foot", {40, kFoot, kCont, {kDiabetic}}, 644, 0},
        {"chronic", {40, kVertebral, kChronic, {}}, 646, 0},
        {"sickle", {40, kVertebral, kHema, {kSickle}}, 648, 5394},
        {"sickle, ill, MRSA", {40, kVertebral, kHema, {kSickle, kIll, kMrsa}}, 649, 5395},
        {"sickle, IV drugs, ill, MRSA",
         {40, kVertebral, kHema, {kSickle, kIvdu, kIll, kMrsa}},
         650,
         5396},
        {"vertebral, 65", {65, kVertebral, kHema, {}}, 651, 5397},
        {"vertebral, 64", {64, kVertebral, kHema, {}}, 1425, 5400},
        {"puncture", {40, kFoot, kCont, {kPuncture}}, 652, 5398},
        {"sternotomy", {40, kSternum, kCont, {kSternotomy}}, 653, 5399},
        {"fecal", {40, kVertebral, kCont, {kFecal}}, 655, 5405},
        {"fecal, ill, MRSA", {40, kVertebral, kCont, {kFecal, kIll, kMrsa}}, 656, 5410},
        {"hardware", {40, kVertebral, kCont, {kHardware}}, 657, 5399},
        {"retained, ulcer", {40, kVertebral, kCont, {kRetained, kUlcer}}, 658, 5396},
        {"hardware, fecal", {40, kVertebral, kCont, {kHardware, kFecal}}, 1457, 5423},
        {"hematogenous, ill, MRSA", {40, kFoot, kHema, {kIll, kMrsa}}, 1341, 5395},
        {"hematogenous, GU surgery", {40, kFoot, kHema, {kGuSurgery}}, 1342, 5394},
        {"hematogenous", {18, kFoot, kHema, {}}, 1425, 5400},
        {"contiguous, ill, MRSA", {40, kFoot, kCont, {kIll, kMrsa}}, 1460, 5395},
        {"contiguous, ulcer", {40, kFoot, kCont, {kUlcer}}, 1459, 5394},
        {"contiguous", {40, kFoot, kCont, {}}, 1343, 5400},
        {"seventeen", {17, kFoot, kHema, {}}, 0, 0},
        {"age not entered", {-1, kFoot, kCont, {}}, 0, 0},
        {"no type", {40, kFoot, kNone, {}}, 0, 0},
    };
    for (const RegimenCase& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndrome);
        Build(c, test.setup);
        RegimenOutcome r = c.Empiric();
        EXPECT_EQ(r.groups[0].managementId, test.id);
        if (test.rule == 0) {
            EXPECT_THAT(c.FiredRules(), IsEmpty());
        } else {
            EXPECT_THAT(c.FiredRules(), ElementsAre(test.rule));
        }
        EXPECT_EQ(r.groups[0].logicText.has_value(), test.id != 0);
    }
}

TEST(OsteomyelitisEmpiric, NotesAndTextsQuotedExactly) {
    ModuleCase joint(kSyndrome);
    Build(joint, {40, kJoint, kHema, {}});
    EXPECT_EQ(joint.Empiric().groups[0].noteText, "Please refer to the Joint Infection module.");

    ModuleCase hardware(kSyndrome);
    Build(hardware, {40, kVertebral, kCont, {kHardware}});
    EXPECT_EQ(hardware.Empiric().groups[0].logicText,
              "The recommended empiric antimicrobial therapy covers methicillin "
              "susceptible/resistant strains of Staphylococcus aureaus and Coagulase negative "
              "Staph. These organisms account for up to 75% osteomyelitis related to implanted "
              "hardware. (N Eng J Med. 1997 April;336");

    ModuleCase vertebral(kSyndrome);
    Build(vertebral, {40, kVertebral, kHema, {kIvdu, kIll, kMrsa}});
    const std::string logic = *vertebral.Empiric().groups[0].logicText;
    // The text ends with the reference and two blanks.
    const std::string end = "999-1007)  ";
    EXPECT_EQ(logic.substr(logic.size() - end.size()), end);
}

TEST(OsteomyelitisDirected, FirstRuleThatHoldsDecides) {
    const RegimenCase cases[] = {
        {"sickle, resistant staph", {40, kFoot, kHema, {kSickle}, {kResistantStaph}}, 1345, 5399},
        {"sickle, S. aureus with results",
         {40, kFoot, kHema, {kSickle}, {kStaphAureus}},
         1346,
         5400},
        {"sickle, rods", {40, kFoot, kHema, {kSickle}, {kRods}}, 1347, 5411},
        {"IV drugs, gram-positive", {40, kFoot, kHema, {kIvdu}, {kGramPositive}}, 1348, 5399},
        {"vertebral, rods", {40, kVertebral, kHema, {}, {kRods}}, 1350, 5408},
        {"vertebral, anaerobes", {40, kVertebral, kHema, {}, {kAnaerobes}}, 1351, 5407},
        {"puncture, rods", {40, kFoot, kCont, {kPuncture}, {kRods}}, 1352, 5398},
        {"sternotomy, staph group, child",
         {10, kSternum, kCont, {kSternotomy}, {kStaphGroup}},
         1353,
         5413},
        {"sternotomy, S. aureus, child",
         {10, kSternum, kCont, {kSternotomy}, {kStaphAureus}},
         1354,
         5400},
        {"sternotomy, rods", {40, kSternum, kCont, {kSternotomy}, {kRods}}, 1356, 5396},
        {"fecal, anaerobes", {40, kFoot, kCont, {kFecal}, {kAnaerobes}}, 1357, 5405},
        {"fecal, ill, MRSA, staph group",
         {40, kFoot, kCont, {kFecal, kIll, kMrsa}, {kStaphGroup}},
         1358,
         5410},
        {"hardware, rods", {40, kFoot, kCont, {kHardware}, {kRods}}, 1359, 5404},
        {"retained, resistant staph",
         {40, kFoot, kCont, {kRetained}, {kResistantStaph}},
         1360,
         5413},
        {"retained, gram-positive", {40, kFoot, kCont, {kRetained}, {kGramPositive}}, 1361, 5421},
        {"retained, staph group", {40, kFoot, kCont, {kRetained}, {kStaphGroup}}, 1362, 5413},
        {"contiguous, gram-positive", {40, kFoot, kCont, {}, {kGramPositive}}, 1363, 5400},
        {"hematogenous, gram-positive, ill, MRSA",
         {40, kFoot, kHema, {kIll, kMrsa}, {kGramPositive}},
         1364,
         5399},
        {"contiguous, rods", {40, kFoot, kCont, {}, {kRods}}, 1365, 5402},
        {"contiguous, anaerobes", {40, kFoot, kCont, {}, {kAnaerobes}}, 1366, 5401},
        {"no recommendation", {40, kFoot, kCont, {}, {kNoRecommendation}}, 1367, 0},
        {"child, rods", {10, kFoot, kCont, {}, {kRods}}, 0, 0},
    };
    for (const RegimenCase& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndrome);
        Build(c, test.setup);
        if (test.rule == 1346) {
            c.Susceptibility(kStaphAureus, kVancomycin, 1.0f);
        }
        RegimenOutcome r = c.Directed();
        EXPECT_EQ(r.groups[0].managementId, test.id);
        if (test.rule == 0) {
            EXPECT_THAT(c.FiredRules(), IsEmpty());
        } else {
            EXPECT_THAT(c.FiredRules(), ElementsAre(test.rule));
        }
        EXPECT_EQ(r.groups[0].logicText.has_value(), test.rule == 1366);
        EXPECT_EQ(r.groups[0].noteText.has_value(), test.rule == 1367);
    }
}

TEST(OsteomyelitisFactors, GroupsBySiteTypeAndAge) {
    ModuleCase c(kSyndrome);
    Build(c, {40, kFoot, kCont, {}});
    std::vector<FactorView> items = c.MitigatingFactors();
    EXPECT_THAT(c.FiredRules(), ElementsAre(1338, 681, 682, 1456, 683));
    std::vector<ConceptId> factors;
    for (const FactorView& item : items) {
        factors.push_back(item.factor);
    }
    EXPECT_THAT(factors, ElementsAre(kIll, kMrsa, kNoOral, kHardware, kRetained, kUlcer, kFecal,
                                     kDiabetic, kPuncture, kNoDebride));
    EXPECT_EQ(items[4].label, "Unable to remove hardware ");

    ModuleCase sternum(kSyndrome);
    Build(sternum, {17, kSternum, kHema, {}});
    sternum.MitigatingFactors();
    EXPECT_THAT(sternum.FiredRules(), ElementsAre(1338, 680));

    ModuleCase sternotomy(kSyndrome);
    Build(sternotomy, {40, kSternum, kCont, {}, {kStaphAureus}});
    items = sternotomy.MitigatingFactors();
    EXPECT_THAT(sternotomy.FiredRules(), ElementsAre(1338, 888, 681));
    EXPECT_EQ(items[3], (FactorView{kSternotomy, kSyndrome, "Patient is post-sternotomy"}));

    ModuleCase joint(kSyndrome);
    Build(joint, {40, kJoint, kCont, {}});
    EXPECT_THAT(joint.MitigatingFactors(), IsEmpty());
}

TEST(OsteomyelitisDuration, SixWeeksUnlessAnExceptionApplies) {
    const char* kSixWeeksNote = "Treat for minimum of 6 weeks (42 days) and re-evaluate";
    ModuleCase usual(kSyndrome);
    Build(usual, {40, kFoot, kCont, {}});
    DurationOutcome d = usual.Duration(kOtherDrug);
    EXPECT_EQ(d.days, 42);
    EXPECT_EQ(d.text, "6 weeks");
    EXPECT_EQ(d.note.rfind(kSixWeeksNote, 0), 0u);
    EXPECT_THAT(usual.FiredRules(), ElementsAre(663));

    ModuleCase enterococci(kSyndrome);
    Build(enterococci, {18, kFoot, kCont, {}, {kEnterococci}});
    d = enterococci.Duration(kAminoglycosides);
    EXPECT_EQ(d.days, 14);
    EXPECT_EQ(d.text, "14 days");
    EXPECT_EQ(d.note.rfind("Treat for minimum of 6 weeks (42 days).  Aminoglycoside may be", 0),
              0u);
    EXPECT_THAT(enterococci.FiredRules(), ElementsAre(1448));

    // A child with enterococci gets the usual course.
    ModuleCase child(kSyndrome);
    Build(child, {17, kFoot, kCont, {}, {kEnterococci}});
    child.ChosenDrug(kAminoglycosides);
    EXPECT_EQ(child.Duration(kOtherDrug).days, 42);

    ModuleCase chronic(kSyndrome);
    Build(chronic, {40, kFoot, kChronic, {}, {kStaphAureus}});
    d = chronic.Duration(kOtherDrug);
    EXPECT_EQ(d.days, 0);
    EXPECT_EQ(d.text, "");
    EXPECT_THAT(chronic.FiredRules(), IsEmpty());

    ModuleCase chronicCourse(kSyndrome);
    Build(chronicCourse, {40, kFoot, kChronic, {}, {kChronicCourse}});
    EXPECT_EQ(chronicCourse.Duration(kOtherDrug).days, 42);

    ModuleCase noDebridement(kSyndrome);
    Build(noDebridement, {40, kFoot, kCont, {kNoDebride}});
    EXPECT_EQ(noDebridement.Duration(kOtherDrug).days, 0);
}

TEST(OsteomyelitisEvaluationNotes, TheNotesThatMatchByContent) {
    struct {
        const char* name;
        OsteoSetup setup;
        RuleNumber rule;
        const char* start;
    } const cases[] = {
        {"chronic",
         {40, kFoot, kChronic, {}},
         1339,
         "Antimicrobial treatment should only be initiated after obtaining final results"},
        {"not ill",
         {40, kFoot, kCont, {}},
         1340,
         "Accurate microbiologic culture and susceptibility data are essential to the successful "
         "treatment of osteomyelitis. It is strongly recommended"},
        {"generic organism",
         {40, kFoot, kHema, {}, {kGeneric}},
         1432,
         "Needle aspirate biopsy for culture"},
        {"ill",
         {40, kFoot, kHema, {kIll}},
         1445,
         "Accurate microbiologic culture and susceptibility data are essential to the successful "
         "treatment of osteomyelitis. Although it is preferred"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndrome);
        Build(c, test.setup);
        std::vector<std::string> notes = c.EvaluationNotes();
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0].rfind(test.start, 0), 0u) << notes[0];
        EXPECT_THAT(c.FiredRules(), ElementsAre(test.rule));
    }
    ModuleCase known(kSyndrome);
    Build(known, {40, kFoot, kCont, {}, {kStaphAureus}});
    EXPECT_THAT(known.EvaluationNotes(), IsEmpty());
}

TEST(OsteomyelitisCaveats, EachCheckAdds) {
    ModuleCase c(kSyndrome);
    Build(c, {40, kVertebral, kCont, {kHardware, kRetained, kSickle}, {kEnterococci}});
    c.ChosenDrug(kVancomycin).ChosenDrug(kRifampin).ChosenDrug(kLinezolid);
    std::vector<std::string> caveats = c.Caveats();
    EXPECT_THAT(c.FiredRules(),
                ElementsAre(1449, 665, 1368, 668, 671, 672, 1381, 1434, 1436, 1446));
    ASSERT_EQ(caveats.size(), 11u);
    EXPECT_EQ(caveats[4], "You must rule out an epidural abscess. Consider an MRI of the spine.");

    ModuleCase ill(kSyndrome);
    Build(ill, {40, kFoot, kChronic, {kIll, kNoOral, kSternotomy, kPuncture, kUlcer}});
    ill.ChosenDrug(kRifampin).ChosenDrug(kOralCapable);
    ill.Caveats();
    EXPECT_THAT(ill.FiredRules(), ElementsAre(664, 667, 669, 670));
}

TEST(OsteomyelitisRoute, OralCapableDrugsUnlessIll) {
    ModuleCase c(kSyndrome);
    Build(c, {40, kFoot, kCont, {}});
    EXPECT_EQ(c.RouteClass(kRifampin), kRoutePOIV);
    EXPECT_EQ(c.RouteClass(kOralCapable), kRoutePOIV);
    EXPECT_EQ(c.RouteClass(kOtherDrug, kFluoroquinolones), kRoutePOIV);
    EXPECT_EQ(c.RouteClass(kOtherDrug), kRouteIV);
    EXPECT_THAT(c.FiredRules(), ElementsAre(3019, 3020));

    ModuleCase ill(kSyndrome);
    Build(ill, {40, kFoot, kCont, {kIll}});
    EXPECT_EQ(ill.RouteClass(kRifampin), kRoutePOIV);
    EXPECT_EQ(ill.RouteClass(kOralCapable), kRouteIV);
    EXPECT_EQ(ill.RouteClass(kOtherDrug, kFluoroquinolones), kRouteIV);
    EXPECT_THAT(ill.FiredRules(), ElementsAre(3019, 3018));
}

TEST(OsteomyelitisDoseSetup, RifampinDefaultClass) {
    ModuleCase c(kSyndrome);
    c.DoseSetup();
    EXPECT_THAT(c.DefaultDoseClasses(), ElementsAre(DrugSetting{kRifampin, 3}));
    EXPECT_THAT(c.FiredRules(), ElementsAre(1437));
}

} // namespace
