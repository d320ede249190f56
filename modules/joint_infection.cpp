// Joint infections: septic bursitis, prosthetic-joint infection and septic
// arthritis of a native joint.
#include "engine/lookups.h"
#include "engine/module_kit.h"
#include "modules/builtin_modules.h"
#include "modules/module_helpers.h"

namespace {

constexpr ConceptId kKindQuestion = 43420000000904ULL;
constexpr ConceptId kBursitis = 43450000000908ULL;
constexpr ConceptId kProsthetic = 43440000000905ULL;
constexpr ConceptId kNative = 43430000000902ULL;

constexpr ConceptId kPictureQuestion = 43460000000906ULL;
constexpr ConceptId kChronic = 43490000000901ULL;
constexpr ConceptId kPolyarticular = 43480000000903ULL;
constexpr ConceptId kMonarticular = 43470000000900ULL;
constexpr ConceptId kPicture43500 = 43500000000906ULL;
constexpr ConceptId kPicture43520 = 43520000000903ULL;

constexpr ConceptId kIvDrugUse = 43550000000907ULL;
constexpr ConceptId kSexuallyActive = 43570000000904ULL;
constexpr ConceptId kJointInjection = 43540000000909ULL;
constexpr ConceptId kChronicArthritis = 43560000000905ULL;
constexpr ConceptId kTickBite = 43580000000902ULL;
constexpr ConceptId kRheumaticFever = 43590000000900ULL;
constexpr ConceptId kProsthesisRemoved = 43600000000905ULL;
constexpr ConceptId kTickedFactorCount = 42360000000909ULL;

constexpr ConceptId kDefaultOrganism = 5130000000901ULL;
constexpr ConceptId kGenericOrganism = 2800000000906ULL;
constexpr ConceptId kStaphAureus = 3092008ULL;
constexpr ConceptId kStaphEpidermidis = 60875001ULL;
constexpr ConceptId kGramPositiveGroup = 115196005ULL;
constexpr ConceptId kGramNegativeRods = 38320000000901ULL;
constexpr ConceptId kGonococcusGroup = 38350000000905ULL;
constexpr ConceptId kGonococcus = 68704007ULL;
constexpr ConceptId kMycobacteria = 25714003ULL;
constexpr ConceptId kFungi = 29410000000909ULL;
constexpr ConceptId kOrganism76327009 = 76327009ULL;
constexpr ConceptId kOrganism26250004 = 26250004ULL;

constexpr ConceptId kImDrug = 41860000000909ULL;
constexpr ConceptId kSuppressiveDrug = 1230000003909ULL;
constexpr ConceptId kRifampinPartnerClass = 21860000003905ULL;
constexpr ConceptId kRifampin = 470000003906ULL;
constexpr ConceptId kTenDayDrugs[] = {41840000000908ULL, 45100000000904ULL, 43710000000902ULL,
                                      960000003908ULL};
constexpr ConceptId kFiveDayOralDrug = 900000003909ULL;
constexpr ConceptId kFiveDayDrug = 430000003909ULL;
constexpr ConceptId kFourToSixDayRoot = 23250000003905ULL;

constexpr char kT1[] =
    "80-95% of septic bursitis is caused by S. aureus. Treatment recommendations are targeted "
    "primarily towards this organism. Other rare causes should be considered if treatment fails "
    "(such as tuberculosis and non-tuberculous mycobacteria).";
constexpr char kT2[] =
    "The majority of these infections are caused by S. aureus or S. epidermidis; other common "
    "causes include gram-negative bacilli such as Pseudomonas.";
constexpr char kT3[] = "Specific antimicrobial therapy cannot be recommended at this time";
constexpr char kT4[] =
    "Therapy should be guided by results of joint fluid culture. Organisms to consider in these "
    "cases include mycobacteria, nocardia, and fungi. Other causes of chronic arthritis should be "
    "considered as well, including gout and pseudogout.";
constexpr char kT5[] = "Acute polyarticular arthritis following a tick bite or travel to a "
                       "Lyme-endemic area could represent a late manifestation of Lyme disease.";
constexpr char kT6[] = "If polyarticular arthritis due to acute rheumatic fever is confirmed, "
                       "treatment should aim to eradicate group A streptococcus.";
constexpr char kT7[] = "Acute polyarticular arthritis in sexually active adults is often due to "
                       "disseminated N. gonorrhoeae infection.";
constexpr char kT8[] = "Specific antimicrobial therapy cannot be recommended at this time.";
constexpr char kT9[] =
    "Antibiotics are not recommended for acute polyarticular arthritis in the absence of positive "
    "culture data and specific risk factors for common organisms.";
constexpr char kT10[] = "Acute monarticular arthritis in sexually active adults is most often due "
                        "to N. gonorrhoeae (gonococcus)infection.";
constexpr char kT11[] = "The majority of these infections are caused by S. aureus or streptococci. "
                        "Other common causes include the aerobic gram-negative bacilli.";
constexpr char kT12[] = "80-95% of septic bursitis is caused by S. aureus. Treatment "
                        "recommendations are targeted primarily towards this organism.";
constexpr char kT13[] = "Treatment is targeted toward the most likely organisms, including "
                        "Pseudomonas and the Enterobacteriaceae.";
constexpr char kT14[] =
    "Treatment is targeted toward staphylococcal infections of retained prosthetic joints with the "
    "most active agents until susceptibilities are known.";
constexpr char kT15[] = "Treatment is targeted toward staphylococcal infections of prosthetic "
                        "joints with the most active agents until susceptibilities are known.";
constexpr char kT16[] = "Treatment is targeted toward staphylococcal infections of retained "
                        "prosthetic joints with the most active agent(s).";
constexpr char kT17[] = "Treatment is targeted toward staphylococcal infections of prosthetic "
                        "joints with the most active agent(s).";
constexpr char kT18[] = "Specific antimicrobial therapy cannot be recommended at this time. "
                        "Infectious diseases consultation recommended";
constexpr char kT19[] = "Chronic septic arthritis from mycobacterial species requires targeted "
                        "multidrug therapy based on in vitro susceptibility results.";
constexpr char kT20[] = "Chronic fungal septic arthritis requires targeted antimicrobial therapy, "
                        "often based on in vitro susceptibility results.";
constexpr char kT21[] = "Gram-positive cocci in acute septic arthritis most likely represent S. "
                        "aureus or, less likely, streptococci.";
constexpr char kT22[] = "Acute monarticular arthritis in sexually active adults is most often due "
                        "to N. gonorrhoeae infection.";
constexpr char kT23[] =
    "Treatment also should include drainage of the infected bursa. If there is recurrence of "
    "infection after stopping antimicrobial therapy, consider surgical excision of the bursa.";
constexpr char kT24[] =
    "Infections of prosthetic joints are often difficult to cure without microbiologic "
    "identification of the offending organism(s). Arthrocentesis or surgical debridement to obtain "
    "cultures, if not already performed, are strongly recommended";
constexpr char kT25[] = "Infections of prosthetic joints are often difficult to cure without "
                        "removal of the infected hardware";
constexpr char kT26[] = "If prosthesis is to be retained, patient may require long-term "
                        "antimicrobial suppression following this course of therapy. We recommend "
                        "infectious diseases consultation to guide this decision.";
constexpr char kT27[] = "Septic arthritis is best cured with targeted antimicrobial therapy. "
                        "Arthrocentesis, if not already performed, is strongly recommended";
constexpr char kT28[] = "We would recommend formulating an appropriate antimicrobial regimen in "
                        "cooperation with an infectious diseases specialist.";
constexpr char kT29[] =
    "Would also recommend obtaining urethral, cervical, anal, throat, blood, and joint cultures "
    "(as appropriate) to confirm presence of N. gonorrhoeae. Other possible conditions producing "
    "acute mono- or polyarthritis to consider include gout, pseudogout, and reactive arthritis";
constexpr char kT30[] = "After symptoms have resolved, would treat with an oral agent (cefixime "
                        "400mg PO BID or ciprofloxacin 500mg PO BID) to complete 7 days of therapy";
constexpr char kT31[] =
    "Would also recommend obtaining Lyme serologies to support the diagnosis of Lyme disease. "
    "Patients with Lyme arthritis who do not respond to initial antibiotic therapy withing 3 "
    "months should receive a second course of oral or parenteral antibiotics";
constexpr char kT32[] =
    "If acute rheumatic fever is confirmed, patient should be started on continuous "
    "antistreptococcal prophylaxis once this treatment course is completed.";
constexpr char kT33[] =
    "Approach should focus on arthrocentesis for gram stain and culture, if not already performed, "
    "and on consideration of other possible causes of acute polyarticular arthritis, including "
    "gout, pseudogout, viruses (eg, hepatitis B), and reactive arthritis (related to HLA-B27)";
constexpr char kT34[] =
    "If organisms are recovered from multiple joints, would strongly suspect high-grade bacteremia "
    "and would aggressively investigate for a source, such as an abscess or endocarditis";

bool Kind(EngineContext* ctx, ConceptId answer) {
    return HasAnswer(ctx, kKindQuestion, answer) != 0;
}

bool Picture(EngineContext* ctx, ConceptId answer) {
    return HasAnswer(ctx, kPictureQuestion, answer) != 0;
}

bool Factor(EngineContext* ctx, ConceptId factor) {
    return HasFactor(ctx, factor) != 0;
}

bool Etiology(EngineContext* ctx, ConceptId organism) {
    return HasEtiology(ctx, organism) != 0;
}

bool NoLater(EngineContext* ctx, ConceptId organism) {
    return HasEtiology(ctx, organism) && !HasLaterRankedOrganism(ctx, organism);
}

bool OrganismIsA(EngineContext* ctx, ConceptId ancestor) {
    const ConceptId organism = ctx->selections ? ctx->selections->organismId : 0;
    return IsConceptA(ctx, organism, ancestor, kOrganismHierarchy) != 0;
}

bool Generic(EngineContext* ctx) {
    return Etiology(ctx, kDefaultOrganism) || Etiology(ctx, kGenericOrganism);
}

bool NoFactors(EngineContext* ctx) {
    return GetPatientValue(ctx, kTickedFactorCount) == 0;
}

bool StaphEtiology(EngineContext* ctx) {
    return Etiology(ctx, kStaphAureus) || Etiology(ctx, kStaphEpidermidis);
}

// Staphylococci as the duration rules read them.
bool Staph(EngineContext* ctx) {
    return StaphEtiology(ctx) || NoLater(ctx, kGramPositiveGroup);
}

bool RegimenHasRifampinCombination(EngineContext* ctx) {
    return RegimenHasDrug(ctx, kRifampinPartnerClass, 1) && RegimenHasDrug(ctx, kRifampin, 0);
}

// The native-joint picture after acute rheumatic fever.
bool RheumaticPoly(EngineContext* ctx) {
    return Kind(ctx, kNative) && Picture(ctx, kPolyarticular) && Generic(ctx) &&
           Factor(ctx, kRheumaticFever);
}

ManagementId Logic(EngineContext* ctx, RuleNumber rule, ManagementId id, char** logicText,
                   const char* text) {
    RecordFiredRule(ctx, rule);
    SetLogicText(logicText, text);
    return id;
}

ManagementId NoteAndLogic(EngineContext* ctx, RuleNumber rule, char** noteText, const char* note,
                          char** logicText, const char* logic) {
    RecordFiredRule(ctx, rule);
    SetNoteText(noteText, note);
    SetLogicText(logicText, logic);
    return 0;
}

std::int16_t Course(EngineContext* ctx, RuleNumber rule, DurationBuffer textBuffer,
                    DurationBuffer noteBuffer, const char* note, const char* text,
                    std::int16_t days) {
    RecordFiredRule(ctx, rule);
    if (note) {
        CopyDurationNote(noteBuffer, note);
    }
    if (text) {
        CopyDurationText(textBuffer, text);
    }
    return days;
}

} // namespace

