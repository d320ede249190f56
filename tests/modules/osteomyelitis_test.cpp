#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "suite/concept_ids.h"
#include "tests/support/module_harness.h"

using namespace concepts;

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr ConceptId kOtherDrug = 999000003900ULL;

constexpr ConceptId kNone = 0;

struct OsteoSetup {
    int years; // -1: not entered
    ConceptId site;
    ConceptId type;
    std::vector<ConceptId> factors;
    std::vector<ConceptId> organisms = {kOrganismUnknownEtiology};
};

void Build(ModuleCase& c, const OsteoSetup& s) {
    if (s.years >= 0) {
        c.AgeYears(s.years);
    }
    if (s.site != kNone) {
        c.Answer(kQuestionOsteomyelitisSite, s.site);
    }
    if (s.type != kNone) {
        c.Answer(kQuestionKind, s.type);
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
        {"joint", {40, kAnswerJoint, kAnswerAcuteHematogenous, {}}, 643, 0},
        {"diabetic foot", {40, kAnswerFoot, kAnswerContiguousFocus, {kFactorDiabetic}}, 644, 0},
        {"chronic", {40, kAnswerVertebra, kAnswerChronicOsteomyelitis, {}}, 646, 0},
        {"sickle",
         {40, kAnswerVertebra, kAnswerAcuteHematogenous, {kFactorHemoglobinopathy}},
         648,
         5394},
        {"sickle, ill, MRSA",
         {40,
          kAnswerVertebra,
          kAnswerAcuteHematogenous,
          {kFactorHemoglobinopathy, kFactorAcutelyIll, kFactorMrsaHistory}},
         649,
         5395},
        {"sickle, IV drugs, ill, MRSA",
         {40,
          kAnswerVertebra,
          kAnswerAcuteHematogenous,
          {kFactorHemoglobinopathy, kFactorIvDrugUser, kFactorAcutelyIll, kFactorMrsaHistory}},
         650,
         5396},
        {"vertebral, 65", {65, kAnswerVertebra, kAnswerAcuteHematogenous, {}}, 651, 5397},
        {"vertebral, 64", {64, kAnswerVertebra, kAnswerAcuteHematogenous, {}}, 1425, 5400},
        {"puncture", {40, kAnswerFoot, kAnswerContiguousFocus, {kFactorNailPuncture}}, 652, 5398},
        {"sternotomy",
         {40, kAnswerSternum, kAnswerContiguousFocus, {kFactorSternotomy}},
         653,
         5399},
        {"fecal",
         {40, kAnswerVertebra, kAnswerContiguousFocus, {kFactorFecalContamination}},
         655,
         5405},
        {"fecal, ill, MRSA",
         {40,
          kAnswerVertebra,
          kAnswerContiguousFocus,
          {kFactorFecalContamination, kFactorAcutelyIll, kFactorMrsaHistory}},
         656,
         5410},
        {"hardware",
         {40, kAnswerVertebra, kAnswerContiguousFocus, {kFactorOrthopedicHardware}},
         657,
         5399},
        {"retained, ulcer",
         {40,
          kAnswerVertebra,
          kAnswerContiguousFocus,
          {kFactorHardwareRetained, kFactorContiguousUlcer}},
         658,
         5396},
        {"hardware, fecal",
         {40,
          kAnswerVertebra,
          kAnswerContiguousFocus,
          {kFactorOrthopedicHardware, kFactorFecalContamination}},
         1457,
         5423},
        {"hematogenous, ill, MRSA",
         {40, kAnswerFoot, kAnswerAcuteHematogenous, {kFactorAcutelyIll, kFactorMrsaHistory}},
         1341,
         5395},
        {"hematogenous, GU surgery",
         {40, kAnswerFoot, kAnswerAcuteHematogenous, {kFactorAbdominalOrUrologicSurgery}},
         1342,
         5394},
        {"hematogenous", {18, kAnswerFoot, kAnswerAcuteHematogenous, {}}, 1425, 5400},
        {"contiguous, ill, MRSA",
         {40, kAnswerFoot, kAnswerContiguousFocus, {kFactorAcutelyIll, kFactorMrsaHistory}},
         1460,
         5395},
        {"contiguous, ulcer",
         {40, kAnswerFoot, kAnswerContiguousFocus, {kFactorContiguousUlcer}},
         1459,
         5394},
        {"contiguous", {40, kAnswerFoot, kAnswerContiguousFocus, {}}, 1343, 5400},
        {"seventeen", {17, kAnswerFoot, kAnswerAcuteHematogenous, {}}, 0, 0},
        {"age not entered", {-1, kAnswerFoot, kAnswerContiguousFocus, {}}, 0, 0},
        {"no type", {40, kAnswerFoot, kNone, {}}, 0, 0},
    };
    for (const RegimenCase& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndromeOsteomyelitis);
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
    ModuleCase joint(kSyndromeOsteomyelitis);
    Build(joint, {40, kAnswerJoint, kAnswerAcuteHematogenous, {}});
    EXPECT_EQ(joint.Empiric().groups[0].noteText, "Please refer to the Joint Infection module.");

    ModuleCase hardware(kSyndromeOsteomyelitis);
    Build(hardware, {40, kAnswerVertebra, kAnswerContiguousFocus, {kFactorOrthopedicHardware}});
    EXPECT_EQ(hardware.Empiric().groups[0].logicText,
              "The recommended empiric antimicrobial therapy covers methicillin "
              "susceptible/resistant strains of Staphylococcus aureaus and Coagulase negative "
              "Staph. These organisms account for up to 75% osteomyelitis related to implanted "
              "hardware. (N Eng J Med. 1997 April;336");

    ModuleCase vertebral(kSyndromeOsteomyelitis);
    Build(vertebral, {40,
                      kAnswerVertebra,
                      kAnswerAcuteHematogenous,
                      {kFactorIvDrugUser, kFactorAcutelyIll, kFactorMrsaHistory}});
    const std::string logic = *vertebral.Empiric().groups[0].logicText;
    // The text ends with the reference and two blanks.
    const std::string end = "999-1007)  ";
    EXPECT_EQ(logic.substr(logic.size() - end.size()), end);
}

