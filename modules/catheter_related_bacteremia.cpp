// Bloodstream infection related to an intravascular catheter or a fistula.
// Regimens are chosen by organism; without one the user is sent to sepsis.
#include "engine/lookups.h"
#include "engine/module_kit.h"
#include "modules/builtin_modules.h"
#include "modules/dispatch.h"
#include "modules/module_helpers.h"
#include "suite/concept_ids.h"

using namespace concepts;

namespace {

// Organisms for which the catheter should come out.
constexpr ConceptId kRemovalOrganisms[] = {
    kOrganismCandida,
    kOrganismCatheterLongCourseB,
    kOrganismCatheterCandidaGroup,
    kOrganismCatheterLongCourseA,
    kOrganismStaphylococcusAureus,
    kOrganismPseudomonasAeruginosa,
    kOrganismCatheterRemovalB,
    kOrganismCorynebacteriumUrealyticum,
    kOrganismCatheterRemovalC,
    kOrganismCatheterRemovalA,
    kOrganismCatheterPseudomonasGroup,
};

// Holds the catheter answers and factors read once, plus ctx, so the organism helpers can query
// etiologies when they are called.
struct CatheterCase {
    EngineContext* ctx;
    // noOrganism is true when unknown etiology was chosen. Most factor groups and caveats are
    // skipped in that case.
    bool catheterOrFistula, permanentCatheter, otherCatheter, noOrganism;
    bool removed, thrombosis, redness, shock, persistent, feverOnTherapy, endocarditisRisk;

    // The first selection's organism is the given one or lies below it.
    bool SelectionOrganismIsA(ConceptId ancestor) const {
        // Only the first selection is checked. A null selection list or an organism id of 0 gives
        // false.
        const SyndromeSelection* selection = ctx->selections;
        return selection != nullptr && selection->organismId != 0 &&
               IsConceptA(ctx, selection->organismId, ancestor, kOrganismHierarchy) != 0;
    }
    // True when any listed organism is among the etiologies. Caveats 799 and 1030 (removal) and
    // 800 (treat through the line) are chosen from this.
    bool RemovalOrganism() const {
        for (ConceptId organism : kRemovalOrganisms) {
            if (Etiology(ctx, organism)) {
                return true;
            }
        }
        return false;
    }
    // These four organisms are also the first four entries of kRemovalOrganisms. They select the
    // 3-week duration of rule 805 and the consultation caveat 803.
    bool LongCourseOrganism() const {
        return Etiology(ctx, kOrganismCandida) || Etiology(ctx, kOrganismCatheterLongCourseB) ||
               Etiology(ctx, kOrganismCatheterCandidaGroup) ||
               Etiology(ctx, kOrganismCatheterLongCourseA);
    }
};

CatheterCase ReadCase(EngineContext* ctx) {
    auto catheter = [ctx](ConceptId id) { return Answer(ctx, kQuestionCatheter, id); };
    auto factor = [ctx](ConceptId id) { return Factor(ctx, id); };
    // Value-initialization clears every flag and ctx before the fields are filled in.
    CatheterCase c{};
    c.ctx = ctx;
    c.catheterOrFistula = catheter(kAnswerHemodialysisCatheterOrFistula);
    c.permanentCatheter = catheter(kAnswerPermanentTunneledOrImplantedCatheter);
    c.otherCatheter = catheter(kAnswerOther);
    c.noOrganism = Etiology(ctx, kOrganismUnknownEtiology);
    c.removed = factor(kFactorCatheterRemoved);
    c.thrombosis = factor(kFactorSepticThrombosis);
    c.redness = factor(kFactorCatheterSiteRedness);
    c.shock = factor(kFactorSepticShock);
    c.persistent = factor(kFactorPersistentBacteremia);
    c.feverOnTherapy = factor(kFactorFeverDespiteAntibiotics);
    c.endocarditisRisk = factor(kFactorEndocarditisRisk);
    return c;
}

} // namespace