FactorItem* JointInfectionMitigatingFactors(EngineContext* ctx) {
    FactorItem* items = nullptr;
    const ConceptId syndrome = ctx->syndromeId;
    const bool nativeGeneric = Kind(ctx, kNative) && Generic(ctx);
    if (nativeGeneric && Picture(ctx, kMonarticular)) {
        RecordFiredRule(ctx, 895);
        AppendFactorItem(&items, kIvDrugUse, "Patient has history of recent IV drug use", syndrome);
        AppendFactorItem(&items, kSexuallyActive, "Patient is sexually active", syndrome);
        AppendFactorItem(&items, kJointInjection,
                         "Patient recently had intra-articular injection at infected site",
                         syndrome);
        AppendFactorItem(
            &items, kChronicArthritis,
            "Patient has pre-existing chronic non-infectious arthritis (eg, rheumatoid arthritis)",
            syndrome);
    }
    if (nativeGeneric && Picture(ctx, kPolyarticular)) {
        RecordFiredRule(ctx, 896);
        AppendFactorItem(&items, kSexuallyActive, "Patient is sexually active", syndrome);
        AppendFactorItem(
            &items, kTickBite,
            "Patient gives history of recent tick bite or travel to Lyme-endemic areas", syndrome);
        AppendFactorItem(&items, kRheumaticFever,
                         "Patient has other signs/symptoms of acute rheumatic fever", syndrome);
    }
    if (Kind(ctx, kProsthetic)) {
        RecordFiredRule(ctx, 897);
        AppendFactorItem(&items, kProsthesisRemoved, "Prosthesis has been surgically removed",
                         syndrome);
    }
    return items;
}