TEST(OsteomyelitisDirected, FirstRuleThatHoldsDecides) {
    const RegimenCase cases[] = {
        {"sickle, resistant staph",
         {40, kAnswerFoot, kAnswerAcuteHematogenous, {kFactorHemoglobinopathy}, {kOrganismMrsa}},
         1345,
         5399},
        {"sickle, S. aureus with results",
         {40,
          kAnswerFoot,
          kAnswerAcuteHematogenous,
          {kFactorHemoglobinopathy},
          {kOrganismStaphylococcusAureus}},
         1346,
         5400},
        {"sickle, rods",
         {40,
          kAnswerFoot,
          kAnswerAcuteHematogenous,
          {kFactorHemoglobinopathy},
          {kOrganismGramNegativeRods}},
         1347,
         5411},
        {"IV drugs, gram-positive",
         {40,
          kAnswerFoot,
          kAnswerAcuteHematogenous,
          {kFactorIvDrugUser},
          {kOrganismGramPositiveCocci}},
         1348,
         5399},
        {"vertebral, rods",
         {40, kAnswerVertebra, kAnswerAcuteHematogenous, {}, {kOrganismGramNegativeRods}},
         1350,
         5408},
        {"vertebral, anaerobes",
         {40, kAnswerVertebra, kAnswerAcuteHematogenous, {}, {kOrganismAnaerobes}},
         1351,
         5407},
        {"puncture, rods",
         {40,
          kAnswerFoot,
          kAnswerContiguousFocus,
          {kFactorNailPuncture},
          {kOrganismGramNegativeRods}},
         1352,
         5398},
        {"sternotomy, staph group, child",
         {10,
          kAnswerSternum,
          kAnswerContiguousFocus,
          {kFactorSternotomy},
          {kOrganismStaphylococci}},
         1353,
         5413},
        {"sternotomy, S. aureus, child",
         {10,
          kAnswerSternum,
          kAnswerContiguousFocus,
          {kFactorSternotomy},
          {kOrganismStaphylococcusAureus}},
         1354,
         5400},
        {"sternotomy, rods",
         {40,
          kAnswerSternum,
          kAnswerContiguousFocus,
          {kFactorSternotomy},
          {kOrganismGramNegativeRods}},
         1356,
         5396},
        {"fecal, anaerobes",
         {40,
          kAnswerFoot,
          kAnswerContiguousFocus,
          {kFactorFecalContamination},
          {kOrganismAnaerobes}},
         1357,
         5405},
        {"fecal, ill, MRSA, staph group",
         {40,
          kAnswerFoot,
          kAnswerContiguousFocus,
          {kFactorFecalContamination, kFactorAcutelyIll, kFactorMrsaHistory},
          {kOrganismStaphylococci}},
         1358,
         5410},
        {"hardware, rods",
         {40,
          kAnswerFoot,
          kAnswerContiguousFocus,
          {kFactorOrthopedicHardware},
          {kOrganismGramNegativeRods}},
         1359,
         5404},
        {"retained, resistant staph",
         {40, kAnswerFoot, kAnswerContiguousFocus, {kFactorHardwareRetained}, {kOrganismMrsa}},
         1360,
         5413},
        {"retained, gram-positive",
         {40,
          kAnswerFoot,
          kAnswerContiguousFocus,
          {kFactorHardwareRetained},
          {kOrganismGramPositiveCocci}},
         1361,
         5421},
        {"retained, staph group",
         {40,
          kAnswerFoot,
          kAnswerContiguousFocus,
          {kFactorHardwareRetained},
          {kOrganismStaphylococci}},
         1362,
         5413},
        {"contiguous, gram-positive",
         {40, kAnswerFoot, kAnswerContiguousFocus, {}, {kOrganismGramPositiveCocci}},
         1363,
         5400},
        {"hematogenous, gram-positive, ill, MRSA",
         {40,
          kAnswerFoot,
          kAnswerAcuteHematogenous,
          {kFactorAcutelyIll, kFactorMrsaHistory},
          {kOrganismGramPositiveCocci}},
         1364,
         5399},
        {"contiguous, rods",
         {40, kAnswerFoot, kAnswerContiguousFocus, {}, {kOrganismGramNegativeRods}},
         1365,
         5402},
        {"contiguous, anaerobes",
         {40, kAnswerFoot, kAnswerContiguousFocus, {}, {kOrganismAnaerobes}},
         1366,
         5401},
        {"no recommendation",
         {40, kAnswerFoot, kAnswerContiguousFocus, {}, {kOrganismOther}},
         1367,
         0},
        {"child, rods",
         {10, kAnswerFoot, kAnswerContiguousFocus, {}, {kOrganismGramNegativeRods}},
         0,
         0},
    };
    for (const RegimenCase& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndromeOsteomyelitis);
        Build(c, test.setup);
        if (test.rule == 1346) {
            c.Susceptibility(kOrganismStaphylococcusAureus, kDrugVancomycin, 1.0f);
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
    ModuleCase c(kSyndromeOsteomyelitis);
    Build(c, {40, kAnswerFoot, kAnswerContiguousFocus, {}});
    std::vector<FactorView> items = c.MitigatingFactors();
    EXPECT_THAT(c.FiredRules(), ElementsAre(1338, 681, 682, 1456, 683));
    std::vector<ConceptId> factors;
    for (const FactorView& item : items) {
        factors.push_back(item.factor);
    }
    EXPECT_THAT(factors,
                ElementsAre(kFactorAcutelyIll, kFactorMrsaHistory, kFactorNoOralOrPoorAbsorption,
                            kFactorOrthopedicHardware, kFactorHardwareRetained,
                            kFactorContiguousUlcer, kFactorFecalContamination, kFactorDiabetic,
                            kFactorNailPuncture, kFactorNoDebridement));
    EXPECT_EQ(items[4].label, "Unable to remove hardware ");

    ModuleCase sternum(kSyndromeOsteomyelitis);
    Build(sternum, {17, kAnswerSternum, kAnswerAcuteHematogenous, {}});
    sternum.MitigatingFactors();
    EXPECT_THAT(sternum.FiredRules(), ElementsAre(1338, 680));

    ModuleCase sternotomy(kSyndromeOsteomyelitis);
    Build(sternotomy,
          {40, kAnswerSternum, kAnswerContiguousFocus, {}, {kOrganismStaphylococcusAureus}});
    items = sternotomy.MitigatingFactors();
    EXPECT_THAT(sternotomy.FiredRules(), ElementsAre(1338, 888, 681));
    EXPECT_EQ(items[3], (FactorView{kFactorSternotomy, kSyndromeOsteomyelitis,
                                    "Patient is post-sternotomy"}));

    ModuleCase joint(kSyndromeOsteomyelitis);
    Build(joint, {40, kAnswerJoint, kAnswerContiguousFocus, {}});
    EXPECT_THAT(joint.MitigatingFactors(), IsEmpty());
}

TEST(OsteomyelitisDuration, SixWeeksUnlessAnExceptionApplies) {
    const char* kSixWeeksNote = "Treat for minimum of 6 weeks (42 days) and re-evaluate";
    ModuleCase usual(kSyndromeOsteomyelitis);
    Build(usual, {40, kAnswerFoot, kAnswerContiguousFocus, {}});
    DurationOutcome d = usual.Duration(kOtherDrug);
    EXPECT_EQ(d.days, 42);
    EXPECT_EQ(d.text, "6 weeks");
    EXPECT_EQ(d.note.rfind(kSixWeeksNote, 0), 0u);
    EXPECT_THAT(usual.FiredRules(), ElementsAre(663));

    ModuleCase enterococci(kSyndromeOsteomyelitis);
    Build(enterococci, {18, kAnswerFoot, kAnswerContiguousFocus, {}, {kOrganismEnterococci}});
    d = enterococci.Duration(kDrugClassAminoglycosides);
    EXPECT_EQ(d.days, 14);
    EXPECT_EQ(d.text, "14 days");
    EXPECT_EQ(d.note.rfind("Treat for minimum of 6 weeks (42 days).  Aminoglycoside may be", 0),
              0u);
    EXPECT_THAT(enterococci.FiredRules(), ElementsAre(1448));

    // A child with enterococci gets the usual course.
    ModuleCase child(kSyndromeOsteomyelitis);
    Build(child, {17, kAnswerFoot, kAnswerContiguousFocus, {}, {kOrganismEnterococci}});
    child.ChosenDrug(kDrugClassAminoglycosides);
    EXPECT_EQ(child.Duration(kOtherDrug).days, 42);

    ModuleCase chronic(kSyndromeOsteomyelitis);
    Build(chronic,
          {40, kAnswerFoot, kAnswerChronicOsteomyelitis, {}, {kOrganismStaphylococcusAureus}});
    d = chronic.Duration(kOtherDrug);
    EXPECT_EQ(d.days, 0);
    EXPECT_EQ(d.text, "");
    EXPECT_THAT(chronic.FiredRules(), IsEmpty());

    ModuleCase chronicCourse(kSyndromeOsteomyelitis);
    Build(
        chronicCourse,
        {40, kAnswerFoot, kAnswerChronicOsteomyelitis, {}, {kOrganismOsteomyelitisChronicCourse}});
    EXPECT_EQ(chronicCourse.Duration(kOtherDrug).days, 42);

    ModuleCase noDebridement(kSyndromeOsteomyelitis);
    Build(noDebridement, {40, kAnswerFoot, kAnswerContiguousFocus, {kFactorNoDebridement}});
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
         {40, kAnswerFoot, kAnswerChronicOsteomyelitis, {}},
         1339,
         "Antimicrobial treatment should only be initiated after obtaining final results"},
        {"not ill",
         {40, kAnswerFoot, kAnswerContiguousFocus, {}},
         1340,
         "Accurate microbiologic culture and susceptibility data are essential to the successful "
         "treatment of osteomyelitis. It is strongly recommended"},
        {"generic organism",
         {40, kAnswerFoot, kAnswerAcuteHematogenous, {}, {kOrganismUnknownAlternateGroup}},
         1432,
         "Needle aspirate biopsy for culture"},
        {"ill",
         {40, kAnswerFoot, kAnswerAcuteHematogenous, {kFactorAcutelyIll}},
         1445,
         "Accurate microbiologic culture and susceptibility data are essential to the successful "
         "treatment of osteomyelitis. Although it is preferred"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndromeOsteomyelitis);
        Build(c, test.setup);
        std::vector<std::string> notes = c.EvaluationNotes();
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0].rfind(test.start, 0), 0u) << notes[0];
        EXPECT_THAT(c.FiredRules(), ElementsAre(test.rule));
    }
    ModuleCase known(kSyndromeOsteomyelitis);
    Build(known, {40, kAnswerFoot, kAnswerContiguousFocus, {}, {kOrganismStaphylococcusAureus}});
    EXPECT_THAT(known.EvaluationNotes(), IsEmpty());
}

