// Osteomyelitis. Joint and diabetic-foot cases are referred to their own
// advice, chronic cases get no empiric regimen, and the regimens are for
// adults only.
#include "engine/lookups.h"
#include "engine/module_kit.h"
#include "modules/builtin_modules.h"
#include "suite/concept_ids.h"
#include "suite/patient_age.h"

using namespace concepts;

namespace {

constexpr ConceptId kPoIvClasses[] = {
    kDrugClassOsteomyelitisPoIvB, kDrugClassFluoroquinolonesSecond, kDrugClassOsteomyelitisPoIvA};

constexpr char kAdultStaphCoverage[] =
    "The antimicrobial spectrum of the recommended empiric regimen covers methicillin susceptible "
    "strains of  Staphylococcus aureus, which is the most common pathogen in adult osteomyelitis. "
    "Tailoring antibiotics to culture results is important since a variety of other organisms such "
    "as Pseudomonas aeruginosa and Enterococcus sp. can also cause osteomyelitis in adults. (N Eng "
    "J Med. 1997 April;336(14):999-1007)";

// The answers, factors and age every role reads, taken once per call.
struct OsteoCase {
    bool joint, foot, vertebral, sternumSite;
    bool chronic, hematogenous, contiguous;
    bool ill, mrsa, noOral, sternotomy, sickle, ivdu, guSurgery, hardware, retained, ulcer, fecal,
        diabetic, puncture, noDebridement;
    bool adult, age65;

    bool IllWithMrsa() const { return ill && mrsa; }
    bool ContiguousOrHematogenous() const { return contiguous || hematogenous; }
    // The hematogenous picture that needs coverage beyond S. aureus.
    bool Vertebral() const {
        return (vertebral && (age65 || guSurgery || ill)) || (ivdu && ill) || sickle;
    }
};

// What the duration, asked for every component of every regimen, reads
// alone rather than the whole case.
bool AdultCase(EngineContext* ctx) {
    return GetPatientValue(ctx, kPatientAgeYears) >= kAdultAgeYears;
}
bool ChronicCase(EngineContext* ctx) {
    return Answer(ctx, kQuestionKind, kAnswerChronicOsteomyelitis);
}
bool NoDebridementCase(EngineContext* ctx) {
    return Factor(ctx, kFactorNoDebridement);
}

OsteoCase ReadCase(EngineContext* ctx) {
    const auto site = [ctx](ConceptId a) { return Answer(ctx, kQuestionOsteomyelitisSite, a); };
    const auto type = [ctx](ConceptId a) { return Answer(ctx, kQuestionKind, a); };
    OsteoCase c{};
    c.joint = site(kAnswerJoint);
    c.foot = site(kAnswerFoot);
    c.vertebral = site(kAnswerVertebra);
    c.sternumSite = site(kAnswerSternum);
    c.chronic = ChronicCase(ctx);
    c.hematogenous = type(kAnswerAcuteHematogenous);
    c.contiguous = type(kAnswerContiguousFocus);
    c.ill = Factor(ctx, kFactorAcutelyIll);
    c.mrsa = Factor(ctx, kFactorMrsaHistory);
    c.noOral = Factor(ctx, kFactorNoOralOrPoorAbsorption);
    c.sternotomy = Factor(ctx, kFactorSternotomy);
    c.sickle = Factor(ctx, kFactorHemoglobinopathy);
    c.ivdu = Factor(ctx, kFactorIvDrugUser);
    c.guSurgery = Factor(ctx, kFactorAbdominalOrUrologicSurgery);
    c.hardware = Factor(ctx, kFactorOrthopedicHardware);
    c.retained = Factor(ctx, kFactorHardwareRetained);
    c.ulcer = Factor(ctx, kFactorContiguousUlcer);
    c.fecal = Factor(ctx, kFactorFecalContamination);
    c.diabetic = Factor(ctx, kFactorDiabetic);
    c.puncture = Factor(ctx, kFactorNailPuncture);
    c.noDebridement = NoDebridementCase(ctx);
    c.adult = AdultCase(ctx);
    c.age65 = GetPatientValue(ctx, kPatientAgeYears) >= 65;
    return c;
}

// Organisms that call for methicillin-resistant coverage.
bool ResistantStaph(EngineContext* ctx, const OsteoCase& c) {
    return EtiologyNoLater(ctx, kOrganismGramPositiveCocci) ||
           (EtiologyNoLater(ctx, kOrganismStaphylococci) && c.IllWithMrsa()) ||
           Etiology(ctx, kOrganismMrsa) || Etiology(ctx, kOrganismCoagulaseNegativeStaphylococci);
}

// Organisms that methicillin-susceptible coverage treats.
bool SusceptibleStaph(EngineContext* ctx, const OsteoCase& c) {
    return (EtiologyNoLater(ctx, kOrganismGramPositiveCocci) && !c.IllWithMrsa()) ||
           (Etiology(ctx, kOrganismStaphylococcusAureus) && HasSusceptibilityData(ctx));
}

ManagementId Rule(EngineContext* ctx, RuleNumber rule, ManagementId id) {
    RecordFiredRule(ctx, rule);
    return id;
}

} // namespace

