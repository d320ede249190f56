// Antimicrobial prophylaxis for a surgical procedure, chosen by procedure,
// with the factors that change the choice; delivered into the ModuleResult.
#include <initializer_list>

#include "engine/module_kit.h"
#include "modules/builtin_modules.h"
#include "modules/module_helpers.h"

namespace {

constexpr ConceptId kSurgicalProphylaxisSyndrome = 35770000000906ULL;
constexpr ConceptId kProcedureQuestion = 36190000000902ULL;
constexpr ConceptId kAgeYears = 40960000000906ULL;
constexpr ConceptId kRegimenChosen = 42510000000900ULL;

// Procedures: answers of the procedure question.
constexpr ConceptId kOpenHeart = 36200000000900ULL;
constexpr ConceptId kGastroduodenal = 36210000000903ULL;
constexpr ConceptId kBiliary = 36220000000908ULL;
constexpr ConceptId kColorectal = 36230000000905ULL;
constexpr ConceptId kAppendectomy = 36250000000904ULL;
constexpr ConceptId kAppendectomyTherapy = 36260000000901ULL;
constexpr ConceptId kHeadNeck = 36270000000907ULL;
constexpr ConceptId kNeurosurgery = 36280000000909ULL;
constexpr ConceptId kObGynCordClamping = 36300000000905ULL;
constexpr ConceptId kHysterectomy = 36310000000907ULL;
constexpr ConceptId kObGynPelvic = 36320000000902ULL;
constexpr ConceptId kObGynOther = 36330000000900ULL;
constexpr ConceptId kOphthalmic = 36340000000908ULL;
constexpr ConceptId kOrthopedic = 36350000000906ULL;
constexpr ConceptId kContaminated = 36360000000909ULL;
constexpr ConceptId kThoracic = 36370000000903ULL;
constexpr ConceptId kUrologic = 36380000000901ULL;
constexpr ConceptId kVascular = 36390000000904ULL;
constexpr ConceptId kTraumaticWound = 36410000000904ULL;
constexpr ConceptId kHeartTransplant = 36970000000904ULL;
constexpr ConceptId kLungTransplant = 36980000000902ULL;
constexpr ConceptId kLiverTransplant = 36990000000900ULL;
constexpr ConceptId kPancreasTransplant = 37000000000905ULL;
constexpr ConceptId kKidneyTransplant = 37010000000907ULL;

constexpr FactorLabel kNoOral = {34240000000905ULL, "Unable to take oral medications"};
constexpr FactorLabel kGastricRisk = {36420000000909ULL,
                                      "Morbid obesity, esophageal obstruction, decreased gastric "
                                      "acidity or gastrointestinal motility."};
constexpr FactorLabel kBiliaryRisk = {
    36430000000906ULL, "Acute cholecystitis, non-functioning gall bladder, obstructive "
                       "jaundice or common duct stones."};
constexpr FactorLabel kHighRisk = {
    36720000000901ULL,
    "Patient undergoing high risk procedure (e.g., rectal resection, contaminated surgical wound)"};
constexpr FactorLabel kImmunocompromised = {36730000000904ULL, "Patient immunocompromised"};
constexpr FactorLabel kPoorBowelPrep = {36740000000907ULL, "Poor preoperative bowel preparation"};
constexpr FactorLabel kResistantStaph = {
    36440000000903ULL, "Hospital has a high proportion (> 15%) of post-operative wound infections "
                       "due to either methicillin-resistant S. aureus or S. epidermidis."};
constexpr FactorLabel kLabor = {36450000000900ULL,
                                "Active labor or premature rupture of membranes (PROM)."};
constexpr FactorLabel kPelvicHistory = {36460000000902ULL,
                                        "Positive prior history of pelvic inflammatory disease, "
                                        "previous gonorrhea or multiple sex partners."};
constexpr FactorLabel kBite = {36470000000908ULL, "Wound is from a human, cat or dog bite."};
constexpr FactorLabel kBacteriuria = {
    36480000000905ULL, "Urine culture positive or unavailable, patient has a preoperative Foley "
                       "catheter or transrectal prostatic biopsy to be performed."};

// Drugs and classes the rules name.
constexpr ConceptId kVancomycin = 1240000003900ULL;
constexpr ConceptId kMetronidazole = 1070000003903ULL;
constexpr ConceptId kDrug930 = 930000003903ULL;
constexpr ConceptId kDrug70 = 70000003906ULL;
constexpr ConceptId kDrug670 = 670000003908ULL;
constexpr ConceptId kDrug550 = 550000003903ULL;
constexpr ConceptId kDrug430 = 430000003909ULL;
constexpr ConceptId kDrug140 = 140000003909ULL;
constexpr ConceptId kDrug110 = 110000003908ULL;
constexpr ConceptId kDrug1714 = 17140000003902ULL;
constexpr ConceptId kDrug890 = 890000003908ULL;
constexpr ConceptId kDrug80 = 80000003908ULL;
constexpr ConceptId kDrug30 = 30000003909ULL;
constexpr ConceptId kDrug560 = 560000003900ULL;
constexpr ConceptId kDrug1150 = 1150000003908ULL;

constexpr char kT1[] =
    "Suggest recommending an additional antibiotic dose when a patient is removed from by-pass "
    "during open heart surgery (Med Lett Drug Ther. 2004 Apr 2;20:28).";
constexpr char kT2[] =
    "Given the available data, antibiotic surgical prophylaxis is not recommended for this "
    "procedure.";
constexpr char kT3[] =
    "Clamping the umbilical cord is the preferred method by neonatologists because of concern "
    "for masking septic symptoms in neonates (Am J Surg. 2005 Apr;189(4):400).";
constexpr char kT4[] =
    "Metronidazole is recommended as an alterative to cephalosporin prophylaxis for patients "
    "undergoing hysterectomy although it may be less effective as a single agent for prophylaxis "
    "(Clin Infect Dis. 2004 Jun 15;38(12):1709).";
constexpr char kT5[] =
    "Antibiotic should be completely infused before the inflation of a proximal tourniquet "
    "(Clin Infect Dis. 2004 Jun 15;38(12):1711).";
constexpr char kT6[] =
    "Cefazolin and cefuroxime is recommended as a choice for patients undergoing total hip "
    "arthroplasty (Clin Infect Dis. 2004 Jun 15;38(12):1711).";
constexpr char kT7[] =
    "Patients with preoperative bacteriuria should be treated with cefazolin IV for 1 to 3 "
    "doses before procedure followed by oral antibiotics (nitrofunantoin or TMP-SMZ) until "
    "catheter is removed or for 10 days.  Therapy should be modified on susceptabilities";
constexpr char kT8[] =
    "No difference has been shown between the single dose and extended dose regimens for pancreas "
    "or pancreas-kidney transplants (Am J Health-Syst Pharm. 1999 Sep 15;56(18):1875).";
constexpr char kT9[] =
    "In the absence of positive cultures from the donor or the recipient prophlaxis should "
    "continue for 48 to 72 hours post-surgery (Am J Health-Syst Pharm. 1999 Sep 15;56(18):1873).";
constexpr char kT10[] =
    "For positive cultures from the donor or the recipient prophlaxis should be modified to "
    "target the specific organisms and susceptibilities and continued for 7-14 days (Am J "
    "Health-Syst "
    "Pharm. 1999 Sep 15;56(18):1873).";
constexpr char kT11[] =
    "Some experts recommend monitoring sputum cultures at least twice monthly prior to lung "
    "transplant in order to individualize the treatment (Antimicrobial Agents and Chem. 1993 "
    "Apr;37:621).";
constexpr char kT12[] =
    "No difference has been shown between the single dose and extended dose regimens for kidney "
    "transplant (Am J Health-Syst Pharm. 1999 Sep 15;56(18):1876).";
constexpr char kT13[] =
    "To maintain adequate tissue antibiotic levels during lengthy procedures, intra-operative "
    "re-dosing of the beta-lactam antimicrobial is recommended every 3 hours.";
constexpr char kT14[] =
    "To maintain adequate vancomycin tissue levels during lengthy procedures, intra-operative "
    "re-dosing of vancomycin is recommended every 12 hours.";
constexpr char kT15[] =
    "To maintain adequate tissue antibiotic levels during lengthy procedures, intra-operative "
    "re-dosing of the beta-lactam antimicrobial or clindamycin is recommended every 6 hours.";
constexpr char kT16[] =
    "Since there is no definitive evidence of an added benefit with extended postoperative "
    "prophylactic antibiotics, no more than one to two doses 24 hours postoperatively are "
    "typically "
    "recommended for clean surgical procedures.";
constexpr char kT17[] =
    "There is currently no evidence to support continuing antimicrobial prophylaxis until chest "
    "and mediastinal drainage tubes are removed (Am J Health Syst Pharm. 1999 Sep 15;56(18):1872).";
constexpr char kT18[] =
    "Cystic Fibrosis patients undergoing lung transplantation should receive 7-14 days of "
    "prophylaxis "
    "with antimicrobials selected according to pretransplant culture and susceptability results.";
constexpr char kT19[] = "Use of antimicrobials for the indicated procedure is considered therapy "
                        "rather than prophylaxis "
                        "and should be continued several days after the surgery.";
constexpr char kT20[] =
    "See section on animal and human bites for details on management and treatment.";
constexpr char kT21[] =
    "Common pathogens involved in vascular procedures: S. aureus, S. epidermidis, enteric "
    "gram-negative "
    "bacilli. Lower extremity amputation for ischemia can also involve clostridia (Med Lett "
    "Drugs Ther. 2004 Apr 2;20:29).";
constexpr char kT22[] =
    "Common pathogens involved in urologic procedures: enteric gram-negative bacilli, enterococci "
    "(Med Lett Drugs Ther. 2004 Apr 2;20:28).";
constexpr char kT23[] =
    "Common pathogens involved in traumatic wound procedures: S. aureus, Group A streptococcus "
    "and clostridia (Med Lett Drugs Ther. 2001 Oct 29;43:97).";
constexpr char kT24[] =
    "Common pathogens involved in thoracic (non-cardiac) procedures: S. aureus, S. epidermidis, "
    "streptococci, enteric gram-negative bacilli (Med Lett Drugs Ther. 2004 Apr 2;20:29).";
constexpr char kT25[] = "Common pathogens involved in contaminated procedures: S. epidermidis, S. "
                        "aureus, Corynebacterium, "
                        "enteric gram-negative bacilli (Med Lett Drugs Ther. 2004 Apr 2;20:28).";
constexpr char kT26[] =
    "Common pathogens involved in orthopedic procedures: S. aureus, S. epidermidis (Med Lett "
    "Drugs Ther. 2004 Apr 2;20:29).";
constexpr char kT27[] =
    "Povidone-iodine 5% solution placed on the eye immediately before ophthalmic surgery within "
    "the preoperative preparation significantly reduces the conjunctival bacterial flora "
    "(Ophthalmology. "
    "1989 Mar;96(3):291).";
constexpr char kT28[] =
    "Common pathogens involved in ophthalmic procedures:  S. epidermidis, S. aureus, streptococci, "
    "enteric gram-negative bacilli, Pseudomonas (Med Lett Drugs Ther. 2004 Apr 2;20:29).";
constexpr char kT29[] =
    "Common pathogens involved in head and neck procedures: anaerobes, enteric gram-negative "
    "bacilli, S. aureus  (Med Lett Drugs Ther. 2004 Apr 2;20:29).";
constexpr char kT30[] =
    "Common pathogens involved in OB/GYN procedures: enteric gram-negative bacilli, anaerobes, "
    "Group B streptococci, enterococci (Med Lett Drugs Ther. 2004 Apr 2;20:28).";
constexpr char kT31[] =
    "Virulent pathogens such as P. aeruginosa, Bacillus cereus and S. aureus can cause eye "
    "destruction within 24 hours (Am J Health Syst Pharm. 1999 Sep 15;56(18):1863).";
constexpr char kT32[] =
    "Common pathogens involved in neurosurgery procedures: S. epidermidis, S. aureus  (Med "
    "Lett Drugs Ther. 2004 Apr 2;20:29).";
constexpr char kT33[] =
    "Common pathogens involved in gastrointestinal (biliary) procedures: enteric gram-negative "
    "bacilli, enterococci, clostridia (Med Lett Drugs Ther. 2004 Apr 2;20:28).";
constexpr char kT34[] =
    "Common pathogens involved in gastrointestinal (colorectal) procedures: enteric gram-negative "
    "bacilli, anaerobes, enterococci (Med Lett Drugs Ther. 2004 Apr 2;20:28).";
constexpr char kT35[] =
    "Common pathogens involved in gastrointestinal (esophageal/gastroduodenal) procedures: "
    "enteric gram-negative bacilli and gram-positive cocci (Med Lett Drugs Ther. 2004 Apr "
    "2;20:28).";
constexpr char kT36[] =
    "Common pathogens involved in gastrointestinal (appendectomy) procedure: enteric gram-negative "
    "bacilli, anaerobes, enterococci (Med Lett Drugs Ther. 2004 Apr 2;20:28).";
constexpr char kT37[] = "Common pathogens involved in cardiothoracic procedure are S. aureus, S. "
                        "epidermidis, Corynebacterium, "
                        "and gram-negative bacilli (Med Lett Drugs Ther. 2004 Apr 2;20:28).";
constexpr char kT38[] =
    "Common pathogens involved in heart transplant procedures: S. aureus, S. epidermidis (Am "
    "J Health-Syst Pharm. 1999 Sep 15;56(18):1871).";
constexpr char kT39[] =
    "Common pathogens involved in liver transplant procedure: areobic gram-negative bacilli, "
    "S. aureus, S. epidermidis, Enterococci, P. aeruginosa (Am J Health Syst Pharm. 1999 Sep "
    "15;56(18):1874).";
constexpr char kT40[] =
    "Common pathogens involved in lung transplant procedures: S. aureus, S. epidermidis (Am "
    "J Health-Syst Pharm. 1999 Sep 15;56(18):1872).";
constexpr char kT41[] =
    "Multiresistant strains of Burkholderia cepacia and Stenotrophomonas maltophilia may be "
    "a problem in cystic fibrosis patients. Candida and Aspergillus are common pathogens after "
    "transplantation. (Am J Health Syst Pharm. 1999 Sep 15;56(18):1872)";
constexpr char kT42[] =
    "Common pathogens involved in kidney transplant procedure: S. aureus, S. epidermidis, E. "
    "coli.  Less frequently seen are Enterococci, and other gram negative aerobes (Am J "
    "Health-Syst "
    "Pharm. 1999 Sep 15;56(18):1876).";
constexpr char kT43[] =
    "Common pathogens involved in pancreas transplant procedures: S. aureus, S. epidermidis, "
    "E. coli, Klebsiella sp. as well as Candida species which are typically associated with "
    "deep wound infections (Am J Health Syst Pharm. 1999 Sep 15;56(18):1875).";
constexpr char kT44[] =
    "The use of vancomycin does not cover gram-negative bacilli, consider adding cefazolin "
    "for treatment of groin incisions.";
constexpr char kT45[] =
    "Most U.S. surgeons use both an oral and a parenteral prep plus bowel cleansing.";
constexpr char kT46[] =
    "Metronidazole is recommended as an alternative to cephalosporin prophylaxis for patients "
    "undergoing hysterectomy although it may be less effective as a single agent for prophylaxis "
    "(Clin Infect Dis. 2004 Jun 15;38(12):1709).";
constexpr char kT47[] = "For transrectal prostate biopsy ciprofloxacin is recommended.";
constexpr char kT48[] =
    "Prophylaxis for this transplant procedure should be continued for 48 to 72 hours post-surgery "
    "(Am J Health-Syst Pharm. 1999 Sep 15;56(18):1845).";

// The procedure, the ticked factors and the patient values every role reads.
struct ProphylaxisCase {
    EngineContext* ctx;
    bool chosen;

