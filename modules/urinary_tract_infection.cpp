// Urinary tract infection: asymptomatic infection and its indications to
// treat, lower and upper tract infection, Foley catheter and nephrostomy
// cases, and renal-transplant recipients with their immunosuppressant drug
// interactions.
#include <initializer_list>
#include <iterator>

#include "engine/lookups.h"
#include "engine/module_kit.h"
#include "modules/builtin_modules.h"
#include "modules/module_helpers.h"
#include "suite/concept_ids.h"

using namespace concepts;

namespace {

constexpr FactorLabel kNoOral = {kFactorNoOralOrPoorAbsorption,
                                 "Unable to take oral medication or GI absorption is inadequate"};
constexpr FactorLabel kAnatomy = {kFactorAbnormalUrologicAnatomy, "Abnormal urologic anatomy"};
constexpr FactorLabel kObstruction = {kFactorUrinaryObstruction, "Urinary obstruction"};
constexpr FactorLabel kSurgery = {kFactorUrologicProcedurePlanned,
                                  "Urologic surgery or instrumentation planned"};
constexpr FactorLabel kRemoveFoley = {kFactorFoleyRemovable,
                                      "Able to permanently remove Foley catheter"};
constexpr FactorLabel kTransplant = {kFactorRenalTransplant, "Renal transplant"};
constexpr FactorLabel kDiabetes = {kFactorDiabetes, "Diabetes"};
constexpr FactorLabel kLongSymptoms = {kFactorSymptomsOverSevenDays,
                                       "Duration of symptoms > 7 days"};
constexpr FactorLabel kNeurogenicBladder = {kFactorNeurogenicBladder, "Neurogenic bladder"};
constexpr FactorLabel kImmunosuppression = {
    kFactorOtherImmunosuppression,
    "Other immunosuppression (alcohol abuse, HIV/AIDS, steroid use, etc.)"};
constexpr FactorLabel kRecurrence = {kFactorEarlyRecurrenceOrRelapse,
                                     "Early recurrence or relapse"};

constexpr char kT1[] = "No objective evidence of active urinary tract infection. ";
constexpr char kT2[] =
    "Antibiotic therapy not recommended on the basis of the available information.";
constexpr char kT3[] =
    "Primary therapy for a Foley catheter-related UTI is to permanently remove the catheter.";
constexpr char kT4[] = "Remove catheter.";
constexpr char kT5[] =
    "Antibiotic therapy not recommended since none of the indications to treat asymptomatic "
    "infection are present. ";
constexpr char kT6[] =
    "Antibiotic therapy not recommended since none of the indications to treat asymptomatic "
    "infection are present (pregnancy, urologic surgery or urologic instrumentation planned, "
    "urinary obstruction, and age less than 3 years).";
constexpr char kT7[] =
    "Antibiotic therapy highly active against both negative rods (particularly Pseudomonas "
    "aeruginosa) and gram positive cocci (particularly Enterococcus spp. and Staphylococcus "
    "aureus) which can be common pathogens when urologic abnormalities are present; recommended "
    "because of risk factors and upper tract infection. ";
constexpr char kT8[] =
    "Sexually active young adults between the ages of >15 and age <40 with symptomatic sterile "
    "pyuria are at increased risk for Chlamydia trachomatis urethritis. The recommended antibiotic "
    "is active against suspected organisms associated with this clinical syndrome. ";
constexpr char kT9[] =
    "Anatomic abnormalities may have a non-infectious etiology. Therefore, a complete evaluation "
    "is warranted before initiating antibiotics.";
constexpr char kT10[] =
    "Surgical consultation recommended for evaluation of the anatomic abnormality. Antimicrobial "
    "therapy should be guided by culture results as long as patient remains asymptomatic.";
constexpr char kT11[] =
    "The recommended antibiotic is active against organisms commonly associated with lower "
    "tract urinary infections (e.g.; Enterobacteriaceae, Staphylococcus saprophyticus, "
    "Enterococcus "
    "sp.). TMP/SMX is recommended first line therapy in the absence of contraindications (allergic "
    "to sulfa, on warfarin or when the prevalence of E.coli resistance to TMP/SMX is greater "
    "than 20%). If the prevalence of E.coli resistance to TMP/SMX is at least 20%, then a "
    "fluoroquinolone "
    "should be considered first line therapy.";
constexpr char kT12[] =
    "The recommended oral antibiotic therapy is targeted against organisms commonly associated "
    "with catheter-related or upper tract urinary infection (e.g. Enterobacteriaceae (most "
    "likely E. coli)) Enterococcus sp. and P. aeruginosa are also potential pathogens.";
constexpr char kT13[] =
    "The recommended intravenous antibiotic therapy is highly active against organisms commonly "
    "associated with an upper tract urinary infection. (e.g. Enterobacteriaceae (most likely "
    "E. coli), Enterococcus sp.)";
constexpr char kT14[] =
    "Greater than 3 organisms in an urine culture usually indicates contamination. ";
constexpr char kT15[] = "Recommend repeat culture.";
constexpr char kT16[] =
    "Primary antibiotic therapy for asymptomatic Foley Catheter related UTI is to permanently "
    "remove the catheter.";
constexpr char kT17[] = "No objective evidence of active urinary tract infection.";
constexpr char kT18[] =
    "The recommended antibiotic therapy is active against susceptible Pseudomonas aeruginosa "
    "and gram positive organisms. ";
constexpr char kT19[] =
    "The recommended antibiotic therapy is active against susceptible Pseudomonas aeruginosa "
    "and gram positive organisms. If unable to take oral ciprofloxacin, then intravenous therapy "
    "recommended. ";
constexpr char kT20[] =
    "Antibiotic therapy is typically not necessary when indications to treat an asymptomatic "
    "infection are not present. Indications are pregnancy, recent urologic surgery, urologic "
    "instrumentation planned, and age less than 3 years).";
constexpr char kT21[] =
    "Antibiotic therapy not recommended since none of the indications to treat asymptomatic "
    "infection are present.";
constexpr char kT22[] =
    "The recommended antibiotic therapy is active against susceptible enterococcus faecium "
    "and staphylococci. ";
constexpr char kT23[] = "The recommended antibiotic therapy is active against susceptible "
                        "enterococci and staphylococci.";
constexpr char kT24[] =
    "The recommended antibiotic therapy is active against susceptible Enterococcus faecium "
    "and staphylococci. ";
constexpr char kT25[] = "The recommended antibiotic therapy is active against susceptible "
                        "enterococci and staphylococci. ";
constexpr char kT26[] =
    "The recommended antibiotic therapy is active against Staphylococcus aureus. Vancomycin "
    "is first line therapy for inpatient upper tract infection pending susceptibility. ";
constexpr char kT27[] =
    "The recommended antibiotic therapy is active against Staphylococcus aureus. Nafcillin "
    "is preferred to vancomycin for susceptible organisms. ";
constexpr char kT28[] =
    "The recommended intravenous antibiotic therapy is active against susceptible Staphylococcus "
    "aureus. ";
constexpr char kT29[] =
    "The recommended therapy is active against Staphylococcus saprophyticus. Staphylococcus "
    "saprophyticus is the most common coagulase-negative staphylococcus isolated from lower "
    "tract infections in the outpatient setting. ";
constexpr char kT30[] =
    "The recommended therapy is active against Staphylococcus coagulase negative. This organism "
    "is usually resistant to beta-lactam antibiotics. ";
constexpr char kT31[] =
    "The recommended intravenous antibiotic therapy is active against susceptible coagulase "
    "negative staphylococci. Cefazolin is preferred to vancomycin for susceptible organisms. ";
constexpr char kT32[] = "The recommended antibiotic therapy is active against susceptible "
                        "coagulase negative staphylococci. ";
constexpr char kT33[] =
    "The recommended antibiotic therapy is active against susceptible Enterococcus faecium. ";
constexpr char kT34[] =
    "The recommended antibiotic therapy is active against susceptible enterococci. ";
constexpr char kT35[] =
    "The recommended antibiotic therapy is active targeted susceptible enterococci. ";
constexpr char kT36[] =
    "The recommended antibiotic therapy is active against group B streptococci. ";
constexpr char kT37[] =
    "Urinary mycobacterium is uncommon and warrants further work-up to rule out dissemination. "
    "Therefore, an infectious diseases consult is recommended.";
constexpr char kT38[] = "Infectious diseases consult is recommended";
constexpr char kT39[] =
    "The recommended antibiotic therapy is active against susceptible Candida species.";
constexpr char kT40[] =
    "Coagulase negative Staphylococcus is not a typical urinary pathogen.  Consider a repeat "
    "culture to confirm diagnosis.";
constexpr char kT41[] = "Consult urology for further evaluation and possible surgical drainage.";
constexpr char kT42[] = "Remove Foley catheter as soon as possible.";
constexpr char kT43[] =
    "Please note, remove Foley catheter as soon as possible. If the Foley catheter is removed "
    "whenever the patient is on antimicrobial therapy, the antibiotics should be stopped at "
    "the time of removal.";
constexpr char kT44[] = "Re-culture the urine 48 hours after the catheter is removed to determine "
                        "if further intervention "
                        "is necessary.";
constexpr char kT45[] =
    "If clinical response is satisfactory after 2 - 3 days (afebrile) and GI absorption is "
    "adequate, therapy may be switched to oral agent based on organism identification and "
    "susceptibility.";
constexpr char kT46[] =
    "Consider switching to an equivalent IV antibiotic if patient develops inappropriate GI "
    "absorption during treatment course.";
constexpr char kT47[] =
    "Collect urine specimen to determine urinary pathogen of suspected infection.";
constexpr char kT48[] = "Collect urine specimen if clinical response unsatisfactory.";
constexpr char kT49[] =
    "Assumes urine microscopic exam shows WBCs. If sexually active, recommend evaluation for "
    "Chlamydia trachomatis and Neisseria gonorrhoeae. Consider HIV counseling and screening. "
    "Also consider screening for mycobacterium (e.g., TB)if clinically appropriate.";
constexpr char kT50[] = "Sexual partners should be referred for evaluation and treatment.";
constexpr char kT51[] =
    "Corynebacterium urealyticum is associated with encrusted cystitis and pyelitis. If infection "
    "remains persistent or recurrent despite antimicrobial therapy, consider obtaining a urology "
    "consultation.";
constexpr char kT52[] = "Confirm isolated enterococcus is sensitive to ampicillin.";
constexpr char kT53[] = "Recommend repeat culture prior to starting antibiotics.";
constexpr char kT54[] =
    "If patient has a poor response to the recommended antifungal therapy then consider work-up "
    "to rule out 'fungus ball' in the renal pelvis.";
constexpr char kT55[] =
    "Treatment of asymptomatic urinary tract infections (UTIs) is largely unsuccessful. At "
    "least one study has reported asymptomatic UTIs have no observable effect on graft function. "
    "(CID.2001 Jul 1;33Suppl 1:S53-7)";
constexpr char kT56[] =
    "Functional or anatomic abnormalities must be excluded (stone, obstructive uropathy, poorly "
    "functioning bladder or urodynamic disorders following complication of ureterovesical "
    "anastomosis). "
    "Ultrasound study, CT and nuclear medicine scanning may be useful tools. (CID.2001 Jul "
    "1;33Suppl 1:S53-7)";
constexpr char kT57[] =
    "If early infection (first 4-6 weeks from transplantation), an extended course of antibiotics "
    "(6 weeks) should be considered.(CID.2001JUL1;33Suppl1:S53-7)";
constexpr char kT58[] =
    "As long as patient remains asymptomatic and proper catheter management protocol is followed, "
    "antimicrobial therapy is not warranted.";
constexpr char kT59[] =
    "Salmonella urinary tract infections are typically difficult to eradicate and prolonged "
    "therapy is recommended. Salmonelluria may also be the presenting sign of a distant foci "
    "of infection. (Rev Infect Dis 1986;8:431-40)";
constexpr char kT60[] = "Education on proper catheter maintenance may be warranted.";
constexpr char kT61[] =
    "If experiencing early relapse or recurrent infections despite therapy and ruled out other "
    "possible anatomic abnormalities (e.g., stone, reflux, encrusted cystitis), consider extended "
    "therapy duration (3-4 weeks) or antimicrobial prophylaxis (e.g., one Bactrim single strength "
    "tablet once per day).";
constexpr char kT62[] =
    "If experiencing more than one relapse or recurrent infection per three months despite "
    "therapy and negative work-up for anatomic abnormalities (e.g., stone, reflux, obstructive "
    "uropathy), consider an extended treatment duration (3-4 weeks) or antimicrobial prophylaxis "
    "(e.g, one Bactrim single strength tablet once per day).";
constexpr char kT63[] =
    "Consider evaluation to rule out occult foci involving nephrostomy; ultrasound or CT scan.";
constexpr char kT64[] =
    "Salmonelluria may also be the presenting sign of a distant foci of infection. Check urine "
    "culture at least 48 hours after therapy completed to determine that further intervention "
    "is not necessary.";
constexpr char kT65[] =
    "Urinary pathogens to be aware of, although less frequent than those mentioned below, within "
    "this population include: Salmonella, Candida, Corynebacterium urealyticum, BK or KC viruses, "
    "Mycoplasma hominis and Mycobacterium tuberculosis.";
constexpr char kT66[] =
    "If unfamiliar with recommended regimen, suggest Infectious Diseases consultation for further "
    "guidance.";
constexpr char kT67[] =
    "Staphylococcus coagulase negative is not typically a pathogen in immunocompetent patients "
    "without abnormalities. Make sure sterile technique is used during urine collection to "
    "rule out contaminant.";
constexpr char kT68[] =
    "Due to additive nephrotoxicity with cyclosporine (Sandimmune, Neoral, Gengraf, CyA) and "
    "tacrolimus (Prograf, FK-506), caution is indicated.  Close monitoring of urine output, "
    "renal function, and drug levels for aminoglycosides and immunosuppressives is indicated.";
constexpr char kT69[] =
    "Due to the drug-drug interaction with cyclosporine (Sandimmune, Neoral, Gengraf, CyA), "
    "blood CyA levels may increase within 2-3 days after initiation of treatment and should "
    "be monitored closely.  CyA levels may also decrease within 2-3 days following discontinuation "
    "of therapy and should be monitored closely to avoid a potential for increased risk of "
    "organ rejection.";
constexpr char kT70[] =
    "Due to the drug-drug interaction between some of the fluoroquinolones and cyclosporine "
    "(Sandimmune, Neoral, Gengraf, CyA), blood CyA levels may increase within 2-3 days after "
    "initiation of treatment and should be monitored closely.  CyA levels may also decrease "
    "within 2-3 days following discontinuation of therapy and should be monitored closely to "
    "avoid a potential for increased risk of organ rejection.";
constexpr char kT71[] =
    "Due to the drug-drug interaction between ticarcillin and cyclosporine (Sandimmune, Neoral, "
    "Gengraf, CyA), blood CyA levels may increase within 2-3 days after initiation of treatment "
    "and should be monitored closely.  CyA levels may also decrease within 2-3 days following "
    "discontinuation of therapy and should be monitored closely to avoid a potential for increased "
    "risk of organ rejection.";
constexpr char kT72[] =
    "Due to the drug-drug interaction between macrolides (except azithromycin (Zithromax)) "
    "and cyclosporine (Sandimmune, Neoral, Gengraf, CyA), blood CyA levels may increase within "
    "2-3 days after initiation of treatment and should be monitored closely.  CyA levels may "
    "also decrease within 2-3 days following discontinuation of therapy and should be monitored "
    "closely to avoid a potential for increased risk of organ rejection.";
constexpr char kT73[] =
    "Due to the drug-drug interaction with cyclosporine (Sandimmune, Neoral, Gengraf, CyA), "
    "blood CyA levels may decrease within 2-3 days after initiation of treatment and should "
    "be monitored closely to avoid a potential for increased risk of organ rejection.  CyA "
    "blood levels may also increase within 2-3 days following discontinuation of therapy and "
    "should be monitored closely.";
constexpr char kT74[] =
    "Due to the drug-drug interaction with tacrolimus (Prograf, FK-506), blood tacrolimus levels "
    "may increase within 2-3 days after initiation of treatment and should be monitored closely. "
    " Tacrolimus blood levels may also decrease within 2-3 days following discontinuation of "
    "therapy and should be monitored closely to avoid a potential for increased risk of organ "
    "rejection.";
constexpr char kT75[] =
    "Due to the drug-drug interaction between macrolides (except azithromycin (Zithromax)) "
    "and tacrolimus (Prograf, FK-506), blood tacrolimus levels may increase within 2-3 days "
    "after initiation of treatment and should be monitored closely.  Tacrolimus blood levels "
    "may also decrease within 2-3 days following discontinuation of therapy and should be "
    "monitored "
    "closely to avoid a potential for increased risk of organ rejection.";
constexpr char kT76[] =
    "Due to the drug-drug interaction with tacrolimus (Prograf, FK-506), blood tacrolimus levels "
    "may decrease within 2-3 days after initiation of treatment and should be monitored closely "
    "to avoid a potential for increased risk of organ rejection.  Tacrolimus blood levels may "
    "also increase within 2-3 days following discontinuation of therapy and should be monitored "
    "closely.";
constexpr char kT77[] =
    "Due to the drug-drug interaction with corticosteroids (prednisone), corticosteroid levels "
    "may decrease within 1-2 days of initiation of therapy, increasing potential risk for organ "
    "rejection.  Corticosteroid levels may increase within 1-2 days following discontinuation "
    "of therapy. ";
constexpr char kT78[] =
    "Sirolimus (Rapamune) is metabolized through similar metabolic pathways (Cyp 3A4) to "
    "tacrolimus "
    "(Prograf, FK-506).  Similar drug-drug interactions are expected, resulting in an increase "
    "of sirolimus levels.  Since laboratory monitoring is not commonly available, it is "
    "recommended "
    "that signs and symptoms of sirolimus toxicity, (anemia, leukopenia, thrombocytopenia, "
    "hypokalemia, and diarrhea) be closely monitored.  Sirolimus levels may decrease on "
    "discontinuation "
    "of therapy.";
constexpr char kT79[] =
    "Sirolimus (Rapamune) is metabolized through similar metabolic pathways (Cyp 3A4) to "
    "tacrolimus "
    "(Prograf, FK-506).  Drug-drug interactions are expected with macrolides (except azithromycin "
    "(Zithromax)), resulting in an increase of sirolimus levels.  Since laboratory monitoring "
    "is not commonly available, it is recommended that signs and symptoms of sirolimus toxicity, "
    "(anemia, leukopenia, thrombocytopenia, hypokalemia, and diarrhea) be closely monitored. "
    " Sirolimus levels may decrease on discontinuation of therapy. ";
constexpr char kT80[] =
    "Sirolimus (Rapamune) is metabolized through similar metabolic pathways (Cyp 3A4) to "
    "tacrolimus "
    "(Prograf, FK-506).  Similar drug-drug interactions are expected, resulting in a decrease "
    "of sirolimus levels.  Since laboratory monitoring is not commonly available, it is "
    "recommended "
    "that signs and symptoms of organ rejection be closely monitored.";
constexpr char kT81[] =
    "Fosfomycin absorption is impaired in patients treated with enteral calcium supplements "
    "or antacids. Administration of fosfomycin should be 2 hrs. before or 4 hrs. after calcium "
    "supplements or antacids.";
constexpr char kT82[] =
    "If Staphylococcus aureus is present in the urine, the patient needs to be evaluated for "
    "an intravascular infection.  Would obtain blood cultures.";

// The organism of the selection that a computation or the report has lent;
// 0 when there is none.
ConceptId SelectionOrganism(const EngineContext* ctx) {
    return ctx->selections != nullptr ? ctx->selections->organismId : 0;
}

// The organism the case has now, the first of its working etiology (0 when
// it has none). The checklist is built from the case screens, where the
// selection can still hold the organism of an earlier computation or case.
ConceptId CurrentOrganism(const EngineContext* ctx) {
    return ctx->workingEtiology != nullptr ? ctx->workingEtiology->key1 : 0;
}

// The answers, items, organisms and patient values every role reads.
struct UtiCase {
    EngineContext* ctx;
    ConceptId organism;
    bool a1, a2, a3;
    bool b1, b2, b3, b4, b5, b6, b7;
    bool c1, c2;
    bool oral, anat, obst, surg, remove, tx, dm, longSymptoms, nb, imm, rec;
    bool pregnant, female, chosen, susceptibilities;
    std::int64_t age;
    std::int64_t count;