FactorItem* OsteomyelitisMitigatingFactors(EngineContext* ctx) {
    const OsteoCase c = ReadCase(ctx);
    const ConceptId syndrome = ctx->syndromeId;
    FactorItem* items = nullptr;
    if (!c.joint) {
        RecordFiredRule(ctx, 1338);
        AppendFactorItem(&items, kFactorAcutelyIll,
                         "Evidence of severe systemic toxicity/acutely ill", syndrome);
        AppendFactorItem(&items, kFactorMrsaHistory,
                         "Patient has history of infection with MRSA or infection suspected to "
                         "have been acquired from a facility with a MRSA infection rate > 20%",
                         syndrome);
        AppendFactorItem(&items, kFactorNoOralOrPoorAbsorption,
                         "Unable to take oral medication or GI absorption is inadequate", syndrome);
    }
    if (c.sternumSite && c.contiguous && !c.joint) {
        RecordFiredRule(ctx, 888);
        AppendFactorItem(&items, kFactorSternotomy, "Patient is post-sternotomy", syndrome);
    }
    if (c.hematogenous && !c.joint) {
        RecordFiredRule(ctx, 680);
        AppendFactorItem(&items, kFactorHemoglobinopathy,
                         "Patient has hemoglobinopathy (e.g. sickle cell anemia)", syndrome);
        AppendFactorItem(&items, kFactorIvDrugUser, "Patient is a known IV drug user", syndrome);
        AppendFactorItem(&items, kFactorAbdominalOrUrologicSurgery,
                         "Recent or associated abdominal or GU surgery", syndrome);
    }
    if (c.contiguous && !c.joint) {
        RecordFiredRule(ctx, 681);
        AppendFactorItem(&items, kFactorOrthopedicHardware,
                         "Patient is post-orthopedic procedure with implanted hardware (ORIF, "
                         "rodding, plating, etc.)",
                         syndrome);
        AppendFactorItem(&items, kFactorHardwareRetained, "Unable to remove hardware ", syndrome);
        AppendFactorItem(&items, kFactorContiguousUlcer,
                         "Patient has a weeping skin ulcer contiguous with location of "
                         "osteomyelitis",
                         syndrome);
        AppendFactorItem(&items, kFactorFecalContamination,
                         "Suspect fecal contamination of contiguous wound site", syndrome);
    }
    if (c.foot && !c.joint) {
        RecordFiredRule(ctx, 682);
        AppendFactorItem(&items, kFactorDiabetic, "Patient is diabetic", syndrome);
    }
    if (c.foot && c.contiguous) {
        RecordFiredRule(ctx, 1456);
        AppendFactorItem(&items, kFactorNailPuncture,
                         "Patient had nail puncture of foot through tennis shoe", syndrome);
    }
    if (c.adult && !c.chronic && Etiology(ctx, kOrganismUnknownEtiology) && !c.joint) {
        RecordFiredRule(ctx, 683);
        AppendFactorItem(&items, kFactorNoDebridement, "Unable to surgically debride necrotic bone",
                         syndrome);
    }
    return items;
}

