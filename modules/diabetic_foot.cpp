// Diabetic foot infections, from mild, previously untreated infection to
// limb-threatening, deep or bone infection, with attention to MRSA risk and
// prior antibiotics.
#include "engine/module_kit.h"
#include "modules/builtin_modules.h"
#include "modules/module_helpers.h"
#include "suite/concept_ids.h"

using namespace concepts;

namespace {

constexpr char kOralLogic[] =
    "The recommended oral antimicrobial regimen empirically covers aerobic gram positive cocci "
    "(Staphylococcus aureus,  group A streptococcus) which are common pathogens in previously "
    "untreated diabetic foot infections. Enterococcus is also a potential pathogen.";

// The case as the foot rules read it, one field per answer: cellulitis,
// ulcer, bone involvement, deep infection and systemic toxicity.
struct FootCase {
    bool cellulitisSevere, cellulitisMild, noCellulitis;
    bool ulcerSevere, ulcerSuperficial, noUlcer;
    bool boneSuspected, boneConfirmed;
    bool deepAbscess, gangrene, otherDeepInfection;
    bool systemicToxicity, noSystemicToxicity;
    bool mrsa, prior, noOral, debridement;

    bool Deep() const { return deepAbscess || gangrene || otherDeepInfection; }
    bool BoneInvolved() const { return boneSuspected || boneConfirmed; }
    bool Severe() const {
        return cellulitisSevere || ulcerSevere || boneSuspected || boneConfirmed || Deep();
    }
    bool Mild() const { return cellulitisMild || ulcerSuperficial; }
};

FootCase ReadCase(EngineContext* ctx) {
    return {
        .cellulitisSevere = Answer(ctx, kQuestionCellulitis, kAnswerCellulitisSevere),
        .cellulitisMild = Answer(ctx, kQuestionCellulitis, kAnswerMild),
        .noCellulitis = Answer(ctx, kQuestionCellulitis, kAnswerNone),
        .ulcerSevere = Answer(ctx, kQuestionUlcer, kAnswerUlcerSevere),
        .ulcerSuperficial = Answer(ctx, kQuestionUlcer, kAnswerUlcerSuperficial),
        .noUlcer = Answer(ctx, kQuestionUlcer, kAnswerNone),
        .boneSuspected = Answer(ctx, kQuestionBoneInvolvement, kAnswerSuspected),
        .boneConfirmed = Answer(ctx, kQuestionBoneInvolvement, kAnswerConfirmed),
        .deepAbscess = Answer(ctx, kQuestionDeepInfection, kAnswerDeepAbscess),
        .gangrene = Answer(ctx, kQuestionDeepInfection, kAnswerGangrene),
        .otherDeepInfection = Answer(ctx, kQuestionDeepInfection, kAnswerOtherDeepInfection),
        .systemicToxicity = Answer(ctx, kQuestionSystemicToxicity, kAnswerYes),
        .noSystemicToxicity = Answer(ctx, kQuestionSystemicToxicity, kAnswerNo),
        .mrsa = Factor(ctx, kFactorRecentMrsaFootInfection),
        .prior = Factor(ctx, kFactorPriorAntimicrobialTherapy),
        .noOral = Factor(ctx, kFactorNoOralOrPoorAbsorption),
        .debridement = Factor(ctx, kFactorDebridementPlanned),
    };
}

} // namespace

