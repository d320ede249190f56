// Infections of a surgical site, by the depth of the infection and the
// operation, with the wound, graft and implant items that refine both.
#include <initializer_list>

#include "engine/module_kit.h"
#include "modules/builtin_modules.h"
#include "modules/module_helpers.h"
#include "suite/concept_ids.h"

using namespace concepts;

namespace {

constexpr FactorLabel kRemovable = {kFactorProstheticMaterialRemovable,
                                    "Possible to remove the prosthetic material"};
constexpr FactorLabel kNoOral = {kFactorNoOralOrPoorAbsorptionSiteInfection,
                                 "Patient unable to take oral medication or "
                                 "gastrointestinal absorption inadequate"};
constexpr FactorLabel kStitch = {kFactorStitchAbscess, "Infection a simple stitch abscess"};
constexpr FactorLabel kOnCephalosporin = {
    kFactorOnCephalosporin, "Infection developed while the patient was on a cephalosporin"};
constexpr FactorLabel kSternal = {kFactorSternalWound, "Infection involves the sternal wound"};
constexpr FactorLabel kInguinal = {kFactorInguinalWound, "Infection involves an inguinal wound"};
constexpr FactorLabel kGraft = {kFactorVascularGraft, "Infection involves a vascular graft"};
constexpr FactorLabel kCns = {kFactorBrainOrMeninges,
                              "Infection involves brain parenchyma or meninges"};
constexpr FactorLabel kPacemaker = {kFactorPacemaker, "Infection involves pacemaker"};
constexpr FactorLabel kValve = {kFactorProstheticValveOrImplant,
                                "Infection involves prosthetic valve or other "
                                "prosthesic implant involving aorta or myocardium "};

constexpr char kT1[] =
    "For treatment recommendations of prosthetic valve or other prosthetic implant involving "
    "aorta or myocardium, please go to the endocarditis module.";
constexpr char kT2[] =
    "Removal of the stitch is recommended. Antibiotics generally not recommended for a simple "
    "stitch abscess.";
constexpr char kT3[] =
    "The recommended antimicrobial therapy empirically covers Staphylococcus aureus and Group "
    "A streptococcus. Severe surgical site infections with associated systemic toxicity which "
    "occur within 48 hours post-op are concerning for Group A streptococcus and clostridium. "
    "Therefore, clindamycin has been added to the recommended antimicrobial coverage to "
    "specifically "
    "reduce production of streptococcal exotoxins, as well as cover for clostridium. Empiric "
    "coverage is advised until the etiologic organism(s) can be isolated and treatment can "
    "be guided by susceptibilities.";
constexpr char kT4[] =
    "The recommended antimicrobial therapy empirically covers Staphylococcus aureus and Group "
    "A streptococcus. Empiric coverage is advised until the etiologic organism(s) can be isolated "
    "and treatment can be guided by susceptibilities.";
constexpr char kT5[] =
    "The recommended antimicrobial therapy empirically covers methicillin-resistant Staphylococcus "
    "aureus and coagulase-negative Staphylococcus. Empiric coverage is advised until the etiologic "
    "organism(s) can be isolated and treatment can be guided by susceptibilities.";
constexpr char kT6[] =
    "The recommended antimicrobial therapy empirically covers methicillin-resistant Staphylococcus "
    "aureus and coagulase-negative Staphylococcus. Severe surgical site infections with associated "
    "systemic toxicity which occur within 48 hours post-op are concerning for Group A "
    "streptococcus "
    "and clostridium. Therefore, clindamycin has been added to the recommended antimicrobial "
    "coverage to specifically reduce production of streptococcal exotoxins, as well as cover "
    "for clostridium. Empiric coverage is advised until the etiologic organism(s) can be isolated "
    "and treatment can be guided by susceptibilities.";
constexpr char kT7[] =
    "The recommended antimicrobial therapy empirically covers methicillin-resistant Staphylococcus "
    "aureus, coagulase-negative Staphylococcus, and Pseudomonas aeruginosa. Empiric coverage "
    "is advised until the etiologic organism(s) can be isolated and treatment can be guided "
    "by susceptibilities.";
constexpr char kT8[] =
    "The recommended antimicrobial therapy empirically covers methicillin-resistant Staphylococcus "
    "aureus, coagulase-negative Staphylococcus, and Pseudomonas aeruginosa. Severe surgical "
    "site infections with associated systemic toxicity which occur within 48 hours post-op "
    "are concerning for Group A streptococcus and clostridium.Therefore, clindamycin has been "
    "added to the recommended antimicrobial coverage to specifically reduce production of "
    "streptococcal "
    "exotoxins, as well as cover for clostridium. Empiric coverage is advised until the etiologic "
    "organism(s) can be isolated and treatment can be guided by susceptibilities.";
constexpr char kT9[] =
    "The recommended antimicrobial therapy empirically covers Staphylococcus aureus, Group "
    "A streptococcus, Streptococcus pneumonia, Haemophilus influenzae, as well as providing "
    "anaerobic coverage. Empiric coverage is advised until the etiologic organism(s) can be "
    "isolated and treatment can be guided by susceptibilities.";
constexpr char kT10[] =
    "The recommended antimicrobial therapy empirically covers Staphylococcus aureus, Group "
    "A Streptococcus, Streptococcus pneumonia, Haemophilus influenzae, as well as providing "
    "anaerobic coverage. Surgical site infections with associated systemic toxicity/signs of "
    "sepsis that occur within 48 hours post-op are concerning for Group A streptococcus and "
    "clostridium. Therefore, clindamycin has been added to the recommended antimicrobial coverage "
    "to specifically reduce production of streptococcal exotoxins, as well as cover for "
    "clostridium. "
    "Empiric coverage is advised until the etiologic organism(s) can be isolated and treatment "
    "can be guided by susceptibilities";
constexpr char kT11[] =
    "The recommended antimicrobial therapy empirically covers methicillin-resistant Staphylococcus "
    "aureus, coagulase-negative Staphylococcus, as well as anaerobes. Empiric coverage is advised "
    "until the etiologic organism(s) can be isolated and treatment can be guided by "
    "susceptibilities.";
constexpr char kT12[] =
    "The recommended antimicrobial therapy empirically covers methicillin-resistant Staphylococcus "
    "aureus, coagulase-negative Staphylococcus, and Pseudomonas aeruginosa. Empiric coverage "
    "is advised until the etiologic organism(s) can be isolated and treatment can be guided "
    "by susceptibilities";
constexpr char kT13[] =
    "The recommended antimicrobial therapy empirically covers gram-negative organisms and "
    "anaerobes. "
    "Empiric coverage is advised until the etiologic organism(s) can be isolated and treatment "
    "can be guided by susceptibilities";
constexpr char kT14[] =
    "The recommended antimicrobial therapy empirically covers gram-negative organisms, including "
    "Pseudomonas aeruginosa as well as anaerobes. Empiric coverage is advised until the etiologic "
    "organism(s) can be isolated and treatment can be guided by susceptibilities.";
constexpr char kT15[] =
    "The recommended antimicrobial therapy empirically covers gram-negative organisms, including "
    "Pseudomonas aeruginosa. Empiric coverage is advised until the etiologic organism(s) can "
    "be isolated and treatment can be guided by susceptibilities.";
constexpr char kT16[] =
    "The recommended antimicrobial therapy empirically covers gram-negative organisms, including "
    "Pseudomonas aeruginosa. Rapidly progressing surgical site infections that occur within "
    "48 hours post-op are concerning for Group A streptococcus and clostridium. Empiric coverage "
    "is recommended until the etiologic organism(s) can be isolated and treatment can be guided "
    "by susceptibilities.";
constexpr char kT17[] =
    "Treat for 2 weeks from the date of graft removal or wound debridement, then re-evaluate "
    "to determine if further antimicrobial therapy warranted.";
constexpr char kT18[] =
    "Treat for 6 weeks from the date of the hardware removal, then re-evaluate the wound to "
    "determine if further antimicrobial therapy warranted.";
constexpr char kT19[] =
    "Patient will need extended intravenous and oral antimicrobial therapy for 3 to 6 months "
    "from the date of last debridement. Consider Infectious Diseases consultation.";
constexpr char kT20[] =
    "Treat for 6 weeks from the date of last debridement, then re-evaluate to determine if "
    "further antimicrobial therapy warranted.";
constexpr char kT21[] = "Re-evaluate to determine if further antimicrobial therapy warranted.";
constexpr char kT22[] =
    "Treatment duration should be determined according to the therapeutic surgical intervention "
    "and the patient's response to antimicrobial therapy.";
constexpr char kT23[] =
    "Obtain an immediate surgical consultation to evaluate the need for surgical intervention.";
constexpr char kT24[] =
    "Obtain gram stain of exudate and culture wound prior to initiating or adding additional "
    "antibiotics. Identification of etiologic organism(s) and in vitro susceptibility should "
    "be used to guide antimicrobial therapy.";
constexpr char kT25[] =
    "Obtain gram stain of exudate, as well as wound and blood cultures, prior to initiating "
    "or adding addition antibiotics. Identification of etiologic organism and in vitro "
    "susceptibilities "
    "is essential to guiding appropriate antimicrobial therapy.";
constexpr char kT26[] =
    "In patients who have resolving signs/symptoms of sepsis within 72 hours of onset, one "
    "may consider changing the patient to oral antimicrobial therapy; only when applicable. ";
constexpr char kT27[] =
    "Obtain bone biopsy or deep tissue samples for cultures/susceptiblities prior to initiating "
    "antimicrobial therapy unless the patient has positive blood cultures with radiological "
    "evidence of osteomyelitis .";
constexpr char kT28[] =
    "As an adjunctive therapy to antibiotics, one may consider hyperbaric oxygen; efficacy "
    "debated.";

// The depth answers, procedures and items every role reads, taken once per
// call.
struct SiteCase {
    EngineContext* ctx;
    bool w0, w1, w2, w3, w4, w5;
    bool remove, oral, stitch, ceph, stern, ingui, graft, cns, pace, valve;

