// Endocarditis prophylaxis before a procedure: whether a patient with a
// cardiac condition needs antibiotics, from the procedure risk letter and the
// cardiac risk answer.
#include "engine/module_kit.h"
#include "modules/builtin_modules.h"
#include "modules/module_helpers.h"

namespace {

constexpr ConceptId kProcedureQuestion = 33720000000908ULL;
constexpr ConceptId kCardiacRiskQuestion = 41660000000905ULL;
constexpr ConceptId kProcedureRiskValue = 41670000000904ULL;

constexpr ConceptId kGenitourinary = 33990000000909ULL;
constexpr ConceptId kGastrointestinal = 33980000000907ULL;
constexpr ConceptId kProcedure41390 = 41390000000905ULL;
constexpr ConceptId kProcedure34000 = 34000000000900ULL;
constexpr ConceptId kProcedure33970 = 33970000000905ULL;
constexpr ConceptId kProcedure41420 = 41420000000900ULL;
constexpr ConceptId kProcedure41440 = 41440000000906ULL;
constexpr ConceptId kProcedure41450 = 41450000000909ULL;
constexpr ConceptId kProcedure41470 = 41470000000901ULL;
constexpr ConceptId kProcedure41480 = 41480000000904ULL;
constexpr ConceptId kProcedure41460 = 41460000000907ULL;

constexpr ConceptId kCardiacHigh = 41210000000906ULL;
constexpr ConceptId kCardiacModerate = 41220000000901ULL;
constexpr ConceptId kCardiacRelativelyModerate = 41720000000908ULL;

constexpr ConceptId kSiteInfection = 34230000000902ULL;
constexpr ConceptId kUnableOral = 34240000000905ULL;
constexpr ConceptId kAnticoagulant = 41690000000900ULL;
constexpr ConceptId kImmediateNeed = 41700000000900ULL;
constexpr ConceptId kOnAntibiotics = 41730000000905ULL;

constexpr ConceptId kAmpicillin = 30000003909ULL;
constexpr ConceptId kAmoxicillin = 870000003909ULL;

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
    return GetPatientValue(ctx, kProcedureRiskValue) == letter;
}

bool Procedure(EngineContext* ctx, ConceptId answer) {
    return HasAnswer(ctx, kProcedureQuestion, answer) != 0;
}

bool Cardiac(EngineContext* ctx, ConceptId answer) {
    return HasAnswer(ctx, kCardiacRiskQuestion, answer) != 0;
}

bool Factor(EngineContext* ctx, ConceptId factor) {
    return HasFactor(ctx, factor) != 0;
}

bool GuOrGi(EngineContext* ctx) {
    return Procedure(ctx, kGenitourinary) || Procedure(ctx, kGastrointestinal);
}

// A relatively moderate risk counts as moderate only when the procedure
// cannot wait for an echocardiogram.
bool CardiacModerateClass(EngineContext* ctx) {
    return Cardiac(ctx, kCardiacModerate) ||
           (Cardiac(ctx, kCardiacRelativelyModerate) && Factor(ctx, kImmediateNeed));
}

bool HighOrModerateClass(EngineContext* ctx) {
    return Cardiac(ctx, kCardiacHigh) || CardiacModerateClass(ctx);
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
    if (Procedure(ctx, kProcedure41420) || Procedure(ctx, kProcedure41440) ||
        Procedure(ctx, kProcedure41450) || Procedure(ctx, kProcedure41470) ||
        Procedure(ctx, kProcedure41480) || Procedure(ctx, kProcedure41460)) {
        RecordFiredRule(ctx, 557);
        AppendFactorItem(&items, kSiteInfection, "Active bacterial infection at site of procedure",
                         syndrome);
    }
    const bool oralQuestions = !Cardiac(ctx, kCardiacHigh) && GuOrGi(ctx);
    if (oralQuestions) {
        RecordFiredRule(ctx, 558);
        AppendFactorItem(&items, kUnableOral, "Unable to take oral medications", syndrome);
        RecordFiredRule(ctx, 559);
        AppendFactorItem(&items, kAnticoagulant, "Patient on anticoagulant", syndrome);
    }
    RecordFiredRule(ctx, 560);
    AppendFactorItem(&items, kImmediateNeed, "Immediate need for procedure", syndrome);
    RecordFiredRule(ctx, 561);
    AppendFactorItem(&items, kOnAntibiotics, "Patient already receiving antibiotic(s)", syndrome);
    return items;
}

