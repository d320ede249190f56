// Fever in neutropenic patients. Cases that are not both neutropenic and
// febrile get a note, some pointing to the catheter-related bacteremia advice.
#include "engine/module_kit.h"
#include "modules/builtin_modules.h"
#include "suite/concept_ids.h"

using namespace concepts;

namespace {

constexpr char kT1[] = "Available data indicates a symptomatic vascular catheter-related "
                       "infection. See catheter-related bacteremia for further recommendations.";
constexpr char kT2[] = "Available data indicates possible symptomatic bacteremia. See "
                       "catheter-related bacteremia for further recommendations.";
constexpr char kT3[] =
    "Available data indicates possible infection, however, the patient is neither neutropenic nor "
    "febrile. See Catheter-related Bacteremia module for further recommendations.";
constexpr char kT4[] =
    "Recommended regimen covers methicillin-resistant Staphylococcus spp. and Enterococcus spp.";
constexpr char kT5[] =
    "Available data indicates no objective evidence of neutropenic fever. Given the available "
    "data, unable to recommend an appropriate antimicrobial regimen for this clinical syndrome.  ";
constexpr char kT6[] =
    "Indicated patient has increased risk for infection complicated by Staphylococcus, possibly "
    "methicillin-resistant Staphylococcus aureus, Enterococcus spp., viridans group Streptococcus, "
    "Candida spp. and Aspergillus spp. Recommended regimen covers these pathogens as well as "
    "enteric gram-negative bacilli that cause febrile episodes in neutropenic patients. (CID "
    "31:1126, 2000)";
constexpr char kT7[] = "Recommended regimen covers common pathogens (such as Pseudomonas "
                       "aeruginosa, E. coli, Klebsiella spp. and Streptococcus viridans group) "
                       "which cause febrile episodes in neutropenic patients (CID 25:551, 1997)";
constexpr char kT8[] =
    "Indicated patient has increased risk for infection complicated by methicillin-resistant "
    "Staphylococcus aureus, Enterococcus spp. or viridans group Streptococcus. Recommended regimen "
    "covers these pathogens as well as enteric gram-negative bacilli that cause febrile episodes "
    "in neutropenic patients. (CID 31:1126, 2000)";
constexpr char kT9[] =
    "If CMV antigen or PCR positive, patient may require therapy with intravenous ganciclovir for "
    "at least two to four weeks; clearance of viremia should be documented before intravenous "
    "therapy is stopped. Such proof of cure is necessary to prevent relapse (the incidence of "
    "which is 50 to 75 percent in patients with primary infection and 10 to 20 percent in "
    "seropositive patients) and to limit progression of resistance to ganciclovir. Anti-CMV "
    "hyperimmune globulin may add a benefit in the treatment of severe or relapsing disease. (N "
    "Engl J Med. 1998 Jun 11;338(24):1741-51)";
constexpr char kT10[] =
    "If patient becomes afebrile within 3-5 days of initiating therapy without subsequent "
    "complications, no etiologic agent is identified and the patient is at low risk (J Clin Oncol "
    "2000;18:3038-51), the regimen may be changed after 48 hours to an oral antibiotic combination "
    "of ciprofloxacin and amoxicillin-clavulanic acid. (CID 2002;34:730-51)";
constexpr char kT11[] =
    "Avoid administering an aminoglycoside if the patient is receiving a nephrotoxic, ototoxic or "
    "neuromuscular blocking agent; has renal or severe electrolyte dysfunction.";
constexpr char kT12[] = "Once a culprit organism(s) is isolated and susceptibility results become "
                        "available, review therapy to ensure coverage is optimal. Broad-spectrum "
                        "coverage should be maintained to prevent breakthrough bacteremia.";
constexpr char kT13[] = "Consider ID consult, as well as changing to different antibiotics, if "
                        "patient develops evidence of progressive disease or complications (e.g., "
                        "onset of abdominal pain, pulmonary infiltrates, worsening lesions). ";
constexpr char kT14[] = "Fungal infections, particularly Candida spp. and Aspergillus spp., are "
                        "associated with prolonged periods of neutropenia. (CID 25:551, 1997)";
constexpr char kT15[] = "Evidence of a tunnel or periport infection, septic emboli, hypotension "
                        "associated with catheter use, or a nonpatent catheter are indications for "
                        "prompt catheter removal. (CID 2001;32:1249-72)";
constexpr char kT16[] =
    "By day 3 of antibiotic therapy , results obtained prior to initiating anti-infectives should "
    "be available to support a decision whether or not to stop vancomycin therapy.";
constexpr char kT17[] = "Colony-stimulating factors are not recommended for use in uncomplicated "
                        "cases of fever and neutropenia.(J Clin Oncol 2000;18:3558-85)";
constexpr char kT18[] = "Persistent fever and absolute neutrophil count >=500 mm3:\n\nStop "
                        "antibiotics 5 days after absolute neutrophil count >500/mm3 and reassess.";
constexpr char kT19[] = "Afebrile within 3-5 days of treatment and absolute neutrophil count >=500 "
                        "cells/mm3 for 2 consecutive days:\n\nMay stop antibiotics 48 hours after "
                        "afebrile. Therapy is typically continued for a minimum of 14 days.";
constexpr char kT20[] =
    "Persistent fever and absolute neutrophil count <500 mm3:\n\nContinue therapy for two weeks, "
    "reassess and consider discontinuation of therapy if no profound neutropenia (<100 cells/mm3), "
    "mucous membranes and integument are intact and stable vital signs. Otherwise, clinicians "
    "should consider continuous antibiotic therapy throughout the neutropenic period.";
constexpr char kT21[] = "Afebrile within 3-5 days of treatment and absolute neutrophil count >=500 "
                        "cells/mm3 for 2 consecutive days:\n\nMay stop antibiotics 48 hours after "
                        "afebrile. Therapy is typically continued for a minimum of 7 days.";
constexpr char kT22[] =
    "Afebrile within 3-5 days of treatment and absolute neutrophil count <500 "
    "cells/mm3:\n\nContinue therapy for a minimum of 14 days. Reassess and consider "
    "discontinuation of therapy if afebrile for 5 days, mucous membranes and integument are "
    "intact, no signs of active infection, no pending invasive or ablative chemotherapeutic "
    "procedures and patient available for careful observation.";
constexpr char kT23[] = "A longer duration may be needed. Duration is dependent on the patient's "
                        "response to therapy and absolute neutrophil count.";
constexpr char kT24[] = "14 days";
constexpr char kT25[] =
    "Afebrile within 3-5 days of treatment and absolute neutrophil count <500 "
    "cells/mm3:\n\nContinue therapy for a minimum of 7 days. Reassess and consider discontinuation "
    "of therapy if afebrile for 5 days, mucous membranes and integument are intact, no signs of "
    "active infection, no pending invasive or ablative chemotherapeutic procedures and patient "
    "available for careful observation.";
constexpr char kT26[] =
    "As part of initial evaluation obtain cultures of blood, lesions and diarrheal stool; chest "
    "radiograph (Chest CT scan may be more sensitive in revealing an occult process); complete "
    "blood count with manual differential; Cytomegalovirus antigen; comprehensive metabolic review "
    "including determination of levels of transaminases and lactate and lipase.";
constexpr char kT27[] =
    "Initial evaluation should consist of a thorough physical exam; culture of blood samples (from "
    "a peripheral vein and/or a catheter), lesions and diarrheal stool; chest radiograph; complete "
    "blood cell count; comprehensive metabolic review including serum creatinine levels, urea "
    "nitrogen and transaminases.";

// The answers and factors every role reads, taken once per call.
struct NeutropenicCase {
    bool q1Yes, q1No, q2Yes, q2No;
    bool catheter, bacteremia, anyRisk;
    bool transplant, fever3To5, fever5, neutrophilsRising;