ManagementId OsteomyelitisEmpiricRegimen(EngineContext* ctx, char** logicText, char** noteText) {
    const OsteoCase c = ReadCase(ctx);
    const bool adultHematogenous = c.adult && c.hematogenous;
    const bool adultContiguous = c.adult && c.contiguous;
    const bool hardwareKind = c.hardware || c.retained;
    if (c.joint && !c.sternotomy) {
        return RuleWithNote(ctx, 643, noteText, "Please refer to the Joint Infection module.");
    }
    if (c.foot && c.diabetic) {
        return RuleWithNote(ctx, 644, noteText, "Please refer to the Diabetic Foot module.");
    }
    if (c.chronic) {
        return RuleWithNote(
            ctx, 646, noteText,
            "Empiric therapy is not indicated. Specific systemic treatment guided by the "
            "results of culture and susceptibility data is essential to successful "
            "treatment. Consider infectious disease consultation. An acute exacerbation of "
            "chronic osteomyelitis should be treated as acute hematogenous osteomyelitis.");
    }
    if (adultHematogenous && c.sickle && !c.ivdu && !c.IllWithMrsa()) {
        return RuleWithLogic(
            ctx, 648, 5394, logicText,
            "The antimicrobial spectrum of the recommended empiric regimen includes "
            "Salmonella species as well as S. aureus. Salmonella is typically the most "
            "common cause of osteomyelitis in patients with sickle cell disease, in both "
            "developed and developing countries. The relative incidence of Salmonella "
            "osteomyelitis in patients with sickle cell disease has been estimated to be "
            "more than twice that of S. aureus. (Pediatrics 1998 Feb;101(2):296-7)");
    }
    if (adultHematogenous && c.sickle && !c.ivdu && c.IllWithMrsa()) {
        return RuleWithLogic(
            ctx, 649, 5395, logicText,
            "The antimicrobial spectrum of the recommended empiric regimen includes Salmonella "
            "species as well as methicillin resistant/susceptible strains of S. aureus. Salmonella "
            "is typically the most common cause of osteomyelitis in patients with sickle cell "
            "disease, in both developed and developing countries. The relative incidence of "
            "Salmonella osteomyelitis in patients with sickle cell disease has been estimated to "
            "be more than twice that of S. aureus. (Pediatrics 1998 Feb;101(2):296-7)");
    }
    if (adultHematogenous && c.Vertebral() && c.IllWithMrsa()) {
        return RuleWithLogic(
            ctx, 650, 5396, logicText,
            "The recommended empiric antimicrobial therapy covers both methicillin "
            "resistant/susceptible Staphylococcus aureus and also Pseudomonas aeruginosa. "
            " These organisms are significant pathogens in vertebral osteomyelitis, and "
            "may be associated with IV drug abuse or long term indwelling urinary "
            "catheters.  (N Eng J Med. 1997 April;336(14):999-1007)  ");
    }
    if (adultHematogenous && c.Vertebral()) {
        return RuleWithLogic(
            ctx, 651, 5397, logicText,
            "The recommended empiric antimicrobial therapy covers both Staphylococcus aureus and "
            "Pseudomonas aeruginosa.  These organisms are significant pathogens in vertebral "
            "osteomyelitis, and may be associated with IV drug abuse or long term indwelling "
            "urinary catheters.  (N Eng J Med. 1997 April;336(14):999-1007)");
    }
    if (c.adult && c.foot && c.puncture) {
        return RuleWithLogic(
            ctx, 652, 5398, logicText,
            "The recommended empiric antimicrobial therapy is tailored specifically to "
            "cover Pseudomonas aeruginosa. In cases where osteomyelitis of the foot "
            "occurs following a deep puncture wound of the foot, through a tennis shoe, "
            "Pseudomonas aeruginosa is a likely causative organism.");
    }
    if (adultContiguous && c.sternotomy) {
        return RuleWithLogic(
            ctx, 653, 5399, logicText,
            "The recommended empiric antimicrobial therapy covers methicillin resistant "
            "Staphylococcus aureus (MRSA) and methicillin resistant Staphylococcus epidermidis "
            "(MRSE). One recent study estimated that approximately 40% of post-sternotomy "
            "mediastinitis cases involve MRSA/MRSE. This same study demonstrated that MRSA "
            "mediastinitis is associated with higher rates of overall mortality, mediastinitis "
            "related mortality, and treatment failure, when compared with methicillin sensitive "
            "Staphylococcus aureus post-sternotomy mediastinitis.(CID. 2001 March;32(6):877-83)");
    }
    if (adultContiguous && !c.sternotomy && !c.hardware && c.fecal && !c.IllWithMrsa()) {
        return RuleWithLogic(
            ctx, 655, 5405, logicText,
            "Osteomyelitis associated with vascular insufficiency and suspected fecal "
            "contamination tends to be polymicrobial. The recommended empiric "
            "broad-spectrum antimicrobial therapy covers both aerobic and anaerobic gram "
            "positive cocci and aerobic and anaerobic gram negative bacilli. These "
            "regimens are not directed at MRSA/MRSE.");
    }
    if (adultContiguous && !c.sternotomy && !c.hardware && c.fecal && c.IllWithMrsa()) {
        return RuleWithLogic(
            ctx, 656, 5410, logicText,
            "Osteomyelitis associated with vascular insufficiency and uspected fecal "
            "contamination tends to be polymicrobial. The recommended empiric "
            "broad-spectrum antimicrobial therapy covers both aerobic and anaerobic gram "
            "positive cocci and aerobic and anaerobic gram negative bacilli.  These "
            "regimens cover both methicillin resistant and susceptible species of Staph.");
    }
    if (adultContiguous && hardwareKind && !c.ill && !c.ulcer && !c.fecal) {
        return RuleWithLogic(
            ctx, 657, 5399, logicText,
            "The recommended empiric antimicrobial therapy covers methicillin "
            "susceptible/resistant strains of Staphylococcus aureaus and Coagulase "
            "negative Staph. These organisms account for up to 75% osteomyelitis related "
            "to implanted hardware. (N Eng J Med. 1997 April;336");
    }
    if (adultContiguous && hardwareKind && (c.ulcer || c.ill) && !c.fecal) {
        return RuleWithLogic(
            ctx, 658, 5396, logicText,
            "The recommended empiric antimicrobial therapy covers methicillin "
            "susceptible/resistant strains of Staphylococcus aureaus and Coagulase "
            "negative Staph. and Enterobacteriaceae including Pseudomonas aeruginosa. "
            "These organisms are significant pathogens in osteomyelitis related to "
            "implanted hardware in patients where gram-negative rods are likely be "
            "present. (N Eng J Med. 1997 April;336(14):999-1007)");
    }
    if (adultContiguous && hardwareKind && c.fecal) {
        return RuleWithLogic(
            ctx, 1457, 5423, logicText,
            "Osteomyelitis associated with implanted hardware and suspected fecal contamination of "
            "the contiguous wound site tends to be polymicrobial. The recommended empiric "
            "broad-spectrum antimicrobial therapy covers hospital both aerobic and anaerobic "
            "gram-positive cocci and aerobic and anaerobic gram-negative bacilli.  These regimens "
            "cover both methicillin resistant and susceptible Staphylococcal spp.");
    }
    if (adultHematogenous && c.IllWithMrsa()) {
        return RuleWithLogic(
            ctx, 1341, 5395, logicText,
            "The recommended empiric antimicrobial therapy covers both methicillin resistant and "
            "susceptible strains of Staphylococcus sp. and Enterobacteriaceae, not including "
            "Pseudomonas aeruginosa. These organisms are significant pathogens in hematogenous "
            "osteomyelitis. Enterobacteriaceae are more commonly found in elderly patients. (N Eng "
            "J Med. 1997 April;336(14):999-1007)");
    }
    if (adultHematogenous && (c.ill || c.guSurgery || c.age65)) {
        return RuleWithLogic(
            ctx, 1342, 5394, logicText,
            "The recommended empiric antimicrobial therapy covers methicillin susceptible "
            "strains of Staphylococcus sp. and Enterobacteriaceae, not including "
            "Pseudomonas aeruginosa. These organisms are significant pathogens in "
            "hematogenous osteomyelitis. Enterobacteriaceae are more commonly found in "
            "elderly patients. (N Eng J Med. 1997 April;336(14):999-1007)");
    }
    if (adultHematogenous) {
        return RuleWithLogic(ctx, 1425, 5400, logicText, kAdultStaphCoverage);
    }
    if (adultContiguous && c.IllWithMrsa()) {
        return RuleWithLogic(
            ctx, 1460, 5395, logicText,
            "The recommended empiric antimicrobial therapy covers both methicillin susceptible and "
            "resistant strains of Staphylococcus sp. and Enterobacteriaceae, not including "
            "Pseudomonas aeruginosa. These organisms are significant pathogens in patients with "
            "open ulcers contiguous with the site of osteomyelitis. Coverage of Enterobacteriaceae "
            "in acutely ill patients is suggested. (N Eng J Med. 1997 April;336(14):999-1007)");
    }
    if (adultContiguous && (c.ill || c.ulcer)) {
        return RuleWithLogic(
            ctx, 1459, 5394, logicText,
            "The recommended empiric antimicrobial therapy covers methicillin susceptible strains "
            "of Staphylococcus sp. and Enterobacteriaceae, not including Pseudomonas aeruginosa. "
            "These organisms are significant pathogens in patients with open ulcers contiguous "
            "with the site of osteomyelitis. Coverage of Enterobacteriaceae in acutely ill "
            "patients is suggested. (N Eng J Med. 1997 April;336(14):999-1007)");
    }
    if (adultContiguous) {
        return RuleWithLogic(ctx, 1343, 5400, logicText, kAdultStaphCoverage);
    }
    return 0;
}