    bool Procedure(ConceptId procedure) const {
        return HasAnswer(ctx, kProcedureQuestion, procedure) != 0;
    }
    bool AnyProcedure(std::initializer_list<ConceptId> procedures) const {
        for (ConceptId procedure : procedures) {
            if (Procedure(procedure)) {
                return true;
            }
        }
        return false;
    }
    bool Has(const FactorLabel& factor) const { return HasFactor(ctx, factor.factor) != 0; }
    bool RegimenHasClass(ConceptId drugClass) const {
        return RegimenHasDrug(ctx, drugClass, 1) != 0;
    }
    bool Chosen(ConceptId procedure) const { return chosen && Procedure(procedure); }
};

ProphylaxisCase ReadCase(EngineContext* ctx) {
    return {ctx, GetPatientValue(ctx, kRegimenChosen) != 0};
}

// Adds the dose class for each drug in the order given, as rule-level
// dose classes.
void AddDoseClasses(EngineContext* ctx, ModuleResult* result, DoseClass doseClass,
                    std::initializer_list<ConceptId> drugs) {
    for (ConceptId drug : drugs) {
        AddModuleDoseClass(ctx, result, drug, 0, doseClass);
    }
}

void AddCaveat(ModuleResult* result, const char* text) {
    AddModuleText(result, text, nullptr, kCaveat, 0);
}

// A rule whose whole outcome is its ManagementId.
void AddRuleManagement(ModuleResult* result, RuleNumber rule, ManagementId id) {
    AddModuleFiredRule(result, rule);
    AddModuleManagementId(result, id);
}

void ColorectalBlock(const ProphylaxisCase& c, ModuleResult* result) {
    AddModuleFiredRule(result, 11032);
    if (c.Has(kHighRisk) || c.Has(kImmunocompromised) || c.Has(kPoorBowelPrep)) {
        AddRuleManagement(result, 11034, 5702);
        AddDoseClasses(c.ctx, result, 7, {kDrug930, kDrug70, kDrug670, kMetronidazole, kDrug550});
    }
    if (c.Has(kNoOral)) {
        AddRuleManagement(result, 11033, 5703);
        AddDoseClasses(c.ctx, result, 7, {kDrug930, kDrug550, kDrug70, kMetronidazole, kDrug670});
    }
    AddModuleManagementId(result, 5701);
}

void ObGynPelvicBlock(const ProphylaxisCase& c, ModuleResult* result) {
    AddModuleFiredRule(result, 11038);
    if (c.Has(kPelvicHistory)) {
        AddModuleFiredRule(result, 11040);
        if (c.Has(kNoOral)) {
            AddRuleManagement(result, 11041, 5715);
        } else {
            AddModuleFiredRule(result, 11114);
            AddDoseClasses(c.ctx, result, 65, {kMetronidazole});
            AddModuleManagementId(result, 5714);
            AddModuleRoute(result, 0, kRoutePO);
        }
    } else if (c.Has(kNoOral)) {
        AddModuleFiredRule(result, 11112);
        AddModuleText(result, kT2, nullptr, kNoteText, 0);
    }
}

void TraumaticWoundBlock(const ProphylaxisCase& c, ModuleResult* result) {
    AddModuleFiredRule(result, 11042);
    if (c.Has(kBite)) {
        AddModuleFiredRule(result, 11061);
        if (c.Has(kNoOral)) {
            AddRuleManagement(result, 11062, 5722);
            AddDoseClasses(c.ctx, result, 9, {kDrug890});
        }
        AddModuleManagementId(result, 5721);
    } else {
        AddModuleFiredRule(result, 11117);
        AddDoseClasses(c.ctx, result, 8, {kDrug70});
        AddModuleManagementId(result, 5723);
        AddDoseClasses(c.ctx, result, 9, {kDrug430});
    }
}

} // namespace