    bool Etiology(ConceptId organismId) const { return HasEtiology(ctx, organismId) != 0; }
    bool Later(ConceptId organismId) const { return HasLaterRankedOrganism(ctx, organismId) != 0; }
    // The organism is in the etiology and no later-ranked one is in the
    // working etiology.
    bool EtiologyNoLater(ConceptId organismId) const {
        return Etiology(organismId) && !Later(organismId);
    }
    bool OrganismIsA(ConceptId ancestor) const {
        return IsConceptA(ctx, organism, ancestor, kOrganismHierarchy) != 0;
    }
    bool Mycobacterium() const { return OrganismIsA(kOrganismMycobacteria); }
    bool Generic() const {
        return Etiology(kOrganismUnknownEtiology) || Etiology(kOrganismCulturesPending);
    }
    bool NoEvidence() const { return Etiology(kOrganismUnknownAlternateGroup); }
    bool AsymptomaticNoEvidence() const { return a1 && b1; }
    bool RegimenHasAny(std::initializer_list<ConceptId> drugs) const {
        for (ConceptId drug : drugs) {
            if (RegimenHasDrug(ctx, drug, 0) != 0) {
                return true;
            }
        }
        return false;
    }
    // Enterococci as the directed rules group them.
    bool Enterococci() const {
        return Etiology(kOrganismEnterococcusFaecalis) || EtiologyNoLater(kOrganismEnterococci);
    }
    bool GramNegative() const { return EtiologyNoLater(kOrganismGramNegativeRods); }
    bool Klebsiella() const {
        return EtiologyNoLater(kOrganismGramPositiveCocci) ||
               EtiologyNoLater(kOrganismListeriaMonocytogenes);
    }
    bool Staphylococci() const {
        return Etiology(kOrganismStaphylococcusAureus) ||
               Etiology(kOrganismCoagulaseNegativeStaphylococci);
    }
};

UtiCase ReadCase(EngineContext* ctx, ConceptId organism) {
    const auto answer = [ctx](ConceptId question, ConceptId a) {
        return HasAnswer(ctx, question, a) != 0;
    };
    const auto factor = [ctx](const FactorLabel& f) { return HasFactor(ctx, f.factor) != 0; };
    UtiCase c{};
    c.ctx = ctx;
    c.organism = organism;
    c.a1 = answer(kQuestionUrinaryPresentation, kAnswerAsymptomatic);
    c.a2 = answer(kQuestionUrinaryPresentation, kAnswerSymptomaticLowerTract);
    c.a3 = answer(kQuestionUrinaryPresentation, kAnswerUpperTractInfection);
    c.b1 = answer(kQuestionUrineSpecimen, kAnswerNoUrineSpecimenCollected);
    c.b2 = answer(kQuestionUrineSpecimen, kAnswerUrineSpecimenCollected);
    c.b3 = answer(kQuestionUrineSpecimen, kAnswerNephrostomy);
    c.b4 = answer(kQuestionUrineSpecimen, kAnswerOtherSpecimenSource4);
    c.b5 = answer(kQuestionUrineSpecimen, kAnswerFoleyCatheter);
    c.b6 = answer(kQuestionUrineSpecimen, kAnswerUrinaryOtherCatheter);
    c.b7 = answer(kQuestionUrineSpecimen, kAnswerOtherSpecimenSource7);
    c.c1 = answer(kQuestionTherapyRoute, kAnswerMildestGroup);
    c.c2 = answer(kQuestionTherapyRoute, kAnswerSecondGroup);
    c.oral = factor(kNoOral);
    c.anat = factor(kAnatomy);
    c.obst = factor(kObstruction);
    c.surg = factor(kSurgery);
    c.remove = factor(kRemoveFoley);
    c.tx = factor(kTransplant);
    c.dm = factor(kDiabetes);
    c.longSymptoms = factor(kLongSymptoms);
    c.nb = factor(kNeurogenicBladder);
    c.imm = factor(kImmunosuppression);
    c.rec = factor(kRecurrence);
    c.pregnant = GetPatientValue(ctx, kPatientPregnant) != 0;
    c.female = GetPatientValue(ctx, kPatientFemale) != 0;
    c.chosen = GetPatientValue(ctx, kPatientRegimenChosen) != 0;
    c.susceptibilities = HasSusceptibilityData(ctx) != 0;
    c.age = GetPatientValue(ctx, kPatientAgeYears);
    c.count = GetPatientValue(ctx, kPatientOrganismCount);
    return c;
}

struct FactorRule {
    RuleNumber rule;
    const FactorLabel& factor;
    bool offered;
};

// One row of a first-that-holds regimen table.
struct RegimenRow {
    RuleNumber rule;
    bool holds;
    const char* logic;
    const char* note;
    ManagementId id;
    void (*setDoseClasses)(EngineContext* ctx) = nullptr;
};

ManagementId ApplyFirstRow(EngineContext* ctx, const RegimenRow* rows, std::size_t count,
                           char** logicText, char** noteText) {
    for (std::size_t i = 0; i < count; ++i) {
        const RegimenRow& row = rows[i];
        if (!row.holds) {
            continue;
        }
        RecordFiredRule(ctx, row.rule);
        if (row.setDoseClasses != nullptr) {
            row.setDoseClasses(ctx);
        }
        if (row.logic != nullptr) {
            SetLogicText(logicText, row.logic);
        }
        if (row.note != nullptr) {
            SetNoteText(noteText, row.note);
        }
        return row.id;
    }
    return 0;
}

struct DurationRow {
    RuleNumber rule;
    bool holds;
    const char* text;
    std::int16_t days;
};

// Symptomatic sterile pyuria in a young adult.
void SetPyuriaDoseClasses(EngineContext* ctx) {
    SetDoseClass(ctx, kDrugDoxycycline, 14);
    SetDoseClass(ctx, kDrugAzithromycin, 14);
    SetDoseClass(ctx, kDrugLevofloxacin, 15);
    SetDoseClass(ctx, kDrugOfloxacin, 15);
}

bool Resistant(float result) {
    return result == kResistant;
}

// Vancomycin-resistant, not 30000003909-resistant enterococci.
bool AmpicillinCheckNeeded(EngineContext* ctx, ConceptId organism) {
    return Resistant(GetSusceptibility(ctx, organism, kDrugVancomycin)) &&
           !Resistant(GetSusceptibility(ctx, organism, kDrugAmpicillin));
}

} // namespace

