// Infections of a surgical site, by the depth of the infection and the
// operation, with the wound, graft and implant items that refine both.
#include <initializer_list>

#include "engine/module_kit.h"
#include "modules/builtin_modules.h"
#include "modules/module_helpers.h"
#include "suite/concept_ids.h"

using namespace concepts;

namespace {

// Builds the surgical site infection syndrome module by turning the user's answers into treatment
// outputs. Each entry point first rereads the classification answers, operation answers,
// debridement answer and checked items into a SiteCase. It then evaluates a fixed table of rows,
// with every condition computed while the table is built. The empiric regimen and duration
// functions act on the first row that holds: they record its rule number, write its texts and
// return its result. The mitigating-factors function instead appends the items of every group that
// applies. All five callbacks are bound into the module object at the end.
constexpr FactorLabel kRemovable = {kFactorProstheticMaterialRemovable,
                                    "Possible to remove the prosthetic material"};
// When checked, this item moves superficial cases off the oral rows (1278, 1279) and onto the
// intravenous row 1280. It also selects caveat 458 instead of 457.
constexpr FactorLabel kNoOral = {kFactorNoOralOrPoorAbsorptionSiteInfection,
                                 "Patient unable to take oral medication or "
                                 "gastrointestinal absorption inadequate"};
// A checked stitch abscess on a superficial infection stops the empiric search at row 1334, which
// returns a note and no drug. It also clears `shown`, which hides every caveat that tests it.
constexpr FactorLabel kStitch = {kFactorStitchAbscess, "Infection a simple stitch abscess"};
// Being on a cephalosporin moves superficial cases from Staphylococcus aureus and streptococcus
// coverage to MRSA coverage (rows 1282 and 1284).
constexpr FactorLabel kOnCephalosporin = {
    kFactorOnCephalosporin, "Infection developed while the patient was on a cephalosporin"};
// Read only by empiric row 1282, which applies MRSA coverage to a deep cardiac wound.
constexpr FactorLabel kSternal = {kFactorSternalWound, "Infection involves the sternal wound"};
// Decides between the 1316 graft-and-groin row and the 1294 gram-negative row for vascular cases,
// and blocks rows 1280 and the vascular 1282.
constexpr FactorLabel kInguinal = {kFactorInguinalWound, "Infection involves an inguinal wound"};
// A vascular graft without an inguinal wound leads to row 1282. A graft with an inguinal wound
// leads to row 1316, provided the infection is not superficial.
constexpr FactorLabel kGraft = {kFactorVascularGraft, "Infection involves a vascular graft"};
// For neurosurgery, this item sends the case to row 1293 unless prosthetic material is present,
// which keeps it on row 1282.
constexpr FactorLabel kCns = {kFactorBrainOrMeninges,
                              "Infection involves brain parenchyma or meninges"};
// Read only by the cardiac prosthetic-material row 1282.
constexpr FactorLabel kPacemaker = {kFactorPacemaker, "Infection involves pacemaker"};
// Tested by the first empiric row, so a checked implant always returns the endocarditis note with
// id 0. It also hides the `shown` caveats and caveat 459.
constexpr FactorLabel kValve = {kFactorProstheticValveOrImplant,
                                "Infection involves prosthetic valve or other "
                                "prosthesic implant involving aorta or myocardium "};

// The shared rationale strings below are reused by several rows and are passed to SetLogicText
// only when their row is the first that holds.
constexpr char kStaphStrepClindamycinLogic[] =
    "The recommended antimicrobial therapy empirically covers Staphylococcus aureus and Group A "
    "streptococcus. Severe surgical site infections with associated systemic toxicity which occur "
    "within 48 hours post-op are concerning for Group A streptococcus and clostridium. Therefore, "
    "clindamycin has been added to the recommended antimicrobial coverage to specifically reduce "
    "production of streptococcal exotoxins, as well as cover for clostridium. Empiric coverage is "
    "advised until the etiologic organism(s) can be isolated and treatment can be guided by "
    "susceptibilities.";
constexpr char kStaphStrepLogic[] =
    "The recommended antimicrobial therapy empirically covers Staphylococcus aureus and Group A "
    "streptococcus. Empiric coverage is advised until the etiologic organism(s) can be isolated "
    "and treatment can be guided by susceptibilities.";
constexpr char kMrsaCoagulaseNegativeLogic[] =
    "The recommended antimicrobial therapy empirically covers methicillin-resistant Staphylococcus "
    "aureus and coagulase-negative Staphylococcus. Empiric coverage is advised until the etiologic "
    "organism(s) can be isolated and treatment can be guided by susceptibilities.";
constexpr char kMrsaCoagulaseNegativeClindamycinLogic[] =
    "The recommended antimicrobial therapy empirically covers methicillin-resistant Staphylococcus "
    "aureus and coagulase-negative Staphylococcus. Severe surgical site infections with associated "
    "systemic toxicity which occur within 48 hours post-op are concerning for Group A "
    "streptococcus and clostridium. Therefore, clindamycin has been added to the recommended "
    "antimicrobial coverage to specifically reduce production of streptococcal exotoxins, as well "
    "as cover for clostridium. Empiric coverage is advised until the etiologic organism(s) can be "
    "isolated and treatment can be guided by susceptibilities.";
constexpr char kMrsaCoagulaseNegativeAnaerobesLogic[] =
    "The recommended antimicrobial therapy empirically covers methicillin-resistant Staphylococcus "
    "aureus, coagulase-negative Staphylococcus, as well as anaerobes. Empiric coverage is advised "
    "until the etiologic organism(s) can be isolated and treatment can be guided by "
    "susceptibilities.";

// The classification answers, operations and items every role reads, taken
// once per call.
struct SiteCase {
    // Each flag comes from a separate Answer call on the associated-conditions question, so
    // several can be true at once.
    bool prostheticMaterial, superficialIncisional, otherSiteInfection2, otherSiteInfection3,
        pseudomonasRisk, earlySevereToxicity;
    // otherOperation1or5 is set when either of two separate operation answers is chosen; no row
    // tells them apart.
    bool cardiacSurgery, vascularSurgery, neurosurgery, otherOperation1or5, otherOperation2,
        otherOperation3, otherOperation4;
    // Read only by duration row 454, where the absence of debridement is required.
    bool debridementDone;
    // Read through Factor with each label's concept. A flag is true only when that item is set,
    // whether or not its group was offered.
    bool prosthesisRemovable, noOral, stitchAbscess, onCephalosporin, sternalWound, inguinalWound,
        vascularGraft, brainOrMeninges, pacemaker, prostheticImplant;