FactorItem* SurgicalProphylaxisMitigatingFactors(EngineContext* ctx) {
    const ProphylaxisCase c = ReadCase(ctx);
    const struct {
        const FactorLabel& factor;
        bool offered;
    } items[] = {
        {kNoOral, c.AnyProcedure({kColorectal, kObGynPelvic, kUrologic, kTraumaticWound})},
        {kGastricRisk, c.Procedure(kGastroduodenal)},
        {kBiliaryRisk, c.Procedure(kBiliary)},
        {kHighRisk, c.Procedure(kColorectal)},
        {kImmunocompromised, c.Procedure(kColorectal)},
        {kPoorBowelPrep, c.Procedure(kColorectal)},
        {kResistantStaph,
         c.AnyProcedure({kOpenHeart, kNeurosurgery, kOrthopedic, kThoracic, kVascular, kUrologic})},
        {kLabor, c.Procedure(kObGynCordClamping)},
        {kPelvicHistory, c.Procedure(kObGynPelvic)},
        {kBite, c.Procedure(kTraumaticWound)},
        {kBacteriuria, c.Procedure(kUrologic)},
    };
    FactorItem* head = nullptr;
    for (const auto& item : items) {
        if (item.offered) {
            AppendFactors(&head, ctx, {item.factor});
        }
    }
    return head;
}

