// Endocarditis prophylaxis before a procedure: whether a patient with a
// cardiac condition needs antibiotics, from the procedure risk letter and the
// cardiac risk answer.
#include "engine/module_kit.h"
#include "modules/builtin_modules.h"
#include "modules/module_helpers.h"
#include "suite/concept_ids.h"

using namespace concepts;

namespace {

constexpr char kT1[] =
    "Since the procedure is not emergent, would obtain an echocardiogram to evaluate for mitral "
    "regurgitation prior to performing the procedure. If the results demonstrate mitral "
    "regurgitation, then antibiotic prophylaxis is warranted. Otherwise, if the results are "
    "negative for mitral regurgitation, then no antibiotic prophylaxis is necessary.";
constexpr char kT2[] =
    "Enterococcus faecalis is the most common cause of endocarditis following genitourinary or "
    "gastrointestinal tract surgery or instrumentation. Although gram-negative bacillary "
    "bacteremia may follow these procedures, gram-negative bacilli endocarditis rarely occurs. "
    "Therefore, the recommended prophylaxis is specifically targeted against Enterococcus "
    "faecalis.";
constexpr char kT3[] =
    "Viridans Streptococci (alpha-hemolytic streptococci) is the most common cause of endocarditis "
    "following dental procedures, esophageal procedures bronchoscopy with a rigid bronchoscope and "
    "surgical procedures that involve the respiratory mucosa. The recommended prophylaxis is "
    "specifically targeted against these organisms.";
constexpr char kT4[] = "Antibiotics are not typically recommended in this clinical scenario, as "
                       "the risk for developing endocarditis is not significant.";
constexpr char kT5[] = "Antibiotic prophylaxis for the specified moderate-risk patient is optional "
                       "for this clinical scenario.";
constexpr char kT6[] = "Antibiotic prophylaxis for the specified high-risk patient is optional for "
                       "this clinical scenario.";
constexpr char kT7[] = "Use clinical judgement to determine if the listed optional antibiotic "
                       "regimen should be given to your patient.";
constexpr char kT8[] = "Oral antibiotics should be given within one hour before the procedure.";
constexpr char kT9[] = "Infusion/injection of antibiotic(s) should be completed within 30 minutes "
                       "of starting the procedure.";
constexpr char kT10[] =
    "6 hours after initial dose give:  Adults: ampicillin 1 gm IM/IV or amoxicillin 1 gm orally.";
constexpr char kT11[] = "If the patient is taking an antibiotic normally used for endocarditis "
                        "prophylaxis, it is prudent to select a drug from a different class rather "
                        "than to increase the dose of the current antibiotic.";
constexpr char kT12[] = "If possible, delay the procedure until 14 days after completion of the "
                        "antibiotic(s). This will allow the normal flora to become re-established "
                        "and then an antibiotic from the same class can be used.";
constexpr char kT13[] = "If the procedure is not emergent, the patient's urinary tract infection "
                        "should be treated prior to performing the procedure.  For details on "
                        "management see the section on urinary tract infections.";

bool Letter(EngineContext* ctx, char letter) {
    return GetPatientValue(ctx, kPatientProcedureRisk) == letter;
}

bool Procedure(EngineContext* ctx, ConceptId answer) {
    return HasAnswer(ctx, kQuestionProcedure, answer) != 0;
}

bool Cardiac(EngineContext* ctx, ConceptId answer) {
    return HasAnswer(ctx, kQuestionCardiacRisk, answer) != 0;
}

bool Factor(EngineContext* ctx, ConceptId factor) {
    return HasFactor(ctx, factor) != 0;
}

bool GuOrGi(EngineContext* ctx) {
    return Procedure(ctx, kAnswerGenitourinaryTractProcedure) ||
           Procedure(ctx, kAnswerGastrointestinalTractProcedure);
}

// A relatively moderate risk counts as moderate only when the procedure
// cannot wait for an echocardiogram.
bool CardiacModerateClass(EngineContext* ctx) {
    return Cardiac(ctx, kAnswerModerateRisk) ||
           (Cardiac(ctx, kAnswerRelativelyModerateRisk) && Factor(ctx, kFactorImmediateProcedure));
}

bool HighOrModerateClass(EngineContext* ctx) {
    return Cardiac(ctx, kAnswerHighRisk) || CardiacModerateClass(ctx);
}

ManagementId Regimen(EngineContext* ctx, RuleNumber rule, ManagementId id, char** logicText,
                     const char* text) {
    RecordFiredRule(ctx, rule);
    SetLogicText(logicText, text);
    return id;
}

ManagementId NoRegimen(EngineContext* ctx, RuleNumber rule, char** noteText, const char* text) {
    RecordFiredRule(ctx, rule);
    SetNoteText(noteText, text);
    return 0;
}

} // namespace

FactorItem* EndocarditisProphylaxisMitigatingFactors(EngineContext* ctx) {
    FactorItem* items = nullptr;
    const ConceptId syndrome = ctx->syndromeId;
    if (Procedure(ctx, kAnswerGastrointestinalProcedure4M) ||
        Procedure(ctx, kAnswerGastrointestinalProcedure5M) ||
        Procedure(ctx, kAnswerGastrointestinalProcedure6M) ||
        Procedure(ctx, kAnswerUrinaryTractProcedureM) ||
        Procedure(ctx, kAnswerGenitourinaryProcedure3M) ||
        Procedure(ctx, kAnswerUrinaryTractInstrumentationH)) {
        RecordFiredRule(ctx, 557);
        AppendFactorItem(&items, kFactorInfectionAtProcedureSite,
                         "Active bacterial infection at site of procedure", syndrome);
    }
    const bool oralQuestions = !Cardiac(ctx, kAnswerHighRisk) && GuOrGi(ctx);
    if (oralQuestions) {
        RecordFiredRule(ctx, 558);
        AppendFactorItem(&items, kFactorUnableToTakeOralMedications,
                         "Unable to take oral medications", syndrome);
        RecordFiredRule(ctx, 559);
        AppendFactorItem(&items, kFactorOnAnticoagulant, "Patient on anticoagulant", syndrome);
    }
    RecordFiredRule(ctx, 560);
    AppendFactorItem(&items, kFactorImmediateProcedure, "Immediate need for procedure", syndrome);
    RecordFiredRule(ctx, 561);
    AppendFactorItem(&items, kFactorOnAntibiotics, "Patient already receiving antibiotic(s)",
                     syndrome);
    return items;
}