FactorItem* UrinaryTractInfectionMitigatingFactors(EngineContext* ctx) {
    const UtiCase c = ReadCase(ctx, CurrentOrganism(ctx));
    const bool myco = c.Mycobacterium();
    const bool noEvidence = c.NoEvidence();
    const bool single16241 = c.Etiology(kOrganismUrinaryRecurrenceExcluded) && c.count < 2;
    const bool singleSalmonellaOr16241 =
        (c.Etiology(kOrganismSalmonella) || c.Etiology(kOrganismUrinaryRecurrenceExcluded)) &&
        c.count < 2;
    const bool upperGeneric = c.Generic() || c.Etiology(kOrganismCoagulaseNegativeStaphylococci);
    const bool lowerWoman = c.female && !c.pregnant && c.b2 && c.a2 && c.age >= 12 && c.age <= 65 &&
                            (c.Generic() || c.OrganismIsA(kOrganismGramNegativeRods) ||
                             c.Etiology(kOrganismEscherichiaColi)) &&
                            !noEvidence;
    const FactorRule items[] = {
        {418, kNoOral, !(c.a1 && (c.b1 || noEvidence)) && !myco},
        {419, kAnatomy,
         ((c.a3 && upperGeneric) || (c.a2 && !noEvidence && !single16241 && c.b2)) && !noEvidence &&
             !myco},
        {420, kObstruction,
         (c.a3 && (upperGeneric || c.b3)) || (c.a2 && c.b4 && !noEvidence) ||
             (c.a1 && !c.pregnant && !c.b1 && !noEvidence && !singleSalmonellaOr16241 &&
              c.age > 3)},
        // As the rule stands, the item is offered only with a mycobacterium.
        {421, kSurgery,
         ((c.a2 && c.b2) || (c.a1 && c.b1)) && !c.pregnant && !singleSalmonellaOr16241 &&
             c.age > 3 && !noEvidence && myco && c.female},
        {422, kRemoveFoley, c.b5 && !myco && !c.Etiology(kOrganismUrinaryRecurrenceExcluded)},
        {425, kTransplant,
         !c.AsymptomaticNoEvidence() && !c.Etiology(kOrganismUrinaryRecurrenceExcluded) &&
             !noEvidence && !myco},
        {427, kDiabetes, lowerWoman},
        {428, kLongSymptoms, lowerWoman},
        {429, kNeurogenicBladder, lowerWoman},
        {432, kImmunosuppression, lowerWoman},
        {433, kRecurrence,
         !noEvidence && (!c.a3 || c.b3) && !c.AsymptomaticNoEvidence() &&
             !c.Etiology(kOrganismUrinaryRecurrenceExcluded) && !myco},
    };
    FactorItem* head = nullptr;
    for (const FactorRule& item : items) {
        if (item.offered) {
            RecordFiredRule(ctx, item.rule);
            AppendFactors(&head, ctx, {item.factor});
        }
    }
    return head;
}