void SurgicalProphylaxisEmpiricRegimen(EngineContext* ctx, ModuleResult* result) {
    const ProphylaxisCase c = ReadCase(ctx);
    if (c.AnyProcedure({kOpenHeart, kNeurosurgery, kOrthopedic, kUrologic, kVascular}) &&
        c.Has(kResistantStaph)) {
        AddRuleManagement(result, 10834, 5699);
    }
    if (c.Procedure(kOpenHeart)) {
        AddRuleManagement(result, 11031, 5700);
        AddCaveat(result, kT1);
    }
    if (c.Procedure(kColorectal)) {
        ColorectalBlock(c, result);
    }
    if (c.AnyProcedure({kGastroduodenal, kBiliary}) &&
        (GetPatientValue(ctx, kAgeYears) >= 70 || c.Has(kBiliaryRisk) || c.Has(kGastricRisk))) {
        AddRuleManagement(result, 11035, 5706);
    }
    if (c.Procedure(kAppendectomy)) {
        AddRuleManagement(result, 11036, 5705);
    }
    if (c.AnyProcedure({kAppendectomyTherapy, kContaminated})) {
        AddRuleManagement(result, 11037, 5707);
        AddDoseClasses(ctx, result, 8, {kDrug930, kDrug550, kMetronidazole});
        AddDoseClasses(ctx, result, 9, {kDrug430, kDrug140, kDrug110, kDrug1714, kDrug670});
    }
    if (c.Procedure(kObGynPelvic)) {
        ObGynPelvicBlock(c, result);
    }
    if (c.Procedure(kTraumaticWound)) {
        TraumaticWoundBlock(c, result);
    }
    if (c.Procedure(kHeadNeck)) {
        AddRuleManagement(result, 11051, 5708);
        AddDoseClasses(ctx, result, 7, {kDrug70});
    }
    if (c.Procedure(kNeurosurgery)) {
        AddRuleManagement(result, 11052, 5709);
    }
    if (c.Procedure(kObGynCordClamping) && c.Has(kLabor)) {
        AddRuleManagement(result, 11053, 5710);
        AddDoseClasses(ctx, result, 12,
                       {kDrug550, kDrug70, kDrug930, kDrug140, kDrug430, kDrug110, kDrug1714,
                        kDrug670, kMetronidazole});
        AddCaveat(result, kT3);
    }
    if (c.Procedure(kObGynOther)) {
        AddRuleManagement(result, 11055, 5711);
    }
    if (c.Procedure(kHysterectomy)) {
        AddRuleManagement(result, 11056, 5712);
        AddCaveat(result, kT4);
    }
    if (c.Procedure(kOphthalmic)) {
        AddRuleManagement(result, 11057, 5716);
    }
    if (c.Procedure(kOrthopedic)) {
        AddRuleManagement(result, 11058, 5717);
        AddCaveat(result, kT5);
        AddCaveat(result, kT6);
    }
    if (c.Procedure(kThoracic)) {
        AddModuleFiredRule(result, 11059);
        if (c.Has(kResistantStaph)) {
            AddRuleManagement(result, 11060, 5718);
        }
        AddModuleManagementId(result, 5719);
    }
    if (c.Procedure(kUrologic) && c.Has(kBacteriuria)) {
        AddModuleFiredRule(result, 11063);
        if (c.Has(kNoOral)) {
            AddRuleManagement(result, 11064, 5724);
            AddCaveat(result, kT7);
        } else {
            AddRuleManagement(result, 11115, 5725);
        }
    }
    if (c.Procedure(kVascular)) {
        AddRuleManagement(result, 11065, 5726);
    }
    if (c.Procedure(kLiverTransplant)) {
        AddRuleManagement(result, 11068, 5727);
        AddDoseClasses(ctx, result, 9, {kDrug110});
        AddDoseClasses(ctx, result, 10, {kDrug80, kDrug30});
    }
    if (c.Procedure(kPancreasTransplant)) {
        AddRuleManagement(result, 11070, 5728);
        AddCaveat(result, kT8);
    }
    if (c.Procedure(kLungTransplant)) {
        AddRuleManagement(result, 11071, 5730);
        AddCaveat(result, kT9);
        AddCaveat(result, kT10);
        AddCaveat(result, kT11);
        AddDoseClasses(ctx, result, 9, {kDrug560, kDrug70});
    }
    if (c.Procedure(kKidneyTransplant)) {
        AddRuleManagement(result, 11152, 5731);
        AddCaveat(result, kT12);
    }
    if (c.Procedure(kHeartTransplant)) {
        AddRuleManagement(result, 11153, 5732);
        AddDoseClasses(ctx, result, 9, {kDrug560, kDrug70});
    }
    if ((c.AnyProcedure({kGastroduodenal, kBiliary, kObGynCordClamping, kObGynPelvic, kUrologic}) &&
         CountFactors(ctx) == 0) ||
        (c.Procedure(kUrologic) && c.Has(kNoOral) && !c.Has(kBacteriuria))) {
        AddModuleFiredRule(result, 11066);
        AddModuleText(result, kT2, nullptr, kNoteText, 0);
    }
}