ManagementId EndocarditisProphylaxisEmpiricRegimen(EngineContext* ctx, char** logicText,
                                                   char** noteText) {
    const bool high = Letter(ctx, 'H');
    const bool moderate = Letter(ctx, 'M');
    const bool other = Letter(ctx, 'O');
    const bool site = Factor(ctx, kFactorInfectionAtProcedureSite);
    if (high && Cardiac(ctx, kAnswerRelativelyModerateRisk) &&
        !Factor(ctx, kFactorImmediateProcedure)) {
        return NoRegimen(ctx, 538, noteText, kT1);
    }
    if (GuOrGi(ctx) && (high || (moderate && site)) && Cardiac(ctx, kAnswerHighRisk)) {
        return Regimen(ctx, 539, 5055, logicText, kT2);
    }
    if (Procedure(ctx, kAnswerGastrointestinalTractProcedure) && moderate && site &&
        CardiacModerateClass(ctx)) {
        return Regimen(ctx, 540, 5056, logicText, kT2);
    }
    if (GuOrGi(ctx) && high && CardiacModerateClass(ctx)) {
        return Regimen(ctx, 541, 5064, logicText, kT2);
    }
    if (Procedure(ctx, kAnswerDentalProcedure) && high && HighOrModerateClass(ctx)) {
        return Regimen(ctx, 542, 5065, logicText, kT3);
    }
    if (GuOrGi(ctx) && other && Cardiac(ctx, kAnswerHighRisk)) {
        return Regimen(ctx, 543, 5066, logicText, kT2);
    }
    if ((Procedure(ctx, kAnswerDentalProcedure) || Procedure(ctx, kAnswerEsophagealProcedure)) &&
        other && Cardiac(ctx, kAnswerHighRisk)) {
        return Regimen(ctx, 544, 5067, logicText, kT3);
    }
    if ((Procedure(ctx, kAnswerRespiratoryTractProcedure) ||
         Procedure(ctx, kAnswerEsophagealProcedure)) &&
        high && HighOrModerateClass(ctx)) {
        return Regimen(ctx, 545, 5068, logicText, kT3);
    }
    return NoRegimen(ctx, 546, noteText, kT4);
}

int EndocarditisProphylaxisCaveats(EngineContext* ctx, char** slots, int slot) {
    const CaveatAdder add{ctx, slots, slot};
    const bool high = Letter(ctx, 'H');
    const bool other = Letter(ctx, 'O');
    const bool site = Factor(ctx, kFactorInfectionAtProcedureSite);
    const bool immediate = Factor(ctx, kFactorImmediateProcedure);
    add((Procedure(ctx, kAnswerDentalProcedure) || GuOrGi(ctx)) && high &&
            CardiacModerateClass(ctx) && !site && !Procedure(ctx, kAnswerRespiratoryTractProcedure),
        547, kT5);
    add((GuOrGi(ctx) || Procedure(ctx, kAnswerDentalProcedure) ||
         Procedure(ctx, kAnswerEsophagealProcedure)) &&
            other && Cardiac(ctx, kAnswerHighRisk),
        548, kT6);
    add(other, 549, kT7);
    add(RegimenHasRoute(ctx, kRoutePO), 550, kT8);
    add(RegimenHasRoute(ctx, kRouteIV), 551, kT9);
    add(GuOrGi(ctx) &&
            (RegimenHasDrug(ctx, kDrugAmpicillin, 0) || RegimenHasDrug(ctx, kDrugAmoxicillin, 0)) &&
            Cardiac(ctx, kAnswerHighRisk),
        553, kT10);
    add(Factor(ctx, kFactorOnAntibiotics), 554, kT11);
    add(Factor(ctx, kFactorOnAntibiotics) && !immediate, 555, kT12);
    add((Procedure(ctx, kAnswerUrinaryTractProcedureM) ||
         Procedure(ctx, kAnswerUrinaryTractInstrumentationH)) &&
            site && !immediate,
        556, kT13);
    return slot;
}

RouteCode EndocarditisProphylaxisRouteClass(EngineContext* ctx, ConceptId, ConceptId) {
    if (Factor(ctx, kFactorUnableToTakeOralMedications)) {
        RecordFiredRule(ctx, 970);
        return kRouteIV;
    }
    RecordFiredRule(ctx, 954);
    return kRoutePOIV;
}

extern constinit const SyndromeModule EndocarditisProphylaxisModule =
    DirectModule(kSyndromeEndocarditisProphylaxis, "EndocarditisProphylaxisModule",
                 EndocarditisProphylaxisMitigatingFactors,
                 {
                     .empiricRegimen = EndocarditisProphylaxisEmpiricRegimen,
                     .caveats = EndocarditisProphylaxisCaveats,
                     .routeClass = EndocarditisProphylaxisRouteClass,
                 });
