// Bloodstream infection related to an intravascular catheter or a fistula.
// Regimens are chosen by organism; without one the user is sent to sepsis.
#include "engine/lookups.h"
#include "engine/module_kit.h"
#include "modules/builtin_modules.h"
#include "modules/dispatch.h"
#include "modules/module_helpers.h"

namespace {

constexpr ConceptId kSyndrome = 5160000000905ULL;

constexpr ConceptId kCatheterQuestion = 32370000000904ULL;
constexpr ConceptId kCatheterOrFistula = 32390000000900ULL;
constexpr ConceptId kCatheter2 = 32380000000902ULL;
constexpr ConceptId kCatheter3 = 2730000000906ULL;

constexpr ConceptId kRemoved = 32500000000903ULL;
constexpr ConceptId kThrombosis = 32510000000901ULL;
constexpr ConceptId kRedness = 32530000000908ULL;
constexpr ConceptId kShock = 32540000000900ULL;
constexpr ConceptId kPersistent = 32550000000902ULL;
constexpr ConceptId kFeverOnTherapy = 32560000000904ULL;
constexpr ConceptId kEndocarditisRisk = 32570000000905ULL;

constexpr ConceptId kOrg2785000 = 2785000ULL;
constexpr ConceptId kOrg3092008 = 3092008ULL;
constexpr ConceptId kOrg7757008 = 7757008ULL;
constexpr ConceptId kOrg40747000 = 40747000ULL;
constexpr ConceptId kOrg42025004 = 42025004ULL;
constexpr ConceptId kOrg52499004 = 52499004ULL;
constexpr ConceptId kOrg53326005 = 53326005ULL;
constexpr ConceptId kOrg57032008 = 57032008ULL;
constexpr ConceptId kOrg58683007 = 58683007ULL;
constexpr ConceptId kOrg75032006 = 75032006ULL;
constexpr ConceptId kOrg75972000 = 75972000ULL;
constexpr ConceptId kOrg76995003 = 76995003ULL;
constexpr ConceptId kOrg77086004 = 77086004ULL;
constexpr ConceptId kOrg84408007 = 84408007ULL;
constexpr ConceptId kOrg112283007 = 112283007ULL;
constexpr ConceptId kOrg113697002 = 113697002ULL;
constexpr ConceptId kOrg115196005 = 115196005ULL;
constexpr ConceptId kOrg115329001 = 115329001ULL;
constexpr ConceptId kOrg116197008 = 116197008ULL;
constexpr ConceptId kOrg32420000000905 = 32420000000905ULL;
constexpr ConceptId kOrg38320000000901 = 38320000000901ULL;
constexpr ConceptId kOrg38360000000908 = 38360000000908ULL;

// Organisms for which the catheter should come out.
constexpr ConceptId kRemovalOrganisms[] = {
    kOrg53326005, kOrg76995003, kOrg32420000000905, kOrg40747000, kOrg3092008,  kOrg52499004,
    kOrg84408007, kOrg77086004, kOrg113697002,      kOrg7757008,  kOrg57032008,
};

constexpr ConceptId kDrug140 = 140000003909ULL;
constexpr ConceptId kDrug30 = 30000003909ULL;

struct CatheterCase {
    EngineContext* ctx;
    bool catheterOrFistula, catheter2, catheter3, noOrganism;
    bool removed, thrombosis, redness, shock, persistent, feverOnTherapy, endocarditisRisk;