// Builds the factor list. A given organism offers removal, thrombosis and shock (813) and, unless
// the catheter type is "other", site redness (814). Staphylococcus aureus offers persistence,
// fever and endocarditis-risk factors (816), and coagulase-negative staphylococci or enterococci
// offer only persistence (817).
FactorItem* CatheterRelatedBacteremiaMitigatingFactors(EngineContext* ctx) {
    const CatheterCase c = ReadCase(ctx);
    const ConceptId syndrome = ctx->syndromeId;
    FactorItem* items = nullptr;
    auto item = [&](ConceptId factor, const char* label) {
        AppendFactorItem(&items, factor, label, syndrome);
    };
    auto persistent = [&] {
        item(kFactorPersistentBacteremia,
             "Bacteremia persistent (multiple positive blood cultures over several days)");
    };
    if (!c.noOrganism) {
        RecordFiredRule(ctx, 813);
        item(kFactorCatheterRemoved, "Catheter removed");
        item(kFactorSepticThrombosis, "Evidence of septic thrombosis or embolism");
        item(kFactorSepticShock, "Patient in septic shock");
    }
    if (!c.otherCatheter && !c.noOrganism) {
        RecordFiredRule(ctx, 814);
        item(kFactorCatheterSiteRedness, "Redness or swelling over the catheter (or fistula) site");
    }
    // Unlike the other groups, rule 816 does not check noOrganism.
    if (Etiology(ctx, kOrganismStaphylococcusAureus)) {
        RecordFiredRule(ctx, 816);
        persistent();
        item(kFactorFeverDespiteAntibiotics,
             "Persistent fevers or positive blood cultures despite antibiotics");
        item(kFactorEndocarditisRisk,
             "Patient with risk factors for endocarditis (such as prosthetic "
             "valve) or new murmur");
    }
    if ((Etiology(ctx, kOrganismCoagulaseNegativeStaphylococci) ||
         Etiology(ctx, kOrganismEnterococci)) &&
        !c.noOrganism) {
        RecordFiredRule(ctx, 817);
        persistent();
    }
    return items;
}

// Always returns 0. For an unknown organism it only sets a note that refers the user to the sepsis
// module.
ManagementId CatheterRelatedBacteremiaEmpiricRegimen(EngineContext* ctx, char** /*logicText*/,
                                                     char** noteText) {
    if (Etiology(ctx, kOrganismUnknownEtiology)) {
        RecordFiredRule(ctx, 1028);
        SetNoteText(noteText,
                    "For treatment recommendations of suspected catheter-related bloodstream "
                    "infection when blood cultures are still pending, please go to the sepsis "
                    "module.  Negative blood cultures generally rule out catheter-related "
                    "bloodstream infection.");
    }
    return 0;
}

