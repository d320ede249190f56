// Endocarditis prophylaxis before a procedure: whether a patient with a
// cardiac condition needs antibiotics, from the procedure risk letter and the
// cardiac risk answer.
#include "engine/module_kit.h"
#include "modules/builtin_modules.h"
#include "modules/module_helpers.h"
#include "suite/concept_ids.h"

using namespace concepts;

namespace {

constexpr char kEnterococcusFaecalisTargeted[] =
    "Enterococcus faecalis is the most common cause of endocarditis following genitourinary or "
    "gastrointestinal tract surgery or instrumentation. Although gram-negative bacillary "
    "bacteremia may follow these procedures, gram-negative bacilli endocarditis rarely occurs. "
    "Therefore, the recommended prophylaxis is specifically targeted against Enterococcus "
    "faecalis.";
constexpr char kViridansStreptococciTargeted[] =
    "Viridans Streptococci (alpha-hemolytic streptococci) is the most common cause of endocarditis "
    "following dental procedures, esophageal procedures bronchoscopy with a rigid bronchoscope and "
    "surgical procedures that involve the respiratory mucosa. The recommended prophylaxis is "
    "specifically targeted against these organisms.";

// The case as the prophylaxis rules read it: the procedure's risk letter and
// kind, the cardiac risk answer and the factors.
struct ProphylaxisCase {
    bool highRiskProcedure, moderateRiskProcedure, otherRiskProcedure;
    bool dental, esophageal, respiratoryTract, genitourinaryTract, gastrointestinalTract;
    bool urinaryTractProcedure, urinaryTractInstrumentation;
    bool highCardiacRisk, moderateCardiacRisk, relativelyModerateCardiacRisk;
    bool infectionAtSite, immediate, onAntibiotics, unableToTakeOral;

    bool GuOrGi() const { return genitourinaryTract || gastrointestinalTract; }
    // A relatively moderate risk counts as moderate only when the procedure
    // cannot wait for an echocardiogram.
    bool CardiacModerateClass() const {
        return moderateCardiacRisk || (relativelyModerateCardiacRisk && immediate);
    }
    bool HighOrModerateClass() const { return highCardiacRisk || CardiacModerateClass(); }
};

ProphylaxisCase ReadCase(EngineContext* ctx) {
    const std::int64_t letter = GetPatientValue(ctx, kPatientProcedureRisk);
    auto procedure = [ctx](ConceptId answer) { return Answer(ctx, kQuestionProcedure, answer); };
    auto cardiac = [ctx](ConceptId answer) { return Answer(ctx, kQuestionCardiacRisk, answer); };
    return {
        .highRiskProcedure = letter == 'H',
        .moderateRiskProcedure = letter == 'M',
        .otherRiskProcedure = letter == 'O',
        .dental = procedure(kAnswerDentalProcedure),
        .esophageal = procedure(kAnswerEsophagealProcedure),
        .respiratoryTract = procedure(kAnswerRespiratoryTractProcedure),
        .genitourinaryTract = procedure(kAnswerGenitourinaryTractProcedure),
        .gastrointestinalTract = procedure(kAnswerGastrointestinalTractProcedure),
        .urinaryTractProcedure = procedure(kAnswerUrinaryTractProcedureM),
        .urinaryTractInstrumentation = procedure(kAnswerUrinaryTractInstrumentationH),
        .highCardiacRisk = cardiac(kAnswerHighRisk),
        .moderateCardiacRisk = cardiac(kAnswerModerateRisk),
        .relativelyModerateCardiacRisk = cardiac(kAnswerRelativelyModerateRisk),
        .infectionAtSite = Factor(ctx, kFactorInfectionAtProcedureSite),
        .immediate = Factor(ctx, kFactorImmediateProcedure),
        .onAntibiotics = Factor(ctx, kFactorOnAntibiotics),
        .unableToTakeOral = Factor(ctx, kFactorUnableToTakeOralMedications),
    };
}

} // namespace