    // Counts as deep when either of the two "other site" answers is chosen; superficialIncisional
    // is not consulted.
    bool Deep() const { return otherSiteInfection2 || otherSiteInfection3; }
};

// Queries the engine again on every call and keeps no cache, so each entry point sees the answers
// that are current at the time it runs.
SiteCase ReadCase(EngineContext* ctx) {
    // The three lambdas bind ctx so each field below is a single call. classified and operation
    // fix the question and vary only the answer concept.
    const auto classified = [ctx](ConceptId answer) {
        return Answer(ctx, kQuestionAssociatedConditions, answer);
    };
    const auto operation = [ctx](ConceptId answer) {
        return Answer(ctx, kQuestionOperation, answer);
    };
    const auto item = [ctx](const FactorLabel& f) { return Factor(ctx, f.factor); };
    // Designated initializers must follow SiteCase's declaration order, so a new field has to be
    // placed here in the same position as in the struct.
    return {
        .prostheticMaterial = classified(kAnswerProstheticMaterialInfection),
        .superficialIncisional = classified(kAnswerSuperficialIncisionalInfection),
        .otherSiteInfection2 = classified(kAnswerOtherSurgicalSiteInfection2),
        .otherSiteInfection3 = classified(kAnswerOtherSurgicalSiteInfection3),
        .pseudomonasRisk = classified(kAnswerPseudomonasRisk),
        .earlySevereToxicity = classified(kAnswerEarlySevereToxicity),
        .cardiacSurgery = operation(kAnswerCardiacSurgery),
        .vascularSurgery = operation(kAnswerVascularSurgery),
        .neurosurgery = operation(kAnswerSiteInfectionNeurosurgery),
        .otherOperation1or5 =
            operation(kAnswerOtherOperation1) || operation(kAnswerOtherOperation5),
        .otherOperation2 = operation(kAnswerOtherOperation2),
        .otherOperation3 = operation(kAnswerOtherOperation3),
        .otherOperation4 = operation(kAnswerOtherOperation4),
        .debridementDone = Answer(ctx, kQuestionDebridement, kAnswerDebridementDone),
        .prosthesisRemovable = item(kRemovable),
        .noOral = item(kNoOral),
        .stitchAbscess = item(kStitch),
        .onCephalosporin = item(kOnCephalosporin),
        .sternalWound = item(kSternal),
        .inguinalWound = item(kInguinal),
        .vascularGraft = item(kGraft),
        .brainOrMeninges = item(kCns),
        .pacemaker = item(kPacemaker),
        .prostheticImplant = item(kValve),
    };
}

// One row of a first-that-holds table: its outcome when it holds.
struct EmpiricRow {
    // Passed to RecordFiredRule when this row is the first that holds. Several rows share a rule
    // number and id, such as the six 1282 rows.
    RuleNumber rule;
    // Computed while the array is built, so every condition is evaluated on each call even though
    // at most one row is used.
    bool holds;
    // When null, the caller's note pointer is left untouched.
    const char* note;
    // When null, the caller's logic pointer is left untouched. This is the case only for the two
    // note-only rows.
    const char* logic;
    bool oralForAll;     // route 8 for every drug
    DoseClass doseClass; // for every drug; 0 none
    // Returned as the regimen. The note-only rows use 0, which is also what the function returns
    // when no row holds.
    ManagementId id;
};

// Does the same job as EmpiricRow for durations: the first row that holds supplies the texts and
// the day count.
struct DurationRow {
    RuleNumber rule;
    bool holds;
    const char* note;
    // When null, as in rows 453 and 456, the caller's text buffer is not written and the day count
    // is 0.
    const char* text;
    // A number of days: 14 for two weeks and 42 for six weeks.
    std::int16_t days;
};

// Unlike the row tables, every group whose applies flag is true contributes its items, in table
// order.
struct Group {
    RuleNumber rule;
    bool applies;
    std::initializer_list<FactorLabel> items;
};

} // namespace