// The organisms are checked in a fixed order and the first match wins, so specific organisms are
// tested before the hierarchy tests for gram-negative rods and gram-positive cocci. Returns 0 when
// nothing matches.
ManagementId CatheterRelatedBacteremiaDirectedRegimen(EngineContext* ctx, char** /*logicText*/,
                                                      char** /*noteText*/) {
    const CatheterCase c = ReadCase(ctx);
    auto decide = [ctx](RuleNumber rule, ManagementId id) {
        RecordFiredRule(ctx, rule);
        return id;
    };
    // Enterococci with thrombosis, or with shock plus persistent bacteremia, get rule 793.
    // Gentamicin and ampicillin dose settings are written to ctx before 5227 is returned. Other
    // enterococcal cases fall to rule 3394.
    if (Etiology(ctx, kOrganismEnterococci) && (c.thrombosis || (c.shock && c.persistent))) {
        RecordFiredRule(ctx, 793);
        SetDoseClass(ctx, kDrugGentamicin, 4);
        SetDoseClass(ctx, kDrugAmpicillin, 31);
        SetDoseType(ctx, kDrugGentamicin, 1);
        return 5227;
    }
    if (Etiology(ctx, kOrganismEnterococci)) {
        return decide(3394, 5538);
    }
    if (Etiology(ctx, kOrganismEnterobacterSpecies) ||
        Etiology(ctx, kOrganismCatheterEnterobacterGroupA) ||
        Etiology(ctx, kOrganismCatheterEnterobacterGroupB)) {
        return decide(794, 5228);
    }
    // Pseudomonas aeruginosa takes rule 795 when the patient is in shock, has thrombosis, still
    // has the catheter, or has no susceptibility data. Example: catheter removed, no shock or
    // thrombosis, susceptibility data present: this test fails and rule 3391 below matches
    // instead.
    if (Etiology(ctx, kOrganismPseudomonasAeruginosa) &&
        (c.shock || c.thrombosis || !c.removed || HasSusceptibilityData(ctx) == 0)) {
        return decide(795, 5229);
    }
    if (Etiology(ctx, kOrganismCandida) || Etiology(ctx, kOrganismCatheterCandidaGroup)) {
        return decide(797, 5230);
    }
    if (Etiology(ctx, kOrganismCatheterLongCourseA) ||
        Etiology(ctx, kOrganismCatheterLongCourseB)) {
        return decide(798, 5231);
    }
    if (Etiology(ctx, kOrganismCatheterRemovalC)) {
        return decide(3389, 5533);
    }
    if (Etiology(ctx, kOrganismEscherichiaColi) ||
        Etiology(ctx, kOrganismCatheterEscherichiaGroup)) {
        return decide(3388, 5532);
    }
    if (Etiology(ctx, kOrganismCatheterPseudomonasGroup) ||
        Etiology(ctx, kOrganismPseudomonasAeruginosa)) {
        return decide(3391, 5535);
    }
    if (Etiology(ctx, kOrganismMrsa)) {
        return decide(3395, 5539);
    }
    // Only the first selection's organism is checked against the hierarchy.
    if (c.SelectionOrganismIsA(kOrganismGramNegativeRods)) {
        return decide(791, 5225);
    }
    if (Etiology(ctx, kOrganismListeriaMonocytogenes)) {
        return decide(3390, 5534);
    }
    if (c.SelectionOrganismIsA(kOrganismGramPositiveCocci)) {
        return decide(792, 5226);
    }
    return 0;
}

// Rules are tested in order. Example: Staphylococcus aureus, catheter removed, no endocarditis
// risk and no thrombosis, shock, persistence or redness reaches rule 807 for 14 days. The same
// case with site redness stops at rule 806, which returns 0 days with only a note. Long-course
// organisms without thrombosis get 21 days even in shock, because rule 805 is tested first.
std::int16_t CatheterRelatedBacteremiaDuration(EngineContext* ctx, DurationBuffer text,
                                               DurationBuffer note, ConceptId /*drug*/,
                                               ConceptId /*drugClass*/, RouteCode /*route*/) {
    const CatheterCase c = ReadCase(ctx);
    // A null text or note leaves that buffer unwritten, so rule 806 sets only the note and rules
    // 807–812 only the text.
    auto decide = [&](RuleNumber rule, std::int16_t days, const char* words,
                      const char* noteWords) {
        RecordFiredRule(ctx, rule);
        if (words != nullptr) {
            CopyDurationText(text, words);
        }
        if (noteWords != nullptr) {
            CopyDurationNote(note, noteWords);
        }
        return days;
    };
    if (c.LongCourseOrganism() && !c.thrombosis) {
        return decide(805, 21, "3 weeks", "2 weeks of IV therapy and 1 week of oral");
    }
    if (c.thrombosis || c.shock || c.persistent || c.redness) {
        return decide(806, 0, nullptr,
                      "Duration of anti-microbial therapy should be based on response");
    }
    if (Etiology(ctx, kOrganismStaphylococcusAureus) && c.removed && !c.endocarditisRisk) {
        return decide(807, 14, "2 weeks", nullptr);
    }
    if (Etiology(ctx, kOrganismStaphylococcusAureus)) {
        return decide(808, 28, "4 weeks", nullptr);
    }
    if (Etiology(ctx, kOrganismCoagulaseNegativeStaphylococci) && c.removed) {
        return decide(809, 5, "5 - 7 days", nullptr);
    }
    if (c.removed) {
        return decide(811, 10, "10 - 14 days", nullptr);
    }
    // With the catheter still in place and no earlier match, the default is 14 days.
    return decide(812, 14, "2 weeks", nullptr);
}