ManagementId UrinaryTractInfectionEmpiricRegimen(EngineContext* ctx, char** logicText,
                                                 char** noteText) {
    const UtiCase c = ReadCase(ctx, SelectionOrganism(ctx));
    const bool generic = c.Generic();
    const bool lowerOrAsymptomatic = c.a2 || c.a1;
    const bool untreatedAsymptomatic = !c.pregnant && !c.surg && !c.obst && c.age > 3;
    const RegimenRow rows[] = {
        {360, c.a1 && (c.b1 || c.NoEvidence()), kT1, kT2, 0},
        {361, lowerOrAsymptomatic && c.remove && untreatedAsymptomatic, kT3, kT4, 0},
        {362, c.a1 && untreatedAsymptomatic, kT5, kT6, 0},
        {363, (generic || c.b1) && c.a3 && (c.anat || c.obst || c.tx || c.imm), kT7, nullptr, 5007},
        {364, c.NoEvidence() && c.b2 && c.c1 && c.a2, kT8, nullptr, 5008, SetPyuriaDoseClasses},
        {175, c.a1 && c.obst && generic, kT9, kT10, 0},
        {365, (c.b1 || (generic && c.b2)) && lowerOrAsymptomatic, kT11, nullptr, 5009},
        {366, (c.b1 || generic) && (c.a2 || c.a1 || (c.a3 && c.c1)), kT12, nullptr, 5010},
        {367, (c.b1 || generic) && c.a3 && c.c2, kT13, nullptr, 5011},
    };
    return ApplyFirstRow(ctx, rows, std::size(rows), logicText, noteText);
}