    bool Procedure(ConceptId procedure) const {
        return HasAnswer(ctx, kQuestionOperation, procedure) != 0;
    }
    bool AnyProcedure(std::initializer_list<ConceptId> procedures) const {
        for (ConceptId procedure : procedures) {
            if (Procedure(procedure)) {
                return true;
            }
        }
        return false;
    }
    bool Deep() const { return w2 || w3; }
};

SiteCase ReadCase(EngineContext* ctx) {
    const auto depth = [ctx](ConceptId answer) {
        return HasAnswer(ctx, kQuestionAssociatedConditions, answer) != 0;
    };
    const auto factor = [ctx](const FactorLabel& f) { return HasFactor(ctx, f.factor) != 0; };
    SiteCase c{};
    c.ctx = ctx;
    c.w0 = depth(kAnswerProstheticMaterialInfection);
    c.w1 = depth(kAnswerSuperficialIncisionalInfection);
    c.w2 = depth(kAnswerOtherSurgicalSiteInfection2);
    c.w3 = depth(kAnswerOtherSurgicalSiteInfection3);
    c.w4 = depth(kAnswerPseudomonasRisk);
    c.w5 = depth(kAnswerEarlySevereToxicity);
    c.remove = factor(kRemovable);
    c.oral = factor(kNoOral);
    c.stitch = factor(kStitch);
    c.ceph = factor(kOnCephalosporin);
    c.stern = factor(kSternal);
    c.ingui = factor(kInguinal);
    c.graft = factor(kGraft);
    c.cns = factor(kCns);
    c.pace = factor(kPacemaker);
    c.valve = factor(kValve);
    return c;
}

// One row of a first-that-holds table: its outcome when it holds.
struct EmpiricRow {
    RuleNumber rule;
    bool holds;
    const char* note;
    const char* logic;
    bool oralForAll;     // route 8 for every drug
    DoseClass doseClass; // for every drug; 0 none
    ManagementId id;
};

struct DurationRow {
    RuleNumber rule;
    bool holds;
    const char* note;
    const char* text;
    std::int16_t days;
};

struct Group {
    RuleNumber rule;
    bool applies;
    std::initializer_list<FactorLabel> items;
};

} // namespace

