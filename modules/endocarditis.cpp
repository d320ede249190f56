// Infective endocarditis (accumulator style): the checklist, the empiric
// decision tree, the directed regimen by organism group and susceptibility
// results, dose classes, evaluation notes and caveats. Every result goes into
// the ModuleResult; durations come from the regimen roles.
#include <initializer_list>

#include "engine/lookups.h"
#include "engine/module_kit.h"
#include "modules/builtin_modules.h"
#include "modules/module_helpers.h"
#include "suite/concept_ids.h"

using namespace concepts;

namespace {

constexpr int kPositive = 3;
constexpr int kNegative = 1;

// Texts of the checklist, empiric, dose, evaluation and caveat roles.
constexpr char kT1[] = "If the patient is less than two months post-op from valve replacement, "
                       "Enterobacteriaceae, Diptheroids sp. and fungi are potential pathogens.";
constexpr char kT2[] =
    "This empiric therapy should not extend beyond 3-5 days. When available, switch to the "
    "appropriate antimicrobial therapy based on organism and in vitro susceptibilities.";
constexpr char kT3[] = "Suggest urgent surgical consultation to determine if surgery necessary.";
constexpr char kT4[] =
    "Recommended regimen is preferred initial therapy for prosthetic valve or hardware-related "
    "endocarditis. Common pathogens include Staphylococcus aureus, Staphylococcus epidermidis, "
    "Streptococcus viridans and Enterococcus spp. Other organisms associated with culture negative "
    "endocarditis include T. whippleii, Q fever, psittacosis, brucellosis, bartonella and fungi.";
constexpr char kT5[] = "Note: Prosthetic valve or intraventricular hardware virtually always has "
                       "to be removed for treatment to be successful.";
constexpr char kT6[] = "Microbiologic diagnosis is imperative; give the appropriate therapy once "
                       "the organism is isolated and in vitro susceptibilities are obtained.";
constexpr char kT7[] = "Diagnosis of culture-negative endocarditis: Fever, valvular disease and "
                       "vegetations seen on echo +/- emboli, with persistently negative cultures. "
                       "ID consultation recommended to investigate unusual infectious etiologies "
                       "such as Q fever, Brucella, C. psittaci, Bartonella or fungi.";
constexpr char kT8[] =
    "This empiric therapy should not extend beyond 3-5 days. When available, switch to the "
    "appropriate antimicrobial therapy based on organism isolated and in vitro susceptibilities.";
constexpr char kT9[] = "Prosthetic valve or intraventricular hardware virtually always has to be "
                       "removed for treatment to be successful.";
constexpr char kT10[] =
    "When available, switch to the appropriate antimicrobial therapy based on organism isolated "
    "and in vitro susceptibilities.  ID consult to assist with duration of treatment.";
constexpr char kT11[] =
    "Recommeded regimen covers Viridans streptococcus, Staphylococcus aureus, and enterococcus "
    "spp. Other organisms associated with culture negative endocarditis include T. whippleii, Q "
    "fever, psittacosis, brucellosis, bartonella and fungi.";
constexpr char kT12[] =
    "Recommended is appropriate approach to endocarditis with negative cultures in the stable "
    "patient. Empiric therapy is not recommended for patients with suspected endocarditis with "
    "negative or pending cultures, as long as the patient is not acutely ill and shows no signs of "
    "embolic disease. Microbiologic diagnosis is imperative; give the appropriate therapy based on "
    "the organism recovered and in vitro susceptibilities.";
constexpr char kT13[] =
    "Presence of distal embolic or metastatic disease (e.g., osteo) may indicate left-sided "
    "involvement. Rule out left-sided endocarditis if not already evaluated.";
constexpr char kT14[] = "Recommended therapy is empiric and, whenever possible, should be given "
                        "after blood cultures have been collected.";
constexpr char kT15[] = "Duration of treatment begins from the time the hardware is removed.";
constexpr char kT16[] = "Note: Intraventricular hardware virtually always has to be removed for "
                        "treatment to be successful.";
constexpr char kT17[] =
    "The treatment duration is the recommended minimum duration of therapy. Close monitoring is "
    "advised, as well as an Infectious Disease consultation for those patients who do not achieve "
    "good clinical response in the suggested period of time.";
constexpr char kT18[] = "Recommended regimen is preferred initial therapy for intraventricular "
                        "device associated endocarditis. Common hardware-related pathogens are "
                        "S.aureus, S. epidermidis and Enterococcus sp.";
constexpr char kT19[] =
    "Intravenous drug abusers, even those who are HIV-seropositive, develop predominantly "
    "right-sided infective endocarditis. The most common etiologic pathogen associated with "
    "infective endocarditis in intravenous drug abusers is Staphylococcus aureus.";
constexpr char kT20[] = "Recommended regimen covers Staphylococcus aureus";
constexpr char kT21[] = "Duration of treatment is dependent on the organism isolated and "
                        "susceptibility results obtained.";
constexpr char kT22[] = "Suggest an urgent surgical to determine if surgery necessary.";
constexpr char kT23[] =
    "Recommended empiric regimen is preferred initial therapy for hardware-related endocarditis "
    "requiring immediate treatment in the absence of positive cultures. Common pathogens are S. "
    "aureus, S. epidermidis and Enterococcus sp.";
constexpr char kT24[] =
    "The treatment duration is the recommended minimum duration of therapy. Close monitoring is "
    "advised, as well as an Infectious Disease consultation.";
constexpr char kT25[] =
    "Recommended empiric therapy for endocarditis requiring immediate treatment in the absence of "
    "positive cultures. This regimen covers most of the common organisms, including Staphylococcus "
    "aureus, Streptococcus viridans, and other common gram-positive and gram-negative organisms.";
constexpr char kT26[] =
    "Suggest urgent surgery consultation to determine if surgical intervention necessary.";
constexpr char kT27[] =
    "Close monitoring is advised, as well as an Infectious Disease consultation for those patients "
    "who do not achieve good clinical response in the suggested period of time.";
constexpr char kT28[] =
    "Intraventricular hardware typically has to be removed for treatment to be successful.";
constexpr char kT29[] = "If patient neither acutely ill nor in CHF, then recommend waiting for "
                        "culture results to direct therapy.";
constexpr char kT30[] =
    "Recommendation is the appropriate approach to endocarditis with pending cultures in the "
    "stable patient. Empiric therapy is not recommended for patients with suspected endocarditis "
    "with negative or pending cultures, as long as the patient is not acutely ill and shows no "
    "signs of metastatic or embolic disease. Microbiologic diagnosis is imperative; give the "
    "appropriate therapy based on the organism recovered and in vitro susceptibilities. ";
constexpr char kT31[] =
    "Recommended therapy is empiric and, whenever possisble, should be given after blood cultures "
    "have been collected. Obtain an urgent surgical consultation to evaluate if surgery indicated.";
constexpr char kT32[] =
    "Note: Intraventricular hardware typically has to be removed for treatment to be successful.";
constexpr char kT33[] =
    "Recommended therapy is empiric and, whenever possible, should be given after blood cultures "
    "have been collected. Obtain an urgent surgical consultation to evaluate if surgery indicated.";
constexpr char kT34[] =
    "Close monitoring is advised, as well as an Infectious Disease consultation.";
constexpr char kT35[] =
    "Microbiologic diagnosis is imperative; obtain blood cultures and give the appropriate therapy "
    "based on the organism recovered and in vitro susceptibilities. \n\n If patient not acutely "
    "ill and not in CHF, then recommend waiting for culture results to direct therapy.";
constexpr char kT36[] =
    "Recommendation is the appropriate approach to endocarditis with negative or pending cultures "
    "in the stable patient. Empiric therapy is not recommended for patients with suspected "
    "endocarditis with negative or pending cultures, as long as the patient is not acutely ill and "
    "shows no signs of embolic disease. Microbiologic diagnosis is imperative; give the "
    "appropriate therapy based on the organism recovered and in vitro susceptibilities.";
constexpr char kT37[] =
    "Obtain urgent surgical consultation to evaluate if surgery indicated. Note: intraventricular "
    "hardware/prosthetic valve typically has to be removed for treatment to be successful.";
constexpr char kT38[] =
    "Suggest a surgical and an Infectious Disease consultation. Note: intraventricular "
    "hardware/prosthetic valve typically has to be removed for treatment to be successful.";
constexpr char kT39[] =
    "Duration of treatment begins from the time the prosthetic valve or hardware is removed.";
constexpr char kT40[] =
    "If the patient is less than two months post-op from valve replacement, Enterobacteriaceae, "
    "Diptheroids sp. and fungi are possible but rare pathogens.";
constexpr char kT41[] =
    "Recommended regimen is preferred initial therapy for prothetic valve endocarditis. Common "
    "hardware-related pathogens are S.aureus, S. epidermidis and Enterococcus sp.";
constexpr char kT42[] =
    "Recommended therapy is empiric and should be given after blood cultures have been drawn. "
    "Suggest an urgent surgical and an infectious diseses consultation.";
constexpr char kT43[] =
    "Recommended therapy is empiric and should be given after blood cultures have been drawn. "
    "Suggest a surgical and an infectious diseses consultation.";
constexpr char kT44[] = "Note: intraventricular hardware/prosthetic valve typically has to be "
                        "removed for treatment to be successful.";
constexpr char kT45[] =
    "Recommended regimen is preferred initial therapy for prosthetic valve endocarditis. Common "
    "hardware-related pathogens are S.aureus, S. epidermidis and Enterococcus sp.";
constexpr char kT46[] = "Obtain urgent surgery and infectious disease consultation to assist with "
                        "management. Surgical intervention is virtually always required.";
constexpr char kT47[] = "Treatment failures have been reported with the use of linezolid (Zyvox) "
                        "for the treatment of endocarditis. ID consultation is suggested.";
constexpr char kT48[] =
    "Treatment failures have been reported with the use of quinupristin/dalfopristin (Synercid) "
    "for the treatment of endocarditis. ID consultation is suggested.";
constexpr char kT49[] =
    "Ciprofloxacin containing regimens should not be used over higher ranked alternatives unless "
    "susceptibility results show sensitivity and the higher ranked alternatives are "
    "contraindicated.  Suggest ID consultation for antimicrobial management.";
constexpr char kT50[] =
    "Sulfamethoxazole/trimethoprim containing regimens should not be used over higher ranked "
    "alternatives unless susceptibility results show sensitivity and the higher ranked "
    "alternatives are contraindicated.  Suggest ID consultation for antimicrobial management.";
constexpr char kT51[] =
    "Minocycline containing regimens should not be used over higher ranked alternatives unless "
    "susceptibility results show sensitivity and the higher ranked alternatives are "
    "contraindicated.  Suggest ID consultation for antimicrobial management.";
constexpr char kT52[] =
    "MecA results and susceptibility results conflict.  Recommended regimen will cover methicillin "
    "resistant staphylococci.  Recommend confirming results with clinical laboratory.";
constexpr char kT53[] =
    "Enterococci must be tested for high-level aminoglycoside resistance or HLAR (gentamicin MIC > "
    "500 mcg/mL or streptomycin MIC > 2000 mcg/mL) to confirm resistance.  The recommended "
    "aminoglycoside should be continued unless HLAR is documented to be present.";
constexpr char kT54[] =
    "Unusual susceptibility patterns may indicate intrinsic resistance to vancomycin. Consider "
    "reviewing microbiology findings in order to rule out lab error. Organisms with intrinsic "
    "resistance to vancomycin include Leuconostoc and Pediococcus.";
constexpr char kT55[] = "Note: Prosthetic valve or intraventricular hardware virtually always has "
                        "to be removed for successful treatment.";
constexpr char kT56[] = "Medical therapy is typically successful, but consider removal of "
                        "prosthetic material if response to therapy is inadequate.";
constexpr char kT57[] = "Consider removal of prosthetic material if response to therapy is "
                        "inadequate.  This may be required for successful treatment.";
constexpr char kT58[] =
    "Once-daily dosing with gentamicin is not appropriate for enterococcal endocarditis. This dose "
    "of gentamicin is appropriate for synergy with beta-lactam antibiotics against gram(+) "
    "organisms.  Some experts recommend a gentamicin dose of 1.5 mg/kg every 8 hours for the "
    "treatment of enterococcal endocarditis.";
constexpr char kT59[] = "Once-daily dosing with gentamicin is not recommended in the case of "
                        "endocarditis. This dose of gentamicin is appropriate for synergy with "
                        "beta-lactam antibiotics against gram(+) organisms.";
constexpr char kT60[] = "Once-daily dosing of aminoglycosides is not recommended for endocarditis.";
constexpr char kT61[] =
    "If response inadequate, consider adding an aminoglycoside and/or rifampin.";
constexpr char kT62[] =
    "The suggested antimicrobial therapy has in vitro activity against HACEK organisms. However, "
    "there is little clinical experience with this antiinfective in treating HACEK endocarditis; "
    "use cautiously. (Diagn Microbiol Infect Dis.1999 May;34(1):73-6)";
constexpr char kT63[] =
    "Coagulase-negative Staphylococci account for only 5% of hospital acquired cases of native "
    "valve endocarditis. Routine use of rifampin is not recommended for native valve endocarditis "
    "unless the patient responds poorly to conventional antimicrobial therapy. If the patient does "
    "not fulfill the Duke Criteria for endocarditis, consider work-up for alternative source of "
    "infection or consider the organism a possible contaminant.";
constexpr char kT64[] = "There is little clinical experience with fluoroquinolones for the "
                        "treatment of infective endocarditis; use cautiously.";
constexpr char kT65[] = "If patient can tolerate oral medication, then switch IV rifampin to oral "
                        "route. Dose rifampin at 600 mg PO Q24 or 300 mg PO Q12.";
constexpr char kT66[] = "Streptococcus bovis endocarditis is associated with colonic carcinoma. "
                        "Consider work-up if clinically relevant.";
constexpr char kT67[] = "Expected bacteriologic cure rate: > 95%; expected survival rate: > 90%.";
constexpr char kT68[] = "Rifampin will likely increase the required dose of warfarin.";
constexpr char kT69[] =
    "Vancomycin is considered inferior to oxacillin or nafcillin, for methicillin susceptible "
    "(mecA gene absent) strains of S. aureus. (Ann Intern Med 115:674,1991)";
constexpr char kT70[] = "Treatment of bacteremia/endocarditis with daptomycin at 6 mg/kg everyday "
                        "is currently being studied.";

// Texts of the directed regimen.
constexpr char kD1[] =
    "Obtain an infectious diseases consultation to notify about possible emerging vancomycin "
    "resistance and to assist with antimicrobial management.";
constexpr char kD2[] =
    "Obtain an infectious diseases consultation to assist with antimicrobial management.";
constexpr char kD3[] =
    "Treatment duration begins from the time the prosthetic valve or hardware is removed.";
constexpr char kD4[] = "Recommended regimen is active against methicillin resistant Staphylococcus "
                       "aureus and  methicillin resistant Staphylococcus epidermidis.";
constexpr char kD5[] = "Recommended regimen is active against methicillin susceptible "
                       "Staphylococcus aureus or Staphylococcus epidermidis endocarditis.";
constexpr char kD6[] =
    "Recommended regimen is active against methicillin susceptible Staphylococcus aureus and "
    "methicillin susceptible Staphylococcus epidermidis.";
constexpr char kD7[] =
    "IV catheter-associated Staphylococcus aureus endocarditis is difficult to diagnose without a "
    "transesophageal echocardiography (TEE). One study revealed 23% of Staphylococcus aureus "
    "bacteremia in association with an IV catheter had endocarditis. In addition, if TEE negative, "
    "only need 2 weeks of therapy in this series. (CID115: 106 & 115,1999)";
constexpr char kD8[] =
    "Limited experience with recommended regimen for treatment of endocarditis. Suggest infectious "
    "diseases consultation to provide antimicrobial assistance.";
constexpr char kD9[] = "Recommended regimen is active against methicillin resistant Staphylococcus "
                       "aureus and methicillin resistant Staphylococcus epidermidis.";
constexpr char kD10[] = "Recommended regimen for endocarditis caused by Enterococcus species that "
                        "are penicillin and aminoglycoside susceptible.";
constexpr char kD11[] =
    "Recommended regimen for endocarditis caused by Enterococcus species that express penicillin "
    "susceptibility and high-level aminoglycoside resistance.";
constexpr char kD12[] = "Recommended regimen for Enterococcal endocarditis caused by an organism "
                        "that is  beta-lactamase positive.";
constexpr char kD13[] = "Recommended regimen for endocarditis caused by Enterococcus faecalis that "
                        "is penicillin resistant and aminoglycoside susceptible.";
constexpr char kD14[] = "Recommended regimen for endocarditis caused by E. faecium that expresses "
                        "vancomycin resistance. ";
constexpr char kD15[] = "There are no established antibiotic regimens that are effective for "
                        "endocarditis caused by vancomycin resistant enterococcus (VRE). Obtain an "
                        "infectious diseases consultation to assist with optimizing therapy.";
constexpr char kD16[] = "Recommended regimen for endocarditis caused by E. faecalis that expresses "
                        "vancomycin resistance. ";
constexpr char kD17[] =
    "Recommended regimen is empiric therapy targeted to specifically cover Enterococcal spp.";
constexpr char kD18[] = "Recommended regimen for endocarditis caused by E. faecium that expresses "
                        "both penicillin and high-level aminoglycoside resistance";
constexpr char kD19[] = "Recommended regimen for endocarditis caused by E. faecalis that expresses "
                        "both penicillin and high-level aminoglycoside resistance";
constexpr char kD20[] = "Recommended regimen for endocarditis caused by Enterococcus faecium that "
                        "is penicillin resistant and aminoglycoside susceptible.";
constexpr char kD21[] = "Shortened two-week combined treatment regimen of penicillin or "
                        "ceftriaxone + gentamicin may be used in uncomplicated cases, e.g., "
                        "absence of shock, extracardiac foci, and cardiac abscess.";
constexpr char kD22[] =
    "Recommended regimen is active against penicillin susceptible (MIC =< 0.1 ug/ml) Streptococci. "
    "(e.g., Streptococcus viridans, Streptococcus bovis and Nutritionally variant Streptococcus)";
constexpr char kD23[] = "Gentamicin therapy should only be continued for a total of two weeks.";
constexpr char kD24[] = "Duration of treatment is dependent on the organism isolated and "
                        "susceptibility results obtained.";
constexpr char kD25[] =
    "Recommended regimen is active against penicillin resistant (MIC >= 1.0 ug/ml) Streptococci. "
    "(e.g., Streptococcus viridans, Streptococcus bovis and Nutritionally variant Streptococcus)";
constexpr char kD26[] = "Recommended regimen is active against intermediatley penicillin resistant "
                        " (MIC >= 0.1 to =< 0.5 ug/ml) Streptococci. (e.g., Streptococcus "
                        "viridans, Streptococcus bovis and Nutritionally variant Streptococcus)";
constexpr char kD27[] = "Recommended regimen is active against common gram positive pathogens; "
                        "Staphylococcus, Enterococcus and Streptococcus spp.";
constexpr char kD28[] = "Recommended regimen is appropriate for the treatment of native valve "
                        "endocarditis without implanted hardware, caused by common gram (+) cocci, "
                        "until further culture and susceptibility data are available.";
constexpr char kD29[] =
    "Recommended reigimen active against methicillin susceptible Staphylococcus areus.";
constexpr char kD30[] =
    "The treatment duration is the recommended minimum duration of therapy. Close monitoring is "
    "advised, as well as an Infectious Disease consultation for those patients who do not achieve "
    "good clinical response in this period of time.";
constexpr char kD31[] = "Recommend regimen is empiric therapy targeted at candida spp.";
constexpr char kD32[] =
    "Recommended regimen is empiric therapy for fungi, including Aspergillis spp.";
constexpr char kD33[] = "Suggest urgent surgical consultation to determine if surgery necessary.";
constexpr char kD34[] = "Duration of therapy is dependent on the organism isolated and "
                        "susceptibility results obtained.";
constexpr char kD35[] = "Recommend infectious diseases consultation to assist with antiinfectives "
                        "and duration of therapy";
constexpr char kD36[] = "Recommended regimen covers Enterobacteriacae and Pseudomonas aeruginosa";

// Adds to the ModuleResult in the order the rules give; a scope of 0 is the
// whole regimen.
struct Output {
    ModuleResult* result;