ManagementId UrinaryTractInfectionDirectedRegimen(EngineContext* ctx, char** logicText,
                                                  char** noteText) {
    const UtiCase c = ReadCase(ctx, SelectionOrganism(ctx));
    const bool single = c.count < 2;
    const bool lowerOrAsymptomatic = c.a2 || c.a1;
    const bool untreatedAsymptomatic = c.a1 && !c.pregnant && !c.surg && !c.obst && c.age > 3;
    const bool faecium = c.Etiology(kOrganismEnterococcusFaecium);
    const bool aureus = c.Etiology(kOrganismStaphylococcusAureus);
    const bool coagNeg = c.Etiology(kOrganismCoagulaseNegativeStaphylococci);
    const bool susc = c.susceptibilities;
    const bool gnr = c.GramNegative();
    const bool klebsiella = c.Klebsiella();
    const RegimenRow rows[] = {
        {389, c.count > 3, kT14, kT15, 0},
        {173, untreatedAsymptomatic && c.remove, kT16, kT17, 0},
        {390,
         c.Etiology(kOrganismPseudomonasAeruginosa) &&
             (c.Etiology(kOrganismGramPositiveCocci) || c.Etiology(kOrganismGramNegativeRods)) &&
             c.a3 && !susc,
         kT18, nullptr, 5072},
        {391,
         c.Etiology(kOrganismPseudomonasAeruginosa) &&
             (c.Etiology(kOrganismGramPositiveCocci) ||
              c.Etiology(kOrganismListeriaMonocytogenes)) &&
             c.a2 && !susc,
         kT19, nullptr, 5073},
        {202,
         untreatedAsymptomatic && !c.Etiology(kOrganismUrinaryRecurrenceExcluded) &&
             !c.Etiology(kOrganismSalmonella) && !c.Mycobacterium(),
         kT20, kT21, 0},
        {393, faecium && c.Staphylococci() && c.a3 && !susc, kT22, nullptr, 5075},
        {1889, c.Enterococci() && c.Staphylococci() && c.a3 && !susc, kT23, nullptr, 5455},
        {394, faecium && c.Staphylococci() && c.a2 && !susc, kT24, nullptr, 5076},
        {1890, c.Enterococci() && c.Staphylococci() && c.a2 && !susc, kT25, nullptr, 5456},
        {395, aureus && c.a3 && (c.b3 || c.c2) && !susc && single, kT26, nullptr, 5077},
        {396, aureus && c.c2 && c.a3 && susc && single, kT27, nullptr, 5078},
        {398, aureus && c.c1 && c.a3 && susc && single, kT28, nullptr, 5085},
        {399, c.Etiology(kOrganismStaphylococcusSaprophyticus), kT29, nullptr, 5087},
        {400, coagNeg && !susc && single, kT30, nullptr, 5089},
        {401, coagNeg && c.a3 && susc && single, kT31, nullptr, 5094},
        {402, coagNeg && susc && lowerOrAsymptomatic && single, kT32, nullptr, 5095},
        {403, faecium && !susc && c.a3 && c.c2 && single, kT33, nullptr, 5096},
        {1891, c.Enterococci() && !susc && c.a3 && c.c2 && single, kT34, nullptr, 5457},
        {404, faecium && c.a3 && single, kT33, nullptr, 5097},
        {1892, c.Enterococci() && c.a3 && single, kT34, nullptr, 5458},
        {405,
         (c.Etiology(kOrganismEnterococcusFaecalis) || faecium ||
          c.EtiologyNoLater(kOrganismEnterococci)) &&
             lowerOrAsymptomatic && single,
         kT35, nullptr, 5098},
        {406, c.Etiology(kOrganismGroupBStreptococcus) && single, kT36, nullptr, 5099},
        {407, c.Mycobacterium(), kT37, kT38, 0},
        {409, c.Etiology(kOrganismCandida) && c.a3 && !susc, kT39, nullptr, 5169},
        {410, gnr && klebsiella && c.a3, nullptr, nullptr, 5101},
        {411, gnr && klebsiella && c.a2, nullptr, nullptr, 5102},
        {412, gnr && c.c2 && c.a3 && single, nullptr, nullptr, 5103},
        {413, gnr && c.c1 && c.a3 && single, nullptr, nullptr, 5104},
        {414, gnr && lowerOrAsymptomatic && single, nullptr, nullptr, 5105},
        {415,
         c.EtiologyNoLater(kOrganismGramPositiveCocci) && c.female && c.age > 12 && c.age < 65 &&
             c.b2 && c.c1 && single,
         nullptr, nullptr, 5106},
        {416, klebsiella && c.a3, nullptr, nullptr, 5107},
        {417, klebsiella && lowerOrAsymptomatic, nullptr, nullptr, 5108},
    };
    return ApplyFirstRow(ctx, rows, std::size(rows), logicText, noteText);
}