ManagementId JointInfectionEmpiricRegimen(EngineContext* ctx, char** logicText, char** noteText) {
    const bool generic = Generic(ctx);
    const bool native = Kind(ctx, kNative);
    const bool poly = native && Picture(ctx, kPolyarticular) && generic;
    const bool mono = native && Picture(ctx, kMonarticular) && generic;
    if (Kind(ctx, kBursitis) && generic) {
        return Logic(ctx, 838, 5238, logicText, kT1);
    }
    if (Kind(ctx, kProsthetic) && generic) {
        RecordFiredRule(ctx, 840);
        SetDoseClass(ctx, 670000003908ULL, 2);
        SetDoseClass(ctx, 110000003908ULL, 18);
        SetDoseClass(ctx, 15440000003901ULL, 2);
        SetLogicText(logicText, kT2);
        return 5239;
    }
    if (native && Picture(ctx, kChronic) && generic) {
        return NoteAndLogic(ctx, 861, noteText, kT3, logicText, kT4);
    }
    if (poly && Factor(ctx, kTickBite)) {
        RecordFiredRule(ctx, 862);
        SetRouteOverride(ctx, 0, kRoutePOIV);
        SetLogicText(logicText, kT5);
        return 5242;
    }
    if (poly && Factor(ctx, kRheumaticFever)) {
        RecordFiredRule(ctx, 863);
        SetRouteOverride(ctx, 0, kRoutePO);
        SetRouteOverride(ctx, kImDrug, kRouteIM);
        SetLogicText(logicText, kT6);
        return 5241;
    }
    if (poly && Factor(ctx, kSexuallyActive)) {
        RecordFiredRule(ctx, 864);
        SetRouteOverride(ctx, 0, kRouteIVPO);
        SetLogicText(logicText, kT7);
        return 5243;
    }
    if (poly) {
        return NoteAndLogic(ctx, 865, noteText, kT8, logicText, kT9);
    }
    if (mono && Factor(ctx, kSexuallyActive)) {
        RecordFiredRule(ctx, 866);
        SetRouteOverride(ctx, 0, kRouteIVPO);
        SetLogicText(logicText, kT10);
        return 5243;
    }
    if (mono && (Factor(ctx, kJointInjection) || Factor(ctx, kChronicArthritis) ||
                 Factor(ctx, kIvDrugUse))) {
        return Logic(ctx, 867, 5245, logicText, kT2);
    }
    if (mono && NoFactors(ctx)) {
        return Logic(ctx, 868, 5246, logicText, kT11);
    }
    return 0;
}