ManagementId OsteomyelitisDirectedRegimen(EngineContext* ctx, char** logicText, char** noteText) {
    const OsteoCase c = ReadCase(ctx);
    const bool resistantStaph = ResistantStaph(ctx, c);
    const bool susceptibleStaph = SusceptibleStaph(ctx, c);
    const bool rods = EtiologyNoLater(ctx, kOrganismGramNegativeRods);
    const bool adultHematogenous = c.adult && c.hematogenous;
    const bool adultContiguous = c.adult && c.contiguous;
    const bool spine = adultHematogenous && (c.ivdu || c.vertebral);
    const bool either = c.adult && c.ContiguousOrHematogenous();
    if (adultHematogenous && c.sickle && !c.ivdu && resistantStaph) {
        return Rule(ctx, 1345, 5399);
    }
    if (adultHematogenous && c.sickle && susceptibleStaph) {
        return Rule(ctx, 1346, 5400);
    }
    if (adultHematogenous && c.sickle && !c.ivdu && rods) {
        return Rule(ctx, 1347, 5411);
    }
    if (spine && resistantStaph) {
        return Rule(ctx, 1348, 5399);
    }
    if (spine && ((EtiologyNoLater(ctx, kOrganismGramPositiveCocci) && !c.IllWithMrsa()) ||
                  (Etiology(ctx, kOrganismStaphylococcusAureus) &&
                   HasLaterRankedOrganism(ctx, kOrganismStaphylococcusAureus)))) {
        return Rule(ctx, 1349, 5400);
    }
    if (spine && rods) {
        return Rule(ctx, 1350, 5408);
    }
    if (spine && EtiologyNoLater(ctx, kOrganismAnaerobes)) {
        return Rule(ctx, 1351, 5407);
    }
    if (c.adult && c.foot && c.puncture && rods) {
        return Rule(ctx, 1352, 5398);
    }
    if (c.contiguous && c.sternotomy &&
        (Etiology(ctx, kOrganismMrsa) || Etiology(ctx, kOrganismCoagulaseNegativeStaphylococci) ||
         EtiologyNoLater(ctx, kOrganismStaphylococci))) {
        return Rule(ctx, 1353, 5413);
    }
    if (c.contiguous && c.sternotomy && EtiologyNoLater(ctx, kOrganismStaphylococcusAureus)) {
        return Rule(ctx, 1354, 5400);
    }
    if (adultContiguous && c.sternotomy && rods) {
        return Rule(ctx, 1356, 5396);
    }
    const bool fecalCase = adultContiguous && !c.sternotomy && c.fecal;
    if (fecalCase &&
        (rods || EtiologyNoLater(ctx, kOrganismGramPositiveCocci) ||
         OrganismIsA(ctx, kOrganismAnaerobes)) &&
        !c.IllWithMrsa()) {
        return Rule(ctx, 1357, 5405);
    }
    if (fecalCase && c.IllWithMrsa() &&
        (rods || EtiologyNoLater(ctx, kOrganismGramPositiveCocci) ||
         EtiologyNoLater(ctx, kOrganismStaphylococci) || OrganismIsA(ctx, kOrganismAnaerobes))) {
        return Rule(ctx, 1358, 5410);
    }
    if (adultContiguous && (c.retained || c.hardware) && rods) {
        return Rule(ctx, 1359, 5404);
    }
    if (adultContiguous && c.retained &&
        (Etiology(ctx, kOrganismMrsa) || Etiology(ctx, kOrganismCoagulaseNegativeStaphylococci))) {
        return Rule(ctx, 1360, 5413);
    }
    if (adultContiguous && c.retained && susceptibleStaph) {
        return Rule(ctx, 1361, 5421);
    }
    if (adultContiguous && c.retained &&
        (EtiologyNoLater(ctx, kOrganismGramPositiveCocci) ||
         EtiologyNoLater(ctx, kOrganismStaphylococci))) {
        return Rule(ctx, 1362, 5413);
    }
    if (either && susceptibleStaph) {
        return Rule(ctx, 1363, 5400);
    }
    if (either && resistantStaph) {
        return Rule(ctx, 1364, 5399);
    }
    if (either && rods) {
        return Rule(ctx, 1365, 5402);
    }
    if (either && EtiologyNoLater(ctx, kOrganismAnaerobes)) {
        return RuleWithLogic(ctx, 1366, 5401, logicText,
                             "Recommended regimen covers anaerobic cocci & bacilli");
    }
    if (Etiology(ctx, kOrganismOther)) {
        return RuleWithNote(
            ctx, 1367, noteText,
            "Unable to give an appropriate antibiotic recommendation based on the "
            "currently available data. Possible etiologies include fungal, mycobacterial, "
            "and other atypical causes of osteomyelitis. Recommend infectious disease "
            "consultation for appropriate management.");
    }
    return 0;
}