void UrinaryTractInfectionDoseSetup(EngineContext* ctx) {
    const UtiCase c = ReadCase(ctx, SelectionOrganism(ctx));
    if ((c.b1 || c.b2) && (c.a2 || c.a1)) {
        RecordFiredRule(ctx, 1884);
        SetDefaultDoseClass(ctx, 0, 1, 4);
    }
}

std::int16_t UrinaryTractInfectionDuration(EngineContext* ctx, DurationBuffer text,
                                           DurationBuffer /*note*/, ConceptId drug,
                                           ConceptId /*drugClass*/, RouteCode /*route*/) {
    const UtiCase c = ReadCase(ctx, SelectionOrganism(ctx));
    const auto drugIsA = [ctx, drug](ConceptId ancestor) {
        return IsConceptA(ctx, drug, ancestor, kDrugHierarchy) != 0;
    };
    const bool quinolone = drugIsA(kDrugClassFluoroquinolones);
    const bool uncomplicatedOrganism =
        c.Generic() || c.Etiology(kOrganismStaphylococcusSaprophyticus) ||
        c.Etiology(kOrganismEscherichiaColi) ||
        ((!c.Later(kOrganismGramNegativeRods) || !c.Later(kOrganismGramPositiveCocci)) && c.c1 &&
         c.count < 2);
    const DurationRow rows[] = {
        {169, c.tx && c.Etiology(kOrganismSalmonella), "6 weeks", 42},
        {369, !c.a3 && c.tx && !c.obst && !c.anat && !c.b6 && !c.b3 && (!c.b5 || c.remove),
         "10 days", 10},
        {3433,
         c.a3 && (c.b2 || c.b7 || (c.b5 && c.remove)) && !c.obst && !c.anat && !c.tx && quinolone &&
             c.female,
         "7 days", 7},
        {368, c.a3 || c.rec || c.obst || c.anat || c.b6 || c.b3 || (c.b5 && !c.remove), "14 days",
         14},
        {370,
         drug == kDrugAzithromycin &&
             (c.NoEvidence() || c.Etiology(kOrganismUrinaryRecurrenceExcluded)),
         "1 day", 1},
        {1882,
         c.NoEvidence() && c.b2 && c.c1 && c.a2 && c.age > 15 && c.age < 40 &&
             (IsAnyOf(drug, {kDrugDoxycycline, kDrugOfloxacin, kDrugLevofloxacin}) ||
              drugIsA(kDrugClassAminopenicillins) || drugIsA(kDrugPenicillinVPotassium)),
         "7 days", 7},
        {371,
         c.female && !c.pregnant && c.age >= 12 && c.age <= 65 && c.a2 && !c.dm && !c.nb &&
             !c.surg && !c.imm && !c.longSymptoms &&
             (quinolone ||
              IsAnyOf(drug, {kDrugSulfamethoxazoleTrimethoprim, kDrugNephrotoxicUrinaryB})) &&
             ((c.b2 && uncomplicatedOrganism) || (c.b1 && c.c1)),
         "3 days", 3},
        {372, c.Etiology(kOrganismUrinaryRecurrenceExcluded) || drug != kDrugAzithromycin, "7 days",
         7},
        {2964, true, "5 days", 5},
    };
    for (const DurationRow& row : rows) {
        if (row.holds) {
            RecordFiredRule(ctx, row.rule);
            CopyDurationText(text, row.text);
            return row.days;
        }
    }
    return 0;
}