FactorItem* SurgicalSiteInfectionMitigatingFactors(EngineContext* ctx) {
    const SiteCase c = ReadCase(ctx);
    const Group groups[] = {
        {1268, c.w0 && !c.w1, {kRemovable}},
        {1269, c.w1, {kNoOral, kStitch}},
        {1272, c.w1 && !c.w4, {kOnCephalosporin}},
        {1273, c.Procedure(kAnswerCardiacSurgery) && c.Deep() && !c.w1, {kSternal}},
        {1274, c.Procedure(kAnswerVascularSurgery) && (c.w1 || c.w2), {kInguinal}},
        {1275, c.Procedure(kAnswerVascularSurgery) && (c.w2 || c.w4), {kGraft}},
        {1277, c.Procedure(kAnswerSiteInfectionNeurosurgery) && c.Deep(), {kCns}},
        {1330, c.Procedure(kAnswerCardiacSurgery) && c.w0 && !c.w1, {kPacemaker, kValve}},
    };
    FactorItem* head = nullptr;
    for (const Group& group : groups) {
        if (!group.applies) {
            continue;
        }
        RecordFiredRule(ctx, group.rule);
        AppendFactors(&head, ctx, group.items);
    }
    return head;
}

ManagementId SurgicalSiteInfectionEmpiricRegimen(EngineContext* ctx, char** logicText,
                                                 char** noteText) {
    const SiteCase c = ReadCase(ctx);
    const bool cardiac = c.Procedure(kAnswerCardiacSurgery);
    const bool vascular = c.Procedure(kAnswerVascularSurgery);
    const bool neuro = c.Procedure(kAnswerSiteInfectionNeurosurgery);
    const bool p4523 = c.Procedure(kAnswerOtherOperation2);
    const bool p4526 = c.Procedure(kAnswerOtherOperation3);
    const bool p4527 = c.Procedure(kAnswerOtherOperation4);
    const bool p4522or3904 = c.AnyProcedure({kAnswerOtherOperation1, kAnswerOtherOperation5});
    const bool w1Plain = c.w1 && !c.w4 && !c.stitch; // W1 without W4 and STITCH
    const EmpiricRow rows[] = {
        {1335, c.valve, kT1, nullptr, false, 0, 0},
        {1334, c.w1 && c.stitch, kT2, nullptr, false, 0, 0},
        {1279, w1Plain && c.w5 && !c.oral && !c.ceph, nullptr, kT3, true, 0, 5373},
        {1278, w1Plain && !c.oral && !c.ceph, nullptr, kT4, true, 0, 5372},
        {1280, w1Plain && c.oral && !c.ceph, nullptr, kT4, false, 0, 5374},
        {1280, (vascular || p4526) && c.Deep() && !c.w4 && !c.w5 && !c.ceph && !c.ingui && !c.graft,
         nullptr, kT4, false, 0, 5374},
        {1282, w1Plain && !c.w5 && c.ceph, nullptr, kT5, false, 0, 5375},
        {1282, ((cardiac && c.stern) || (p4526 && c.ceph)) && c.Deep() && !c.w4 && !c.w5, nullptr,
         kT5, false, 0, 5375},
        {1282, vascular && !c.w4 && !c.w5 && !c.ingui && c.graft, nullptr, kT5, false, 0, 5375},
        {1282, neuro && !c.w4 && (c.w0 || !c.cns), nullptr, kT5, false, 0, 5375},
        {1282, cardiac && c.w3, nullptr, kT5, false, 0, 5375},
        {1282, cardiac && c.w0 && c.pace, nullptr, kT5, false, 0, 5375},
        {1283, w1Plain && c.w5 && c.oral && !c.ceph, nullptr, kT3, false, 0, 5376},
        {1284, w1Plain && c.w5 && c.ceph, nullptr, kT6, false, 0, 5377},
        {1284, (cardiac || p4526) && c.Deep() && !c.w4 && c.w5, nullptr, kT6, false, 0, 5377},
        {1285, c.w4 && !c.w5 && (cardiac || vascular || p4526 || p4527), nullptr, kT7, false, 2,
         5378},
        {1288, c.w4 && c.w5, nullptr, kT8, false, 2, 5380},
        {1289, p4523 && c.Deep() && !c.w4 && !c.w5, nullptr, kT9, false, 0, 5382},
        {1290, c.Deep() && !c.w4 && c.w5 && (p4523 || p4522or3904), nullptr, kT10, false, 0, 5383},
        {1316, p4523 && c.w4 && !c.w5, nullptr, kT11, false, 2, 5384},
        {1316, vascular && !c.w1 && c.ingui && c.graft, nullptr, kT11, false, 2, 5384},
        {1316, cardiac && c.w0 && !c.w1, nullptr, kT11, false, 2, 5384},
        {1293, neuro && (c.w4 || c.cns), nullptr, kT12, false, 1, 5385},
        {1294, c.Deep() && !c.w4 && !c.w5 && (p4522or3904 || (vascular && c.ingui && !c.graft)),
         nullptr, kT13, false, 0, 5386},
        {1295, p4522or3904 && c.w4 && !c.w5, nullptr, kT14, false, 2, 5387},
        {1296, p4527 && !c.w1 && !c.w4 && !c.w5, nullptr, kT15, false, 0, 5388},
        {1297, p4527 && !c.w1 && !c.w4 && c.w5, nullptr, kT16, false, 0, 5389},
    };
    for (const EmpiricRow& row : rows) {
        if (!row.holds) {
            continue;
        }
        RecordFiredRule(ctx, row.rule);
        if (row.note != nullptr) {
            SetNoteText(noteText, row.note);
        }
        if (row.oralForAll) {
            SetRouteOverride(ctx, 0, kRoutePO);
        }
        if (row.doseClass != 0) {
            SetDoseClass(ctx, 0, row.doseClass);
        }
        if (row.logic != nullptr) {
            SetLogicText(logicText, row.logic);
        }
        return row.id;
    }
    return 0;
}