FactorItem* DiabeticFootMitigatingFactors(EngineContext* ctx) {
    const FootCase c = ReadCase(ctx);
    const ConceptId syndrome = ctx->syndromeId;
    FactorItem* items = nullptr;
    if ((c.Severe() && c.noSystemicToxicity &&
         (!c.cellulitisSevere || !c.ulcerSevere || !c.Deep())) ||
        (c.Mild() && c.systemicToxicity && !c.Severe())) {
        RecordFiredRule(ctx, 355);
        AppendFactorItem(&items, kFactorRecentMrsaFootInfection,
                         "Known recent MRSA infection of affected foot", syndrome);
    }
    if (c.Mild() && !c.Severe() && c.noSystemicToxicity) {
        RecordFiredRule(ctx, 356);
        AppendFactorItem(&items, kFactorPriorAntimicrobialTherapy,
                         "Recent prior antimicrobial therapy", syndrome);
    }
    if ((c.cellulitisMild || (c.ulcerSuperficial && !c.cellulitisSevere)) && !c.Deep() &&
        c.noSystemicToxicity) {
        RecordFiredRule(ctx, 357);
        AppendFactorItem(&items, kFactorNoOralOrPoorAbsorption,
                         "Unable to take oral medication or GI absorption is inadequate", syndrome);
    }
    if ((c.ulcerSevere || c.BoneInvolved() || c.Deep()) && c.noSystemicToxicity) {
        RecordFiredRule(ctx, 358);
        AppendFactorItem(&items, kFactorDebridementPlanned,
                         "Definitive debridement/amputation planned/performed", syndrome);
    }
    return items;
}

ManagementId DiabeticFootEmpiricRegimen(EngineContext* ctx, char** logicText, char** noteText) {
    const FootCase c = ReadCase(ctx);
    if (c.mrsa && ((c.Severe() && c.noSystemicToxicity) || (c.Mild() && c.systemicToxicity))) {
        RecordFiredRule(ctx, 1468);
        SetDoseClass(ctx, kDrugMoxifloxacin, 3);
        SetLogicText(logicText,
                     "Since there is an increased risk that methicillin resistant Staphylococcus "
                     "aureus is a culprit pathogen, the recommended antimicrobial regimen covers "
                     "methicillin resistant Staphylococcus aureus as well as strict anaerobes "
                     "(e.g., B. fragilis), aerobic gram negative bacilli (e.g., E. coli) and "
                     "other aerobic gram positive cocci.");
        return 5425;
    }
    if (((c.cellulitisSevere || c.ulcerSevere || c.Deep()) && c.systemicToxicity) ||
        (c.cellulitisSevere && c.ulcerSevere && c.Deep())) {
        RecordFiredRule(ctx, 337);
        SetLogicText(logicText,
                     "The recommended antimicrobial regimen covers methicillin resistant "
                     "Staphylococcus aureus as well as strict anaerobes (e.g., B. fragilis), "
                     "aerobic gram negative bacilli (e.g., E. coli) and other aerobic gram "
                     "positive cocci.");
        return 1458;
    }
    if (c.Severe() || c.systemicToxicity) {
        RecordFiredRule(ctx, 338);
        SetDoseClass(ctx, kDrugMoxifloxacin, 3);
        SetLogicText(logicText,
                     "Chronic, recurrent, complicated or limb-threatening diabetic foot infections "
                     "tend to be polymicrobial. Therefore, the recommended antimicrobial regimen "
                     "covers aerobic gram positive cocci (e.g., S. aureus), aerobic gram negative "
                     "bacilli (e.g., E. coli) as well as strict anaerobes (e.g., B. fragilis).");
        return 1457;
    }
    if (c.noOral && c.Mild() && !c.prior && !c.mrsa) {
        RecordFiredRule(ctx, 340);
        SetDoseClass(ctx, 0, 3);
        SetLogicText(logicText,
                     "The recommended intravenous antimicrobial regimen empirically covers aerobic "
                     "gram positive cocci (Staphylococcus aureus, enterococcus, group A "
                     "streptococcus) which are common pathogens in previously untreated diabetic "
                     "foot infections.");
        return 1452;
    }
    if (c.prior && c.Mild()) {
        RecordFiredRule(ctx, 341);
        SetRouteOverride(ctx, 0, kRoutePOIV);
        SetDoseClass(ctx, kDrugMoxifloxacin, 3);
        SetDoseClass(ctx, kDrugClindamycin, 3);
        SetLogicText(logicText,
                     "The recommended regimen provides empiric coverage of aerobic gram positive "
                     "cocci (e.g., enterococcus, group A streptococcus, Staphylococcis aureus) and "
                     "aerobic gram negative bacilli (e.g., E. coli) which are potential pathogens "
                     "in previously treated diabetic foot infections.");
        return 1461;
    }
    // Untreated mild infections taken by mouth; the two rules differ in the
    // order of their first two dose classes.
    auto oral = [&](RuleNumber rule, ManagementId id, ConceptId firstDrug, ConceptId secondDrug) {
        RecordFiredRule(ctx, rule);
        SetRouteOverride(ctx, 0, kRoutePO);
        SetDoseClass(ctx, firstDrug, 3);
        SetDoseClass(ctx, secondDrug, 3);
        SetDoseClass(ctx, kDrugClindamycin, 3);
        SetLogicText(logicText, kOralLogic);
        return id;
    };
    if (!c.noOral && c.cellulitisMild && c.noUlcer && !c.mrsa && !c.prior) {
        return oral(1514, 5429, kDrugSulfamethoxazoleTrimethoprim, kDrugLevofloxacin);
    }
    if (!c.noOral && c.Mild() && !c.prior && !c.mrsa) {
        return oral(342, 1451, kDrugLevofloxacin, kDrugSulfamethoxazoleTrimethoprim);
    }
    if (c.noCellulitis && c.noUlcer && c.noSystemicToxicity && !c.Deep() && !c.BoneInvolved()) {
        RecordFiredRule(ctx, 1532);
        SetNoteText(noteText, "No entered data available. Unable to make recommendation.");
        return 0;
    }
    return 0;
}

