// Sinusitis: viral presentations that need no antibiotics, acute bacterial
// and nosocomial sinusitis, orbital involvement and systemic toxicity, and
// chronic sinusitis in immunocompromised patients.
#include <initializer_list>

#include "engine/module_kit.h"
#include "modules/builtin_modules.h"
#include "modules/module_helpers.h"
#include "suite/concept_ids.h"

using namespace concepts;

namespace {

constexpr FactorLabel kSurgery = {kFactorRecentSinusSurgery, "Recent sinus surgery"};
constexpr FactorLabel kOrbital = {kFactorOrbitalCellulitis,
                                  "Presence of orbital cellulitis/facial swelling"};
constexpr FactorLabel kImmunocompromised = {
    kFactorImmunocompromisedSkin,
    "Immunocompromised (e.g., diabetic, 3rd trimester pregnancy, steroid "
    "treatment, neutropenia, deferoxamine therapy, AIDS)"};
constexpr FactorLabel kToxicity = {kFactorSystemicToxicity, "Evidence of systemic toxicity"};
constexpr FactorLabel kDecongestantFailure = {
    kFactorFailedDecongestants,
    "Failure of conservative therapy with systemic or topical decongestants"};
constexpr FactorLabel kFailureAfter5Days = {kFactorFailedAntibioticsFiveDays,
                                            "Failure of antibiotic therapy after 5 days "};
constexpr FactorLabel kEarlyRecurrence = {kFactorEarlyRecurrence,
                                          "Early recurrence within 2 weeks of antibiotic therapy"};
constexpr FactorLabel kProtracted = {kFactorProtractedSymptoms,
                                     "Presentation with protracted symptoms (>30 days)"};
constexpr FactorLabel kNoPreviousTherapy = {kFactorNoPreviousTherapy, "No previous therapy"};
constexpr FactorLabel kOrbitalApex = {kFactorOrbitalApexSyndrome,
                                      "Orbital Apex Syndrome (diminished vision and/or ocular "
                                      "immobility from mass in superior portion of an orbit)"};
constexpr FactorLabel kAtopy = {kFactorAtopyHistory,
                                "History of atopy, nasal polyposis, allergic rhinitis or asthma"};
constexpr FactorLabel kNoOral = {kFactorNoOralOrPoorAbsorption,
                                 "Unable to take oral medication or GI absorption is inadequate"};

constexpr char kT1[] =
    "Antibiotic therapy is not indicated as most common etiology of sinusitis is viral.  Recommend "
    "symptomatic therapy with systemic or topical decongestants and NSAIDS as needed.";
constexpr char kT2[] =
    "Recommended regimen covers likely pathogens associated with nosocomial sinusitis such "
    "as Klebsiella pneumoniae, Streptococci, staphylococci and beta-lactamase producing M. "
    "catarrhalis &  H. influenzae. (J Allergy Clin Immunol. 1998 Dec;102(6 Pt 2):S107-44)";
constexpr char kT3[] =
    "Given this clinical presentation, Staphylococcus aureus is a concern.  Strongly recommend "
    "hospitalization of the patient for an urgent otolaryngologic & ophthalmologic consultation. "
    "Maxillary antral puncture or fiberoptic rhinoscopy to obtain cultures and imaging of the "
    "sinuses may be beneficial in guiding antimicrobial course.";
constexpr char kT4[] =
    "Given this clinical presentation, Staphylococcus aureus as well as other nosocomial pathogens "
    "are a concern.  Strongly recommend hospitalization of the patient for an urgent "
    "otolaryngologic "
    "& ophthalmologic consultation. If possible, imaging sinuses (e.g., CT scan) and obtaining "
    "maxillary sinus cultures (sinus punture vs. endoscopically guided) may be beneficial in "
    "guiding antimicrobial course.";
constexpr char kT5[] =
    "Recent surgical history increases risk of nosocomial infection. Recommended regimen is "
    "active against Staphylococci, Streptococci and gram-negative enterics (such as P. aeruginosa, "
    "K. pneumoniae, Enterobacter spp., Serratia marcescens).";
constexpr char kT6[] =
    "Recent surgical exposure increases risk of a nosocomial infection. Therefore, the recommended "
    "regimen covers likely pathogens associated with nosocomial sinusitis such as Pseudomonas "
    "aeruginosa, Enterobacter spp., Serratia marcescens, Klebsiella pneumoniae, Streptococci, "
    "staphylococci and beta-lactamase producing M. catarrhalis.";
constexpr char kT7[] =
    "Immunosuppressed patients need close follow-up since they are particularly prone to fungal "
    "infections. If signs/symptoms worsen or do not improve, patient should be referred to "
    "an otolaryngologist for evaluation and possible sinus cultures to aid in determining the "
    "appropriate treatment course. ";
constexpr char kT8[] =
    "Worsening localized signs/symptoms despite initial therapy may indicate inadequate "
    "antimicrobial "
    "coverage or an underlying structural abnormality. Recommend imaging sinuses and obtaining "
    "sinus cultures prior to expanding antibiotic coverage. Immunosuppressed patients are at "
    "risk for opportunistic infection (such as Aspergillus spp., Candida spp., Mucor spp., "
    "enteric gram-negative bacilli, anaerobes) that can be refractory to conventional outpatient "
    "therapy.";
constexpr char kT9[] =
    "Recommended empiric regimen provides broad coverage for enteric gram-negative bacilli, "
    "anaerobes as well as common pathogens such as staphylococcus aureus and streptococcus "
    "pneumoniae";
constexpr char kT10[] =
    "Viral upper respiratory infections frequently precede the onset of acute bacterial sinusitis. "
    "The recommended regimen covers likely pathogens:Streptococcus pneumoniae, Haemophilus "
    "influenzae and Moraxella catarrhalis. (J Allergy Clin Immunol. 1998 Dec;102(6 Pt 2):S107-44) "
    "A beta-lactamase or beta-lactamase resistant antimicrobial was recommended to cover possible "
    "beta-lactamase producing Haemophilus influenzae and Moraxella catarrhalis.";
constexpr char kT11[] =
    "Viral upper respiratory infections frequently precede the onset of acute bacterial sinusitis. "
    "The recommended regimen covers likely pathogens:Streptococcus pneumoniae, Haemophilus "
    "influenzae and Moraxella catarrhalis. (J Allergy Clin Immunol. 1998 Dec;102(6 Pt 2):S107-44)";
constexpr char kT12[] =
    "Given this clinical presentation,   recommend immediate hospitalization of the patient "
    "for an emergent otolaryngologic & ophthalmologic (if suspect orbital involvement) "
    "consultation. "
    "Maxillary sinus cultures  (sinus puncture vs. endoscopically guided) are strongly recommended "
    "to guide antimicrobial therapy as well as to determine if antifungal therapy is warranted. "
    "Patient is at risk for opportunistic infections (such as Aspergillus spp., Candida spp., "
    "Mucor spp.).";
constexpr char kT13[] =
    "The recommended regimen provides specific coverage for Staphylococcus aureus as well as "
    "those pathogens typically associated with paranasal sinus infections (Streptococcus "
    "pneumoniae, "
    "Haemophilus influenzae, Moraxella catarrhalis).";
constexpr char kT14[] =
    "Primary therapy is removal of the nasotracheal or nasogastric tube. If removal is not "
    "possible or if fevers persist despite removal, recommend sinus aspiration for cultures "
    "to guide future antimicrobial course prior to initiating empiric therapy.";
constexpr char kT15[] =
    "Recommended regimen covers nosocomial pathogens commonly implicated in "
    "nasotracheal/nasogastric "
    "associated sinusitis. 80% of the cases are polymicrobial, involving gram-negative bacilli "
    "(such as Pseudomonas aeruginosa, Acinetobacter spp., E. coli), Staphylococcus aureus.";
constexpr char kT16[] =
    "Antibiotics alone are usually not effective.\n\n Consider consultation with "
    "otolaryngologist/allergist/immunologist "
    "for treatment of underlying allergic factors or evaluation of immunodeficiency, opportunistic "
    "infection, or structural abnormality.";
constexpr char kT17[] = "Obtain emergent ophthalmologic consultation and MRI of the head.";
constexpr char kT18[] =
    "Immunosuppressed patients with presenting signs of orbital apex syndrome are at risk for "
    "a fungal etiology (e.g., Mucor sp., Aspergillus sp.). Furthermore, prompt recognition "
    "and intervention of orbital apex syndrome may improve visual outcome.";
constexpr char kT19[] =
    "Obtain emergent ophthalmologic and otolaryngologic consultation and MRI of the head.";
constexpr char kT20[] =
    "Orbital apex syndrome may be the presenting sign of an invasive fungal infection or an "
    "occult malignancy. Prompt recognition and intervention of orbital apex syndrome may improve "
    "visual outcome.";
constexpr char kT21[] =
    "Immunosuppressed patients are at risk of chronic sinusitis caused by a fungal etiology. "
    "Consider  an otolaryngologic consultation for an evaluation and possible antral maxillary "
    "aspiration to investigate any culprit pathogen and aid in guiding therapy.  ";
constexpr char kT22[] =
    "Antimicrobial duration is dependent on the patient's response to therapy. Suggest antibiotics "
    "for at least two weeks from the time of debridement or stabilization of affected region.";
constexpr char kT23[] =
    "Treat for at least 10 days or until the patient is well for 7 days before stopping the "
    "therapy. Do not treat more than 21 days without further reevaluation.";
constexpr char kT24[] = "Treat for 2 days until culture results are available, then switch to a "
                        "more targeted antimicrobial "
                        "therapy.";
constexpr char kT25[] =
    "Recommend the use of adjunctive therapy with systemic or topical decongestants along with "
    "NSAIDS as needed.";
constexpr char kT26[] =
    "Recommend hospitalization for evaluation. Consider CT scan of sinuses and an antral maxillary "
    "sinus puncture for cultures to aid in guiding therapy.";
constexpr char kT27[] =
    "Due to immunosuppression, patient is at high risk for opportunistic infections that may "
    "become complicated by invasive fungal sinusitis.  If clinically possible, recommend imaging "
    "(e.g., CT scan) of the sinuses with ENT evaluation along with reversal of immunosuppression.";
constexpr char kT28[] =
    "Immunosuppressed patients require close follow-up since they are particularly prone to "
    "fungal infections. If signs/symptoms worsen or do not improve consider referral to "
    "otolaryngologist "
    "for evaluation, possible CT scan of sinuses to rule out an occult invasive process, and "
    "sinus cultures to aid in determining the appropriate treatment course. ";
constexpr char kT29[] =
    "Possible nosocomial pathogens not covered by the suggested regimen include Pseudomonas "
    "aeruginosa, Enterobacter species and Serratia marcescens. If patient's signs/symptoms "
    "worsen or do not improve consider re-evaluation by otolaryngology. Maxillary cultures "
    "may be beneficial in guiding therapy.";
constexpr char kT30[] =
    "Nasal cultures are not reliable for establishing the diagnosis or for  determining a specific "
    "causative organism. Maxillary antrum aspiration for culture is definitive but is indicated "
    "only when exact pathogen identification is essential. (J Allergy Clin Immunol. 1998 Dec;102(6 "
    "Pt 2):S107-44.)";
constexpr char kT31[] =
    "If patient with recurrent sinusitis, (three or more episodes of acute sinusitis per year) "
    "or protracted sinusitis (3 to 8 weeks or longer), consider antral maxillary sinus puncture "
    "to obtain cultures which may aid in guiding therapy and a CT scan to rule out structural "
    "abnormalities.";
constexpr char kT32[] =
    "The use of topical decongestants for more than 3 to 5 days can induce rhinitis medicamentosa "
    "with associated increased congestion and refractoriness to subsequent decongestant therapy "
    "(J Allergy Clin Immunol. 1998 Dec;102(6 Pt 2):S107-44). Avoid antihistamines, since these "
    "may worsen symptoms.";
constexpr char kT33[] =
    "Fiberoptic rhinoscopy may be considered for some patients with refractory chronic or "
    "recurrent "
    "sinusitis. This procedure could possibly reveal the presence or extent of nasal polyps, "
    "septal deviation and/or mucopurulent secretions. (J Allergy Clin Immunol. 1998 Dec;102(6 "
    "Pt 2):S107-44)";
constexpr char kT34[] =
    "Possible nosocomial pathogens not covered by the suggested regimen include Pseudomonas "
    "aeruginosa, Enterobacter species and Serratia marcescens. If patient's signs/symptoms "
    "worsen and etiology remains unclear despite work-up, consider broadening therapy to cover "
    "nosocomial pathogens and obtain infectious diseases consultation.";
constexpr char kT35[] =
    "Transnasal tubes should be replaced in another location if further intubation is required. "
    "(CID 1997;25:1441-1446)";
constexpr char kT36[] =
    "If patient fails empiric antimicrobial therapy consider CT scan of the sinuses to rule "
    "out any anatomic abnormalities and obtain a sinus puncture for cultures to aid in guiding "
    "future therapy. The most common organisms in chronic sinusitis are Pseudomonas aeruginosa, "
    "Group A streptococcus, Staphylococcus aureus, as well as anaerobes such as Bacteroides "
    "sp., Fusobacteria and P. acnes. (J Allergy Clin Immunol. 1998 Dec;102(6 Pt 2):S107-44)";
constexpr char kT37[] =
    "The most common organisms in chronic sinusitis are Pseudomonas aeruginosa, Group A "
    "streptococcus, "
    "Staphylococcus aureus, as well as anaerobes such as Bacteroides sp., Fusobacteria and "
    "P. acnes. (J Allergy Clin Immunol. 1998 Dec;102(6 Pt 2):S107-44)";
constexpr char kT38[] =
    "Recommend adding adjunctive therapy: Guaifenesin 1200 mg PO every 12 hours";

// The answers and checklist items every role reads, taken once per call.
struct SinusitisCase {
    EngineContext* ctx;
    bool s1, s2, s3, s4;
    bool surg, orbit, imm, tox, decong, fail5, recur, protr, noprev, apex, atopy, oral;
    std::int64_t factorCount;
    std::int64_t age;
    bool chosen;