TEST(OsteomyelitisCaveats, EachCheckAdds) {
    ModuleCase c(kSyndromeOsteomyelitis);
    Build(c, {40,
              kAnswerVertebra,
              kAnswerContiguousFocus,
              {kFactorOrthopedicHardware, kFactorHardwareRetained, kFactorHemoglobinopathy},
              {kOrganismEnterococci}});
    c.ChosenDrug(kDrugVancomycin).ChosenDrug(kDrugRifampin).ChosenDrug(kDrugLinezolid);
    std::vector<std::string> caveats = c.Caveats();
    EXPECT_THAT(c.FiredRules(),
                ElementsAre(1449, 665, 1368, 668, 671, 672, 1381, 1434, 1436, 1446));
    ASSERT_EQ(caveats.size(), 11u);
    EXPECT_EQ(caveats[4], "You must rule out an epidural abscess. Consider an MRI of the spine.");

    ModuleCase ill(kSyndromeOsteomyelitis);
    Build(ill, {40,
                kAnswerFoot,
                kAnswerChronicOsteomyelitis,
                {kFactorAcutelyIll, kFactorNoOralOrPoorAbsorption, kFactorSternotomy,
                 kFactorNailPuncture, kFactorContiguousUlcer}});
    ill.ChosenDrug(kDrugRifampin).ChosenDrug(kDrugMetronidazole);
    ill.Caveats();
    EXPECT_THAT(ill.FiredRules(), ElementsAre(664, 667, 669, 670));
}