ManagementId JointInfectionDirectedRegimen(EngineContext* ctx, char** logicText, char** noteText) {
    const bool prosthetic = Kind(ctx, kProsthetic);
    const bool removed = Factor(ctx, kProsthesisRemoved);
    const bool native = Kind(ctx, kNative);
    const bool suscData = HasSusceptibilityData(ctx) != 0;
    const bool staphNoData = !suscData && Staph(ctx);
    const bool staphWithData =
        suscData && (StaphEtiology(ctx) || Etiology(ctx, kGramPositiveGroup));
    if (Kind(ctx, kBursitis) && NoLater(ctx, kGramPositiveGroup)) {
        return Logic(ctx, 843, 5238, logicText, kT12);
    }
    if (NoLater(ctx, kGramNegativeRods)) {
        return Logic(ctx, 844, 5240, logicText, kT13);
    }
    if (prosthetic && !removed && staphNoData) {
        return Logic(ctx, 845, 5247, logicText, kT14);
    }
    if (prosthetic && removed && staphNoData) {
        return Logic(ctx, 846, 5248, logicText, kT15);
    }
    if (prosthetic && !removed && staphWithData) {
        return Logic(ctx, 847, 5249, logicText, kT16);
    }
    if (prosthetic && removed && staphWithData) {
        return Logic(ctx, 848, 5250, logicText, kT17);
    }
    if (native && Picture(ctx, kChronic) && Etiology(ctx, kMycobacteria)) {
        return NoteAndLogic(ctx, 850, noteText, kT18, logicText, kT19);
    }
    if (native && Picture(ctx, kChronic) && Etiology(ctx, kFungi)) {
        return NoteAndLogic(ctx, 851, noteText, kT18, logicText, kT20);
    }
    if (native && Picture(ctx, kPolyarticular) && NoLater(ctx, kGonococcusGroup)) {
        RecordFiredRule(ctx, 855);
        SetRouteOverride(ctx, 0, kRouteIVPO);
        SetLogicText(logicText, kT7);
        return 5243;
    }
    if (native && NoLater(ctx, kGramPositiveGroup)) {
        return Logic(ctx, 857, 5251, logicText, kT21);
    }
    if (native && Picture(ctx, kMonarticular) && NoLater(ctx, kGonococcusGroup)) {
        RecordFiredRule(ctx, 870);
        SetRouteOverride(ctx, 0, kRouteIVPO);
        SetLogicText(logicText, kT22);
        return 5243;
    }
    return 0;
}