void SurgicalProphylaxisDoseSetup(EngineContext* ctx, ModuleResult* result) {
    const ProphylaxisCase c = ReadCase(ctx);
    if (c.Procedure(kColorectal) && (c.Has(kHighRisk) || c.Has(kImmunocompromised) ||
                                     c.Has(kPoorBowelPrep) || c.Has(kNoOral))) {
        AddModuleFiredRule(result, 11079);
        AddDoseClasses(ctx, result, 7, {kDrug930, kDrug70, kDrug550, kMetronidazole});
    }
    if (c.Procedure(kHeadNeck)) {
        AddModuleFiredRule(result, 11080);
        AddDoseClasses(ctx, result, 7, {kDrug70});
    }
}

void SurgicalProphylaxisDuration(EngineContext* ctx, ConceptId /*drug*/, ConceptId /*drugClass*/,
                                 ModuleResult* result) {
    const ProphylaxisCase c = ReadCase(ctx);
    if (c.AnyProcedure({kAppendectomyTherapy, kContaminated, kTraumaticWound})) {
        AddModuleFiredRule(result, 10904);
        AddModuleText(result, "5 days", "", kDurationText, 0);
        AddModuleDuration(result, 5, 0);
    }
    if (c.AnyProcedure({kLungTransplant, kHeartTransplant, kLiverTransplant, kKidneyTransplant,
                        kPancreasTransplant})) {
        AddModuleFiredRule(result, 10905);
        AddModuleText(result, "48 hours", "", kDurationText, 0);
        AddModuleDuration(result, 2, 0);
    }
}