int UrinaryTractInfectionEvaluationNotes(EngineContext* ctx, char** slots, int firstFreeSlot) {
    if (HasEtiology(ctx, kOrganismCoagulaseNegativeStaphylococci) != 0 &&
        HasAnswer(ctx, kQuestionUrineSpecimen, kAnswerUrineSpecimenCollected) != 0) {
        RecordFiredRule(ctx, 2939);
        return SetEvaluationSlot(slots, firstFreeSlot, kT40);
    }
    return firstFreeSlot;
}

int UrinaryTractInfectionCaveats(EngineContext* ctx, char** slots, int firstFreeSlot) {
    const UtiCase c = ReadCase(ctx, SelectionOrganism(ctx));
    const bool noEvidence = c.NoEvidence();
    const bool salmonella = c.Etiology(kOrganismSalmonella);
    const bool corynebacterium = c.Etiology(kOrganismCorynebacteriumUrealyticum);
    const bool tx = c.tx;
    // Rule 374 reads whether rule 373 fired in this pass, so each caveat is
    // decided when its turn comes.
    int slot = firstFreeSlot;
    const CaveatAdder add{ctx, slots, slot};
    add(c.obst, 172, kT41);
    add((c.b5 && !c.remove && (c.obst || c.surg || c.pregnant || c.age < 4 || c.a1)) ||
            (!c.OrganismIsA(kOrganismUnknownEtiology) && c.b5 && c.chosen),
        373, kT42);
    add(c.b5 && c.a2 && !c.obst && !c.surg && !c.remove && !c.pregnant && c.age > 3 &&
            HasFiredRule(ctx, 373) == 0,
        374, kT43);
    add(c.remove && !c.a3 && !noEvidence && !c.b1 && !c.chosen, 375, kT44);
    add(c.c2 && c.a3 && RegimenHasRoute(ctx, kRouteIV) != 0 && !c.obst, 376, kT45);
    add(c.c2 && c.a3 && RegimenHasRoute(ctx, kRoutePO) != 0 &&
            RegimenHasDrug(ctx, kDrugClassFluoroquinolones, 0) != 0,
        377, kT46);
    add(c.b1 && (c.a3 || c.dm || c.nb || c.surg || c.obst || c.anat || c.longSymptoms ||
                 (c.imm && !c.a1)),
        378, kT47);
    add(c.b1 && c.a2 && !c.dm && !c.nb && !c.surg && !c.obst && !c.anat && !c.longSymptoms, 379,
        kT48);
    add(noEvidence && c.b2 && c.c1 && c.a2, 380, kT49);
    add(c.Etiology(kOrganismUrinaryRecurrenceExcluded), 381, kT50);
    add(corynebacterium, 382, kT51);
    add(AmpicillinCheckNeeded(ctx, kOrganismEnterococcusFaecalis) ||
            AmpicillinCheckNeeded(ctx, kOrganismEnterococcusFaecium),
        383, kT52);
    add(c.count > 2, 384, kT53);
    add(c.Etiology(kOrganismCandida) || c.Etiology(kOrganismUrinaryGeneric) ||
            c.Etiology(kOrganismCatheterLongCourseA),
        386, kT54);
    add(c.a1 && tx && !c.b1 && !c.obst && !c.surg && c.count < 4, 387, kT55);
    add(c.rec && tx && !noEvidence && !c.obst && !c.anat && !c.b3, 388, kT56);
    add(tx && c.chosen && !salmonella && !c.obst && !c.surg && !c.anat, 170, kT57);
    add(c.a1 && (c.b5 || c.b6 || c.b3 || c.b7) && c.rec && !c.chosen && !c.remove && !c.obst &&
            !c.anat,
        171, kT58);
    add(tx && salmonella && c.chosen, 174, kT59);
    add(c.b6 && c.rec && c.chosen, 194, kT60);
    add(c.rec && c.chosen && c.b6 && !c.obst && !tx && !c.anat && !corynebacterium, 195, kT61);
    add(c.rec && c.chosen && !tx && !c.obst && !c.anat && !corynebacterium && !c.b6 && !c.b3 &&
            !salmonella && !c.Mycobacterium() && !c.Etiology(kOrganismUrinaryRecurrenceExcluded),
        196, kT62);
    add(c.b3 && c.rec && !c.obst && !c.b1, 207, kT63);
    add(salmonella && !tx && !c.anat && !c.obst, 208, kT64);
    add(tx && c.Generic() && c.chosen && !c.obst && !c.anat && !(c.b3 && c.a3), 209, kT65);
    add(c.RegimenHasAny({kDrugQuinupristinDalfopristin, kDrugNephrotoxicUrinaryA,
                         kDrugUnfamiliarUrinaryA, kDrugUnfamiliarUrinaryB, kDrugLinezolid}),
        210, kT66);
    add(c.Etiology(kOrganismCoagulaseNegativeStaphylococci) && c.c2 && c.a2 && !tx && !c.imm &&
            !c.b3 && !c.b6 && !c.b5,
        211, kT67);
    add(tx && c.RegimenHasAny({kDrugClassAminoglycosides, kDrugGentamicin, kDrugNephrotoxicUrinaryA,
                               kDrugSulfamethoxazoleTrimethoprim, kDrugNephrotoxicUrinaryB}),
        229, kT68);
    add(tx && c.RegimenHasAny({kDrugChloramphenicol, kDrugQuinupristinDalfopristin,
                               kDrugCyclosporineInteracting, kDrugTacrolimusInteracting,
                               kDrugMetronidazole}),
        230, kT69);
    add(tx && RegimenHasDrug(ctx, kDrugClassFluoroquinolones, 1) != 0, 233, kT70);
    add(tx && c.RegimenHasAny({kDrugTicarcillin, kDrugClassAntipseudomonalPenicillins,
                               kDrugPiperacillinTazobactam, kDrugClassAntipseudomonalBetaLactams}),
        234, kT71);
    add(tx && c.RegimenHasAny({kDrugClassMacrolidesInteracting}), 235, kT72);
    add(tx && c.RegimenHasAny({kDrugRifampin, kDrugRifampinLike}), 236, kT73);
    add(tx && c.RegimenHasAny({kDrugTacrolimusInteracting}), 237, kT74);
    add(tx && c.RegimenHasAny({kDrugClassMacrolidesInteracting}), 239, kT75);
    add(tx && c.RegimenHasAny({kDrugRifampinLike, kDrugRifampin}), 240, kT76);
    add(tx && c.RegimenHasAny({kDrugRifampinLike, kDrugRifampin}), 242, kT77);
    add(tx && c.RegimenHasAny({kDrugTacrolimusInteracting, kDrugMetronidazole}), 243, kT78);
    add(tx && c.RegimenHasAny({kDrugClassMacrolidesInteracting}), 244, kT79);
    add(tx && c.RegimenHasAny({kDrugRifampin, kDrugRifampinLike}), 245, kT80);
    add(tx && c.RegimenHasAny({kDrugFosfomycin}), 246, kT81);
    add(c.Etiology(kOrganismStaphylococcusAureus), 2921, kT82);
    return slot;
}