void JointInfectionDoseSetup(EngineContext* ctx) {
    if (!Kind(ctx, kProsthetic)) {
        return;
    }
    RecordFiredRule(ctx, 1155);
    SetDefaultDoseClass(ctx, 23820000003901ULL, 1, 2);
    SetDefaultDoseClass(ctx, 70000003906ULL, 0, 2);
    SetDefaultDoseClass(ctx, 40600000000904ULL, 1, 2);
    SetDefaultDoseClass(ctx, 23260000003908ULL, 1, 2);
    SetDefaultDoseClass(ctx, 670000003908ULL, 0, 2);
    SetDefaultDoseClass(ctx, 110000003908ULL, 0, 18);
    SetDefaultDoseClass(ctx, 1230000003909ULL, 0, 2);
    SetDefaultDoseClass(ctx, 15440000003901ULL, 0, 2);
}

std::int16_t JointInfectionDuration(EngineContext* ctx, DurationBuffer text, DurationBuffer note,
                                    ConceptId drug, ConceptId, RouteCode route) {
    const bool removed = Factor(ctx, kProsthesisRemoved);
    const bool native = Kind(ctx, kNative);
    const bool generic = Generic(ctx);
    const bool rheumatic = RheumaticPoly(ctx);
    if (Kind(ctx, kBursitis)) {
        return Course(ctx, 883, text, note, "Minimum of 14-21 days", "Minimum of 14 - 21 days", 14);
    }
    if (Picture(ctx, kPicture43500) && Staph(ctx) && !removed && drug == kSuppressiveDrug) {
        return Course(ctx, 884, text, note, "9 months", "9 months", 30);
    }
    if (Staph(ctx) && Picture(ctx, kPicture43500) && RegimenHasRifampinCombination(ctx) &&
        !removed) {
        return Course(ctx, 885, text, note, "6 months", nullptr, 0);
    }
    // Tests the prosthetic answer of the kind question under the picture
    // question, as the rule was given.
    if ((StaphEtiology(ctx) || Etiology(ctx, kGramPositiveGroup)) && Picture(ctx, kProsthetic) &&
        drug == kSuppressiveDrug && !removed) {
        return Course(ctx, 2597, text, note, nullptr, "6 months", 30);
    }
    if (Picture(ctx, kPicture43520) &&
        (StaphEtiology(ctx) || OrganismIsA(ctx, kGramPositiveGroup)) && !removed &&
        RegimenHasRifampinCombination(ctx)) {
        return Course(ctx, 893, text, note, "3 months", nullptr, 0);
    }
    if (Kind(ctx, kProsthetic) && removed) {
        return Course(ctx, 886, text, note,
                      "6 weeks minimum after removal of hardware, based on patient's response to "
                      "therapy",
                      "6 weeks", 42);
    }
    if (Kind(ctx, kProsthetic)) {
        return Course(ctx, 894, text, note,
                      "6 weeks of intravenous therapy, then extended oral therapy based on "
                      "response. Consider Infectious Diseases consultation to assist with oral "
                      "antibiotic management. ",
                      "6 weeks", 42);
    }
    if (native && ((Picture(ctx, kPolyarticular) && generic && Factor(ctx, kTickBite)) ||
                   Etiology(ctx, kOrganism76327009))) {
        return Course(ctx, 887, text, note, "21 to 28 days", "21 - 28 days", 21);
    }
    if (native && ((generic && Factor(ctx, kSexuallyActive)) || Etiology(ctx, kGonococcus) ||
                   OrganismIsA(ctx, kGonococcusGroup))) {
        return Course(ctx, 889, text, note,
                      "Treat until symptoms have resolved for 24-48 hours, then complete 7 days "
                      "of therapy with an oral agent (see below)",
                      nullptr, 0);
    }
    if (rheumatic && drug == kImDrug) {
        return Course(ctx, 891, text, note, "single dose", "single dose", 1);
    }
    bool tenDayDrug = false;
    for (ConceptId candidate : kTenDayDrugs) {
        tenDayDrug = tenDayDrug || drug == candidate;
    }
    if (rheumatic && tenDayDrug && route == kRoutePO) {
        return Course(ctx, 956, text, note, "10 days", "", 10);
    }
    if (rheumatic && ((drug == kFiveDayOralDrug && route == kRoutePO) || drug == kFiveDayDrug)) {
        return Course(ctx, 957, text, note, "5 days", "", 5);
    }
    if (rheumatic && IsConceptA(ctx, drug, kFourToSixDayRoot, kDrugHierarchy) &&
        route == kRoutePO) {
        return Course(ctx, 958, text, note, "4-6 days", "4 - 6 days", 4);
    }
    return Course(ctx, 892, text, note, nullptr, "14 - 28 days", 14);
}