int CatheterRelatedBacteremiaCaveats(EngineContext* ctx, char** slots, int slot) {
    const CatheterCase c = ReadCase(ctx);
    const CaveatAdder add{ctx, slots, slot};
    const bool staph = Etiology(ctx, kOrganismStaphylococcusAureus);
    // An "other" catheter type alone makes removal advised, whatever the organism.
    const bool removalAdvised =
        c.RemovalOrganism() || c.thrombosis || c.shock || c.redness || c.otherCatheter;
    // Caveats 1026 and 1029 give the blood-culture advice while the catheter is still in place,
    // worded for fistula and permanent catheters respectively.
    add(c.catheterOrFistula && !c.noOrganism && !c.removed, 1026,
        "Bacteremia should be confirmed by blood cultures drawn from peripheral sites, not drawn "
        "through the catheter or fistula.");
    add(c.permanentCatheter && !c.noOrganism && !c.removed, 1029,
        "Bacteremia should be confirmed by blood cultures drawn from peripheral sites, not drawn "
        "through the catheter.");
    // Caveats 799 and 1030 differ only in whether the line is a hemodialysis catheter or fistula.
    // Caveat 800 below covers the complementary case where removal is not advised.
    add(removalAdvised && !c.removed && !c.catheterOrFistula && !c.noOrganism, 799,
        "Catheter removal is highly recommended.");
    add(removalAdvised && !c.removed && !c.noOrganism && c.catheterOrFistula, 1030,
        "Catheter or fistula removal is highly recommended.");
    add(!removalAdvised && !c.removed && !c.noOrganism, 800,
        "Permanent catheter infections due to this organism may be successfully treated through "
        "the line;  however if the clinical response is not satisfactory, the catheter should be "
        "removed");
    // Staphylococcus aureus alone triggers the echocardiogram advice, whether or not the catheter
    // was removed.
    add(staph || (Etiology(ctx, kOrganismEnterococci) && (c.persistent || c.endocarditisRisk)) ||
            (c.persistent && c.removed),
        801,
        "Transesophageal echocardiogram should be strongly considered to evaluate the possibility "
        "of endocarditis.");
    add((staph && c.persistent) || (c.removed && c.persistent), 802,
        "Further work-up of focal or metastatic infection may be advisable");
    add(c.LongCourseOrganism() || c.thrombosis, 803,
        "An Infectious Disease consultation is recommended.");
    add(c.thrombosis, 804,
        "If septic thrombosis of a central vein is present, management generally includes IV "
        "heparin with antibiotics");
    // Caveat 1027 builds on caveat 804 and applies only to the staphylococcal organisms named.
    add(c.thrombosis && (staph || Etiology(ctx, kOrganismCoagulaseNegativeStaphylococci)), 1027,
        "If septic thrombosis present, the addition of rifampin after 3-5 days of therapy is "
        "recommended by some authorities. This topic remains controversial, however.");
    return slot;
}

// The route class is IV for every drug, and rule 949 is recorded on each call.
RouteCode CatheterRelatedBacteremiaRouteClass(EngineContext* ctx, ConceptId /*drug*/,
                                              ConceptId /*drugClass*/) {
    RecordFiredRule(ctx, 949);
    return kRouteIV;
}

// Unlike the bite module, this module registers a directed regimen alongside the empiric one.
extern constinit const SyndromeModule CatheterRelatedBacteremiaModule =
    DirectModule(kSyndromeCatheterRelatedBacteremia, "Catheter-related bacteremia",
                 CatheterRelatedBacteremiaMitigatingFactors,
                 {
                     .empiricRegimen = CatheterRelatedBacteremiaEmpiricRegimen,
                     .directedRegimen = CatheterRelatedBacteremiaDirectedRegimen,
                     .duration = CatheterRelatedBacteremiaDuration,
                     .caveats = CatheterRelatedBacteremiaCaveats,
                     .routeClass = CatheterRelatedBacteremiaRouteClass,
                 });