ManagementId EndocarditisProphylaxisEmpiricRegimen(EngineContext* ctx, char** logicText,
                                                   char** noteText) {
    const bool high = Letter(ctx, 'H');
    const bool moderate = Letter(ctx, 'M');
    const bool other = Letter(ctx, 'O');
    const bool site = Factor(ctx, kSiteInfection);
    if (high && Cardiac(ctx, kCardiacRelativelyModerate) && !Factor(ctx, kImmediateNeed)) {
        return NoRegimen(ctx, 538, noteText, kT1);
    }
    if (GuOrGi(ctx) && (high || (moderate && site)) && Cardiac(ctx, kCardiacHigh)) {
        return Regimen(ctx, 539, 5055, logicText, kT2);
    }
    if (Procedure(ctx, kGastrointestinal) && moderate && site && CardiacModerateClass(ctx)) {
        return Regimen(ctx, 540, 5056, logicText, kT2);
    }
    if (GuOrGi(ctx) && high && CardiacModerateClass(ctx)) {
        return Regimen(ctx, 541, 5064, logicText, kT2);
    }
    if (Procedure(ctx, kProcedure41390) && high && HighOrModerateClass(ctx)) {
        return Regimen(ctx, 542, 5065, logicText, kT3);
    }
    if (GuOrGi(ctx) && other && Cardiac(ctx, kCardiacHigh)) {
        return Regimen(ctx, 543, 5066, logicText, kT2);
    }
    if ((Procedure(ctx, kProcedure41390) || Procedure(ctx, kProcedure34000)) && other &&
        Cardiac(ctx, kCardiacHigh)) {
        return Regimen(ctx, 544, 5067, logicText, kT3);
    }
    if ((Procedure(ctx, kProcedure33970) || Procedure(ctx, kProcedure34000)) && high &&
        HighOrModerateClass(ctx)) {
        return Regimen(ctx, 545, 5068, logicText, kT3);
    }
    return NoRegimen(ctx, 546, noteText, kT4);
}

int EndocarditisProphylaxisCaveats(EngineContext* ctx, char** slots, int slot) {
    const CaveatAdder add{ctx, slots, slot};
    const bool high = Letter(ctx, 'H');
    const bool other = Letter(ctx, 'O');
    const bool site = Factor(ctx, kSiteInfection);
    const bool immediate = Factor(ctx, kImmediateNeed);
    add((Procedure(ctx, kProcedure41390) || GuOrGi(ctx)) && high && CardiacModerateClass(ctx) &&
            !site && !Procedure(ctx, kProcedure33970),
        547, kT5);
    add((GuOrGi(ctx) || Procedure(ctx, kProcedure41390) || Procedure(ctx, kProcedure34000)) &&
            other && Cardiac(ctx, kCardiacHigh),
        548, kT6);
    add(other, 549, kT7);
    add(RegimenHasRoute(ctx, kRoutePO), 550, kT8);
    add(RegimenHasRoute(ctx, kRouteIV), 551, kT9);
    add(GuOrGi(ctx) &&
            (RegimenHasDrug(ctx, kAmpicillin, 0) || RegimenHasDrug(ctx, kAmoxicillin, 0)) &&
            Cardiac(ctx, kCardiacHigh),
        553, kT10);
    add(Factor(ctx, kOnAntibiotics), 554, kT11);
    add(Factor(ctx, kOnAntibiotics) && !immediate, 555, kT12);
    add((Procedure(ctx, kProcedure41470) || Procedure(ctx, kProcedure41460)) && site && !immediate,
        556, kT13);
    return slot;
}

RouteCode EndocarditisProphylaxisRouteClass(EngineContext* ctx, ConceptId, ConceptId) {
    if (Factor(ctx, kUnableOral)) {
        RecordFiredRule(ctx, 970);
        return kRouteIV;
    }
    RecordFiredRule(ctx, 954);
    return kRoutePOIV;
}

extern constinit const SyndromeModule EndocarditisProphylaxisModule = DirectModule(
    33740000000902ULL, "EndocarditisProphylaxisModule", EndocarditisProphylaxisMitigatingFactors,
    {
        .empiricRegimen = EndocarditisProphylaxisEmpiricRegimen,
        .caveats = EndocarditisProphylaxisCaveats,
        .routeClass = EndocarditisProphylaxisRouteClass,
    });