    void Rule(RuleNumber rule) const { AddModuleFiredRule(result, rule); }
    void Id(ManagementId id) const { AddModuleManagementId(result, id); }
    void Logic(const char* text) const { AddModuleText(result, text, nullptr, kLogicText, 0); }
    void Note(const char* text) const { AddModuleText(result, text, nullptr, kNoteText, 0); }
    void Evaluation(const char* text) const {
        AddModuleText(result, text, nullptr, kEvaluationNote, 0);
    }
    void Caveat(const char* text, ConceptId scope = 0) const {
        AddModuleText(result, text, nullptr, kCaveat, scope);
    }
    void DurationNote(const char* text, ConceptId scope = 0) const {
        AddModuleText(result, text, nullptr, kDurationNote, scope);
    }
    void Course(const char* text, std::int16_t days, ConceptId scope = 0) const {
        AddModuleText(result, text, "", kDurationText, scope);
        AddModuleDuration(result, days, scope);
    }
};

// The case as the endocarditis rules read it.
struct Case {
    EngineContext* ctx;

    bool Answer(ConceptId answer) const {
        return HasAnswer(ctx, kQuestionValveAndClinicalSetting, answer) != 0;
    }
    bool Pv() const { return Answer(kAnswerProstheticValve); }
    bool Emb() const { return HasFactor(ctx, kFactorEmbolicDisease) != 0; }
    bool Dev() const { return HasFactor(ctx, kFactorIntraventricularDevice) != 0; }
    bool Short() const { return HasFactor(ctx, kFactorSymptomsUnderThreeMonths) != 0; }
    bool Etiology(ConceptId organism) const { return HasEtiology(ctx, organism) != 0; }
    bool NoLater(ConceptId organism) const {
        return HasEtiology(ctx, organism) && !HasLaterRankedOrganism(ctx, organism);
    }
    bool OrganismIsA(ConceptId ancestor) const {
        const ConceptId organism = ctx->selections ? ctx->selections->organismId : 0;
        return IsConceptA(ctx, organism, ancestor, kOrganismHierarchy) != 0;
    }
    bool Has(ConceptId drug) const { return RegimenHasDrug(ctx, drug, 0) != 0; }
    bool HasClass(ConceptId drugClass) const { return RegimenHasDrug(ctx, drugClass, 1) != 0; }
    bool Is(ConceptId organism, ConceptId drug, float value) const {
        return GetSusceptibility(ctx, organism, drug) == value;
    }
    bool S(ConceptId organism, ConceptId drug) const { return Is(organism, drug, kSusceptible); }
    bool I(ConceptId organism, ConceptId drug) const { return Is(organism, drug, kIntermediate); }
    bool R(ConceptId organism, ConceptId drug) const { return Is(organism, drug, kResistant); }
    bool IorR(ConceptId organism, ConceptId drug) const {
        return I(organism, drug) || R(organism, drug);
    }
    int MecA(ConceptId organism) const { return GetMecAResult(ctx, organism); }
    int Hlar(ConceptId organism) const { return GetHighLevelAminoglycosideResult(ctx, organism); }
    int BetaLactamase(ConceptId organism) const { return GetBetaLactamaseResult(ctx, organism); }
    bool SuscData() const { return HasSusceptibilityData(ctx) != 0; }
    bool VancomycinAllergy() const { return HasAllergy(ctx, kDrugVancomycin) != 0; }
    // The generic organisms of a case whose cultures name no organism.
    bool NoSpecificOrganism() const {
        return Etiology(kOrganismUnknownEtiology) || Etiology(kOrganismCultureNegative) ||
               Etiology(kOrganismCulturesPending);
    }
};

// ---- Empiric regimen ----

void CultureNegative(const Case& c, const Output& out) {
    out.Rule(5354);
    const bool emb = c.Emb();
    const bool hardware = c.Dev() || c.Pv();
    if (emb && hardware) {
        out.Rule(5484);
        if (c.Pv()) {
            out.Rule(5568);
            out.Caveat(kT1);
        }
        out.DurationNote(kT2);
        out.Course("3-5 Days", 3);
        out.Evaluation(kT3);
        out.Id(5560);
        out.Logic(kT4);
        out.Caveat(kT5);
        out.Caveat(kT6);
        out.Note(kT7);
    } else if (hardware) {
        out.Rule(5356);
        if (c.Pv()) {
            out.Rule(5569);
            out.Caveat(kT1);
        }
        out.Id(5563);
        out.Logic(kT4);
        out.DurationNote(kT8);
        out.Course("3-5 days", 3);
        out.Note(kT7);
        out.Caveat(kT9);
        out.Caveat(kT6);
    } else if (emb) {
        out.Rule(5483);
        out.DurationNote(kT10);
        out.Evaluation(kT3);
        out.Caveat(kT6);
        out.Id(5561);
        out.Logic(kT11);
        out.Note(kT7);
    } else {
        out.Rule(5357);
        out.Note(kT7);
        out.Logic(kT12);
    }
}

void DrugAbuser(const Case& c, const Output& out) {
    out.Rule(5220);
    const bool unknownOrganism =
        c.Etiology(kOrganismUnknownEtiology) && !c.Etiology(kOrganismCulturesPending);
    if (c.Dev()) {
        out.Rule(5222);
        if (c.Emb()) {
            out.Rule(5654);
            out.Note(kT13);
        }
        if (unknownOrganism) {
            out.Rule(5656);
            out.Evaluation(kT14);
        }
        out.Course("4-6 Weeks", 28);
        out.DurationNote(kT15);
        out.Caveat(kT16);
        out.Caveat(kT17);
        out.Id(5559);
        out.Logic(kT18);
        out.Caveat(kT19);
    } else {
        out.Rule(5221);
        if (c.Emb()) {
            out.Rule(5655);
            out.Note(kT13);
        }
        if (unknownOrganism) {
            out.Rule(5657);
            out.Evaluation(kT14);
        }
        out.Course("4-6 Weeks", 28);
        out.Id(5527);
        out.Logic(kT20);
        out.Caveat(kT17);
        out.DurationNote(kT21);
        out.Caveat(kT19);
    }
}

void ImmediateTreatment(const Case& c, const Output& out) {
    out.Rule(5002);
    const bool emb = c.Emb();
    const bool dev = c.Dev();
    if (c.Etiology(kOrganismCulturesPending)) {
        out.Rule(5350);
        if (emb) {
            out.Rule(5349);
            if (dev) {
                out.Rule(5348);
                out.Evaluation(kT22);
                out.Course("4-6 Weeks", 28);
                out.DurationNote(kT15);
                out.Id(5562);
                out.Logic(kT23);
                out.Note(kT16);
                out.Caveat(kT24);
            } else {
                out.Rule(5005);
                out.Id(1319);
                out.Logic(kT25);
                out.Caveat(kT24);
                out.Course("4-6 weeks", 28);
                out.DurationNote(kT21);
                out.Evaluation(kT26);
            }
        } else {
            out.Rule(5351);
            if (dev) {
                out.Rule(5346);
                out.Id(5566);
                out.Logic(kT23);
                out.DurationNote(kT15);
                out.Course("4-6 weeks", 28);
                out.Caveat(kT27);
                out.Note(kT28);
            } else {
                out.Rule(5353);
                out.Note(kT29);
                out.Logic(kT30);
            }
        }
        return;
    }
    out.Rule(5004);
    if (emb) {
        out.Rule(5359);
        if (dev) {
            out.Rule(5360);
            out.Evaluation(kT31);
            out.DurationNote(kT15);
            out.Course("4-6 Weeks", 28);
            out.Caveat(kT32);
            out.Caveat(kT24);
            out.Id(5567);
            out.Logic(kT23);
        } else {
            out.Rule(5361);
            out.Id(5529);
            out.Logic(kT25);
            out.Evaluation(kT33);
            out.Course("4-6 Weeks", 28);
            out.Caveat(kT34);
            out.DurationNote(kT21);
        }
    } else {
        out.Rule(5358);
        if (dev) {
            // These rule numbers are also ManagementIds of the sibling
            // branches; the two sets are independent.
            out.Rule(5566);
            out.Id(5568);
            out.Logic(kT23);
            out.DurationNote(kT15);
            out.Course("4-6 weeks", 28);
            out.Caveat(kT27);
            out.Note(kT32);
            out.Evaluation(kT14);
        } else {
            out.Rule(5567);
            out.Note(kT35);
            out.Logic(kT36);
        }
    }
}

void OtherValve(const Case& c, const Output& out) {
    out.Rule(5340);
    if (c.Etiology(kOrganismCulturesPending)) {
        out.Rule(5375);
        if (c.Emb()) {
            out.Rule(5342);
            out.Evaluation(kT37);
        } else {
            out.Rule(5570);
            out.Note(kT38);
        }
        out.DurationNote(kT39);
        out.Caveat(kT34);
        out.Caveat(kT40);
        out.Course("4-6 weeks", 28);
        out.Id(5569);
        out.Logic(kT41);
        return;
    }
    out.Rule(5376);
    if (c.Emb()) {
        out.Rule(5571);
        out.Evaluation(kT42);
    } else {
        out.Rule(5572);
        out.Note(kT43);
    }
    out.Caveat(kT44);
    out.Id(5564);
    out.Logic(kT45);
    out.DurationNote(kT39);
    out.Course("4-6 weeks", 28);
    out.Caveat(kT40);
}

// ---- Directed regimen ----

// Signs that the staphylococcus is methicillin resistant.
bool StaphResistanceSign(const Case& c) {
    return c.R(kOrganismStaphylococcusAureus, kDrugOxacillin) ||
           c.R(kOrganismStaphylococcusAureus, kDrugMethicillinTestSecond) ||
           c.R(kOrganismStaphylococcusEpidermidis, kDrugOxacillin) ||
           c.R(kOrganismStaphylococcusEpidermidis, kDrugMethicillinTestSecond) ||
           c.MecA(kOrganismStaphylococcusAureus) == kPositive ||
           c.MecA(kOrganismStaphylococcusEpidermidis) == kPositive || c.Etiology(kOrganismMrsa) ||
           c.OrganismIsA(kOrganismStaphylococci);
}

bool StaphVancomycinResistant(const Case& c) {
    return c.R(kOrganismStaphylococcusAureus, kDrugVancomycin) ||
           c.R(kOrganismMrsa, kDrugVancomycin) ||
           c.R(kOrganismStaphylococcusEpidermidis, kDrugVancomycin);
}

bool NotMethicillinSusceptible(const Case& c, ConceptId organism) {
    return (!c.S(organism, kDrugOxacillin) && !c.S(organism, kDrugMethicillinTestSecond)) ||
           c.MecA(organism) == kPositive;
}

bool MethicillinSusceptible(const Case& c, ConceptId organism) {
    return ((c.S(organism, kDrugOxacillin) || c.S(organism, kDrugMethicillinTestSecond)) &&
            c.MecA(organism) != kPositive) ||
           c.MecA(organism) == kNegative;
}

void StaphWithHardware(const Case& c, const Output& out) {
    out.Rule(5581);
    const bool resistant = (NotMethicillinSusceptible(c, kOrganismStaphylococcusAureus) &&
                            NotMethicillinSusceptible(c, kOrganismStaphylococcusEpidermidis)) ||
                           c.NoLater(kOrganismStaphylococci);
    if (!resistant) {
        out.Rule(5583);
        out.Id(5576);
        out.Logic(kD5);
        out.Course("6 weeks", 42);
        out.DurationNote(kD3);
        out.Course("2 weeks", 14, kDrugGentamicin);
        return;
    }
    if (!StaphResistanceSign(c)) {
        return;
    }
    out.Rule(5584);
    if (StaphVancomycinResistant(c)) {
        out.Rule(5706);
        out.Note(kD1);
    } else if (c.VancomycinAllergy()) {
        out.Rule(5707);
        out.Note(kD2);
    }
    out.DurationNote(kD3);
    out.Id(5578);
    out.Logic(kD4);
    out.Course("6 weeks", 42);
    out.Course("14 days", 14, kDrugGentamicin);
}

void StaphNativeValve(const Case& c, const Output& out) {
    out.Rule(5582);
    const bool drugAbuser = c.Answer(kAnswerNativeValveDrugAbuser);
    const bool susceptible =
        MethicillinSusceptible(c, kOrganismStaphylococcusAureus) ||
        MethicillinSusceptible(c, kOrganismStaphylococcusEpidermidis) ||
        (drugAbuser && ((c.Etiology(kOrganismStaphylococcusAureus) && !c.SuscData()) ||
                        c.NoLater(kOrganismStaphylococci)));
    if (susceptible) {
        out.Rule(5585);
        if (drugAbuser) {
            out.Rule(6016);
            out.Course("4-6 weeks", 28);
            out.Course("2 weeks", 14, kDrugEndocarditisTwoWeekB);
            out.Course("2 weeks", 14, kDrugGentamicin);
            out.Course("2 weeks", 14, kDrugEndocarditisTwoWeekA);
        } else if (c.Answer(kAnswerNativeValveImmediate)) {
            out.Rule(6017);
            out.Course("3-5 days", 3, kDrugGentamicin);
            out.Course("4-6 weeks", 28);
        }
        out.Id(5580);
        out.Logic(kD6);
        out.Caveat(kD7);
        return;
    }
    if (!StaphResistanceSign(c)) {
        return;
    }
    out.Rule(5586);
    if (StaphVancomycinResistant(c)) {
        out.Rule(5705);
        out.Note(kD1);
    } else if (c.VancomycinAllergy()) {
        out.Rule(5595);
        out.Note(kD8);
    }
    out.Id(5579);
    out.Logic(kD9);
    out.Course("4-6 weeks", 28);
}

// The prosthetic-valve course of the enterococcal and streptococcal rules.
void ValveCourse(const Case& c, const Output& out, RuleNumber pvRule, RuleNumber otherRule) {
    if (c.Pv()) {
        out.Rule(pvRule);
        out.Course("6 weeks", 42);
    } else {
        out.Rule(otherRule);
        out.Course("4-6 weeks", 28);
    }
}

void VancomycinAllergyNote(const Case& c, const Output& out, RuleNumber rule) {
    if (c.VancomycinAllergy()) {
        out.Rule(rule);
        out.Note(kD2);
    }
}

bool PenicillinSusceptible(const Case& c, ConceptId organism) {
    return c.S(organism, kDrugPenicillin) && c.S(organism, kDrugAmpicillin);
}

void Enterococci(const Case& c, const Output& out) {
    out.Rule(5527);
    const bool fsVanR = c.R(kOrganismEnterococcusFaecalis, kDrugVancomycin);
    const bool fmVanR = c.R(kOrganismEnterococcusFaecium, kDrugVancomycin);
    const bool noBetaLactamase = c.BetaLactamase(kOrganismEnterococcusFaecalis) != kPositive &&
                                 c.BetaLactamase(kOrganismEnterococcusFaecium) != kPositive;
    const bool fsHlar = c.Hlar(kOrganismEnterococcusFaecalis) == kPositive;
    const bool fmHlar = c.Hlar(kOrganismEnterococcusFaecium) == kPositive;
    const bool penicillinSusceptible = PenicillinSusceptible(c, kOrganismEnterococcusFaecalis) ||
                                       PenicillinSusceptible(c, kOrganismEnterococcusFaecium);
    const bool aminoglycosideSusceptible = c.S(kOrganismEnterococcusFaecalis, kDrugGentamicin) ||
                                           c.S(kOrganismEnterococcusFaecalis, kDrugStreptomycin) ||
                                           c.S(kOrganismEnterococcusFaecium, kDrugGentamicin) ||
                                           c.S(kOrganismEnterococcusFaecium, kDrugStreptomycin);

    if (penicillinSusceptible && aminoglycosideSusceptible && !fsHlar && !fmHlar &&
        noBetaLactamase && !fmVanR && !fsVanR) {
        out.Rule(5531);
        if (!c.Pv() && c.Short() && !c.Emb() && !c.Dev()) {
            out.Rule(5576);
            out.Course("4 weeks", 28);
        } else {
            out.Rule(5577);
            out.Course("6 weeks", 42);
        }
        out.Id(5557);
        out.Logic(kD10);
        AddModuleDoseClass(c.ctx, out.result, kDrugClassDoseClassTarget, 0, 1);
        return;
    }
    if ((fsHlar || fmHlar) && penicillinSusceptible && !fsVanR && !fmVanR && noBetaLactamase) {
        out.Rule(5526);
        out.Id(5514);
        out.Logic(kD11);
        out.Course("8-12 weeks", 56);
        AddModuleDoseClass(c.ctx, out.result, kDrugClassDoseClassTarget, 0, 1);
        return;
    }
    if (!noBetaLactamase && !fsVanR && !fmVanR) {
        out.Rule(5539);
        ValveCourse(c, out, 6135, 6136);
        out.Id(5548);
        out.Logic(kD12);
        return;
    }
    const bool fsPenicillinResistant = c.IorR(kOrganismEnterococcusFaecalis, kDrugPenicillin) ||
                                       c.IorR(kOrganismEnterococcusFaecalis, kDrugAmpicillin);
    const bool fmPenicillinResistant = c.IorR(kOrganismEnterococcusFaecium, kDrugPenicillin) ||
                                       c.IorR(kOrganismEnterococcusFaecium, kDrugAmpicillin);
    if (!fsHlar && !fmHlar && fsPenicillinResistant && !fsVanR) {
        out.Rule(5547);
        VancomycinAllergyNote(c, out, 5703);
        ValveCourse(c, out, 6137, 6138);
        out.Id(5551);
        out.Logic(kD13);
        return;
    }
    if (!fmPenicillinResistant || fmHlar || fmVanR) {
        if (fsHlar && !fsVanR &&
            (fsPenicillinResistant ||
             c.BetaLactamase(kOrganismEnterococcusFaecalis) == kPositive)) {
            out.Rule(5546);
            VancomycinAllergyNote(c, out, 5545);
            out.Id(5550);
            out.Logic(kD19);
            out.Course("6 weeks", 42);
        } else if (fmHlar && c.S(kOrganismEnterococcusFaecium, kDrugVancomycin) &&
                   fmPenicillinResistant) {
            out.Rule(5495);
            VancomycinAllergyNote(c, out, 5702);
            out.Id(5543);
            out.Logic(kD18);
            out.Course("6 weeks", 42);
        } else if (fmVanR) {
            out.Rule(5537);
            out.Id(5544);
            out.Logic(kD14);
            out.Note(kD15);
        } else if (fsVanR) {
            out.Rule(5538);
            out.Id(5545);
            out.Logic(kD16);
            out.Note(kD15);
        } else {
            out.Rule(5579);
            ValveCourse(c, out, 6141, 6142);
            out.Id(5574);
            out.Logic(kD17);
        }
        return;
    }
    out.Rule(5548);
    VancomycinAllergyNote(c, out, 5704);
    ValveCourse(c, out, 6139, 6140);
    out.Id(5552);
    out.Logic(kD20);
}

void Streptococci(const Case& c, const Output& out) {
    out.Rule(5599);
    if (c.S(kOrganismStreptococcusBovis, kDrugPenicillin) ||
        c.S(kOrganismStreptococcusPenicillinTested, kDrugPenicillin)) {
        out.Rule(5600);
        if (c.Pv()) {
            out.Rule(6160);
            out.Course("6 weeks", 42);
        } else {
            out.Rule(6161);
            out.Course("4 weeks", 28);
            out.Caveat(kD21, kDrugGentamicin);
        }
        out.Id(5582);
        out.Logic(kD22);
        AddModuleDoseClass(c.ctx, out.result, kDrugClassDoseClassTarget, 0, 3);
        out.Course("2 weeks", 14, kDrugGentamicin);
        out.DurationNote(kD23, kDrugGentamicin);
        return;
    }
    if (!c.I(kOrganismStreptococcusPenicillinGraded, kDrugPenicillin) &&
        !c.S(kOrganismStreptococcusPenicillinGraded, kDrugPenicillin) &&
        !c.I(kOrganismStreptococcusBovis, kDrugPenicillin) &&
        !c.I(kOrganismStreptococcusPenicillinTested, kDrugPenicillin)) {
        const bool noneResistant = !c.R(kOrganismStreptococcusPenicillinGraded, kDrugPenicillin) &&
                                   !c.R(kOrganismStreptococcusBovis, kDrugPenicillin) &&
                                   !c.R(kOrganismStreptococcusPenicillinTested, kDrugPenicillin);
        if (noneResistant && c.SuscData() &&
            (!c.OrganismIsA(kOrganismStreptococci) ||
             HasLaterRankedOrganism(c.ctx, kOrganismStreptococci))) {
            return;
        }
        out.Rule(5605);
        if (c.OrganismIsA(kOrganismStreptococci) && !c.SuscData() && !c.Dev() && !c.Pv()) {
            out.Rule(6510);
            out.DurationNote(kD24);
        } else if (c.Short() && !c.Pv() && !c.Dev()) {
            out.Rule(6511);
            out.Course("4-6 weeks", 28);
        } else {
            out.Rule(6509);
            out.Course("6 weeks", 42);
        }
        AddModuleDoseClass(c.ctx, out.result, kDrugClassDoseClassTarget, 0, 2);
        out.Id(5612);
        out.Logic(kD25);
        return;
    }
    out.Rule(5604);
    if (c.Pv() || !c.Short()) {
        out.Rule(6162);
        out.Course("6 weeks", 42);
    } else {
        out.Rule(6163);
        out.Course("4-6 weeks", 28);
        out.Course("2 weeks", 14, kDrugGentamicin);
        out.DurationNote(kD23, kDrugGentamicin);
    }
    out.Id(5585);
    out.Logic(kD26);
    AddModuleDoseClass(c.ctx, out.result, kDrugClassDoseClassTarget, 0, 3);
}

void GramPositiveCocci(const Case& c, const Output& out) {
    out.Rule(5660);
    if (c.Pv() || c.Dev()) {
        out.Rule(5598);
        out.Id(5581);
        out.Logic(kD27);
        out.DurationNote(kD24);
    } else if (c.Answer(kAnswerNativeValveDrugAbuser)) {
        out.Rule(5661);
        out.DurationNote(kD24);
        out.Id(5598);
        out.Logic(kD29);
    } else {
        out.Rule(5662);
        out.DurationNote(kD24);
        out.Id(5599);
        out.Logic(kD28);
    }
}

void OrganismGroups(const Case& c, const Output& out) {
    const bool staph = c.Etiology(kOrganismStaphylococcusAureus) || c.Etiology(kOrganismMrsa) ||
                       c.Etiology(kOrganismStaphylococcusEpidermidis) ||
                       c.NoLater(kOrganismStaphylococci);
    const bool entero = c.Etiology(kOrganismEnterococcusFaecalis) ||
                        c.Etiology(kOrganismEnterococcusFaecium) || c.NoLater(kOrganismEnterococci);
    const bool strep = c.Etiology(kOrganismStreptococcusPenicillinGraded) ||
                       c.Etiology(kOrganismStreptococcusBovis) ||
                       c.Etiology(kOrganismStreptococcusPenicillinTested) ||
                       c.NoLater(kOrganismStreptococci);
    if (!(staph || entero || strep || c.NoLater(kOrganismGramPositiveCocci))) {
        return;
    }
    out.Rule(5497);
    if (staph) {
        out.Rule(5528);
        if (c.Pv() || c.Dev()) {
            StaphWithHardware(c, out);
        } else {
            StaphNativeValve(c, out);
        }
    } else if (entero) {
        Enterococci(c, out);
    } else if (strep) {
        Streptococci(c, out);
    } else {
        GramPositiveCocci(c, out);
    }
}

bool AnyRuleFired(EngineContext* ctx, std::initializer_list<RuleNumber> rules) {
    for (RuleNumber rule : rules) {
        if (HasFiredRule(ctx, rule)) {
            return true;
        }
    }
    return false;
}

// Checks that add to whatever the organism groups added.
void FurtherOrganisms(const Case& c, const Output& out) {
    if (c.OrganismIsA(kOrganismHacek)) {
        out.Rule(5940);
        if (c.Pv()) {
            out.Rule(6167);
            out.Course("6 weeks", 42);
        } else {
            out.Rule(6172);
            out.Course("4 weeks", 28);
        }
        out.DurationNote(kD30);
    }
    if (c.OrganismIsA(kOrganismFungi)) {
        out.Rule(5620);
        if (c.Etiology(kOrganismCandidaGroup)) {
            out.Rule(5619);
            out.Id(5589);
            out.Logic(kD31);
        } else {
            out.Rule(6174);
            out.Id(5602);
            out.Logic(kD32);
        }
    }
    if (c.Emb() && !c.Answer(kAnswerNativeValveDrugAbuser) && !c.OrganismIsA(kOrganismFungi) &&
        !c.OrganismIsA(kOrganismEndocarditisNoSurgeryNote) &&
        !c.OrganismIsA(kOrganismCandidaGroup)) {
        out.Rule(5659);
        out.Evaluation(kD33);
    }
    if ((c.NoLater(kOrganismStaphylococci) && !c.Dev() && !c.Pv()) || c.NoLater(kOrganismHacek) ||
        c.NoLater(kOrganismEnterococci)) {
        out.Rule(5602);
        out.DurationNote(kD34);
    }
    if (c.Etiology(kOrganismPseudomonasAeruginosa)) {
        out.Rule(6176);
        ValveCourse(c, out, 6177, 6178);
        out.DurationNote(kD30);
    }
    if (c.Etiology(kOrganismGramNegativeGroup) || c.NoLater(kOrganismGramNegativeRods)) {
        out.Rule(5608);
        ValveCourse(c, out, 6166, 6173);
        out.Note(kD35);
        out.Id(5587);
        out.Logic(kD36);
        AddModuleDoseClass(c.ctx, out.result, kDrugClassAminoglycosides, 1, 2);
    }
    // Gentamicin stays in the synergy regimens whatever its resistance.
    if (AnyRuleFired(c.ctx, {5531, 5539, 5547, 5548, 5537, 5538, 5579})) {
        out.Rule(5923);
        IgnoreResistance(c.ctx, kOrganismEnterococcusFaecium, kDrugGentamicin, 4);
        IgnoreResistance(c.ctx, kOrganismEnterococcusFaecalis, kDrugGentamicin, 4);
    }
    if (AnyRuleFired(c.ctx, {5604, 5605})) {
        out.Rule(5935);
        IgnoreResistance(c.ctx, kOrganismStreptococcusBovis, kDrugPenicillin, 4);
        IgnoreResistance(c.ctx, kOrganismStreptococcusPenicillinGraded, kDrugPenicillin, 4);
        IgnoreResistance(c.ctx, kOrganismStreptococcusPenicillinTested, kDrugPenicillin, 4);
    }
}

} // namespace