// Known organisms take the knowledge-base options.
ManagementId DiabeticFootDirectedRegimen(EngineContext* /*ctx*/, char** /*logicText*/,
                                         char** /*noteText*/) {
    return 0;
}

void DiabeticFootDoseSetup(EngineContext* ctx) {
    RecordFiredRule(ctx, 1513);
    SetDefaultDoseClass(ctx, kDrugCiprofloxacin, 0, 18);
    SetDefaultDoseClass(ctx, kDrugLevofloxacin, 0, 18);
    RecordFiredRule(ctx, 1526);
    SetDefaultDoseClass(ctx, kDrugQuinupristinDalfopristin, 0, 3);
    SetDefaultDoseClass(ctx, kDrugClassAminoglycosides, 1, 3);
}

std::int16_t DiabeticFootDuration(EngineContext* ctx, DurationBuffer text, DurationBuffer note,
                                  ConceptId /*drug*/, ConceptId /*drugClass*/,
                                  RouteCode /*route*/) {
    const FootCase c = ReadCase(ctx);
    auto decide = [&](RuleNumber rule, const char* noteWords) {
        RecordFiredRule(ctx, rule);
        CopyDurationNote(note, noteWords);
        return static_cast<std::int16_t>(0);
    };
    const bool longCourse =
        (c.ulcerSevere || c.BoneInvolved()) && !c.Deep() && c.noSystemicToxicity;
    if (c.Deep() && !c.BoneInvolved()) {
        return decide(343, "After stabilization of infection treat for at least 4 weeks.");
    }
    if (longCourse && !c.debridement) {
        return decide(344,
                      "At least 4-6 weeks of parenteral therapy and >= 2 months of oral therapy.");
    }
    if (longCourse && c.debridement) {
        return decide(345, "At least 2 weeks of parenteral therapy after time of debridement and "
                           ">= 6 weeks total antibiotics.");
    }
    if (c.Deep() || c.systemicToxicity) {
        return decide(346, "Treatment duration determined by patient's response to therapy.");
    }
    if (c.cellulitisSevere || c.cellulitisMild || c.ulcerSuperficial) {
        RecordFiredRule(ctx, 347);
        CopyDurationText(text, "14 days");
        CopyDurationNote(note, "Treat at least 14 days and then re-evaluate to determine if "
                               "further therapy warranted. ");
        return 14;
    }
    return 0;
}

