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

constexpr char kBroadEntericAnaerobeCoverage[] =
    "Recommended empiric regimen provides broad coverage for enteric gram-negative bacilli, "
    "anaerobes as well as common pathogens such as staphylococcus aureus and streptococcus "
    "pneumoniae";
constexpr char kViralThenBacterialCoverage[] =
    "Viral upper respiratory infections frequently precede the onset of acute bacterial sinusitis. "
    "The recommended regimen covers likely pathogens:Streptococcus pneumoniae, Haemophilus "
    "influenzae and Moraxella catarrhalis. (J Allergy Clin Immunol. 1998 Dec;102(6 Pt 2):S107-44) "
    "A beta-lactamase or beta-lactamase resistant antimicrobial was recommended to cover possible "
    "beta-lactamase producing Haemophilus influenzae and Moraxella catarrhalis.";

// The answers and checklist items every role reads, taken once per call.
struct SinusitisCase {
    EngineContext* ctx;
    // The presentation answer.
    bool viralUri, afterViralInfection, chronic, transnasalTube;
    bool recentSurgery, orbital, immunocompromised, toxicity, decongestantFailure;
    bool failureAfter5Days, earlyRecurrence, protracted, noPreviousTherapy, orbitalApex, atopy,
        noOral;
    std::int64_t factorCount;
    std::int64_t age;
    bool chosen;

    bool Acute() const { return viralUri || afterViralInfection; }
    bool FailedOrProtracted() const { return failureAfter5Days || earlyRecurrence || protracted; }
};