FactorItem* EndocarditisMitigatingFactors(EngineContext* ctx) {
    const Case c{ctx};
    const ConceptId syndrome = ctx->syndromeId;
    FactorItem* items = nullptr;
    AppendFactorItem(&items, kFactorEmbolicDisease,
                     "Evidence of embolic disease, congestive heart failure, or other acute "
                     "toxicity",
                     syndrome);
    AppendFactorItem(&items, kFactorIntraventricularDevice,
                     "Patient has an intraventricular device. (e.g., pacing or defibrillator "
                     "wires)",
                     syndrome);
    if (!c.Pv() &&
        (c.Etiology(kOrganismEnterococcusFaecium) || c.Etiology(kOrganismEnterococcusFaecalis) ||
         c.Etiology(kOrganismStreptococcusPenicillinGraded) ||
         c.Etiology(kOrganismStreptococcusBovis) ||
         c.Etiology(kOrganismStreptococcusPenicillinTested))) {
        AppendFactorItem(&items, kFactorSymptomsUnderThreeMonths, "Duration of symptoms < 3 months",
                         syndrome);
    }
    return items;
}

void EndocarditisEmpiricRegimen(EngineContext* ctx, ModuleResult* result) {
    const Case c{ctx};
    const Output out{result};
    SetModuleRouteClass(result, kRouteIV);
    out.Rule(5487);
    if (c.NoSpecificOrganism()) {
        out.Rule(5486);
        if (c.Etiology(kOrganismCultureNegative)) {
            CultureNegative(c, out);
        } else if (c.Answer(kAnswerNativeValveDrugAbuser)) {
            DrugAbuser(c, out);
        } else if (c.Answer(kAnswerNativeValveImmediate)) {
            ImmediateTreatment(c, out);
        } else {
            OtherValve(c, out);
        }
    }
    if (c.Pv()) {
        out.Rule(6175);
        out.Course("6 weeks", 42);
    }
}