void SurgicalProphylaxisEvaluationNotes(EngineContext* ctx, ModuleResult* result) {
    const ProphylaxisCase c = ReadCase(ctx);
    if (c.AnyProcedure({kHeartTransplant, kLiverTransplant})) {
        AddModuleFiredRule(result, 11171);
        AddModuleText(result, kT48, nullptr, kEvaluationNote, 0);
    }
}

void SurgicalProphylaxisCaveats(EngineContext* ctx, ModuleResult* result) {
    const ProphylaxisCase c = ReadCase(ctx);
    const bool therapyProcedure =
        c.AnyProcedure({kTraumaticWound, kKidneyTransplant, kLiverTransplant, kHeartTransplant,
                        kAppendectomyTherapy, kContaminated, kLungTransplant, kPancreasTransplant});
    const RuleText caveats[] = {
        {10906,
         c.RegimenHasClass(kDrug70) || c.RegimenHasClass(kDrug930) || c.RegimenHasClass(kDrug560) ||
             c.RegimenHasClass(kDrug1150) || c.RegimenHasClass(kDrug890),
         kT13},
        {10907, c.RegimenHasClass(kVancomycin), kT14},
        {10908, c.RegimenHasClass(kDrug550) || c.RegimenHasClass(kDrug430), kT15},
        {10910, c.chosen && !therapyProcedure, kT16},
        {10911, c.AnyProcedure({kOpenHeart, kHeartTransplant, kLungTransplant}), kT17},
        {10912, c.Procedure(kLungTransplant), kT18},
        {10913, c.AnyProcedure({kContaminated, kAppendectomyTherapy, kTraumaticWound}), kT19},
        {10914, c.Has(kBite), kT20},
        {10915, c.Chosen(kVascular), kT21},
        {10916, c.Chosen(kUrologic), kT22},
        {10917, c.Chosen(kTraumaticWound) && !c.Has(kBite), kT23},
        {10918, c.Chosen(kThoracic), kT24},
        {10919, c.Chosen(kContaminated), kT25},
        {10920, c.Chosen(kOrthopedic), kT26},
        {10921, c.Chosen(kOphthalmic), kT27},
        {10922, c.Chosen(kOphthalmic), kT28},
        {10923, c.Chosen(kHeadNeck), kT29},
        {10924,
         c.chosen && c.AnyProcedure({kObGynCordClamping, kObGynPelvic, kHysterectomy, kObGynOther}),
         kT30},
        {10925, c.Chosen(kOphthalmic), kT31},
        {10926, c.Chosen(kNeurosurgery), kT32},
        {10927, c.Chosen(kBiliary), kT33},
        {10928, c.Chosen(kColorectal), kT34},
        {10929, c.Chosen(kGastroduodenal), kT35},
        {10930, c.chosen && c.AnyProcedure({kAppendectomyTherapy, kAppendectomy}), kT36},
        {10931, c.Chosen(kOpenHeart), kT37},
        {10932, c.Chosen(kHeartTransplant), kT38},
        {10933, c.Chosen(kLiverTransplant), kT39},
        {11154, c.Procedure(kLungTransplant), kT40},
        {10934, c.Chosen(kLungTransplant), kT41},
        {10935, c.Chosen(kKidneyTransplant), kT42},
        {10936, c.Chosen(kPancreasTransplant), kT43},
        {11067, c.Procedure(kOpenHeart) && c.Has(kResistantStaph), kT44},
        {11072, c.Chosen(kColorectal), kT45},
        {11073, c.Procedure(kHysterectomy) && RegimenHasDrug(ctx, kMetronidazole, 0) != 0, kT46},
        {11076, c.Chosen(kUrologic), kT47},
    };
    AddRuleTexts(result, kCaveat, caveats);
}