void OsteomyelitisDoseSetup(EngineContext* ctx) {
    RecordFiredRule(ctx, 1437);
    SetDefaultDoseClass(ctx, kDrugRifampin, 0, 3);
}

std::int16_t OsteomyelitisDuration(EngineContext* ctx, DurationBuffer text, DurationBuffer note,
                                   ConceptId drug, ConceptId, RouteCode) {
    // The drug hierarchy is walked last.
    if (AdultCase(ctx) && Etiology(ctx, kOrganismEnterococci) &&
        (RegimenHasClass(ctx, kDrugClassAminoglycosides) ||
         IsConceptA(ctx, drug, kDrugClassAminoglycosides, kDrugHierarchy))) {
        RecordFiredRule(ctx, 1448);
        CopyDurationNote(
            note,
            "Treat for minimum of 6 weeks (42 days).  Aminoglycoside may be discontinued after 2 "
            "weeks (14 days) of therapy.  Re-evaluate to determine if further antimicrobial "
            "therapy is required. Most experts would initiate IV therapy and after 2 weeks, based "
            "on patient's response to therapy, consider changing to oral therapy when an "
            "appropriate regimen (able to achieve serum levels above MIC of organism) exists.  "
            "Consider infectious disease consultation for assistance in IV to PO conversion.  May "
            "evaluate response to therapy via serial ESR or C-reactive protein levels.");
        CopyDurationText(text, "14 days");
        return 14;
    }
    if (ChronicCase(ctx) && !OrganismIsA(ctx, kOrganismOsteomyelitisChronicCourse)) {
        return 0;
    }
    if (NoDebridementCase(ctx)) {
        return 0;
    }
    RecordFiredRule(ctx, 663);
    CopyDurationNote(
        note,
        "Treat for minimum of 6 weeks (42 days) and re-evaluate to determine if further "
        "antimicrobial therapy is required. Most experts would initiate IV therapy and after 2 "
        "weeks, based on patient's response to therapy, consider changing to oral therapy when an "
        "appropriate regimen (able to achieve serum levels above MIC of organism) exists.  "
        "Consider infectious disease consultation for assistance in IV to PO conversion.  May "
        "evaluate response to therapy via serial ESR or C-reactive protein levels.");
    CopyDurationText(text, "6 weeks");
    return 42;
}