void EndocarditisDirectedRegimen(EngineContext* ctx, ModuleResult* result) {
    const Case c{ctx};
    const Output out{result};
    SetModuleRouteClass(result, kRouteIV);
    out.Rule(5496);
    OrganismGroups(c, out);
    FurtherOrganisms(c, out);
}

void EndocarditisDoseSetup(EngineContext* ctx, ModuleResult* result) {
    const Case c{ctx};
    AddModuleFiredRule(result, 5787);
    AddModuleDefaultDoseClass(ctx, result, kDrugClassAminoglycosides, 1, 4);
    AddModuleDefaultDoseClass(ctx, result, kDrugRifampin, 0, 36);
    AddModuleDefaultDoseClass(ctx, result, kDrugAmpicillin, 0, 1);
    if (c.NoSpecificOrganism() || c.OrganismIsA(kOrganismGramPositiveCocci) ||
        c.OrganismIsA(kOrganismHacek)) {
        AddModuleFiredRule(result, 5934);
        AddModuleDefaultDoseClass(ctx, result, kDrugGentamicin, 0, 4);
    }
}

void EndocarditisEvaluationNotes(EngineContext* ctx, ModuleResult* result) {
    const Case c{ctx};
    const Output out{result};
    const bool grampositive = c.OrganismIsA(kOrganismGramPositiveCocci);
    const auto conflict = [&c](ConceptId organism) {
        return c.MecA(organism) == kNegative &&
               (c.R(organism, kDrugOxacillin) || c.R(organism, kDrugMethicillinTestSecond));
    };
    const struct {
        bool holds;
        RuleNumber rule;
        const char* text;
    } checks[] = {
        {c.OrganismIsA(kOrganismFungi), 6168, kT46},
        {c.Has(kDrugLinezolid), 5928, kT47},
        {c.Has(kDrugQuinupristinDalfopristin), 5929, kT48},
        {grampositive && c.Has(kDrugCiprofloxacin), 6015, kT49},
        {grampositive && c.Has(kDrugSulfamethoxazoleTrimethoprim), 6019, kT50},
        {grampositive && c.Has(kDrugMinocycline), 6020, kT51},
        {conflict(kOrganismStaphylococcusAureus) || conflict(kOrganismStaphylococcusEpidermidis),
         6179, kT52},
    };
    for (const auto& check : checks) {
        if (check.holds) {
            out.Rule(check.rule);
            out.Evaluation(check.text);
        }
    }
}