// Returns a linked list of the items to offer, or null when no group applies. Group conditions
// test only classification and operation answers, never the items themselves. For example, a
// superficial infection without Pseudomonas risk fires 1269 and 1272 and yields kNoOral, kStitch
// and kOnCephalosporin, in that order.
FactorItem* SurgicalSiteInfectionMitigatingFactors(EngineContext* ctx) {
    const SiteCase c = ReadCase(ctx);
    const Group groups[] = {
        {1268, c.prostheticMaterial && !c.superficialIncisional, {kRemovable}},
        {1269, c.superficialIncisional, {kNoOral, kStitch}},
        {1272, c.superficialIncisional && !c.pseudomonasRisk, {kOnCephalosporin}},
        {1273, c.cardiacSurgery && c.Deep() && !c.superficialIncisional, {kSternal}},
        {1274,
         c.vascularSurgery && (c.superficialIncisional || c.otherSiteInfection2),
         {kInguinal}},
        {1275, c.vascularSurgery && (c.otherSiteInfection2 || c.pseudomonasRisk), {kGraft}},
        {1277, c.neurosurgery && c.Deep(), {kCns}},
        {1330,
         c.cardiacSurgery && c.prostheticMaterial && !c.superficialIncisional,
         {kPacemaker, kValve}},
    };
    // Starts empty. AppendFactors receives the address of head so it can create the list or extend
    // it.
    FactorItem* head = nullptr;
    for (const Group& group : groups) {
        if (!group.applies) {
            continue;
        }
        // Each applicable group records its rule before its items are appended, so every fired
        // group leaves a trace even when it adds several items.
        RecordFiredRule(ctx, group.rule);
        AppendFactors(&head, ctx, group.items);
    }
    return head;
}