int OsteomyelitisEvaluationNotes(EngineContext* ctx, char** slots, int slot) {
    const OsteoCase c = ReadCase(ctx);
    const bool defaultOrganism = Etiology(ctx, kOrganismUnknownEtiology);
    if (c.chronic && defaultOrganism) {
        RecordFiredRule(ctx, 1339);
        return SetEvaluationSlot(
            slots, slot,
            "Antimicrobial treatment should only be initiated after obtaining final results of "
            "blood and bone cultures.  Accurate microbiologic diagnosis is critical to the "
            "successful treatment of chronic or recurrent osteomyelitis.");
    }
    if (defaultOrganism && !c.ill && c.ContiguousOrHematogenous()) {
        RecordFiredRule(ctx, 1340);
        return SetEvaluationSlot(
            slots, slot,
            "Accurate microbiologic culture and susceptibility data are essential to the "
            "successful treatment of osteomyelitis. It is strongly recommended that empiric "
            "treatment be initiated only after the collection of blood and bone specimens for "
            "culture and susceptibility.");
    }
    if (c.ContiguousOrHematogenous() && Etiology(ctx, kOrganismUnknownAlternateGroup)) {
        RecordFiredRule(ctx, 1432);
        return SetEvaluationSlot(
            slots, slot,
            "Needle aspirate biopsy for culture and pathological tissue samples is the diagnostic "
            "procedure of choice. If the results of the first attempt are inconclusive, a second "
            "attempt with CT guidance is suggested. If the second attempt is inconclusive, open "
            "surgical biopsy and debridement are strongly suggested. Alternatively, treatment with "
            "the recommended empiric regimen may be attempted. ");
    }
    if (defaultOrganism && c.ill && c.ContiguousOrHematogenous()) {
        RecordFiredRule(ctx, 1445);
        return SetEvaluationSlot(
            slots, slot,
            "Accurate microbiologic culture and susceptibility data are essential to the "
            "successful treatment of osteomyelitis. Although it is preferred that empiric "
            "treatment be held until after the collection of blood and bone specimens for culture "
            "and susceptibility, in patients with evidence of severe systemic toxicity, at the "
            "minimum, blood culture should be obtained prior to antimicrobial treatment.");
    }
    return slot;
}