void EndocarditisCaveats(EngineContext* ctx, ModuleResult* result) {
    const Case c{ctx};
    const Output out{result};
    const bool pv = c.Pv();
    const bool dev = c.Dev();
    const auto unconfirmedAminoglycosideResistance = [&c](ConceptId organism) {
        return c.Etiology(organism) && c.Hlar(organism) == 0 &&
               (c.R(organism, kDrugGentamicin) || c.R(organism, kDrugStreptomycin));
    };
    const auto caveat = [&out](bool holds, RuleNumber rule, const char* text) {
        if (holds) {
            out.Rule(rule);
            out.Caveat(text);
        }
    };
    caveat((unconfirmedAminoglycosideResistance(kOrganismEnterococcusFaecalis) ||
            unconfirmedAminoglycosideResistance(kOrganismEnterococcusFaecium)) &&
               (c.Has(kDrugGentamicin) || c.Has(kDrugStreptomycin)),
           5931, kT53);
    caveat((c.S(kOrganismEnterococcusFaecalis, kDrugPenicillin) ||
            c.S(kOrganismEnterococcusFaecium, kDrugPenicillin)) &&
               (c.R(kOrganismEnterococcusFaecalis, kDrugVancomycin) ||
                c.R(kOrganismEnterococcusFaecium, kDrugVancomycin)),
           5626, kT54);
    if (dev || pv) {
        out.Rule(5592);
        if (c.OrganismIsA(kOrganismFungi) || c.Etiology(kOrganismStaphylococcusAureus) ||
            c.Etiology(kOrganismMrsa)) {
            out.Rule(6169);
            out.Caveat(kT55);
        } else if (c.OrganismIsA(kOrganismStreptococci)) {
            out.Rule(6180);
            out.Caveat(kT56);
        } else if (!c.NoSpecificOrganism()) {
            out.Rule(6171);
            out.Caveat(kT57);
        }
    }
    const bool gentamicin = c.Has(kDrugGentamicin);
    caveat(gentamicin && c.OrganismIsA(kOrganismEnterococci), 5932, kT58);
    caveat(gentamicin &&
               (c.OrganismIsA(kOrganismGramPositiveCocci) ||
                c.OrganismIsA(kOrganismStaphylococci) || c.OrganismIsA(kOrganismStreptococci)) &&
               !c.OrganismIsA(kOrganismEnterococci),
           5590, kT59);
    caveat(c.HasClass(kDrugClassAminoglycosides) && !c.OrganismIsA(kOrganismGramPositiveCocci),
           5933, kT60);
    caveat((c.Etiology(kOrganismStaphylococcusAureus) ||
            c.Etiology(kOrganismStaphylococcusEpidermidis)) &&
               !pv && !dev && c.Has(kDrugVancomycin) && !c.Has(kDrugGentamicin) &&
               !c.Has(kDrugRifampin),
           5603, kT61);
    caveat(c.OrganismIsA(kOrganismHacek) &&
               (c.Has(kDrugCefepime) || c.Has(kDrugHacekCephalosporin) ||
                c.HasClass(kDrugClassFluoroquinolones)),
           5622, kT62);
    caveat(c.Etiology(kOrganismStaphylococcusEpidermidis) && !pv && !dev, 5624, kT63);
    caveat(c.HasClass(kDrugClassFluoroquinolonesSecond), 5589, kT64);
    caveat(c.Has(kDrugRifampin), 5588, kT65);
    caveat(c.Etiology(kOrganismStreptococcusBovis), 5623, kT66);
    caveat((c.Etiology(kOrganismStreptococcusPenicillinGraded) ||
            c.Etiology(kOrganismStreptococcusBovis) ||
            c.Etiology(kOrganismStreptococcusPenicillinTested)) &&
               (c.S(kOrganismStreptococcusPenicillinGraded, kDrugPenicillin) ||
                c.S(kOrganismStreptococcusBovis, kDrugPenicillin) ||
                c.S(kOrganismStreptococcusPenicillinTested, kDrugPenicillin)),
           5627, kT67);
    caveat(c.Has(kDrugRifampin) && pv, 5628, kT68);
    // The regimen and allergy tests bind the S. epidermidis alternative only.
    caveat((c.Etiology(kOrganismStaphylococcusAureus) &&
            c.S(kOrganismStaphylococcusAureus, kDrugOxacillin) &&
            c.MecA(kOrganismStaphylococcusAureus) != kPositive) ||
               (c.Etiology(kOrganismStaphylococcusEpidermidis) &&
                c.S(kOrganismStaphylococcusEpidermidis, kDrugOxacillin) &&
                c.MecA(kOrganismStaphylococcusEpidermidis) != kPositive && c.Has(kDrugVancomycin) &&
                !HasAllergy(ctx, kDrugPenicillin)),
           5629, kT69);
    caveat(c.Has(kDrugDaptomycin), 10611, kT70);
}

extern constinit const SyndromeModule EndocarditisModule =
    AccumulatorModule(kSyndromeEndocarditis, "EndocarditisModule", EndocarditisMitigatingFactors,
                      {
                          .empiricRegimen = EndocarditisEmpiricRegimen,
                          .directedRegimen = EndocarditisDirectedRegimen,
                          .doseSetup = EndocarditisDoseSetup,
                          .evaluationNotes = EndocarditisEvaluationNotes,
                          .caveats = EndocarditisCaveats,
                      });