TEST(OsteomyelitisRoute, OralCapableDrugsUnlessIll) {
    ModuleCase c(kSyndromeOsteomyelitis);
    Build(c, {40, kAnswerFoot, kAnswerContiguousFocus, {}});
    EXPECT_EQ(c.RouteClass(kDrugRifampin), kRoutePOIV);
    EXPECT_EQ(c.RouteClass(kDrugMetronidazole), kRoutePOIV);
    EXPECT_EQ(c.RouteClass(kOtherDrug, kDrugClassFluoroquinolonesSecond), kRoutePOIV);
    EXPECT_EQ(c.RouteClass(kOtherDrug), kRouteIV);
    EXPECT_THAT(c.FiredRules(), ElementsAre(3019, 3020));

    ModuleCase ill(kSyndromeOsteomyelitis);
    Build(ill, {40, kAnswerFoot, kAnswerContiguousFocus, {kFactorAcutelyIll}});
    EXPECT_EQ(ill.RouteClass(kDrugRifampin), kRoutePOIV);
    EXPECT_EQ(ill.RouteClass(kDrugMetronidazole), kRouteIV);
    EXPECT_EQ(ill.RouteClass(kOtherDrug, kDrugClassFluoroquinolonesSecond), kRouteIV);
    EXPECT_THAT(ill.FiredRules(), ElementsAre(3019, 3018));
}

TEST(OsteomyelitisDoseSetup, RifampinDefaultClass) {
    ModuleCase c(kSyndromeOsteomyelitis);
    c.DoseSetup();
    EXPECT_THAT(c.DefaultDoseClasses(), ElementsAre(DrugSetting{kDrugRifampin, 3}));
    EXPECT_THAT(c.FiredRules(), ElementsAre(1437));
}

} // namespace