int DiabeticFootEvaluationNotes(EngineContext* ctx, char** slots, int slot) {
    const FootCase c = ReadCase(ctx);
    if (c.Deep() && c.systemicToxicity && !c.debridement) {
        RecordFiredRule(ctx, 1515);
        slot = SetEvaluationSlot(slots, slot,
                                 "Obtain emergent surgical consultation to evaluate for "
                                 "drainage/excision of deep pedal sepsis and need of "
                                 "revascularization.");
    }
    return slot;
}

int DiabeticFootCaveats(EngineContext* ctx, char** slots, int slot) {
    const FootCase c = ReadCase(ctx);
    const CaveatAdder add{ctx, slots, slot};
    add((c.gangrene || c.deepAbscess || c.ulcerSevere || c.otherDeepInfection) &&
            c.noSystemicToxicity && !c.debridement,
        351,
        "Obtain a surgical consultation to evaluate for drainage/excision of deep pedal sepsis "
        "and assess need for revascularization.");
    add(c.ulcerSuperficial && c.prior, 348,
        "Recommend local podiatry or orthopedic wound care and assess need for revascularization.");
    add(c.ulcerSuperficial && !c.prior && !c.Deep(), 349,
        "Recommend local podiatry or orthopedic wound care.");
    add((c.cellulitisMild || c.cellulitisSevere || c.ulcerSuperficial) && !c.debridement &&
            !c.systemicToxicity && !c.Deep() && !c.BoneInvolved() && !c.ulcerSevere,
        350,
        "Although entry tract may not be visible, would obtain an x-ray of the affected foot to "
        "rule out a foreign body as the etiology.");
    add(c.Deep() && c.systemicToxicity && !c.debridement, 352,
        "Control hyperglycemia and ketoacidosis, if applicable.");
    add((c.ulcerSevere || c.deepAbscess || c.gangrene || c.otherDeepInfection || c.boneSuspected) &&
            c.noSystemicToxicity && !c.debridement,
        353,
        "Recommend obtaining MRI or CT scan to evaluate the extent of the infection (e.g., "
        "osteomyelitis), as well as a surgical evaluation to assess the need for debridement or "
        "repair of the involved tissue.");
    add(c.ulcerSevere || c.cellulitisSevere || c.BoneInvolved() || c.Deep() || c.systemicToxicity,
        354,
        "If possible, obtain cultures (e.g. wound (preferably deep tissue)and blood) prior to "
        "antibiotic administration. Once culture data becomes available, agents with a relatively "
        "narrow antimicrobial spectrum against the recovered pathogen(s) can be ordered.");
    add(RegimenHas(ctx, kDrugLinezolid) || RegimenHas(ctx, kDrugQuinupristinDalfopristin), 1520,
        "Due to limited clinical data in diabetic foot treatment  and to reports of emerging "
        "resistance in gram-positive organisms, linezolid or quinupristin/dalfopristin therapy "
        "should only be considered as a last resort. Infectious disease consultation is "
        "suggested.");
    add(c.BoneInvolved(), 1545,
        "Osteomyelitis should be ruled out by biopsy of suspected affected bone or MRI; if not "
        "already done.  ");
    return slot;
}

RouteCode DiabeticFootRouteClass(EngineContext* ctx, ConceptId /*drug*/, ConceptId /*drugClass*/) {
    RecordFiredRule(ctx, 3024);
    return kRouteIV;
}

extern constinit const SyndromeModule DiabeticFootModule =
    DirectModule(kSyndromeDiabeticFoot, "Diabetic foot", DiabeticFootMitigatingFactors,
                 {
                     .empiricRegimen = DiabeticFootEmpiricRegimen,
                     .directedRegimen = DiabeticFootDirectedRegimen,
                     .doseSetup = DiabeticFootDoseSetup,
                     .duration = DiabeticFootDuration,
                     .evaluationNotes = DiabeticFootEvaluationNotes,
                     .caveats = DiabeticFootCaveats,
                     .routeClass = DiabeticFootRouteClass,
                 });