// Known organisms take the knowledge-base options.
ManagementId SurgicalSiteInfectionDirectedRegimen(EngineContext* /*ctx*/, char** /*logicText*/,
                                                  char** /*noteText*/) {
    return 0;
}

std::int16_t SurgicalSiteInfectionDuration(EngineContext* ctx, DurationBuffer text,
                                           DurationBuffer note, ConceptId /*drug*/,
                                           ConceptId /*drugClass*/, RouteCode /*route*/) {
    const SiteCase c = ReadCase(ctx);
    const bool implantSite =
        c.AnyProcedure({kAnswerOtherOperation3, kAnswerSiteInfectionNeurosurgery});
    const DurationRow rows[] = {
        {451, c.Procedure(kAnswerVascularSurgery) && c.w0 && c.w2, kT17, "14 days", 14},
        {452, implantSite && c.w0 && c.remove && !c.w4, kT18, "6 weeks", 42},
        {453, implantSite && c.w0 && !c.remove && !c.w4, kT19, nullptr, 0},
        {454,
         c.AnyProcedure(
             {kAnswerCardiacSurgery, kAnswerOtherOperation3, kAnswerSiteInfectionNeurosurgery}) &&
             HasAnswer(ctx, kQuestionDebridement, kAnswerDebridementDone) == 0 && c.w3,
         kT20, "42 days", 42},
        {455, c.w1 && !c.w4, kT21, "14 days", 14},
        {456, c.w2 || c.w4, kT22, nullptr, 0},
    };
    for (const DurationRow& row : rows) {
        if (!row.holds) {
            continue;
        }
        RecordFiredRule(ctx, row.rule);
        CopyDurationNote(note, row.note);
        if (row.text != nullptr) {
            CopyDurationText(text, row.text);
        }
        return row.days;
    }
    return 0;
}