    bool Acute() const { return s1 || s2; }
    bool FailedOrProtracted() const { return fail5 || recur || protr; }
    bool RegimenHas(ConceptId drug) const { return RegimenHasDrug(ctx, drug, 0) != 0; }
    bool RegimenHasClass(ConceptId drugClass) const {
        return RegimenHasDrug(ctx, drugClass, 1) != 0;
    }
};

SinusitisCase ReadCase(EngineContext* ctx) {
    const auto answer = [ctx](ConceptId a) {
        return HasAnswer(ctx, kQuestionPresentation, a) != 0;
    };
    const auto factor = [ctx](const FactorLabel& f) { return HasFactor(ctx, f.factor) != 0; };
    SinusitisCase c{};
    c.ctx = ctx;
    c.s1 = answer(kAnswerViralUpperRespiratoryInfection);
    c.s2 = answer(kAnswerSinusitisAfterViralInfection);
    c.s3 = answer(kAnswerChronic);
    c.s4 = answer(kAnswerTransnasalTube);
    c.surg = factor(kSurgery);
    c.orbit = factor(kOrbital);
    c.imm = factor(kImmunocompromised);
    c.tox = factor(kToxicity);
    c.decong = factor(kDecongestantFailure);
    c.fail5 = factor(kFailureAfter5Days);
    c.recur = factor(kEarlyRecurrence);
    c.protr = factor(kProtracted);
    c.noprev = factor(kNoPreviousTherapy);
    c.apex = factor(kOrbitalApex);
    c.atopy = factor(kAtopy);
    c.oral = factor(kNoOral);
    c.factorCount = GetPatientValue(ctx, kPatientFactorCount);
    c.age = GetPatientValue(ctx, kPatientAgeYears);
    c.chosen = GetPatientValue(ctx, kPatientRegimenChosen) != 0;
    return c;
}

// The outcome of one empiric rule: its texts, whether every drug goes
// intravenous, and the ManagementId.
struct DoseClassFor {
    ConceptId drug;
    DoseClass doseClass; // 0: no setting
};

struct Outcome {
    RuleNumber rule;
    const char* note;
    const char* logic;
    bool intravenous;
    ManagementId id;
    DoseClassFor doseClasses[2] = {};
};

// The first empiric rule that holds; rule 0 when none holds.
Outcome FindEmpiric(const SinusitisCase& c) {
    const std::int64_t nf = c.factorCount;
    if (c.s1 && (nf == 0 || (c.oral && nf == 1))) {
        return {155, kT1, nullptr, false, 0};
    }
    if (c.Acute() && c.surg && !c.tox && !c.orbit && !c.imm) {
        return {168, nullptr, kT2, false, 5192};
    }
    if (c.Acute() && c.orbit && !c.imm && !c.surg) {
        return {686, kT3, nullptr, true, 5221};
    }
    if (c.Acute() && c.surg && c.orbit && !c.imm) {
        return {771, kT4, kT5, true, 5224};
    }
    if (c.Acute() && c.surg && c.tox && !c.imm) {
        return {692, nullptr, kT6, true, 5223};
    }
    if (c.Acute() && c.imm && !c.tox && !c.orbit && !c.surg && !c.FailedOrProtracted()) {
        return {821, kT7, nullptr, false, 5445, {{kDrugAmoxicillin, 33}}};
    }
    if (c.s2 && c.imm && c.FailedOrProtracted() && !c.surg && !c.orbit && !c.tox && !c.apex &&
        !c.noprev && !c.atopy) {
        return {178,   kT8,  kT9,
                false, 5193, {{kDrugAmoxicillin, 32}, {kDrugClassSinusitisDoseClass, 32}}};
    }
    if (c.s2 && c.protr && !c.imm && !c.tox && !c.orbit) {
        return {180, nullptr, kT10, false, 5192};
    }
    if (c.s2 && (c.fail5 || c.recur) && !c.imm && !c.tox && !c.orbit) {
        return {181,   nullptr, kT10,
                false, 5446,    {{kDrugClassSinusitisDoseClass, 32}, {kDrugAmoxicillin, 32}}};
    }
    if (c.s3 && c.noprev && (nf == 1 || (c.oral && nf == 2))) {
        return {182, nullptr, nullptr, false, 5192};
    }
    if (c.s2 && (nf == 0 || ((c.oral || c.decong) && nf == 1) || (c.oral && c.decong && nf == 2))) {
        return {689, nullptr, kT11, false, 5222, {{kDrugAmoxicillin, 32}}};
    }
    if (c.Acute() && c.imm && (c.orbit || c.tox)) {
        return {786, kT12, kT9, true, 5232};
    }
    if (c.Acute() && c.tox && !c.surg && !c.imm) {
        return {819, nullptr, kT13, true, 5233};
    }
    if (c.Acute() && c.imm && c.surg && !c.tox && !c.orbit) {
        return {824, nullptr, kT9, false, 5235};
    }
    if (c.s4) {
        return {827, kT14, kT15, true, 5237};
    }
    if (c.s3 && !c.apex && !c.imm) {
        return {832, kT16, nullptr, false, 0};
    }
    if (c.s3 && c.apex && c.imm) {
        return {834, kT17, kT18, false, 0};
    }
    if (c.s3 && c.apex) {
        return {835, kT19, kT20, false, 0};
    }
    if (c.s3 && c.imm) {
        return {836, kT21, nullptr, false, 0};
    }
    return {0, nullptr, nullptr, false, 0};
}

} // namespace