FactorItem* EndocarditisProphylaxisMitigatingFactors(EngineContext* ctx) {
    const ProphylaxisCase c = ReadCase(ctx);
    FactorItem* items = nullptr;
    const ConceptId syndrome = ctx->syndromeId;
    if (AnyAnswer(ctx, kQuestionProcedure,
                  {kAnswerGastrointestinalProcedure4M, kAnswerGastrointestinalProcedure5M,
                   kAnswerGastrointestinalProcedure6M, kAnswerUrinaryTractProcedureM,
                   kAnswerGenitourinaryProcedure3M, kAnswerUrinaryTractInstrumentationH})) {
        RecordFiredRule(ctx, 557);
        AppendFactorItem(&items, kFactorInfectionAtProcedureSite,
                         "Active bacterial infection at site of procedure", syndrome);
    }
    const bool oralQuestions = !c.highCardiacRisk && c.GuOrGi();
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
    const ProphylaxisCase c = ReadCase(ctx);
    const bool high = c.highRiskProcedure;
    const bool other = c.otherRiskProcedure;
    if (high && c.relativelyModerateCardiacRisk && !c.immediate) {
        return RuleWithNote(
            ctx, 538, noteText,
            "Since the procedure is not emergent, would obtain an echocardiogram to "
            "evaluate for mitral regurgitation prior to performing the procedure. If "
            "the results demonstrate mitral regurgitation, then antibiotic "
            "prophylaxis is warranted. Otherwise, if the results are negative for "
            "mitral regurgitation, then no antibiotic prophylaxis is necessary.");
    }
    if (c.GuOrGi() && (high || (c.moderateRiskProcedure && c.infectionAtSite)) &&
        c.highCardiacRisk) {
        return RuleWithLogic(ctx, 539, 5055, logicText, kEnterococcusFaecalisTargeted);
    }
    if (c.gastrointestinalTract && c.moderateRiskProcedure && c.infectionAtSite &&
        c.CardiacModerateClass()) {
        return RuleWithLogic(ctx, 540, 5056, logicText, kEnterococcusFaecalisTargeted);
    }
    if (c.GuOrGi() && high && c.CardiacModerateClass()) {
        return RuleWithLogic(ctx, 541, 5064, logicText, kEnterococcusFaecalisTargeted);
    }
    if (c.dental && high && c.HighOrModerateClass()) {
        return RuleWithLogic(ctx, 542, 5065, logicText, kViridansStreptococciTargeted);
    }
    if (c.GuOrGi() && other && c.highCardiacRisk) {
        return RuleWithLogic(ctx, 543, 5066, logicText, kEnterococcusFaecalisTargeted);
    }
    if ((c.dental || c.esophageal) && other && c.highCardiacRisk) {
        return RuleWithLogic(ctx, 544, 5067, logicText, kViridansStreptococciTargeted);
    }
    if ((c.respiratoryTract || c.esophageal) && high && c.HighOrModerateClass()) {
        return RuleWithLogic(ctx, 545, 5068, logicText, kViridansStreptococciTargeted);
    }
    return RuleWithNote(
        ctx, 546, noteText,
        "Antibiotics are not typically recommended in this clinical scenario, as the "
        "risk for developing endocarditis is not significant.");
}

int EndocarditisProphylaxisCaveats(EngineContext* ctx, char** slots, int slot) {
    const ProphylaxisCase c = ReadCase(ctx);
    const CaveatAdder add{ctx, slots, slot};
    const bool high = c.highRiskProcedure;
    const bool other = c.otherRiskProcedure;
    add((c.dental || c.GuOrGi()) && high && c.CardiacModerateClass() && !c.infectionAtSite &&
            !c.respiratoryTract,
        547,
        "Antibiotic prophylaxis for the specified moderate-risk patient is optional for this "
        "clinical scenario.");
    add((c.GuOrGi() || c.dental || c.esophageal) && other && c.highCardiacRisk, 548,
        "Antibiotic prophylaxis for the specified high-risk patient is optional for this clinical "
        "scenario.");
    add(other, 549,
        "Use clinical judgement to determine if the listed optional antibiotic regimen should be "
        "given to your patient.");
    add(RegimenHasRoute(ctx, kRoutePO), 550,
        "Oral antibiotics should be given within one hour before the procedure.");
    add(RegimenHasRoute(ctx, kRouteIV), 551,
        "Infusion/injection of antibiotic(s) should be completed within 30 minutes of starting the "
        "procedure.");
    add(c.GuOrGi() && (RegimenHas(ctx, kDrugAmpicillin) || RegimenHas(ctx, kDrugAmoxicillin)) &&
            c.highCardiacRisk,
        553,
        "6 hours after initial dose give:  Adults: ampicillin 1 gm IM/IV or amoxicillin 1 gm "
        "orally.");
    add(c.onAntibiotics, 554,
        "If the patient is taking an antibiotic normally used for endocarditis prophylaxis, it is "
        "prudent to select a drug from a different class rather than to increase the dose of the "
        "current antibiotic.");
    add(c.onAntibiotics && !c.immediate, 555,
        "If possible, delay the procedure until 14 days after completion of the antibiotic(s). "
        "This will allow the normal flora to become re-established and then an antibiotic from the "
        "same class can be used.");
    add((c.urinaryTractProcedure || c.urinaryTractInstrumentation) && c.infectionAtSite &&
            !c.immediate,
        556,
        "If the procedure is not emergent, the patient's urinary tract infection should be treated "
        "prior to performing the procedure.  For details on management see the section on urinary "
        "tract infections.");
    return slot;
}

RouteCode EndocarditisProphylaxisRouteClass(EngineContext* ctx, ConceptId, ConceptId) {
    if (ReadCase(ctx).unableToTakeOral) {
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