SinusitisCase ReadCase(EngineContext* ctx) {
    const auto answer = [ctx](ConceptId a) { return Answer(ctx, kQuestionPresentation, a); };
    const auto factor = [ctx](const FactorLabel& f) { return Factor(ctx, f.factor); };
    SinusitisCase c{};
    c.ctx = ctx;
    c.viralUri = answer(kAnswerViralUpperRespiratoryInfection);
    c.afterViralInfection = answer(kAnswerSinusitisAfterViralInfection);
    c.chronic = answer(kAnswerChronic);
    c.transnasalTube = answer(kAnswerTransnasalTube);
    c.recentSurgery = factor(kSurgery);
    c.orbital = factor(kOrbital);
    c.immunocompromised = factor(kImmunocompromised);
    c.toxicity = factor(kToxicity);
    c.decongestantFailure = factor(kDecongestantFailure);
    c.failureAfter5Days = factor(kFailureAfter5Days);
    c.earlyRecurrence = factor(kEarlyRecurrence);
    c.protracted = factor(kProtracted);
    c.noPreviousTherapy = factor(kNoPreviousTherapy);
    c.orbitalApex = factor(kOrbitalApex);
    c.atopy = factor(kAtopy);
    c.noOral = factor(kNoOral);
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
    const std::int64_t tickedItems = c.factorCount;
    if (c.viralUri && (tickedItems == 0 || (c.noOral && tickedItems == 1))) {
        return {155,
                "Antibiotic therapy is not indicated as most common etiology of sinusitis is "
                "viral.  Recommend symptomatic therapy with systemic or topical decongestants and "
                "NSAIDS as needed.",
                nullptr, false, 0};
    }
    if (c.Acute() && c.recentSurgery && !c.toxicity && !c.orbital && !c.immunocompromised) {
        return {
            168, nullptr,
            "Recommended regimen covers likely pathogens associated with nosocomial sinusitis such "
            "as Klebsiella pneumoniae, Streptococci, staphylococci and beta-lactamase producing M. "
            "catarrhalis &  H. influenzae. (J Allergy Clin Immunol. 1998 Dec;102(6 Pt 2):S107-44)",
            false, 5192};
    }
    if (c.Acute() && c.orbital && !c.immunocompromised && !c.recentSurgery) {
        return {686,
                "Given this clinical presentation, Staphylococcus aureus is a concern.  Strongly "
                "recommend hospitalization of the patient for an urgent otolaryngologic & "
                "ophthalmologic consultation. Maxillary antral puncture or fiberoptic rhinoscopy "
                "to obtain cultures and imaging of the sinuses may be beneficial in guiding "
                "antimicrobial course.",
                nullptr, true, 5221};
    }
    if (c.Acute() && c.recentSurgery && c.orbital && !c.immunocompromised) {
        return {
            771,
            "Given this clinical presentation, Staphylococcus aureus as well as other nosocomial "
            "pathogens are a concern.  Strongly recommend hospitalization of the patient for an "
            "urgent otolaryngologic & ophthalmologic consultation. If possible, imaging sinuses "
            "(e.g., CT scan) and obtaining maxillary sinus cultures (sinus punture vs. "
            "endoscopically guided) may be beneficial in guiding antimicrobial course.",
            "Recent surgical history increases risk of nosocomial infection. Recommended regimen "
            "is active against Staphylococci, Streptococci and gram-negative enterics (such as P. "
            "aeruginosa, K. pneumoniae, Enterobacter spp., Serratia marcescens).",
            true, 5224};
    }
    if (c.Acute() && c.recentSurgery && c.toxicity && !c.immunocompromised) {
        return {
            692, nullptr,
            "Recent surgical exposure increases risk of a nosocomial infection. Therefore, the "
            "recommended regimen covers likely pathogens associated with nosocomial sinusitis such "
            "as Pseudomonas aeruginosa, Enterobacter spp., Serratia marcescens, Klebsiella "
            "pneumoniae, Streptococci, staphylococci and beta-lactamase producing M. catarrhalis.",
            true, 5223};
    }
    if (c.Acute() && c.immunocompromised && !c.toxicity && !c.orbital && !c.recentSurgery &&
        !c.FailedOrProtracted()) {
        return {821,
                "Immunosuppressed patients need close follow-up since they are particularly prone "
                "to fungal infections. If signs/symptoms worsen or do not improve, patient should "
                "be referred to an otolaryngologist for evaluation and possible sinus cultures to "
                "aid in determining the appropriate treatment course. ",
                nullptr,
                false,
                5445,
                {{kDrugAmoxicillin, 33}}};
    }
    if (c.afterViralInfection && c.immunocompromised && c.FailedOrProtracted() &&
        !c.recentSurgery && !c.orbital && !c.toxicity && !c.orbitalApex && !c.noPreviousTherapy &&
        !c.atopy) {
        return {
            178,
            "Worsening localized signs/symptoms despite initial therapy may indicate inadequate "
            "antimicrobial coverage or an underlying structural abnormality. Recommend imaging "
            "sinuses and obtaining sinus cultures prior to expanding antibiotic coverage. "
            "Immunosuppressed patients are at risk for opportunistic infection (such as "
            "Aspergillus spp., Candida spp., Mucor spp., enteric gram-negative bacilli, anaerobes) "
            "that can be refractory to conventional outpatient therapy.",
            kBroadEntericAnaerobeCoverage,
            false,
            5193,
            {{kDrugAmoxicillin, 32}, {kDrugClassSinusitisDoseClass, 32}}};
    }
    if (c.afterViralInfection && c.protracted && !c.immunocompromised && !c.toxicity &&
        !c.orbital) {
        return {180, nullptr, kViralThenBacterialCoverage, false, 5192};
    }
    if (c.afterViralInfection && (c.failureAfter5Days || c.earlyRecurrence) &&
        !c.immunocompromised && !c.toxicity && !c.orbital) {
        return {181,   nullptr, kViralThenBacterialCoverage,
                false, 5446,    {{kDrugClassSinusitisDoseClass, 32}, {kDrugAmoxicillin, 32}}};
    }
    if (c.chronic && c.noPreviousTherapy && (tickedItems == 1 || (c.noOral && tickedItems == 2))) {
        return {182, nullptr, nullptr, false, 5192};
    }
    if (c.afterViralInfection &&
        (tickedItems == 0 || ((c.noOral || c.decongestantFailure) && tickedItems == 1) ||
         (c.noOral && c.decongestantFailure && tickedItems == 2))) {
        return {689,
                nullptr,
                "Viral upper respiratory infections frequently precede the onset of acute "
                "bacterial sinusitis. The recommended regimen covers likely "
                "pathogens:Streptococcus pneumoniae, Haemophilus influenzae and Moraxella "
                "catarrhalis. (J Allergy Clin Immunol. 1998 Dec;102(6 Pt 2):S107-44)",
                false,
                5222,
                {{kDrugAmoxicillin, 32}}};
    }
    if (c.Acute() && c.immunocompromised && (c.orbital || c.toxicity)) {
        return {786,
                "Given this clinical presentation,   recommend immediate hospitalization of the "
                "patient for an emergent otolaryngologic & ophthalmologic (if suspect orbital "
                "involvement) consultation. Maxillary sinus cultures  (sinus puncture vs. "
                "endoscopically guided) are strongly recommended to guide antimicrobial therapy as "
                "well as to determine if antifungal therapy is warranted. Patient is at risk for "
                "opportunistic infections (such as Aspergillus spp., Candida spp., Mucor spp.).",
                kBroadEntericAnaerobeCoverage, true, 5232};
    }
    if (c.Acute() && c.toxicity && !c.recentSurgery && !c.immunocompromised) {
        return {819, nullptr,
                "The recommended regimen provides specific coverage for Staphylococcus aureus as "
                "well as those pathogens typically associated with paranasal sinus infections "
                "(Streptococcus pneumoniae, Haemophilus influenzae, Moraxella catarrhalis).",
                true, 5233};
    }
    if (c.Acute() && c.immunocompromised && c.recentSurgery && !c.toxicity && !c.orbital) {
        return {824, nullptr, kBroadEntericAnaerobeCoverage, false, 5235};
    }
    if (c.transnasalTube) {
        return {
            827,
            "Primary therapy is removal of the nasotracheal or nasogastric tube. If removal is not "
            "possible or if fevers persist despite removal, recommend sinus aspiration for "
            "cultures to guide future antimicrobial course prior to initiating empiric therapy.",
            "Recommended regimen covers nosocomial pathogens commonly implicated in "
            "nasotracheal/nasogastric associated sinusitis. 80% of the cases are polymicrobial, "
            "involving gram-negative bacilli (such as Pseudomonas aeruginosa, Acinetobacter spp., "
            "E. coli), Staphylococcus aureus.",
            true, 5237};
    }
    if (c.chronic && !c.orbitalApex && !c.immunocompromised) {
        return {832,
                "Antibiotics alone are usually not effective.\n\n Consider consultation with "
                "otolaryngologist/allergist/immunologist for treatment of underlying allergic "
                "factors or evaluation of immunodeficiency, opportunistic infection, or structural "
                "abnormality.",
                nullptr, false, 0};
    }
    if (c.chronic && c.orbitalApex && c.immunocompromised) {
        return {
            834, "Obtain emergent ophthalmologic consultation and MRI of the head.",
            "Immunosuppressed patients with presenting signs of orbital apex syndrome are at risk "
            "for a fungal etiology (e.g., Mucor sp., Aspergillus sp.). Furthermore, prompt "
            "recognition and intervention of orbital apex syndrome may improve visual outcome.",
            false, 0};
    }
    if (c.chronic && c.orbitalApex) {
        return {
            835,
            "Obtain emergent ophthalmologic and otolaryngologic consultation and MRI of the head.",
            "Orbital apex syndrome may be the presenting sign of an invasive fungal infection or "
            "an occult malignancy. Prompt recognition and intervention of orbital apex syndrome "
            "may improve visual outcome.",
            false, 0};
    }
    if (c.chronic && c.immunocompromised) {
        return {836,
                "Immunosuppressed patients are at risk of chronic sinusitis caused by a fungal "
                "etiology. Consider  an otolaryngologic consultation for an evaluation and "
                "possible antral maxillary aspiration to investigate any culprit pathogen and aid "
                "in guiding therapy.  ",
                nullptr, false, 0};
    }
    return {0, nullptr, nullptr, false, 0};
}

} // namespace