FactorItem* SinusitisMitigatingFactors(EngineContext* ctx) {
    const SinusitisCase c = ReadCase(ctx);
    FactorItem* head = nullptr;
    if (c.s1) {
        RecordFiredRule(ctx, 223);
        AppendFactors(&head, ctx, {kSurgery, kOrbital, kImmunocompromised, kToxicity});
    }
    if (c.s2) {
        RecordFiredRule(ctx, 224);
        AppendFactors(&head, ctx,
                      {kToxicity, kDecongestantFailure, kFailureAfter5Days, kEarlyRecurrence,
                       kProtracted, kOrbital, kImmunocompromised, kSurgery});
    }
    if (c.s3) {
        RecordFiredRule(ctx, 225);
        AppendFactors(&head, ctx, {kNoPreviousTherapy, kImmunocompromised, kOrbitalApex, kAtopy});
    }
    if (!c.s4) {
        RecordFiredRule(ctx, 684);
        AppendFactors(&head, ctx, {kNoOral});
    }
    return head;
}

ManagementId SinusitisEmpiricRegimen(EngineContext* ctx, char** logicText, char** noteText) {
    const SinusitisCase c = ReadCase(ctx);
    const Outcome outcome = FindEmpiric(c);
    if (outcome.rule == 0) {
        return 0;
    }
    RecordFiredRule(ctx, outcome.rule);
    if (outcome.note != nullptr) {
        SetNoteText(noteText, outcome.note);
    }
    if (outcome.intravenous) {
        SetRouteOverride(ctx, 0, kRouteIV);
    }
    for (const DoseClassFor& setting : outcome.doseClasses) {
        if (setting.doseClass != 0) {
            SetDoseClass(ctx, setting.drug, setting.doseClass);
        }
    }
    if (outcome.logic != nullptr) {
        SetLogicText(logicText, outcome.logic);
    }
    return outcome.id;
}