RouteCode UrinaryTractInfectionRouteClass(EngineContext* ctx, ConceptId drug,
                                          ConceptId /*drugClass*/) {
    const auto answer = [ctx](ConceptId question, ConceptId a) {
        return HasAnswer(ctx, question, a) != 0;
    };
    const bool upper = answer(kQuestionUrinaryPresentation, kAnswerUpperTractInfection);
    const bool lower = answer(kQuestionUrinaryPresentation, kAnswerSymptomaticLowerTract);
    const bool oralTherapy = answer(kQuestionTherapyRoute, kAnswerMildestGroup);
    const bool ivTherapy = answer(kQuestionTherapyRoute, kAnswerSecondGroup);
    if (upper && IsConceptA(ctx, drug, kDrugClassFluoroquinolones, kDrugHierarchy) != 0) {
        RecordFiredRule(ctx, 955);
        return kRoutePOIV;
    }
    if ((lower && ivTherapy) || oralTherapy) {
        RecordFiredRule(ctx, 959);
        return kRoutePOIV;
    }
    if (ivTherapy) {
        RecordFiredRule(ctx, 960);
        return kRouteIV;
    }
    RecordFiredRule(ctx, 3017);
    return kRoutePOIV;
}

extern constinit const SyndromeModule UrinaryTractInfectionModule =
    DirectModule(kSyndromeUrinaryTractInfection, "Urinary tract infection",
                 UrinaryTractInfectionMitigatingFactors,
                 {
                     .empiricRegimen = UrinaryTractInfectionEmpiricRegimen,
                     .directedRegimen = UrinaryTractInfectionDirectedRegimen,
                     .doseSetup = UrinaryTractInfectionDoseSetup,
                     .duration = UrinaryTractInfectionDuration,
                     .evaluationNotes = UrinaryTractInfectionEvaluationNotes,
                     .caveats = UrinaryTractInfectionCaveats,
                     .routeClass = UrinaryTractInfectionRouteClass,
                 });