    bool BothYes() const { return q1Yes && q2Yes; }
    // Not neutropenic, febrile, with a catheter or bacteremia risk.
    bool FebrileCatheterCase() const { return q1No && q2Yes && (catheter || bacteremia); }
};

NeutropenicCase ReadCase(EngineContext* ctx) {
    const auto risk = [ctx](ConceptId answer) {
        return HasAnswer(ctx, kQuestionRiskConditions, answer) != 0;
    };
    NeutropenicCase c{};
    c.q1Yes = HasAnswer(ctx, kQuestionNeutropenia, kAnswerYes) != 0;
    c.q1No = HasAnswer(ctx, kQuestionNeutropenia, kAnswerNo) != 0;
    c.q2Yes = HasAnswer(ctx, kQuestionFeverOrNeutropenia, kAnswerYes) != 0;
    c.q2No = HasAnswer(ctx, kQuestionFeverOrNeutropenia, kAnswerNo) != 0;
    c.catheter = risk(kAnswerCatheterRelatedInfection);
    c.bacteremia = risk(kAnswerPossibleBacteremia);
    c.anyRisk = risk(kRiskSevereMucositis) || risk(kRiskQuinoloneProphylaxis) || c.catheter ||
                risk(kRiskResistantColonization) || risk(kAnswerRiskConditionD) || c.bacteremia;
    c.transplant = HasFactor(ctx, kFactorTransplant) != 0;
    c.fever3To5 = HasFactor(ctx, kFactorFeverThreeToFiveDays) != 0;
    c.fever5 = HasFactor(ctx, kFactorFeverFiveDays) != 0;
    c.neutrophilsRising = HasFactor(ctx, kFactorNeutrophilsRising) != 0;
    return c;
}

ManagementId Note(EngineContext* ctx, RuleNumber rule, char** noteText, const char* text) {
    RecordFiredRule(ctx, rule);
    SetNoteText(noteText, text);
    return 0;
}

ManagementId Logic(EngineContext* ctx, RuleNumber rule, ManagementId id, char** logicText,
                   const char* text) {
    RecordFiredRule(ctx, rule);
    SetLogicText(logicText, text);
    return id;
}

std::int16_t NoteOnly(EngineContext* ctx, RuleNumber rule, DurationBuffer note, const char* text) {
    RecordFiredRule(ctx, rule);
    CopyDurationNote(note, text);
    return 0;
}

int Caveat(EngineContext* ctx, RuleNumber rule, char** slots, int slot, const char* text) {
    RecordFiredRule(ctx, rule);
    return SetCaveatSlot(slots, slot, text);
}

} // namespace

