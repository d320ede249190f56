// Fever in neutropenic patients. Cases that are not both neutropenic and
// febrile get a note, some pointing to the catheter-related bacteremia advice.
#include "engine/module_kit.h"
#include "modules/builtin_modules.h"
#include "suite/concept_ids.h"

using namespace concepts;

namespace {

// The answers and factors every role reads, taken once per call.
struct NeutropenicCase {
    // The neutropenia and the fever question, each answered yes or no.
    bool neutropenic, notNeutropenic, febrile, notFebrile;
    bool catheter, bacteremia, anyRisk;
    bool transplant, fever3To5, fever5, neutrophilsRising;

    bool NeutropenicAndFebrile() const { return neutropenic && febrile; }
    // Not neutropenic, febrile, with a catheter or bacteremia risk.
    bool FebrileCatheterCase() const {
        return notNeutropenic && febrile && (catheter || bacteremia);
    }
};

NeutropenicCase ReadCase(EngineContext* ctx) {
    const auto risk = [ctx](ConceptId answer) {
        return Answer(ctx, kQuestionRiskConditions, answer);
    };
    NeutropenicCase c{};
    c.neutropenic = Answer(ctx, kQuestionNeutropenia, kAnswerYes);
    c.notNeutropenic = Answer(ctx, kQuestionNeutropenia, kAnswerNo);
    c.febrile = Answer(ctx, kQuestionFeverOrNeutropenia, kAnswerYes);
    c.notFebrile = Answer(ctx, kQuestionFeverOrNeutropenia, kAnswerNo);
    c.catheter = risk(kAnswerCatheterRelatedInfection);
    c.bacteremia = risk(kAnswerPossibleBacteremia);
    c.anyRisk = risk(kRiskSevereMucositis) || risk(kRiskQuinoloneProphylaxis) || c.catheter ||
                risk(kRiskResistantColonization) || risk(kRiskHypotension) || c.bacteremia;
    c.transplant = Factor(ctx, kFactorTransplant);
    c.fever3To5 = Factor(ctx, kFactorFeverThreeToFiveDays);
    c.fever5 = Factor(ctx, kFactorFeverFiveDays);
    c.neutrophilsRising = Factor(ctx, kFactorNeutrophilsRising);
    return c;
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
    if (!c.NeutropenicAndFebrile()) {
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
    if (c.neutropenic && c.notFebrile && c.catheter) {
        return RuleWithNote(
            ctx, 2993, noteText,
            "Available data indicates a symptomatic vascular catheter-related infection. "
            "See catheter-related bacteremia for further recommendations.");
    }
    if (c.neutropenic && c.notFebrile && c.bacteremia) {
        return RuleWithNote(ctx, 2994, noteText,
                            "Available data indicates possible symptomatic bacteremia. See "
                            "catheter-related bacteremia for further recommendations.");
    }
    if (c.notNeutropenic && c.notFebrile && (c.bacteremia || c.catheter)) {
        return RuleWithNote(
            ctx, 2975, noteText,
            "Available data indicates possible infection, however, the patient is neither "
            "neutropenic nor febrile. See Catheter-related Bacteremia module for further "
            "recommendations.");
    }
    if (c.FebrileCatheterCase()) {
        return RuleWithLogic(
            ctx, 2963, 5499, logicText,
            "Recommended regimen covers methicillin-resistant Staphylococcus spp. and "
            "Enterococcus spp.");
    }
    if (c.notNeutropenic || c.notFebrile) {
        return RuleWithNote(
            ctx, 1627, noteText,
            "Available data indicates no objective evidence of neutropenic fever. Given "
            "the available data, unable to recommend an appropriate antimicrobial regimen "
            "for this clinical syndrome.  ");
    }
    if (!c.NeutropenicAndFebrile()) {
        return 0;
    }
    if (c.fever5) {
        return RuleWithLogic(
            ctx, 1628, 5442, logicText,
            "Indicated patient has increased risk for infection complicated by Staphylococcus, "
            "possibly methicillin-resistant Staphylococcus aureus, Enterococcus spp., viridans "
            "group Streptococcus, Candida spp. and Aspergillus spp. Recommended regimen covers "
            "these pathogens as well as enteric gram-negative bacilli that cause febrile episodes "
            "in neutropenic patients. (CID 31:1126, 2000)");
    }
    if (!c.anyRisk && !c.fever3To5) {
        return RuleWithLogic(
            ctx, 1629, 5443, logicText,
            "Recommended regimen covers common pathogens (such as Pseudomonas aeruginosa, "
            "E. coli, Klebsiella spp. and Streptococcus viridans group) which cause "
            "febrile episodes in neutropenic patients (CID 25:551, 1997)");
    }
    return RuleWithLogic(
        ctx, 1662, 5444, logicText,
        "Indicated patient has increased risk for infection complicated by methicillin-resistant "
        "Staphylococcus aureus, Enterococcus spp. or viridans group Streptococcus. Recommended "
        "regimen covers these pathogens as well as enteric gram-negative bacilli that cause "
        "febrile episodes in neutropenic patients. (CID 31:1126, 2000)");
}

void NeutropenicFeverDoseSetup(EngineContext* ctx) {
    RecordFiredRule(ctx, 1934);
    SetDefaultDoseClass(ctx, kDrugCefepime, 0, 1);
}

std::int16_t NeutropenicFeverDuration(EngineContext* ctx, DurationBuffer text, DurationBuffer note,
                                      ConceptId, ConceptId, RouteCode) {
    const NeutropenicCase c = ReadCase(ctx);
    const bool neutropenicFebrile = c.NeutropenicAndFebrile();
    if (neutropenicFebrile && c.neutrophilsRising && (c.fever3To5 || c.fever5)) {
        return NoteOnly(
            ctx, 2936, note,
            "Persistent fever and absolute neutrophil count >=500 mm3:\n\nStop antibiotics 5 days "
            "after absolute neutrophil count >500/mm3 and reassess.");
    }
    if (neutropenicFebrile && c.bacteremia && !c.fever5 && c.neutrophilsRising) {
        return NoteOnly(ctx, 3324, note,
                        "Afebrile within 3-5 days of treatment and absolute neutrophil count >=500 "
                        "cells/mm3 for 2 consecutive days:\n\nMay stop antibiotics 48 hours after "
                        "afebrile. Therapy is typically continued for a minimum of 14 days.");
    }
    if (neutropenicFebrile && !c.neutrophilsRising && (c.fever3To5 || c.fever5)) {
        return NoteOnly(
            ctx, 2568, note,
            "Persistent fever and absolute neutrophil count <500 mm3:\n\nContinue therapy for two "
            "weeks, reassess and consider discontinuation of therapy if no profound neutropenia "
            "(<100 cells/mm3), mucous membranes and integument are intact and stable vital signs. "
            "Otherwise, clinicians should consider continuous antibiotic therapy throughout the "
            "neutropenic period.");
    }
    if (neutropenicFebrile && c.neutrophilsRising && !c.fever3To5 && !c.fever5) {
        return NoteOnly(ctx, 2938, note,
                        "Afebrile within 3-5 days of treatment and absolute neutrophil count >=500 "
                        "cells/mm3 for 2 consecutive days:\n\nMay stop antibiotics 48 hours after "
                        "afebrile. Therapy is typically continued for a minimum of 7 days.");
    }
    if (neutropenicFebrile && c.bacteremia && !c.fever5 && !c.neutrophilsRising) {
        return NoteOnly(
            ctx, 3323, note,
            "Afebrile within 3-5 days of treatment and absolute neutrophil count <500 "
            "cells/mm3:\n\nContinue therapy for a minimum of 14 days. Reassess and consider "
            "discontinuation of therapy if afebrile for 5 days, mucous membranes and integument "
            "are intact, no signs of active infection, no pending invasive or ablative "
            "chemotherapeutic procedures and patient available for careful observation.");
    }
    if (neutropenicFebrile && !c.fever3To5 && !c.fever5 && !c.neutrophilsRising) {
        return NoteOnly(
            ctx, 1647, note,
            "Afebrile within 3-5 days of treatment and absolute neutrophil count <500 "
            "cells/mm3:\n\nContinue therapy for a minimum of 7 days. Reassess and consider "
            "discontinuation of therapy if afebrile for 5 days, mucous membranes and integument "
            "are intact, no signs of active infection, no pending invasive or ablative "
            "chemotherapeutic procedures and patient available for careful observation.");
    }
    if (c.FebrileCatheterCase()) {
        RecordFiredRule(ctx, 2972);
        CopyDurationNote(note, "A longer duration may be needed. Duration is dependent on the "
                               "patient's response to therapy and absolute neutrophil count.");
        CopyDurationText(text, "14 days");
        return 14;
    }
    return 0;
}

int NeutropenicFeverEvaluationNotes(EngineContext* ctx, char** slots, int slot) {
    const NeutropenicCase c = ReadCase(ctx);
    if (c.NeutropenicAndFebrile() && c.transplant) {
        RecordFiredRule(ctx, 1648);
        return SetEvaluationSlot(
            slots, slot,
            "As part of initial evaluation obtain cultures of blood, lesions and diarrheal stool; "
            "chest radiograph (Chest CT scan may be more sensitive in revealing an occult "
            "process); complete blood count with manual differential; Cytomegalovirus antigen; "
            "comprehensive metabolic review including determination of levels of transaminases and "
            "lactate and lipase.");
    }
    if (c.NeutropenicAndFebrile() || c.FebrileCatheterCase()) {
        RecordFiredRule(ctx, 1649);
        return SetEvaluationSlot(
            slots, slot,
            "Initial evaluation should consist of a thorough physical exam; culture of blood "
            "samples (from a peripheral vein and/or a catheter), lesions and diarrheal stool; "
            "chest radiograph; complete blood cell count; comprehensive metabolic review including "
            "serum creatinine levels, urea nitrogen and transaminases.");
    }
    return slot;
}

int NeutropenicFeverCaveats(EngineContext* ctx, char** slots, int slot) {
    const NeutropenicCase c = ReadCase(ctx);
    const bool chosen = GetPatientValue(ctx, kPatientRegimenChosen) != 0;
    const bool persistent = c.fever3To5 || c.fever5;
    if (c.febrile && chosen && c.transplant) {
        slot =
            Caveat(ctx, 1634, slots, slot,
                   "If CMV antigen or PCR positive, patient may require therapy with intravenous "
                   "ganciclovir for at least two to four weeks; clearance of viremia should be "
                   "documented before intravenous therapy is stopped. Such proof of cure is "
                   "necessary to prevent relapse (the incidence of which is 50 to 75 percent in "
                   "patients with primary infection and 10 to 20 percent in seropositive patients) "
                   "and to limit progression of resistance to ganciclovir. Anti-CMV hyperimmune "
                   "globulin may add a benefit in the treatment of severe or relapsing disease. (N "
                   "Engl J Med. 1998 Jun 11;338(24):1741-51)");
    }
    if (c.febrile && chosen && !Answer(ctx, kQuestionRiskConditions, kRiskSevereMucositis) &&
        !Answer(ctx, kQuestionRiskConditions, kRiskHypotension) && !persistent &&
        !RegimenHas(ctx, kDrugVancomycin)) {
        slot = Caveat(ctx, 1635, slots, slot,
                      "If patient becomes afebrile within 3-5 days of initiating therapy without "
                      "subsequent complications, no etiologic agent is identified and the patient "
                      "is at low risk (J Clin Oncol 2000;18:3038-51), the regimen may be changed "
                      "after 48 hours to an oral antibiotic combination of ciprofloxacin and "
                      "amoxicillin-clavulanic acid. (CID 2002;34:730-51)");
    }
    if (RegimenHas(ctx, kDrugClassAminoglycosides)) {
        slot = Caveat(ctx, 1636, slots, slot,
                      "Avoid administering an aminoglycoside if the patient is receiving a "
                      "nephrotoxic, ototoxic or neuromuscular blocking agent; has renal or severe "
                      "electrolyte dysfunction.");
    }
    if (chosen && !persistent) {
        slot = Caveat(ctx, 1637, slots, slot,
                      "Once a culprit organism(s) is isolated and susceptibility results become "
                      "available, review therapy to ensure coverage is optimal. Broad-spectrum "
                      "coverage should be maintained to prevent breakthrough bacteremia.");
    }
    if (chosen) {
        slot = Caveat(ctx, 1638, slots, slot,
                      "Consider ID consult, as well as changing to different antibiotics, if "
                      "patient develops evidence of progressive disease or complications (e.g., "
                      "onset of abdominal pain, pulmonary infiltrates, worsening lesions). ");
    }
    if (c.NeutropenicAndFebrile() && c.fever5 && RegimenHas(ctx, kDrugAmphotericinB)) {
        slot = Caveat(ctx, 1665, slots, slot,
                      "Fungal infections, particularly Candida spp. and Aspergillus spp., are "
                      "associated with prolonged periods of neutropenia. (CID 25:551, 1997)");
    }
    if (c.catheter && c.febrile) {
        slot = Caveat(ctx, 2932, slots, slot,
                      "Evidence of a tunnel or periport infection, septic emboli, hypotension "
                      "associated with catheter use, or a nonpatent catheter are indications for "
                      "prompt catheter removal. (CID 2001;32:1249-72)");
    }
    if (c.NeutropenicAndFebrile() && c.fever3To5 && c.anyRisk) {
        slot = Caveat(
            ctx, 2940, slots, slot,
            "By day 3 of antibiotic therapy , results obtained prior to initiating anti-infectives "
            "should be available to support a decision whether or not to stop vancomycin therapy.");
    }
    if (c.NeutropenicAndFebrile() && !persistent) {
        slot = Caveat(ctx, 2941, slots, slot,
                      "Colony-stimulating factors are not recommended for use in uncomplicated "
                      "cases of fever and neutropenia.(J Clin Oncol 2000;18:3558-85)");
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