int JointInfectionCaveats(EngineContext* ctx, char** slots, int slot) {
    const CaveatAdder add{ctx, slots, slot};
    const bool generic = Generic(ctx);
    const bool native = Kind(ctx, kNative);
    const bool prosthetic = Kind(ctx, kProsthetic);
    const bool poly = Picture(ctx, kPolyarticular);
    add(Kind(ctx, kBursitis), 871, kT23);
    add(prosthetic && generic, 872, kT24);
    if (prosthetic && !Factor(ctx, kProsthesisRemoved)) {
        RecordFiredRule(ctx, 873);
        slot = SetCaveatSlot(slots, slot, kT25);
        slot = SetCaveatSlot(slots, slot, kT26);
    }
    add(native && generic, 875, kT27);
    add(native && Picture(ctx, kChronic) && (Etiology(ctx, kMycobacteria) || Etiology(ctx, kFungi)),
        876, kT28);
    add(native && generic && Factor(ctx, kSexuallyActive), 877, kT29);
    add(Etiology(ctx, kGonococcus) || OrganismIsA(ctx, kGonococcusGroup) ||
            (native && Etiology(ctx, kDefaultOrganism) && Factor(ctx, kSexuallyActive)),
        878, kT30);
    add(native && poly && generic && Factor(ctx, kTickBite), 879, kT31);
    add(native && poly && generic && Factor(ctx, kRheumaticFever), 880, kT32);
    add(native && poly && generic && NoFactors(ctx), 881, kT33);
    add(native && poly &&
            (OrganismIsA(ctx, kGramPositiveGroup) || OrganismIsA(ctx, kGramNegativeRods) ||
             !(Etiology(ctx, kDefaultOrganism) || Etiology(ctx, kGonococcus) ||
               Etiology(ctx, kOrganism76327009))),
        882, kT34);
    return slot;
}

RouteCode JointInfectionRouteClass(EngineContext* ctx, ConceptId drug, ConceptId) {
    if (drug == kImDrug) {
        RecordFiredRule(ctx, 3002);
        return kRouteIM;
    }
    if (Kind(ctx, kNative) && (Etiology(ctx, kOrganism76327009) ||
                               Etiology(ctx, kOrganism26250004) || Etiology(ctx, kGonococcus))) {
        RecordFiredRule(ctx, 3003);
        return kRouteIVPO;
    }
    RecordFiredRule(ctx, 3004);
    return kRouteIV;
}

extern constinit const SyndromeModule JointInfectionModule =
    DirectModule(39390000000907ULL, "JointInfectionModule", JointInfectionMitigatingFactors,
                 {
                     .empiricRegimen = JointInfectionEmpiricRegimen,
                     .directedRegimen = JointInfectionDirectedRegimen,
                     .doseSetup = JointInfectionDoseSetup,
                     .duration = JointInfectionDuration,
                     .caveats = JointInfectionCaveats,
                     .routeClass = JointInfectionRouteClass,
                 });