void SurgicalProphylaxisRouteClass(EngineContext* ctx, ConceptId /*drug*/, ConceptId /*drugClass*/,
                                   ModuleResult* result) {
    const ProphylaxisCase c = ReadCase(ctx);
    if (c.Procedure(kOphthalmic)) {
        AddModuleFiredRule(result, 10937);
        SetModuleRouteClass(result, kRouteOPH);
    } else if (c.Procedure(kUrologic)) {
        AddModuleFiredRule(result, 10938);
        SetModuleRouteClass(result, kRoutePOIV);
    } else {
        AddModuleFiredRule(result, 10939);
        SetModuleRouteClass(result, kRouteIVPO);
    }
}

extern constinit const SyndromeModule SurgicalProphylaxisModule = AccumulatorModule(
    kSurgicalProphylaxisSyndrome, "Surgical prophylaxis", SurgicalProphylaxisMitigatingFactors,
    {
        .empiricRegimen = SurgicalProphylaxisEmpiricRegimen,
        .doseSetup = SurgicalProphylaxisDoseSetup,
        .duration = SurgicalProphylaxisDuration,
        .evaluationNotes = SurgicalProphylaxisEvaluationNotes,
        .caveats = SurgicalProphylaxisCaveats,
        .routeClass = SurgicalProphylaxisRouteClass,
    });