    bool Organism(ConceptId organism) const { return HasEtiology(ctx, organism) != 0; }
    // The first selection's organism is the given one or lies below it.
    bool SelectionOrganismIsA(ConceptId ancestor) const {
        const SyndromeSelection* selection = ctx->selections;
        return selection != nullptr && selection->organismId != 0 &&
               IsConceptA(ctx, selection->organismId, ancestor, kOrganismHierarchy) != 0;
    }
    bool RemovalOrganism() const {
        for (ConceptId organism : kRemovalOrganisms) {
            if (Organism(organism)) {
                return true;
            }
        }
        return false;
    }
    bool LongCourseOrganism() const {
        return Organism(kOrg53326005) || Organism(kOrg76995003) || Organism(kOrg32420000000905) ||
               Organism(kOrg40747000);
    }
};

CatheterCase ReadCase(EngineContext* ctx) {
    auto catheter = [ctx](ConceptId id) { return HasAnswer(ctx, kCatheterQuestion, id) != 0; };
    auto factor = [ctx](ConceptId id) { return HasFactor(ctx, id) != 0; };
    CatheterCase c{};
    c.ctx = ctx;
    c.catheterOrFistula = catheter(kCatheterOrFistula);
    c.catheter2 = catheter(kCatheter2);
    c.catheter3 = catheter(kCatheter3);
    c.noOrganism = HasEtiology(ctx, kDefaultOrganism) != 0;
    c.removed = factor(kRemoved);
    c.thrombosis = factor(kThrombosis);
    c.redness = factor(kRedness);
    c.shock = factor(kShock);
    c.persistent = factor(kPersistent);
    c.feverOnTherapy = factor(kFeverOnTherapy);
    c.endocarditisRisk = factor(kEndocarditisRisk);
    return c;
}

} // namespace

FactorItem* CatheterRelatedBacteremiaMitigatingFactors(EngineContext* ctx) {
    const CatheterCase c = ReadCase(ctx);
    const ConceptId syndrome = ctx->syndromeId;
    FactorItem* items = nullptr;
    auto item = [&](ConceptId factor, const char* label) {
        AppendFactorItem(&items, factor, label, syndrome);
    };
    auto persistent = [&] {
        item(kPersistent,
             "Bacteremia persistent (multiple positive blood cultures over several days)");
    };
    if (!c.noOrganism) {
        RecordFiredRule(ctx, 813);
        item(kRemoved, "Catheter removed");
        item(kThrombosis, "Evidence of septic thrombosis or embolism");
        item(kShock, "Patient in septic shock");
    }
    if (!c.catheter3 && !c.noOrganism) {
        RecordFiredRule(ctx, 814);
        item(kRedness, "Redness or swelling over the catheter (or fistula) site");
    }
    if (c.Organism(kOrg3092008)) {
        RecordFiredRule(ctx, 816);
        persistent();
        item(kFeverOnTherapy, "Persistent fevers or positive blood cultures despite antibiotics");
        item(kEndocarditisRisk, "Patient with risk factors for endocarditis (such as prosthetic "
                                "valve) or new murmur");
    }
    if ((c.Organism(kOrg116197008) || c.Organism(kOrg2785000)) && !c.noOrganism) {
        RecordFiredRule(ctx, 817);
        persistent();
    }
    return items;
}

ManagementId CatheterRelatedBacteremiaEmpiricRegimen(EngineContext* ctx, char** /*logicText*/,
                                                     char** noteText) {
    if (HasEtiology(ctx, kDefaultOrganism) != 0) {
        RecordFiredRule(ctx, 1028);
        SetNoteText(noteText,
                    "For treatment recommendations of suspected catheter-related bloodstream "
                    "infection when blood cultures are still pending, please go to the sepsis "
                    "module.  Negative blood cultures generally rule out catheter-related "
                    "bloodstream infection.");
    }
    return 0;
}

ManagementId CatheterRelatedBacteremiaDirectedRegimen(EngineContext* ctx, char** /*logicText*/,
                                                      char** /*noteText*/) {
    const CatheterCase c = ReadCase(ctx);
    auto decide = [ctx](RuleNumber rule, ManagementId id) {
        RecordFiredRule(ctx, rule);
        return id;
    };
    if (c.Organism(kOrg2785000) && (c.thrombosis || (c.shock && c.persistent))) {
        RecordFiredRule(ctx, 793);
        SetDoseClass(ctx, kDrug140, 4);
        SetDoseClass(ctx, kDrug30, 31);
        SetDoseType(ctx, kDrug140, 1);
        return 5227;
    }
    if (c.Organism(kOrg2785000)) {
        return decide(3394, 5538);
    }
    if (c.Organism(kOrg58683007) || c.Organism(kOrg42025004) || c.Organism(kOrg75972000)) {
        return decide(794, 5228);
    }
    if (c.Organism(kOrg52499004) &&
        (c.shock || c.thrombosis || !c.removed || HasSusceptibilityData(ctx) == 0)) {
        return decide(795, 5229);
    }
    if (c.Organism(kOrg53326005) || c.Organism(kOrg32420000000905)) {
        return decide(797, 5230);
    }
    if (c.Organism(kOrg40747000) || c.Organism(kOrg76995003)) {
        return decide(798, 5231);
    }
    if (c.Organism(kOrg113697002)) {
        return decide(3389, 5533);
    }
    if (c.Organism(kOrg112283007) || c.Organism(kOrg75032006)) {
        return decide(3388, 5532);
    }
    if (c.Organism(kOrg57032008) || c.Organism(kOrg52499004)) {
        return decide(3391, 5535);
    }
    if (c.Organism(kOrg115329001)) {
        return decide(3395, 5539);
    }
    if (c.SelectionOrganismIsA(kOrg38320000000901)) {
        return decide(791, 5225);
    }
    if (c.Organism(kOrg38360000000908)) {
        return decide(3390, 5534);
    }
    if (c.SelectionOrganismIsA(kOrg115196005)) {
        return decide(792, 5226);
    }
    return 0;
}