int OsteomyelitisCaveats(EngineContext* ctx, char** slots, int slot) {
    const OsteoCase c = ReadCase(ctx);
    struct Check {
        bool holds;
        RuleNumber rule;
        const char* text;
        const char* secondText;
    };
    const Check checks[] = {
        {c.adult && Etiology(ctx, kOrganismEnterococci), 1449,
         "If blood culture was positive for Enterococcus sp. recommend a workup to rule out "
         "endocarditis, including a transesophageal echocardiogram.",
         nullptr},
        {c.chronic || c.noDebridement, 664,
         "If dead bone is present, removal of panus with wide debridement is essential to cure. If "
         "clinically relevant, consider the following: use of skin or muscle flaps to encourage "
         "revascularization or distraction osteogenesis techniques (Ilizarov). Hyperbaric oxygen "
         "may be of benefit, but is controversial.",
         nullptr},
        {c.hardware, 665,
         "Obtain an orthopedic consultation since removal of the hardware is usually necessary for "
         "successful treatment osteomyelitis with implanted orthopedic hardware.",
         nullptr},
        {c.sternotomy, 667,
         "Surgical debridement of wound and dead bone is indicated. Tailoring antibiotics to "
         "culture results is also important since Psuedomonas aeruginosa and Enterococcus sp. have "
         "also been known to be associated with post-sternotomy osteomyelitis.",
         nullptr},
        {c.retained, 1368,
         "Some experts recommend the addition of rifampin 600 mg PO or IV q24h due to the high "
         "frequency of treatment failure with retained hardware. Some experts prefer adding the "
         "rifampin after 3-5 days of treatment with the primary antimicrobial agent to reduce the "
         "bacterial load and mitigate the development of rifampin resistant organisms in this "
         "patient.",
         nullptr},
        {c.vertebral, 668,
         "Vertebral osteomyelitis is often blood culture negative. Needle aspirate biopsy for "
         "culture and pathological tissue samples is the diagnostic procedure of choice. If the "
         "results of the first attempt are inconclusive, a second attempt with CT guidance is "
         "suggested. If the second attempt is inconclusive, treatment with the recommended empiric "
         "regimen or open surgical biopsy may be appropriate.",
         "You must rule out an epidural abscess. Consider an MRI of the spine."},
        {c.puncture, 669,
         "Obtain x-ray to evaluate for any foreign body. Debridement may be necessary for foreign "
         "body removal. Osteomyelitis evolves in 1% to 2% of plantar puncture wounds in children. "
         "Pseudomonas aeruginosa is the culprit organism in 93% of the cases.",
         nullptr},
        {c.ulcer, 670,
         "When an extremity is involved, determine the extent of the atherosclerotic disease, e.g. "
         "arteriogram, and revascularize if possible. A MRI may be helpful in documenting the "
         "extent of the infection. The use of hyperbaric oxygen may be beneficial as adjunctive "
         "therapy, but is controversial.",
         nullptr},
        {c.sickle, 671,
         "An infectious versus an ischemic etiology is difficult to discern in patients with "
         "sickle cell disease. Therefore, a bone biopsy is recommended to obtain a definitive "
         "etiology prior to committing to long term antimicrobial therapy.",
         nullptr},
        {c.adult && c.retained, 672,
         "Consider an infectious diseases consultation to assist in determining the most "
         "appropriate long term antimicrobial management.",
         nullptr},
        {RegimenHas(ctx, kDrugVancomycin), 1381,
         "Due to reports of emerging resistance in gram positive organisms, vancomycin therapy "
         "should be converted to conventional beta-lactam or clindamycin therapy, if not "
         "contraindicated in the patient and culture and susceptibility data support the "
         "conversion.",
         nullptr},
        {!c.ill && !c.noOral &&
             (RegimenHasClass(ctx, kDrugClassFluoroquinolones) || RegimenHas(ctx, kDrugLinezolid) ||
              RegimenHas(ctx, kDrugMetronidazole)),
         1434,
         "For limited disease in an otherwise healthy individual, certain drugs with high "
         "bioavailability such as fluoroquinolones and metronidazole may be administered orally, "
         "resulting in substantial cost savings.",
         nullptr},
        {!c.noOral && RegimenHas(ctx, kDrugRifampin), 1436,
         "Rifampin may be administered orally whenever GI absorption is considered "
         "adequate/reliable.",
         nullptr},
        {RegimenHas(ctx, kDrugLinezolid) || RegimenHas(ctx, kDrugQuinupristinDalfopristin), 1446,
         "Due reports of treatment failure, emerging resistance in gram-positive organisms, and "
         "limited clinical data in osteomyelitis treatment, linezolid or quinupristin/dalfopristin "
         "therapy should only be considered as a last resort. Infectious disease consultation is "
         "suggested.",
         nullptr},
    };
    for (const Check& check : checks) {
        if (!check.holds) {
            continue;
        }
        RecordFiredRule(ctx, check.rule);
        slot = SetCaveatSlot(slots, slot, check.text);
        if (check.secondText) {
            slot = SetCaveatSlot(slots, slot, check.secondText);
        }
    }
    return slot;
}