FactorItem* NeutropenicFeverMitigatingFactors(EngineContext* ctx) {
    const NeutropenicCase c = ReadCase(ctx);
    FactorItem* items = nullptr;
    if (!c.BothYes()) {
        return items;
    }
    const ConceptId syndrome = ctx->syndromeId;
    RecordFiredRule(ctx, 1646);
    AppendFactorItem(&items, kFactorTransplant, "S/P transplantation", syndrome);
    if (!c.anyRisk) {
        RecordFiredRule(ctx, 1661);
        AppendFactorItem(&items, kFactorFeverThreeToFiveDays,
                         "Patient has had persistent fevers for 3-5 days despite receiving "
                         "antimicrobial therapy.",
                         syndrome);
    }
    RecordFiredRule(ctx, 1666);
    AppendFactorItem(&items, kFactorFeverFiveDays,
                     "Patient has had persistent fevers for >= 5 days despite receiving "
                     "antimicrobial therapy.",
                     syndrome);
    RecordFiredRule(ctx, 2935);
    AppendFactorItem(&items, kFactorNeutrophilsRising,
                     "Anticipate absolute neutrophil count to increase >= 500 cell/mm3 during "
                     "antibiotic course",
                     syndrome);
    return items;
}

ManagementId NeutropenicFeverEmpiricRegimen(EngineContext* ctx, char** logicText, char** noteText) {
    const NeutropenicCase c = ReadCase(ctx);
    if (c.q1Yes && c.q2No && c.catheter) {
        return Note(ctx, 2993, noteText, kT1);
    }
    if (c.q1Yes && c.q2No && c.bacteremia) {
        return Note(ctx, 2994, noteText, kT2);
    }
    if (c.q1No && c.q2No && (c.bacteremia || c.catheter)) {
        return Note(ctx, 2975, noteText, kT3);
    }
    if (c.FebrileCatheterCase()) {
        return Logic(ctx, 2963, 5499, logicText, kT4);
    }
    if (c.q1No || c.q2No) {
        return Note(ctx, 1627, noteText, kT5);
    }
    if (!c.BothYes()) {
        return 0;
    }
    if (c.fever5) {
        return Logic(ctx, 1628, 5442, logicText, kT6);
    }
    if (!c.anyRisk && !c.fever3To5) {
        return Logic(ctx, 1629, 5443, logicText, kT7);
    }
    return Logic(ctx, 1662, 5444, logicText, kT8);
}

void NeutropenicFeverDoseSetup(EngineContext* ctx) {
    RecordFiredRule(ctx, 1934);
    SetDefaultDoseClass(ctx, kDrugCefepime, 0, 1);
}