int SurgicalSiteInfectionCaveats(EngineContext* ctx, char** slots, int firstFreeSlot) {
    const SiteCase c = ReadCase(ctx);
    const bool shown = !c.stitch && !c.valve;
    const bool deepOrImplant = c.w0 || c.w3;
    const RuleText caveats[] = {
        {465,
         ((c.AnyProcedure({kAnswerSiteInfectionNeurosurgery, kAnswerOtherOperation3}) &&
           deepOrImplant) ||
          (c.Procedure(kAnswerCardiacSurgery) && deepOrImplant) || c.w4 || c.w2) &&
             shown,
         kT23},
        {457, c.w1 && !c.w4 && !c.oral && !c.ceph && shown, kT24},
        {458, (c.w4 || !c.w1 || c.oral || c.ceph) && shown, kT25},
        {459, !c.w1 && !c.valve, kT26},
        {460, deepOrImplant && !c.w1 && shown, kT27},
        {463, c.Procedure(kAnswerVascularSurgery) && shown, kT28},
    };
    return AddCaveats(ctx, slots, firstFreeSlot, caveats);
}

RouteCode SurgicalSiteInfectionRouteClass(EngineContext* ctx, ConceptId /*drug*/,
                                          ConceptId /*drugClass*/) {
    RecordFiredRule(ctx, 1332);
    return kRouteIV;
}

extern constinit const SyndromeModule SurgicalSiteInfectionModule =
    DirectModule(kSyndromeSurgicalSiteInfection, "Surgical site infection",
                 SurgicalSiteInfectionMitigatingFactors,
                 {
                     .empiricRegimen = SurgicalSiteInfectionEmpiricRegimen,
                     .directedRegimen = SurgicalSiteInfectionDirectedRegimen,
                     .duration = SurgicalSiteInfectionDuration,
                     .caveats = SurgicalSiteInfectionCaveats,
                     .routeClass = SurgicalSiteInfectionRouteClass,
                 });