RouteCode OsteomyelitisRouteClass(EngineContext* ctx, ConceptId drug, ConceptId drugClass) {
    if (Factor(ctx, kFactorAcutelyIll)) {
        if (drug == kDrugRifampin) {
            RecordFiredRule(ctx, 3019);
            return kRoutePOIV;
        }
        RecordFiredRule(ctx, 3018);
        return kRouteIV;
    }
    bool oralCapable = drug == kDrugRifampin || drug == kDrugMetronidazole;
    for (ConceptId poIvClass : kPoIvClasses) {
        oralCapable = oralCapable || drugClass == poIvClass;
    }
    if (oralCapable) {
        RecordFiredRule(ctx, 3019);
        return kRoutePOIV;
    }
    RecordFiredRule(ctx, 3020);
    return kRouteIV;
}

extern constinit const SyndromeModule OsteomyelitisModule =
    DirectModule(kSyndromeOsteomyelitis, "OsteomyelitisModule", OsteomyelitisMitigatingFactors,
                 {
                     .empiricRegimen = OsteomyelitisEmpiricRegimen,
                     .directedRegimen = OsteomyelitisDirectedRegimen,
                     .doseSetup = OsteomyelitisDoseSetup,
                     .duration = OsteomyelitisDuration,
                     .evaluationNotes = OsteomyelitisEvaluationNotes,
                     .caveats = OsteomyelitisCaveats,
                     .routeClass = OsteomyelitisRouteClass,
                 });