std::int16_t NeutropenicFeverDuration(EngineContext* ctx, DurationBuffer text, DurationBuffer note,
                                      ConceptId, ConceptId, RouteCode) {
    const NeutropenicCase c = ReadCase(ctx);
    const bool yy = c.BothYes();
    const bool anc = c.neutrophilsRising;
    const bool p3 = c.fever3To5;
    const bool p5 = c.fever5;
    if (yy && anc && (p3 || p5)) {
        return NoteOnly(ctx, 2936, note, kT18);
    }
    if (yy && c.bacteremia && !p5 && anc) {
        return NoteOnly(ctx, 3324, note, kT19);
    }
    if (yy && !anc && (p3 || p5)) {
        return NoteOnly(ctx, 2568, note, kT20);
    }
    if (yy && anc && !p3 && !p5) {
        return NoteOnly(ctx, 2938, note, kT21);
    }
    if (yy && c.bacteremia && !p5 && !anc) {
        return NoteOnly(ctx, 3323, note, kT22);
    }
    if (yy && !p3 && !p5 && !anc) {
        return NoteOnly(ctx, 1647, note, kT25);
    }
    if (c.FebrileCatheterCase()) {
        RecordFiredRule(ctx, 2972);
        CopyDurationNote(note, kT23);
        CopyDurationText(text, kT24);
        return 14;
    }
    return 0;
}

int NeutropenicFeverEvaluationNotes(EngineContext* ctx, char** slots, int slot) {
    const NeutropenicCase c = ReadCase(ctx);
    if (c.BothYes() && c.transplant) {
        RecordFiredRule(ctx, 1648);
        return SetEvaluationSlot(slots, slot, kT26);
    }
    if (c.BothYes() || c.FebrileCatheterCase()) {
        RecordFiredRule(ctx, 1649);
        return SetEvaluationSlot(slots, slot, kT27);
    }
    return slot;
}

int NeutropenicFeverCaveats(EngineContext* ctx, char** slots, int slot) {
    const NeutropenicCase c = ReadCase(ctx);
    const bool chosen = GetPatientValue(ctx, kPatientRegimenChosen) != 0;
    const bool persistent = c.fever3To5 || c.fever5;
    if (c.q2Yes && chosen && c.transplant) {
        slot = Caveat(ctx, 1634, slots, slot, kT9);
    }
    if (c.q2Yes && chosen && !HasAnswer(ctx, kQuestionRiskConditions, kRiskSevereMucositis) &&
        !HasAnswer(ctx, kQuestionRiskConditions, kAnswerRiskConditionD) && !persistent &&
        !RegimenHasDrug(ctx, kDrugVancomycin, 0)) {
        slot = Caveat(ctx, 1635, slots, slot, kT10);
    }
    if (RegimenHasDrug(ctx, kDrugClassAminoglycosides, 0)) {
        slot = Caveat(ctx, 1636, slots, slot, kT11);
    }
    if (chosen && !persistent) {
        slot = Caveat(ctx, 1637, slots, slot, kT12);
    }
    if (chosen) {
        slot = Caveat(ctx, 1638, slots, slot, kT13);
    }
    if (c.BothYes() && c.fever5 && RegimenHasDrug(ctx, kDrugAmphotericinB, 0)) {
        slot = Caveat(ctx, 1665, slots, slot, kT14);
    }
    if (c.catheter && c.q2Yes) {
        slot = Caveat(ctx, 2932, slots, slot, kT15);
    }
    if (c.BothYes() && c.fever3To5 && c.anyRisk) {
        slot = Caveat(ctx, 2940, slots, slot, kT16);
    }
    if (c.BothYes() && !persistent) {
        slot = Caveat(ctx, 2941, slots, slot, kT17);
    }
    return slot;
}

extern constinit const SyndromeModule NeutropenicFeverModule = DirectModule(
    kSyndromeNeutropenicFever, "NeutropenicFeverModule", NeutropenicFeverMitigatingFactors,
    {
        .empiricRegimen = NeutropenicFeverEmpiricRegimen,
        .doseSetup = NeutropenicFeverDoseSetup,
        .duration = NeutropenicFeverDuration,
        .evaluationNotes = NeutropenicFeverEvaluationNotes,
        .caveats = NeutropenicFeverCaveats,
    });