// Returns the id of the first row that holds and writes only the outputs that row defines. If
// nothing holds, it returns 0 and writes nothing.
ManagementId SurgicalSiteInfectionEmpiricRegimen(EngineContext* ctx, char** logicText,
                                                 char** noteText) {
    const SiteCase c = ReadCase(ctx);
    const bool cardiac = c.cardiacSurgery;
    const bool vascular = c.vascularSurgery;
    const bool neuro = c.neurosurgery;
    // A superficial infection without Pseudomonas risk or a stitch abscess.
    const bool superficialPlain = c.superficialIncisional && !c.pseudomonasRisk && !c.stitchAbscess;
    // Order decides the result. The implant and stitch rows come first, so they win over any drug
    // row. Example: a superficial case with no Pseudomonas risk, no stitch abscess, early severe
    // toxicity, oral intake possible and no cephalosporin matches both 1279 and 1278. Row 1279
    // comes first and yields 5373, oral, with clindamycin logic. Without toxicity, the case
    // reaches 1278 and yields 5372. With noOral set instead, it reaches 1280 and yields 5374.
    const EmpiricRow rows[] = {
        {1335, c.prostheticImplant,
         "For treatment recommendations of prosthetic valve or other prosthetic implant involving "
         "aorta or myocardium, please go to the endocarditis module.",
         nullptr, false, 0, 0},
        {1334, c.superficialIncisional && c.stitchAbscess,
         "Removal of the stitch is recommended. Antibiotics generally not recommended for a simple "
         "stitch abscess.",
         nullptr, false, 0, 0},
        {1279, superficialPlain && c.earlySevereToxicity && !c.noOral && !c.onCephalosporin,
         nullptr, kStaphStrepClindamycinLogic, true, 0, 5373},
        {1278, superficialPlain && !c.noOral && !c.onCephalosporin, nullptr, kStaphStrepLogic, true,
         0, 5372},
        {1280, superficialPlain && c.noOral && !c.onCephalosporin, nullptr, kStaphStrepLogic, false,
         0, 5374},
        {1280,
         (vascular || c.otherOperation3) && c.Deep() && !c.pseudomonasRisk &&
             !c.earlySevereToxicity && !c.onCephalosporin && !c.inguinalWound && !c.vascularGraft,
         nullptr, kStaphStrepLogic, false, 0, 5374},
        {1282, superficialPlain && !c.earlySevereToxicity && c.onCephalosporin, nullptr,
         kMrsaCoagulaseNegativeLogic, false, 0, 5375},
        {1282,
         ((cardiac && c.sternalWound) || (c.otherOperation3 && c.onCephalosporin)) && c.Deep() &&
             !c.pseudomonasRisk && !c.earlySevereToxicity,
         nullptr, kMrsaCoagulaseNegativeLogic, false, 0, 5375},
        {1282,
         vascular && !c.pseudomonasRisk && !c.earlySevereToxicity && !c.inguinalWound &&
             c.vascularGraft,
         nullptr, kMrsaCoagulaseNegativeLogic, false, 0, 5375},
        {1282, neuro && !c.pseudomonasRisk && (c.prostheticMaterial || !c.brainOrMeninges), nullptr,
         kMrsaCoagulaseNegativeLogic, false, 0, 5375},
        {1282, cardiac && c.otherSiteInfection3, nullptr, kMrsaCoagulaseNegativeLogic, false, 0,
         5375},
        {1282, cardiac && c.prostheticMaterial && c.pacemaker, nullptr, kMrsaCoagulaseNegativeLogic,
         false, 0, 5375},
        {1283, superficialPlain && c.earlySevereToxicity && c.noOral && !c.onCephalosporin, nullptr,
         kStaphStrepClindamycinLogic, false, 0, 5376},
        {1284, superficialPlain && c.earlySevereToxicity && c.onCephalosporin, nullptr,
         kMrsaCoagulaseNegativeClindamycinLogic, false, 0, 5377},
        {1284,
         (cardiac || c.otherOperation3) && c.Deep() && !c.pseudomonasRisk && c.earlySevereToxicity,
         nullptr, kMrsaCoagulaseNegativeClindamycinLogic, false, 0, 5377},
        {1285,
         c.pseudomonasRisk && !c.earlySevereToxicity &&
             (cardiac || vascular || c.otherOperation3 || c.otherOperation4),
         nullptr,
         "The recommended antimicrobial therapy empirically covers methicillin-resistant "
         "Staphylococcus aureus, coagulase-negative Staphylococcus, and Pseudomonas aeruginosa. "
         "Empiric coverage is advised until the etiologic organism(s) can be isolated and "
         "treatment can be guided by susceptibilities.",
         false, 2, 5378},
        {1288, c.pseudomonasRisk && c.earlySevereToxicity, nullptr,
         "The recommended antimicrobial therapy empirically covers methicillin-resistant "
         "Staphylococcus aureus, coagulase-negative Staphylococcus, and Pseudomonas aeruginosa. "
         "Severe surgical site infections with associated systemic toxicity which occur within 48 "
         "hours post-op are concerning for Group A streptococcus and clostridium.Therefore, "
         "clindamycin has been added to the recommended antimicrobial coverage to specifically "
         "reduce production of streptococcal exotoxins, as well as cover for clostridium. Empiric "
         "coverage is advised until the etiologic organism(s) can be isolated and treatment can be "
         "guided by susceptibilities.",
         false, 2, 5380},
        {1289, c.otherOperation2 && c.Deep() && !c.pseudomonasRisk && !c.earlySevereToxicity,
         nullptr,
         "The recommended antimicrobial therapy empirically covers Staphylococcus aureus, Group A "
         "streptococcus, Streptococcus pneumonia, Haemophilus influenzae, as well as providing "
         "anaerobic coverage. Empiric coverage is advised until the etiologic organism(s) can be "
         "isolated and treatment can be guided by susceptibilities.",
         false, 0, 5382},
        {1290,
         c.Deep() && !c.pseudomonasRisk && c.earlySevereToxicity &&
             (c.otherOperation2 || c.otherOperation1or5),
         nullptr,
         "The recommended antimicrobial therapy empirically covers Staphylococcus aureus, Group A "
         "Streptococcus, Streptococcus pneumonia, Haemophilus influenzae, as well as providing "
         "anaerobic coverage. Surgical site infections with associated systemic toxicity/signs of "
         "sepsis that occur within 48 hours post-op are concerning for Group A streptococcus and "
         "clostridium. Therefore, clindamycin has been added to the recommended antimicrobial "
         "coverage to specifically reduce production of streptococcal exotoxins, as well as cover "
         "for clostridium. Empiric coverage is advised until the etiologic organism(s) can be "
         "isolated and treatment can be guided by susceptibilities",
         false, 0, 5383},
        {1316, c.otherOperation2 && c.pseudomonasRisk && !c.earlySevereToxicity, nullptr,
         kMrsaCoagulaseNegativeAnaerobesLogic, false, 2, 5384},
        {1316, vascular && !c.superficialIncisional && c.inguinalWound && c.vascularGraft, nullptr,
         kMrsaCoagulaseNegativeAnaerobesLogic, false, 2, 5384},
        {1316, cardiac && c.prostheticMaterial && !c.superficialIncisional, nullptr,
         kMrsaCoagulaseNegativeAnaerobesLogic, false, 2, 5384},
        {1293, neuro && (c.pseudomonasRisk || c.brainOrMeninges), nullptr,
         "The recommended antimicrobial therapy empirically covers methicillin-resistant "
         "Staphylococcus aureus, coagulase-negative Staphylococcus, and Pseudomonas aeruginosa. "
         "Empiric coverage is advised until the etiologic organism(s) can be isolated and "
         "treatment can be guided by susceptibilities",
         false, 1, 5385},
        {1294,
         c.Deep() && !c.pseudomonasRisk && !c.earlySevereToxicity &&
             (c.otherOperation1or5 || (vascular && c.inguinalWound && !c.vascularGraft)),
         nullptr,
         "The recommended antimicrobial therapy empirically covers gram-negative organisms and "
         "anaerobes. Empiric coverage is advised until the etiologic organism(s) can be isolated "
         "and treatment can be guided by susceptibilities",
         false, 0, 5386},
        {1295, c.otherOperation1or5 && c.pseudomonasRisk && !c.earlySevereToxicity, nullptr,
         "The recommended antimicrobial therapy empirically covers gram-negative organisms, "
         "including Pseudomonas aeruginosa as well as anaerobes. Empiric coverage is advised until "
         "the etiologic organism(s) can be isolated and treatment can be guided by "
         "susceptibilities.",
         false, 2, 5387},
        {1296,
         c.otherOperation4 && !c.superficialIncisional && !c.pseudomonasRisk &&
             !c.earlySevereToxicity,
         nullptr,
         "The recommended antimicrobial therapy empirically covers gram-negative organisms, "
         "including Pseudomonas aeruginosa. Empiric coverage is advised until the etiologic "
         "organism(s) can be isolated and treatment can be guided by susceptibilities.",
         false, 0, 5388},
        {1297,
         c.otherOperation4 && !c.superficialIncisional && !c.pseudomonasRisk &&
             c.earlySevereToxicity,
         nullptr,
         "The recommended antimicrobial therapy empirically covers gram-negative organisms, "
         "including Pseudomonas aeruginosa. Rapidly progressing surgical site infections that "
         "occur within 48 hours post-op are concerning for Group A streptococcus and clostridium. "
         "Empiric coverage is recommended until the etiologic organism(s) can be isolated and "
         "treatment can be guided by susceptibilities.",
         false, 0, 5389},
    };
    // Stops at the first matching row, so a later matching row records no rule and sets nothing.
    for (const EmpiricRow& row : rows) {
        if (!row.holds) {
            continue;
        }
        RecordFiredRule(ctx, row.rule);
        if (row.note != nullptr) {
            SetNoteText(noteText, row.note);
        }
        // Only rows 1278 and 1279 set this flag. Every other row leaves the route to the engine
        // and to SurgicalSiteInfectionRouteClass.
        if (row.oralForAll) {
            SetRouteOverride(ctx, 0, kRoutePO);
        }
        // Dose class is nonzero only on rows that cover Pseudomonas or anaerobes with it: 2 for
        // rows 1285, 1288, 1316 and 1295, and 1 for row 1293.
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
    // Records no rule and sets no text. Returning 0 leaves selection to the knowledge-base options
    // named above.
    return 0;
}

// Ignores drug, class and route, so every drug gets the same duration. Returns the days of the
// first matching row. A return of 0 means either that no row held or that the duration is
// open-ended (rows 453 and 456). Example: vascular surgery with prosthetic material and the second
// other-site answer matches 451 and gives 14 days with the text "14 days".
std::int16_t SurgicalSiteInfectionDuration(EngineContext* ctx, DurationBuffer text,
                                           DurationBuffer note, ConceptId /*drug*/,
                                           ConceptId /*drugClass*/, RouteCode /*route*/) {
    const SiteCase c = ReadCase(ctx);
    // Treats otherOperation3 and neurosurgery alike for the implant rows. The caveats function
    // computes the same value.
    const bool implantSite = c.otherOperation3 || c.neurosurgery;
    // Rows 455 and 456 are the broad fallbacks and must stay last. A superficial case with
    // Pseudomonas risk fails 455 and lands on 456, which gives 0 days and only a note.
    // Neurosurgery with removable prosthetic material and no Pseudomonas risk matches 452, which
    // gives 42 days with the text "6 weeks".
    const DurationRow rows[] = {
        {451, c.vascularSurgery && c.prostheticMaterial && c.otherSiteInfection2,
         "Treat for 2 weeks from the date of graft removal or wound debridement, then re-evaluate "
         "to determine if further antimicrobial therapy warranted.",
         "14 days", 14},
        {452, implantSite && c.prostheticMaterial && c.prosthesisRemovable && !c.pseudomonasRisk,
         "Treat for 6 weeks from the date of the hardware removal, then re-evaluate the wound to "
         "determine if further antimicrobial therapy warranted.",
         "6 weeks", 42},
        {453, implantSite && c.prostheticMaterial && !c.prosthesisRemovable && !c.pseudomonasRisk,
         "Patient will need extended intravenous and oral antimicrobial therapy for 3 to 6 months "
         "from the date of last debridement. Consider Infectious Diseases consultation.",
         nullptr, 0},
        {454, (c.cardiacSurgery || implantSite) && !c.debridementDone && c.otherSiteInfection3,
         "Treat for 6 weeks from the date of last debridement, then re-evaluate to determine if "
         "further antimicrobial therapy warranted.",
         "42 days", 42},
        {455, c.superficialIncisional && !c.pseudomonasRisk,
         "Re-evaluate to determine if further antimicrobial therapy warranted.", "14 days", 14},
        {456, c.otherSiteInfection2 || c.pseudomonasRisk,
         "Treatment duration should be determined according to the therapeutic surgical "
         "intervention and the patient's response to antimicrobial therapy.",
         nullptr, 0},
    };
    for (const DurationRow& row : rows) {
        if (!row.holds) {
            continue;
        }
        RecordFiredRule(ctx, row.rule);
        // Every row has a note, so the note buffer is always written when a row holds.
        CopyDurationNote(note, row.note);
        if (row.text != nullptr) {
            CopyDurationText(text, row.text);
        }
        return row.days;
    }
    return 0;
}

// Builds the full caveat table with each row's condition and hands it to AddCaveats together with
// the slots and the first free index. It returns whatever AddCaveats returns.
int SurgicalSiteInfectionCaveats(EngineContext* ctx, char** slots, int firstFreeSlot) {
    const SiteCase c = ReadCase(ctx);
    // False for stitch abscesses and prosthetic implants. Every caveat except 459 requires it, and
    // 459 still excludes prosthetic implants by itself.
    const bool shown = !c.stitchAbscess && !c.prostheticImplant;
    const bool implantSite = c.otherOperation3 || c.neurosurgery;
    // True when prosthetic material is present or the third other-site answer is chosen. It feeds
    // the surgical consultation and deep sampling caveats.
    const bool deepOrImplant = c.prostheticMaterial || c.otherSiteInfection3;
    // Caveats 457 and 458 have exactly opposite conditions apart from `shown`, so each shown case
    // gets exactly one of the two culture instructions. For example, adding noOral to a plain
    // superficial case switches it from 457 to 458.
    const RuleText caveats[] = {
        {465,
         ((implantSite && deepOrImplant) || (c.cardiacSurgery && deepOrImplant) ||
          c.pseudomonasRisk || c.otherSiteInfection2) &&
             shown,
         "Obtain an immediate surgical consultation to evaluate the need for surgical "
         "intervention."},
        {457,
         c.superficialIncisional && !c.pseudomonasRisk && !c.noOral && !c.onCephalosporin && shown,
         "Obtain gram stain of exudate and culture wound prior to initiating or adding additional "
         "antibiotics. Identification of etiologic organism(s) and in vitro susceptibility should "
         "be used to guide antimicrobial therapy."},
        {458,
         (c.pseudomonasRisk || !c.superficialIncisional || c.noOral || c.onCephalosporin) && shown,
         "Obtain gram stain of exudate, as well as wound and blood cultures, prior to initiating "
         "or adding addition antibiotics. Identification of etiologic organism and in vitro "
         "susceptibilities is essential to guiding appropriate antimicrobial therapy."},
        {459, !c.superficialIncisional && !c.prostheticImplant,
         "In patients who have resolving signs/symptoms of sepsis within 72 hours of onset, one "
         "may consider changing the patient to oral antimicrobial therapy; only when applicable. "},
        {460, deepOrImplant && !c.superficialIncisional && shown,
         "Obtain bone biopsy or deep tissue samples for cultures/susceptiblities prior to "
         "initiating antimicrobial therapy unless the patient has positive blood cultures with "
         "radiological evidence of osteomyelitis ."},
        {463, c.vascularSurgery && shown,
         "As an adjunctive therapy to antibiotics, one may consider hyperbaric oxygen; efficacy "
         "debated."},
    };
    return AddCaveats(ctx, slots, firstFreeSlot, caveats);
}

// Returns intravenous for every drug and records rule 1332 on each call. Only the oral override
// set by empiric rows 1278 and 1279 departs from this.
RouteCode SurgicalSiteInfectionRouteClass(EngineContext* ctx, ConceptId /*drug*/,
                                          ConceptId /*drugClass*/) {
    RecordFiredRule(ctx, 1332);
    return kRouteIV;
}

// Because of constinit, DirectModule must be evaluated at compile time. Because of extern, this
// const object gets external linkage, which a namespace-scope const would otherwise lack. The
// callback members are listed in designated order.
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