FactorItem* SinusitisMitigatingFactors(EngineContext* ctx) {
    const SinusitisCase c = ReadCase(ctx);
    FactorItem* head = nullptr;
    if (c.viralUri) {
        RecordFiredRule(ctx, 223);
        AppendFactors(&head, ctx, {kSurgery, kOrbital, kImmunocompromised, kToxicity});
    }
    if (c.afterViralInfection) {
        RecordFiredRule(ctx, 224);
        AppendFactors(&head, ctx,
                      {kToxicity, kDecongestantFailure, kFailureAfter5Days, kEarlyRecurrence,
                       kProtracted, kOrbital, kImmunocompromised, kSurgery});
    }
    if (c.chronic) {
        RecordFiredRule(ctx, 225);
        AppendFactors(&head, ctx, {kNoPreviousTherapy, kImmunocompromised, kOrbitalApex, kAtopy});
    }
    if (!c.transnasalTube) {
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
    if (c.orbital || c.toxicity) {
        RecordFiredRule(ctx, 691);
        CopyDurationNote(note, "Antimicrobial duration is dependent on the patient's response to "
                               "therapy. Suggest antibiotics for at least two weeks from the time "
                               "of debridement or stabilization of affected region.");
        CopyDurationText(text, "14 days");
        return 14;
    }
    if (c.chronic) {
        RecordFiredRule(ctx, 184);
        CopyDurationNote(
            note,
            "Treat for at least 10 days or until the patient is well for 7 days before stopping "
            "the therapy. Do not treat more than 21 days without further reevaluation.");
        CopyDurationText(text, "10 days");
        return 10;
    }
    if ((c.viralUri && c.factorCount >= 1 && !(c.noOral && c.factorCount == 1)) ||
        c.afterViralInfection) {
        RecordFiredRule(ctx, 185);
        CopyDurationText(text, "10 days");
        return 10;
    }
    if (c.transnasalTube) {
        RecordFiredRule(ctx, 1021);
        CopyDurationNote(note, "Treat for 2 days until culture results are available, then switch "
                               "to a more targeted antimicrobial therapy.");
    }
    return 0;
}

int SinusitisCaveats(EngineContext* ctx, char** slots, int firstFreeSlot) {
    const SinusitisCase c = ReadCase(ctx);
    const bool noNosocomialCover690 =
        !RegimenHasClass(c.ctx, kDrugClassFluoroquinolones) && !RegimenHas(c.ctx, kDrugCefepime) &&
        !RegimenHasClass(c.ctx, kDrugClassAntipseudomonalBetaLactams) &&
        !RegimenHasClass(c.ctx, kDrugClassNosocomialSecond);
    const bool noNosocomialCover823 = !RegimenHas(c.ctx, kDrugCefepime) &&
                                      !RegimenHas(c.ctx, kDrugClassAntipseudomonalPenicillins) &&
                                      !RegimenHasClass(c.ctx, kDrugClassFluoroquinolones) &&
                                      !RegimenHasClass(c.ctx, kDrugClassAntipseudomonalBetaLactams);
    const RuleText caveats[] = {
        {187,
         c.afterViralInfection && !c.toxicity && !c.orbital && !c.immunocompromised &&
             !c.recentSurgery && !c.decongestantFailure && !c.protracted && !c.earlyRecurrence &&
             !c.failureAfter5Days,
         "Recommend the use of adjunctive therapy with systemic or topical decongestants along "
         "with NSAIDS as needed."},
        {191, c.Acute() && c.toxicity && !c.immunocompromised && !c.orbital,
         "Recommend hospitalization for evaluation. Consider CT scan of sinuses and an antral "
         "maxillary sinus puncture for cultures to aid in guiding therapy."},
        {193, c.Acute() && c.immunocompromised && (c.toxicity || c.orbital),
         "Due to immunosuppression, patient is at high risk for opportunistic infections that may "
         "become complicated by invasive fungal sinusitis.  If clinically possible, recommend "
         "imaging (e.g., CT scan) of the sinuses with ENT evaluation along with reversal of "
         "immunosuppression."},
        {822, c.Acute() && c.immunocompromised && c.recentSurgery && !c.orbital && !c.toxicity,
         "Immunosuppressed patients require close follow-up since they are particularly prone to "
         "fungal infections. If signs/symptoms worsen or do not improve consider referral to "
         "otolaryngologist for evaluation, possible CT scan of sinuses to rule out an occult "
         "invasive process, and sinus cultures to aid in determining the appropriate treatment "
         "course. "},
        {690,
         c.recentSurgery && c.chosen && noNosocomialCover690 && !c.toxicity && !c.orbital &&
             !c.immunocompromised,
         "Possible nosocomial pathogens not covered by the suggested regimen include Pseudomonas "
         "aeruginosa, Enterobacter species and Serratia marcescens. If patient's signs/symptoms "
         "worsen or do not improve consider re-evaluation by otolaryngology. Maxillary cultures "
         "may be beneficial in guiding therapy."},
        {688,
         c.afterViralInfection && !c.immunocompromised && !c.orbital && !c.recentSurgery &&
             !c.toxicity && !c.decongestantFailure && !c.failureAfter5Days && !c.earlyRecurrence &&
             !c.protracted,
         "Nasal cultures are not reliable for establishing the diagnosis or for  determining a "
         "specific causative organism. Maxillary antrum aspiration for culture is definitive but "
         "is indicated only when exact pathogen identification is essential. (J Allergy Clin "
         "Immunol. 1998 Dec;102(6 Pt 2):S107-44.)"},
        {825, c.FailedOrProtracted() && !c.toxicity && !c.orbital && !c.immunocompromised,
         "If patient with recurrent sinusitis, (three or more episodes of acute sinusitis per "
         "year) or protracted sinusitis (3 to 8 weeks or longer), consider antral maxillary sinus "
         "puncture to obtain cultures which may aid in guiding therapy and a CT scan to rule out "
         "structural abnormalities."},
        {784,
         c.afterViralInfection && c.decongestantFailure && !c.toxicity && !c.recentSurgery &&
             !c.orbital,
         "The use of topical decongestants for more than 3 to 5 days can induce rhinitis "
         "medicamentosa with associated increased congestion and refractoriness to subsequent "
         "decongestant therapy (J Allergy Clin Immunol. 1998 Dec;102(6 Pt 2):S107-44). Avoid "
         "antihistamines, since these may worsen symptoms."},
        {785,
         c.chronic && (c.immunocompromised || c.atopy) && !c.orbitalApex && !c.noPreviousTherapy,
         "Fiberoptic rhinoscopy may be considered for some patients with refractory chronic or "
         "recurrent sinusitis. This procedure could possibly reveal the presence or extent of "
         "nasal polyps, septal deviation and/or mucopurulent secretions. (J Allergy Clin Immunol. "
         "1998 Dec;102(6 Pt 2):S107-44)"},
        {823,
         c.Acute() && c.immunocompromised && noNosocomialCover823 && c.chosen && !c.toxicity &&
             !c.orbital && c.recentSurgery,
         "Possible nosocomial pathogens not covered by the suggested regimen include Pseudomonas "
         "aeruginosa, Enterobacter species and Serratia marcescens. If patient's signs/symptoms "
         "worsen and etiology remains unclear despite work-up, consider broadening therapy to "
         "cover nosocomial pathogens and obtain infectious diseases consultation."},
        {830, c.transnasalTube,
         "Transnasal tubes should be replaced in another location if further intubation is "
         "required. (CID 1997;25:1441-1446)"},
        {837,
         c.chronic && c.noPreviousTherapy && !c.immunocompromised && !c.atopy && !c.orbitalApex,
         "If patient fails empiric antimicrobial therapy consider CT scan of the sinuses to rule "
         "out any anatomic abnormalities and obtain a sinus puncture for cultures to aid in "
         "guiding future therapy. The most common organisms in chronic sinusitis are Pseudomonas "
         "aeruginosa, Group A streptococcus, Staphylococcus aureus, as well as anaerobes such as "
         "Bacteroides sp., Fusobacteria and P. acnes. (J Allergy Clin Immunol. 1998 Dec;102(6 Pt "
         "2):S107-44)"},
        {869,
         c.chronic && !c.orbitalApex && !c.noPreviousTherapy && !c.immunocompromised && !c.atopy,
         "The most common organisms in chronic sinusitis are Pseudomonas aeruginosa, Group A "
         "streptococcus, Staphylococcus aureus, as well as anaerobes such as Bacteroides sp., "
         "Fusobacteria and P. acnes. (J Allergy Clin Immunol. 1998 Dec;102(6 Pt 2):S107-44)"},
        {1156, c.age > 15 && c.Acute() && c.immunocompromised && c.chosen,
         "Recommend adding adjunctive therapy: Guaifenesin 1200 mg PO every 12 hours"},
    };
    return AddCaveats(ctx, slots, firstFreeSlot, caveats);
}

RouteCode SinusitisRouteClass(EngineContext* ctx, ConceptId /*drug*/, ConceptId /*drugClass*/) {
    if (Factor(ctx, kNoOral.factor)) {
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