std::int16_t SinusitisDuration(EngineContext* ctx, DurationBuffer text, DurationBuffer note,
                               ConceptId /*drug*/, ConceptId /*drugClass*/, RouteCode /*route*/) {
    const SinusitisCase c = ReadCase(ctx);
    if (c.orbit || c.tox) {
        RecordFiredRule(ctx, 691);
        CopyDurationNote(note, kT22);
        CopyDurationText(text, "14 days");
        return 14;
    }
    if (c.s3) {
        RecordFiredRule(ctx, 184);
        CopyDurationNote(note, kT23);
        CopyDurationText(text, "10 days");
        return 10;
    }
    if ((c.s1 && c.factorCount >= 1 && !(c.oral && c.factorCount == 1)) || c.s2) {
        RecordFiredRule(ctx, 185);
        CopyDurationText(text, "10 days");
        return 10;
    }
    if (c.s4) {
        RecordFiredRule(ctx, 1021);
        CopyDurationNote(note, kT24);
    }
    return 0;
}

int SinusitisCaveats(EngineContext* ctx, char** slots, int firstFreeSlot) {
    const SinusitisCase c = ReadCase(ctx);
    const bool noNosocomialCover690 = !c.RegimenHasClass(kDrugClassFluoroquinolones) &&
                                      !c.RegimenHas(kDrugCefepime) &&
                                      !c.RegimenHasClass(kDrugClassAntipseudomonalBetaLactams) &&
                                      !c.RegimenHasClass(kDrugClassNosocomialSecond);
    const bool noNosocomialCover823 = !c.RegimenHas(kDrugCefepime) &&
                                      !c.RegimenHas(kDrugClassAntipseudomonalPenicillins) &&
                                      !c.RegimenHasClass(kDrugClassFluoroquinolones) &&
                                      !c.RegimenHasClass(kDrugClassAntipseudomonalBetaLactams);
    const RuleText caveats[] = {
        {187,
         c.s2 && !c.tox && !c.orbit && !c.imm && !c.surg && !c.decong && !c.protr && !c.recur &&
             !c.fail5,
         kT25},
        {191, c.Acute() && c.tox && !c.imm && !c.orbit, kT26},
        {193, c.Acute() && c.imm && (c.tox || c.orbit), kT27},
        {822, c.Acute() && c.imm && c.surg && !c.orbit && !c.tox, kT28},
        {690, c.surg && c.chosen && noNosocomialCover690 && !c.tox && !c.orbit && !c.imm, kT29},
        {688,
         c.s2 && !c.imm && !c.orbit && !c.surg && !c.tox && !c.decong && !c.fail5 && !c.recur &&
             !c.protr,
         kT30},
        {825, c.FailedOrProtracted() && !c.tox && !c.orbit && !c.imm, kT31},
        {784, c.s2 && c.decong && !c.tox && !c.surg && !c.orbit, kT32},
        {785, c.s3 && (c.imm || c.atopy) && !c.apex && !c.noprev, kT33},
        {823,
         c.Acute() && c.imm && noNosocomialCover823 && c.chosen && !c.tox && !c.orbit && c.surg,
         kT34},
        {830, c.s4, kT35},
        {837, c.s3 && c.noprev && !c.imm && !c.atopy && !c.apex, kT36},
        {869, c.s3 && !c.apex && !c.noprev && !c.imm && !c.atopy, kT37},
        {1156, c.age > 15 && c.Acute() && c.imm && c.chosen, kT38},
    };
    return AddCaveats(ctx, slots, firstFreeSlot, caveats);
}

RouteCode SinusitisRouteClass(EngineContext* ctx, ConceptId /*drug*/, ConceptId /*drugClass*/) {
    if (HasFactor(ctx, kNoOral.factor) != 0) {
        RecordFiredRule(ctx, 968);
        return kRouteIV;
    }
    RecordFiredRule(ctx, 952);
    return kRoutePOIV;
}

extern constinit const SyndromeModule SinusitisModule =
    DirectModule(kSyndromeSinusitis, "Sinusitis", SinusitisMitigatingFactors,
                 {
                     .empiricRegimen = SinusitisEmpiricRegimen,
                     .duration = SinusitisDuration,
                     .caveats = SinusitisCaveats,
                     .routeClass = SinusitisRouteClass,
                 });