std::int16_t CatheterRelatedBacteremiaDuration(EngineContext* ctx, DurationBuffer text,
                                               DurationBuffer note, ConceptId /*drug*/,
                                               ConceptId /*drugClass*/, RouteCode /*route*/) {
    const CatheterCase c = ReadCase(ctx);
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
    if (c.Organism(kOrg3092008) && c.removed && !c.endocarditisRisk) {
        return decide(807, 14, "2 weeks", nullptr);
    }
    if (c.Organism(kOrg3092008)) {
        return decide(808, 28, "4 weeks", nullptr);
    }
    if (c.Organism(kOrg116197008) && c.removed) {
        return decide(809, 5, "5 - 7 days", nullptr);
    }
    if (c.removed) {
        return decide(811, 10, "10 - 14 days", nullptr);
    }
    return decide(812, 14, "2 weeks", nullptr);
}

int CatheterRelatedBacteremiaCaveats(EngineContext* ctx, char** slots, int slot) {
    const CatheterCase c = ReadCase(ctx);
    const CaveatAdder add{ctx, slots, slot};
    const bool staph = c.Organism(kOrg3092008);
    const bool removalAdvised =
        c.RemovalOrganism() || c.thrombosis || c.shock || c.redness || c.catheter3;
    add(c.catheterOrFistula && !c.noOrganism && !c.removed, 1026,
        "Bacteremia should be confirmed by blood cultures drawn from peripheral sites, not drawn "
        "through the catheter or fistula.");
    add(c.catheter2 && !c.noOrganism && !c.removed, 1029,
        "Bacteremia should be confirmed by blood cultures drawn from peripheral sites, not drawn "
        "through the catheter.");
    add(removalAdvised && !c.removed && !c.catheterOrFistula && !c.noOrganism, 799,
        "Catheter removal is highly recommended.");
    add(removalAdvised && !c.removed && !c.noOrganism && c.catheterOrFistula, 1030,
        "Catheter or fistula removal is highly recommended.");
    add(!removalAdvised && !c.removed && !c.noOrganism, 800,
        "Permanent catheter infections due to this organism may be successfully treated through "
        "the line;  however if the clinical response is not satisfactory, the catheter should be "
        "removed");
    add(staph || (c.Organism(kOrg2785000) && (c.persistent || c.endocarditisRisk)) ||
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
    add(c.thrombosis && (staph || c.Organism(kOrg116197008)), 1027,
        "If septic thrombosis present, the addition of rifampin after 3-5 days of therapy is "
        "recommended by some authorities. This topic remains controversial, however.");
    return slot;
}

RouteCode CatheterRelatedBacteremiaRouteClass(EngineContext* ctx, ConceptId /*drug*/,
                                              ConceptId /*drugClass*/) {
    RecordFiredRule(ctx, 949);
    return kRouteIV;
}

extern constinit const SyndromeModule CatheterRelatedBacteremiaModule = DirectModule(
    kSyndrome, "Catheter-related bacteremia", CatheterRelatedBacteremiaMitigatingFactors,
    {
        .empiricRegimen = CatheterRelatedBacteremiaEmpiricRegimen,
        .directedRegimen = CatheterRelatedBacteremiaDirectedRegimen,
        .duration = CatheterRelatedBacteremiaDuration,
        .caveats = CatheterRelatedBacteremiaCaveats,
        .routeClass = CatheterRelatedBacteremiaRouteClass,
    });
