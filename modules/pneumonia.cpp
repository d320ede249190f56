// Pneumonia advice: community-acquired pneumonia by PORT risk group and the
// two hospital settings, organism-directed therapy, durations, routes and
// caveats. Every result goes into the ModuleResult.
#include <initializer_list>

#include "engine/lookups.h"
#include "engine/module_kit.h"
#include "modules/builtin_modules.h"
#include "modules/module_helpers.h"
#include "suite/concept_ids.h"

using namespace concepts;

namespace {

constexpr char kText1[] = "Broad spectrum antibiotics recommended because of patient location "
                          "and/or risk factors. Empiric regimen covers Streptococcus pneumoniae, "
                          "Pseudomonas aeruginosa and coliforms, but not MRSA.";
constexpr char kText2[] = "Suggest starting IV antibiotics within 4 hours of admission.";
constexpr char kText3[] = "The recommended antibiotic is active against pathogens commonly "
                          "associated with community-acquired pneumonia in individuals who use "
                          "intravenous drugs (i.e., S. pneumoniae, S. aureus).";
constexpr char kText4[] =
    "The recommended antibiotic is active against pathogens commonly associated with "
    "community-acquired pneumonia individuals who use intravenous drugs especially S. pneumoniae.";
constexpr char kText5[] =
    "The recommended therapy is highly active against anaerobes as well as common pathogens "
    "associated with community-acquired pneumonia (e.g, Streptococcus pneumoniae).";
constexpr char kText6[] =
    "Patients who do not respond to outpatient macrolide or beta-lactam therapy may be treated "
    "with a fluoroquinolone or, alternatively, admitted to the hospital for intravenous therapy "
    "and further evaluation. ";
constexpr char kText7[] =
    "The recommended oral antibiotic is active against pathogens commonly associated with "
    "community-acquired pneumonia including Streptococcus pneumoniae, Staphylococcus aureus, "
    "Haemophilus influenzae and Moraxella catarrhalis. Chlamydia pneumoniae and Mycoplasma "
    "pneumoniae are less common pathogens within the indicated population.";
constexpr char kText8[] = "The recommended antibiotic is active against pathogens commonly "
                          "associated with community-acquired pneumonia in individuals with "
                          "co-morbidities and recent prior antibiotic use.";
constexpr char kText9[] =
    "The recommended antibiotic regimen is active against most pathogens associated with "
    "community-acquired pneumonia, including Streptococcus pneumoniae, Haemophilus influenzae, "
    "Moraxella catarrhalis, Chlamydia pneumoniae, and Mycoplasma pneumoniae. Due to increasing "
    "antimicrobial resistance, however, this regimen may not be as active against some of the more "
    "resistant strains of organisms.";
constexpr char kText10[] =
    "Broad spectrum antibiotics recommended because of patient location and/or risk factors. "
    "Empiric regimen covers Streptococcus pneumoniae, Pseudomonas aeruginosa and coliforms.";
constexpr char kText11[] =
    "The recommended therapy is highly active against anaerobes as well as common pathogens "
    "associated with community-acquired pneumonia (e.g., Streptococcus pneumoniae).";
constexpr char kText12[] = "Community-acquired aspiration pneumonia is often due to anaerobes and "
                           "aerobic gram-negative pathogens that colonize the oropharynx.";
constexpr char kText13[] = "The recommended therapy is highly active against anaerobes as well as "
                           "common pathogens associated with community-acquired pneumonia (e.g., "
                           "Streptococcus pneumoniae). Does not always cover atypical agents that "
                           "require the treatment of fluroquinolones, doxycycline, or macrolides.";
constexpr char kText14[] = "Community or nosocomial-acquired aspiration pneumonia is often due to "
                           "anaerobes and streptococci pathogens that colonize the oropharynx.";
constexpr char kText15[] = "The recommended regimen is active against Bacteroides sp., "
                           "Peptostreptococci, Fusobacterium sp. and Streptococcus milleri group. ";
constexpr char kText16[] =
    "Community or nosocomial-acquired aspiration pneumonia is often due to anaerobes, aerobic "
    "gram-negative and gram-positive pathogens that colonize the oropharynx.";
constexpr char kText17[] = "The recommended antibiotic is active against pathogens commonly "
                           "associated with community-acquired pneumonia individuals who use "
                           "intravenous drugs (i.e., S. pneumoniae, S. aureus).";
constexpr char kText18[] =
    "Empiric antibiotics for hospitalized patients with community-acquired pneumonia includes "
    "coverage for common pyogenic organisms such as S. pneumoniae as well as 'atypical' pathogens.";
constexpr char kText19[] = "Community-acquired aspiration pneumonia is often due to anaerobes and "
                           "gram-positive pathogens that colonize the oropharynx.";
constexpr char kText20[] =
    "The recommended regimen cover organisms associated with community-acquired pneumonia in those "
    "with structural pulmonary disease (e.g., S. pneumoniae, P. aeruginosa, and other coliforms).";
constexpr char kText21[] =
    "Empiric antibiotics for hospitalized patients with community-acquired pneumonia includes "
    "coverage for common pyogenic organisms such as S. pneumoniae, H. influenzae, MSSA, and "
    "gram-negative bacteria other than P. aeruginosa.";
constexpr char kText22[] = "Empiric antibiotics for hospitalized patients with community-acquired "
                           "pneumonia includes coverage for common pyogenic organisms such as S. "
                           "pneumoniae as well as 'atypical' pathogens. ";
constexpr char kText23[] =
    "Current therapy is directed toward healthcare associated pathogens including S. pneumoniae, "
    "MRSA and gram-negative bacteria.  For patients with CAP in the ICU, coverage for "
    "Streptococcus pneumoniae and Legionella species must always be assured. "
    "Piperacilin-tazobactam, imipenem, meropenem, and cefepime are excellent beta-lactamase "
    "inhibitors for relatively unusual CAP pathogens, such as Pseudomonas aeruginosa, Klebsiella "
    "species, and other gram-negative bacteria.";
constexpr char kText24[] = "Coverage includes Legionella, anaerobes and Pseudomonas aeruginosa as "
                           "well as other potentially resistant gram-negative rods.";
constexpr char kText25[] =
    "Coverage includes anaerobes and hospital acquired gram-negative rods (e.g., "
    "Enterobacteriaceae, P. aeruginosa and other coliforms) as well as Staphylococcus aureus.";
constexpr char kText26[] =
    "Broad spectrum antibiotics recommended because of patient location and/or risk factors. "
    "Empiric regimen covers Streptococcus pneumoniae, Pseudomonas aeruginosa and coliforms. ";
constexpr char kText27[] = "Therapy directed toward hospital-acquired organisms (i.e., coliforms, "
                           "Enterobacteriaceae, Streptococcus pneumoniae).";
constexpr char kText28[] =
    "The recommended therapy is active against nosocomial pathogens as well as anaerobes.";
constexpr char kText29[] = "Coverage includes Pseudomonas aeruginosa, Streptococcus pneumoniae as "
                           "well as other potentially resistant gram-negative rods.";
constexpr char kText30[] = "Coverage includes hospital acquired gram-negative rods (e.g., "
                           "Enterobacteriaceae, coliforms) as well as Staphylococcus aureus.";
constexpr char kText31[] = "Coverage includes Legionella and Pseudomonas aeruginosa as well as "
                           "other potentially resistant gram-negative rods.";
constexpr char kText32[] =
    "The recommended therapy is active against nosocomial pathogens. Vancomycin is preferred when "
    "the rate of S. aureus methicillin-resistance exceeds 20%. Recommended empiric therapy also "
    "covers Legionella sp. since the available data indicates increased legionella exposure risk.";
constexpr char kText33[] = "The recommended broad empiric therapy is weighted to cover hospital "
                           "acquired pathogens (e.g., S. aureus, P. aeruginosa, coliforms) based "
                           "on the gram stain results, risk factors and location of the patient.";
constexpr char kText34[] = "The recommended therapy is active against S. aureus. Vancomycin is "
                           "preferred when the rate of methicillin resistance exceeds 20%.";
constexpr char kText35[] =
    "The recommended therapy is active against Community-acquired gram-negative pathogens.";
constexpr char kText36[] =
    "The recommended therapy is targeted at community-acquired Pneumococcal pneumonia.";
constexpr char kText37[] = "The recommended therapy is active against the isolated S. aureus.";
constexpr char kText38[] = "The recommended therapy is appropriate for penicillin-resistant S. "
                           "pneumoniae or when the susceptibility is not yet known. ";
constexpr char kText39[] = "The recommended therapy is active against penicillin-sensitive (MIC <= "
                           "2 mcg/mL) S. pneumoniae as well as Streptococcus, group A.";
constexpr char kText40[] = "The recommended therapy is active against Moraxella.";
constexpr char kText41[] = "The recommended therapy is active against H. influenzae. 25%-30% of H. "
                           "influenzae strains produce beta-lactamase.";
constexpr char kText42[] =
    "The recommended antimicrobial therapy covers S. pneumoniae. Typically not a hospital-acquired "
    "pathogen, this organism is more commonly associated with community-acquired pneumonia.";
constexpr char kText43[] = "The recommended anti-pneumococcal antibiotic is based on the indicated "
                           "susceptibility results. ";
constexpr char kText44[] = "The recommended antimicrobial therapy is active against "
                           "penicillin-resistant, cephalosporin susceptible S. pneumoniae. ";
constexpr char kText45[] =
    "The recommended antimicrobial therapy is active against penicillin-resistant S. pneumoniae. ";
constexpr char kText46[] = "Therapy directed against hospital-acquired resistant gram-negative "
                           "rods (e.g., Enterobacteriaceae, Pseudomonas aeruginosa, Coliforms).";
constexpr char kText47[] = "The recommended therapy is active against the isolated S. aureus. ";
constexpr char kText48[] =
    "The recommended antiviral therapy is active against influenza. The only beneficial results "
    "are seen when taken within the first 48 hours of the initial onset of symptoms.";
constexpr char kText49[] = "The only beneficial results are seen when taken within the first 48 "
                           "hours of the initial onset of symptoms.";
constexpr char kText50[] = "The recommended antimicrobial therapy covers Neisseria meningitidis as "
                           "well as other gram-negative cocci respiratory pathogens.";
constexpr char kText101[] =
    "Radiographs of patients who are either > 50 years old, have an underlying illness (i.e., "
    "alcoholism, chronic obstructive pulmonary disease) or have extensive pneumonia on "
    "presentation may take more than 4 weeks to clear. Within this population, only 20%-30% may "
    "show clearing by 4 weeks (Thorax 1984;39:28-33).";
constexpr char kText102[] =
    "Influenza complicated by a bacterial pneumonia is typically caused by Streptococcal "
    "pneumoniae. However, this population is also at an increased risk for complicated "
    "Staphylcoccus aureus pneumonia, which carries a significantly higher mortality. Consider "
    "changing to an antimicrobial agent with increased anti-staphylcoccal activity if the patient "
    "responds poorly to the initial therapy.  For community-acquired MRSA, rapid initiation of "
    "appropriate antibiotics such as ceftriaxone, cefotaxime, fluoroquinolones and clindamycin are "
    "needed.";
constexpr char kText103[] =
    "If the patient has necrotizing pneumonia with or without shock, consider community-acquired "
    "MRSA. Start treatment with respiratory support and non-betalactam antibiotics such as "
    "linezolid, TMP-SMX, or clindamycin. For suspected MSSA and/or S. Pneumoniae consider "
    "ceftriaxone, cefotaxime, fluoroquinolones and clindamycin.";
constexpr char kText104[] =
    "Streptococcal pneumonia is the most common pneumonia in the HIV population. Consider "
    "pneumocystis jiroveci as an etiology if the patient has (1) hypoxemia out of proportion with "
    "infiltrates (2) elevated LDH (3) duration of symptoms > 2-3 weeks with a non-productive cough "
    "& fever (4) interstitial infiltrates. Consider HIV serology with informed consent.";
constexpr char kText105[] =
    "Intravenous drug abusers (IVDA) are at an increased risk for pneumococcal pneumonia, "
    "aspiration pneumonia, and Staphylococcus aureus tricuspid valve endocarditis. Consider ruling "
    "out endocarditis (e.g., blood cultures, transesophageal electrocardiography).";
constexpr char kText106[] = "Alcoholism is a risk factor for respiratory infections caused by "
                            "Streptococcus pneumoniae and anaerobes.";
constexpr char kText107[] = "If anaerobes strongly suspected then clindamycin may be added.";
constexpr char kText108[] = "Data suggests that elderly patients greater than or equal to 65 years "
                            "of age receiving aminoglycosides have worse outcomes (CID 2003;37).";
constexpr char kText109[] =
    "Risk factors for Pseudomonas infection include severe lung disease (e.g., bronchiectasis), "
    "and recent antibiotic therapy within 90 days or recent hospital admission (especially in the "
    "ICU) (AJRCCM 2004;171:388).";
constexpr char kText110[] = "Suggest starting IV antibiotics within 4 hours of admission after "
                            "obtaining appropriate cultures.";
constexpr char kText111[] =
    "Patients with prolonged neutropenia (< 500 neutrophils/mm3 or a WBC < 1000 that continues to "
    "decline) are at risk for pulmonary fungal pathogens (e.g., Aspergillus sp. or other molds). "
    "May need to add empiric antifungal therapy if neutropenia is prolonged greater than 4-6 days. "
    "However, Candida pneumonia is exceedingly rare. See Neutropenic fever module for further "
    "details. Obtain an infectious disease consultation (CID March 2002).";
constexpr char kText112[] = "Note: Hemoptysis in a neutropenic patient with pneumonia is "
                            "concerning for invasive aspergillus.";
constexpr char kText113[] =
    "Anaerobes are typically the primary etiologic agent(s) that cause lung abscesses in patients "
    "requiring hospitalization. Evidence of lung abscesses consists of putrid sputum or empyema "
    "fluid, indolent course with weight loss and fever.";
constexpr char kText114[] =
    "Change antibiotics according to culture results. Therapy may be switched to an oral agent "
    "when patient shows signs of clinical improvement, shows stable vital signs (i.e. pO2>92, "
    "T<38C, pulse <100, respiratory rate <24, blood pressure greater than 90) and tolerates oral "
    "medications.";
constexpr char kText115[] =
    "Patients diagnosed with pneumonia should receive the pneumococcal polysaccharide vaccine "
    "prior to discharge. If seasonally or clinically appropriate, the patient should also receive "
    "the influenza vaccine prior to discharge.";
constexpr char kText116[] =
    "Community or nosocomial-acquired aspiration pneumonia is often due to anaerobes, aerobic gram "
    "negative and gram positive pathogens which colonize the oropharynx.";
constexpr char kText117[] =
    "Note: There are high mortality rates among patients treated with Vancomycin for either "
    "pneumonia caused by MRSA (50%) or MSSA (47%). Vancomycin is a time-dependent drug with poor "
    "penetration into pulmonary secretions. Consider always using a combination therapy (e.g, "
    "vancomycin + nafcillin) as initial therapy; especially when the institutional MRSA rate is > "
    "20% or a beta-lactam active against S. aureus when MRSA rate is < 20%. (Crit Care Med. 2001 "
    "Apr;29(4suppl):N82-6)";
constexpr char kText118[] =
    "Organisms associated with aspiration are covered by the suggested regimen.";
constexpr char kText119[] =
    "Cefotaxime or ceftriaxone are adequate for empiric therapy of pneumococcal pneumonia because "
    "the prevalence of high level Penicillin resistance (MIC > 4 ug/ml) is still less than 5% in "
    "adults.";
constexpr char kText120[] = "The likelihood of legionella as a pathogen is decreased by the length "
                            "of stay from admission and the lack of severity of illness.";
constexpr char kText121[] = "If the patient is critically ill, add rifampin 600 mg PO q24h.";
constexpr char kText122[] =
    "CDC recommends contact / isolation precautions (MMWR 2002 Oct 11;51(40):902).";
constexpr char kText123[] =
    "Ventilated or severely ill patients are at risk for upper airway bacterial colonization; "
    "especially with gram-negative bacilli. Consider holding any additional antimicrobial therapy, "
    "if the patient has no signs of an active lower respiratory infection or is not showing signs "
    "of systemic toxicity.";
constexpr char kText124[] =
    "Viral influenza can become complicated by a secondary bacterial pneumonia. Streptococcus "
    "pneumoniae is the most common pathogen and Staphylococcus is associated with the highest "
    "mortality. Consider adding an appropriate antimicrobial therapy if the patient''s condition "
    "worsens despite antiviral treatment.";
constexpr char kText125[] =
    "The Advisory Committee on Immunization Practices (ACIP) recommends that individuals with any "
    "condition (e.g., cognitive dysfunction, spinal cord injuries, seizure disorders, or other "
    "neuromuscular disorders) that can compromise respiratory function, or individuals that handle "
    "respiratory secretions, or individuals that are at an increased risk for aspiration be "
    "vaccinated against influenza (MWWR 2005;54:1-40).";
constexpr char kText126[] = "14-21 days";
constexpr char kText127[] = "Duration is based on response to therapy.";
constexpr char kText128[] =
    "At least 14 days with overall duration being based on response to therapy.";
constexpr char kText129[] = "14 days of therapy (5 days for azithromycin), or until the patient "
                            "has been afebrile for 5-7 days.";
constexpr char kText130[] =
    "14 days of therapy or until the patient has had stable vital signs for 24 to 48 hours.";
constexpr char kText131[] =
    "14 days of therapy or until the patient has been afebrile for 5 - 7 days.";
constexpr char kText132[] =
    "7-14 days of therapy or until the patient has been afebrile for 5 - 7 days.";
constexpr char kText133[] = "7-14 days";
constexpr char kText134[] = "5 days or 24 to 48 hours after symptoms have resolved";
constexpr char kText135[] = "5 days of therapy";
constexpr char kText136[] = "Minimum treatment duration is 5 days, but may be prolonged based on "
                            "the patient''s response to therapy.";
constexpr char kText137[] =
    "Neutropenic patients with pulmonary infiltrates should be admitted for evaluation to isolate "
    "the culprit organism, antimicrobial therapy, and close observation. Recommended antimicrobial "
    "regimen is for initial empiric therapy only.";
constexpr char kText138[] = "Advise an infectious disease consultation.";
constexpr char kText139[] = "Unusual susceptibility pattern. Verify microbiology results.";

struct PneumoniaCase {
    EngineContext* ctx;
    bool ca, ha, ha2;
    bool r12, r34, r5;
    bool defaultOrganism;
    bool withData;
    std::int64_t age;
    bool severe, interval, prior, aspiration, legionella, gramNegative, gramPositive, neutropenic,
        failed, alcohol, abscess, hiv, flu, ivDrug, oral, inject, lung, nursing, hospital,
        pseudomonas;

    bool Etiology(ConceptId organism) const { return HasEtiology(ctx, organism) != 0; }
    bool AnyEtiology(std::initializer_list<ConceptId> organisms) const {
        for (ConceptId organism : organisms) {
            if (Etiology(organism)) {
                return true;
            }
        }
        return false;
    }
    bool NoLater(ConceptId organism) const {
        return Etiology(organism) && HasLaterRankedOrganism(ctx, organism) == 0;
    }
    bool WithoutData(ConceptId organism) const { return Etiology(organism) && !withData; }
    bool WithData(ConceptId organism) const { return Etiology(organism) && withData; }
    float S(ConceptId organism, ConceptId drug) const {
        return GetSusceptibility(ctx, organism, drug);
    }
    bool RegimenHas(ConceptId drug) const { return RegimenHasDrug(ctx, drug, 0) != 0; }
    bool RegimenHasAny(std::initializer_list<ConceptId> drugs) const {
        for (ConceptId drug : drugs) {
            if (RegimenHas(drug)) {
                return true;
            }
        }
        return false;
    }
    bool AnyRiskGroup() const { return r12 || r34 || r5; }
    bool Empiric() const { return defaultOrganism || Etiology(kOrganismUnknownGenericGroup); }
    bool NeutropenicR12() const { return r12 && neutropenic; }
};

PneumoniaCase ReadCase(EngineContext* ctx) {
    PneumoniaCase c{};
    c.ctx = ctx;
    c.ca = HasAnswer(ctx, kQuestionPneumoniaSetting, kAnswerCommunityAcquired) != 0;
    c.ha = HasAnswer(ctx, kQuestionPneumoniaSetting, kAnswerHospitalAcquired) != 0;
    c.ha2 = HasAnswer(ctx, kQuestionPneumoniaSetting, kAnswerHospitalAcquiredSevere) != 0;
    c.r12 = HasAnswer(ctx, kQuestionPortClass, kAnswerMildestGroup) != 0;
    c.r34 = HasAnswer(ctx, kQuestionPortClass, kAnswerPortClassThreeFour) != 0;
    c.r5 = HasAnswer(ctx, kQuestionPortClass, kAnswerPortClassFive) != 0;
    c.defaultOrganism = HasEtiology(ctx, kOrganismUnknownEtiology) != 0;
    c.withData = HasSusceptibilityData(ctx) != 0;
    c.age = GetPatientValue(ctx, kPatientAgeYears);
    const auto has = [ctx](ConceptId factor) { return HasFactor(ctx, factor) != 0; };
    c.severe = has(kFactorClinicallySevere);
    c.interval = has(kFactorAdmittedOverFiveDays);
    c.prior = has(kFactorRecentPriorAntibiotics);
    c.aspiration = has(kFactorAspiration);
    c.legionella = has(kFactorNosocomialLegionella);
    c.gramNegative = has(kFactorSputumGramNegativeRods);
    c.gramPositive = has(kFactorSputumGramPositiveClusters);
    c.neutropenic = has(kFactorNeutropenic);
    c.failed = has(kFactorFailedBetaLactamOrMacrolide);
    c.alcohol = has(kFactorAlcoholism);
    c.abscess = has(kFactorLungAbscess);
    c.hiv = has(kFactorHivRiskFactors);
    c.flu = has(kFactorInfluenzaSeason);
    c.ivDrug = has(kFactorIntravenousDrugAbuser);
    c.oral = has(kFactorPreferOralTherapy);
    c.inject = has(kFactorPreferInjectableTherapy);
    c.lung = has(kFactorStructuralLungDisease);
    c.nursing = has(kFactorNursingHomeResident);
    c.hospital = has(kFactorRecentHospitalAdmission);
    c.pseudomonas = has(kFactorPseudomonasConcern);
    return c;
}

void AddText(ModuleResult* result, const char* text, ModuleTextKind kind) {
    AddModuleText(result, text, nullptr, kind, 0);
}

void AddDurationText(ModuleResult* result, const char* text, ConceptId drug = 0) {
    AddModuleText(result, text, "", kDurationText, drug);
}

// One row of an empiric decision list: what it adds when it is taken.
struct EmpiricRule {
    RuleNumber rule;
    bool holds;
    ManagementId managementId;
    const char* logic;
    const char* caveat;
    RouteCode route;
    // A dose class for every drug, or for the legionella drug and its class.
    DoseClass allDrugsClass;
    DoseClass legionellaClass;
};

// Takes the first row that holds.
void TakeFirst(EngineContext* ctx, ModuleResult* result, std::initializer_list<EmpiricRule> rules) {
    for (const EmpiricRule& rule : rules) {
        if (!rule.holds) {
            continue;
        }
        AddModuleFiredRule(result, rule.rule);
        AddModuleManagementId(result, rule.managementId);
        AddText(result, rule.logic, kLogicText);
        if (rule.route != 0) {
            AddModuleRoute(result, 0, rule.route);
        }
        if (rule.caveat != nullptr) {
            AddText(result, rule.caveat, kCaveat);
        }
        if (rule.allDrugsClass != 0) {
            AddModuleDoseClass(ctx, result, 0, 0, rule.allDrugsClass);
        }
        if (rule.legionellaClass != 0) {
            AddModuleDoseClass(ctx, result, kDrugPenicillinVPotassium, 1, rule.legionellaClass);
        }
        return;
    }
}

void CommunityEmpiric(EngineContext* ctx, ModuleResult* result, const PneumoniaCase& c) {
    if (c.r12) {
        AddModuleFiredRule(result, 7507);
        TakeFirst(
            ctx, result,
            {
                {7508, c.neutropenic, 5664, kText1, kText2, kRouteIV, 0, 0},
                {7509, c.inject && c.ivDrug, 5614, kText3, nullptr, 0, 0, 0},
                {7516, c.ivDrug, 5615, kText4, nullptr, 0, 3, 0},
                {8787, (c.aspiration || c.abscess) && !c.failed, 5663, kText5, nullptr, 0, 0, 0},
                {7517, c.failed, 5616, kText6, nullptr, kRoutePOIV, 3, 0},
                {7518, c.alcohol, 5617, kText7, nullptr, 0, 3, 0},
                {8755, c.prior, 5667, kText8, nullptr, 0, 3, 0},
                {7519, true, 5618, kText9, nullptr, 0, 3, 0},
            });
    } else if (c.r34) {
        AddModuleFiredRule(result, 7521);
        TakeFirst(ctx, result,
                  {
                      {7522, c.neutropenic, 5665, kText10, nullptr, 0, 0, 0},
                      {7523, c.aspiration && c.oral, 5620, kText11, kText12, 0, 0, 0},
                      {7524, c.aspiration, 5621, kText13, kText14, 0, 0, 0},
                      {7529, c.abscess, 5623, kText15, kText16, 0, 0, 0},
                      {7526, c.ivDrug && c.oral, 5615, kText17, nullptr, 0, 0, 0},
                      {7527, c.ivDrug, 5614, kText17, nullptr, 0, 0, 0},
                      {7528, c.oral || c.prior, 5622, kText18, nullptr, 0, 0, 0},
                      {7530, true, 5666, kText18, nullptr, 0, 0, 0},
                  });
    } else if (c.r5) {
        AddModuleFiredRule(result, 7545);
        TakeFirst(ctx, result,
                  {
                      {8874, c.neutropenic, 5665, kText10, nullptr, 0, 0, 0},
                      {7546, c.aspiration, 5625, kText11, kText19, 0, 0, 0},
                      {8875, c.abscess, 5623, kText15, kText16, 0, 0, 0},
                      {7548, c.lung, 5626, kText20, nullptr, 0, 0, 0},
                      {9072, c.nursing, 5622, kText21, nullptr, 0, 3, 0},
                      {8788, c.pseudomonas || c.hospital, 5668, kText23, nullptr, 0, 0, 0},
                      {7549, true, 5627, kText22, nullptr, 0, 0, 0},
                  });
    }
}

void HospitalEmpiric(EngineContext* ctx, ModuleResult* result, const PneumoniaCase& c) {
    const bool severeIntervalPrior = c.severe || c.interval || c.prior;
    TakeFirst(
        ctx, result,
        {
            {8549, c.legionella && c.interval && c.aspiration, 5632, kText24, nullptr, 0, 0, 1},
            {8547, c.aspiration && (severeIntervalPrior || c.neutropenic) && !(c.interval && c.r34),
             5629, kText25, nullptr, 0, 0, 0},
            {8548,
             ((c.neutropenic || c.legionella) && severeIntervalPrior) ||
                 (c.legionella && c.neutropenic),
             5630, kText31, nullptr, 0, 0, 1},
            {10634, c.severe || c.prior || (c.interval && !c.r34), 5628, kText30, nullptr, 0, 0, 0},
            {8556, c.neutropenic, 5639, kText26, nullptr, kRouteIV, 0, 0},
            {10652, c.aspiration && c.legionella, 5637, kText27, nullptr, 0, 0, 0},
            {8559, c.interval, 5641, kText29, nullptr, 0, 0, 0},
            {8550, c.aspiration, 5633, kText28, nullptr, 0, 0, 0},
            {8554, true, 5637, kText27, nullptr, 0, 0, 0},
        });
}

void VentilatedEmpiric(EngineContext* ctx, ModuleResult* result, const PneumoniaCase& c) {
    const bool severeIntervalPrior = c.severe || c.interval || c.prior;
    TakeFirst(
        ctx, result,
        {
            {8551, c.legionella && c.gramPositive && (severeIntervalPrior || c.aspiration), 5634,
             kText32, nullptr, 0, 0, 0},
            {8552, c.gramPositive && (c.gramNegative || c.interval), 5635, kText33, nullptr, 0, 0,
             0},
            {8555, c.gramPositive, 5638, kText34, nullptr, 0, 0, 0},
            {10640, c.aspiration && c.legionella && c.interval, 5632, kText24, nullptr, 0, 0, 1},
            {10632, c.aspiration && severeIntervalPrior, 5629, kText25, nullptr, 0, 0, 0},
            {10636, c.aspiration && (c.legionella || c.gramNegative), 5637, kText27, nullptr, 0, 0,
             0},
            {10638, c.aspiration, 5633, kText28, nullptr, 0, 0, 0},
            {10671, c.legionella && severeIntervalPrior, 5630, kText31, nullptr, 0, 0, 1},
            {10635, severeIntervalPrior, 5628, kText30, nullptr, 0, 0, 0},
            {8553, true, 5636, kText30, nullptr, 0, 0, 0},
        });
}

// Every pneumococcal susceptibility result given is susceptible.
bool PneumococcusAllSusceptible(const PneumoniaCase& c) {
    return c.S(kOrganismStreptococcusPneumoniae, kDrugPenicillin) == kSusceptible &&
           c.S(kOrganismStreptococcusPneumoniae, kDrugCeftriaxone) == kSusceptible &&
           c.S(kOrganismStreptococcusPneumoniae, kDrugCefotaxime) == kSusceptible;
}

bool IntermediateOrResistant(float value) {
    return value == kIntermediate || value == kResistant;
}

// Penicillin resistant, or the other two tests intermediate or resistant.
bool PneumococcusResistant(const PneumoniaCase& c) {
    return c.S(kOrganismStreptococcusPneumoniae, kDrugPenicillin) == kResistant ||
           IntermediateOrResistant(c.S(kOrganismStreptococcusPneumoniae, kDrugCeftriaxone)) ||
           IntermediateOrResistant(c.S(kOrganismStreptococcusPneumoniae, kDrugCefotaxime));
}

void AddDirected(ModuleResult* result, ManagementId managementId, const char* logic) {
    AddModuleManagementId(result, managementId);
    AddText(result, logic, kLogicText);
}

void CommunityDirected(EngineContext* ctx, ModuleResult* result, const PneumoniaCase& c) {
    AddModuleFiredRule(result, 8521);
    if (c.NoLater(kOrganismGramNegativeRods)) {
        AddModuleFiredRule(result, 8716);
        if (!c.inject) {
            AddModuleFiredRule(result, 10612);
            AddModuleDoseClass(ctx, result, 0, 0, 3);
            AddDirected(result, 5652, kText35);
        }
        AddModuleDoseClass(ctx, result, 0, 0, 3);
        AddDirected(result, 5673, kText35);
    }
    if (c.r12) {
        AddModuleFiredRule(result, 8708);
        if (c.WithoutData(kOrganismStreptococcusPneumoniae) ||
            c.NoLater(kOrganismGramPositiveCocci)) {
            AddModuleFiredRule(result, 8722);
            if (!c.inject) {
                AddModuleFiredRule(result, 10511);
                AddModuleManagementId(result, 5670);
            }
            AddDirected(result, 5658, kText36);
        }
        if (c.WithData(kOrganismStaphylococcusAureus)) {
            AddModuleFiredRule(result, 8721);
            AddDirected(result, 5657, kText37);
        }
        if (c.WithData(kOrganismStreptococcusPneumoniae)) {
            AddModuleFiredRule(result, 8947);
            if (PneumococcusResistant(c)) {
                AddModuleFiredRule(result, 8711);
                AddModuleDoseClass(ctx, result, 0, 0, 3);
                AddDirected(result, 5646, kText38);
            } else if (PneumococcusAllSusceptible(c)) {
                AddModuleFiredRule(result, 8707);
                AddDirected(result, 5644, kText39);
                AddModuleDoseClass(ctx, result, 0, 0, 3);
            }
        }
        if (c.WithoutData(kOrganismMoraxellaCatarrhalis)) {
            AddModuleFiredRule(result, 8718);
            AddModuleDoseClass(ctx, result, 0, 0, 3);
            AddDirected(result, 5654, kText40);
        }
        if (c.WithoutData(kOrganismHaemophilusInfluenzae)) {
            AddModuleFiredRule(result, 8724);
            AddDirected(result, 5659, kText41);
            AddModuleDoseClass(ctx, result, 0, 0, 3);
        }
    }
    if (c.r34 || c.r5) {
        AddModuleFiredRule(result, 10714);
        const bool parenteral = !c.oral && c.r34;
        if (c.Etiology(kOrganismGramPositiveCocci)) {
            AddModuleFiredRule(result, 10713);
            if (parenteral) {
                AddModuleFiredRule(result, 10712);
                AddDirected(result, 5677, kText42);
            }
            AddDirected(result, 5678, kText42);
        }
        if (c.Etiology(kOrganismGramNegativeRods)) {
            AddModuleFiredRule(result, 10716);
            if (parenteral) {
                AddModuleFiredRule(result, 10715);
                AddDirected(result, 5679, kText35);
            }
            AddDirected(result, 5680, kText35);
        }
    }
}

void SusceptibilityDirected(EngineContext* ctx, ModuleResult* result, const PneumoniaCase& c) {
    AddModuleFiredRule(result, 8522);
    if (c.WithData(kOrganismStreptococcusPneumoniae)) {
        AddModuleFiredRule(result, 8949);
        const float penicillin = c.S(kOrganismStreptococcusPneumoniae, kDrugPenicillin);
        const bool othersSusceptible =
            c.S(kOrganismStreptococcusPneumoniae, kDrugCeftriaxone) == kSusceptible &&
            c.S(kOrganismStreptococcusPneumoniae, kDrugCefotaxime) == kSusceptible;
        if (PneumococcusAllSusceptible(c)) {
            AddModuleFiredRule(result, 8523);
            AddDirected(result, 5643, kText43);
            AddModuleDoseClass(ctx, result, kDrugClassDoseClassTarget, 0, 3);
        } else if (IntermediateOrResistant(penicillin) && othersSusceptible) {
            AddModuleFiredRule(result, 8712);
            AddDirected(result, 5647, kText44);
        } else if (PneumococcusResistant(c)) {
            AddModuleFiredRule(result, 8710);
            AddDirected(result, 5645, kText45);
        }
    }
    if (c.WithoutData(kOrganismMoraxellaCatarrhalis)) {
        AddModuleFiredRule(result, 8719);
        AddDirected(result, 5655, kText40);
    }
    if (c.WithoutData(kOrganismHaemophilusInfluenzae)) {
        AddModuleFiredRule(result, 8725);
        AddDirected(result, 5660, kText41);
    }
}

void HospitalDirected(EngineContext* ctx, ModuleResult* result, const PneumoniaCase& c) {
    AddModuleFiredRule(result, 8524);
    if (!c.r5 && !c.r34) {
        return;
    }
    AddModuleFiredRule(result, 8526);
    if (c.WithoutData(kOrganismStreptococcusPneumoniae)) {
        AddModuleFiredRule(result, 8713);
        AddDirected(result, 5649, kText42);
        AddModuleDoseClass(ctx, result, kDrugQuinupristinDalfopristin, 0, 3);
    }
    if (c.NoLater(kOrganismGramNegativeRods) || c.WithoutData(kOrganismGramNegativeRods) ||
        c.WithoutData(kOrganismEscherichiaColi)) {
        AddModuleFiredRule(result, 8717);
        AddModuleDoseClass(ctx, result, kDrugMoxifloxacin, 0, 1);
        AddDirected(result, 5653, kText46);
    }
    if ((c.Etiology(kOrganismStaphylococcusAureus) || c.NoLater(kOrganismGramPositiveCocci)) &&
        !c.withData) {
        AddModuleFiredRule(result, 8720);
        AddDirected(result, 5656, kText34);
    }
    if (c.WithData(kOrganismStaphylococcusAureus)) {
        AddModuleFiredRule(result, 10731);
        AddDirected(result, 5681, kText47);
    }
}

// The influenza and meningococcus checks that run for every directed case.
void AnyCaseDirected(ModuleResult* result, const PneumoniaCase& c) {
    if (c.Etiology(kOrganismInfluenzaVirus)) {
        AddModuleFiredRule(result, 8714);
        AddDirected(result, 5650, kText48);
        AddModuleRoute(result, 0, kRoutePOIV);
        AddModuleRoute(result, kDrugInhaledInfluenzaAntiviral, kRouteINH);
        AddText(result, kText49, kNoteText);
    }
    if (c.NoLater(kOrganismGramNegativeDiplococci)) {
        AddModuleFiredRule(result, 8715);
        AddDirected(result, 5651, kText50);
    }
}

// The organisms whose duration is 14-21 days.
bool ListedForLongCourse(const PneumoniaCase& c) {
    return c.AnyEtiology({kOrganismLegionella, kOrganismPneumoniaLongCourseA,
                          kOrganismPneumoniaLongCourseB, kOrganismMrsa,
                          kOrganismStaphylococcusAureus, kOrganismGramNegativeRods,
                          kOrganismCatheterRemovalC, kOrganismEscherichiaColi,
                          kOrganismCatheterEnterobacterGroupB, kOrganismEnterobacterSpecies}) ||
           c.WithoutData(kOrganismMoraxellaCatarrhalis) ||
           c.WithoutData(kOrganismHaemophilusInfluenzae);
}

void AddCaveats(ModuleResult* result, std::initializer_list<RuleText> caveats) {
    AddRuleTexts(result, kCaveat, caveats);
}

void CommunityCaveats(EngineContext* ctx, ModuleResult* result, const PneumoniaCase& c) {
    AddModuleFiredRule(result, 8673);
    const bool notNeutropenicR12 = !c.NeutropenicR12();
    AddCaveats(result, {
                           {8674,
                            (c.defaultOrganism || c.Etiology(kOrganismStreptococcusPneumoniae)) &&
                                (c.alcohol || c.age > 50) && !c.ivDrug && !c.neutropenic && !c.r5,
                            kText101},
                       });
    if (c.flu && (c.defaultOrganism || c.NoLater(kOrganismGramPositiveCocci)) &&
        notNeutropenicR12) {
        AddModuleFiredRule(result, 8691);
        AddText(result, kText102, kCaveat);
        AddText(result, kText103, kCaveat);
    }
    AddCaveats(result, {
                           {8690, c.defaultOrganism && c.hiv && notNeutropenicR12, kText104},
                           {8689,
                            (c.Etiology(kOrganismStaphylococcusAureus) ||
                             c.NoLater(kOrganismGramPositiveCocci) || c.defaultOrganism) &&
                                c.ivDrug && notNeutropenicR12,
                            kText105},
                       });
    if (c.alcohol && !c.neutropenic && !c.ivDrug) {
        AddModuleFiredRule(result, 8675);
        AddText(result, kText106, kCaveat);
    } else if (c.r12) {
        AddModuleFiredRule(result, 7557);
        if ((c.aspiration || c.abscess) && (c.neutropenic || c.failed) &&
            !c.RegimenHasAny({kDrugAnaerobicCoverageA, kDrugAnaerobicCoverageB,
                              kDrugHacekCephalosporin, kDrugClassAntipseudomonalBetaLactams,
                              kDrugAnaerobicCoverageD})) {
            AddModuleFiredRule(result, 8680);
            AddText(result, kText107, kCaveat);
        }
    }
    if (c.r34 || c.r5) {
        AddModuleFiredRule(result, 10388);
        if (c.r5) {
            AddModuleFiredRule(result, 8748);
            AddCaveats(
                result,
                {
                    {8747, RegimenHasDrug(ctx, kDrugClassAminoglycosides, 1) != 0 && c.age >= 65,
                     kText108},
                    {8749, (c.lung && c.prior) || c.hospital || c.pseudomonas, kText109},
                });
        }
        AddText(result, kText110, kCaveat);
    }
}

} // namespace

FactorItem* PneumoniaMitigatingFactors(EngineContext* ctx) {
    const PneumoniaCase c = ReadCase(ctx);
    const bool d = c.defaultOrganism;
    struct Offer {
        ConceptId factor;
        const char* label;
        bool offered;
    };
    const Offer offers[] = {
        {kFactorClinicallySevere, "Clinically severe", !c.ca && d},
        {kFactorAdmittedOverFiveDays, "Interval from admission > 5 days", !c.ca && d},
        {kFactorRecentPriorAntibiotics, "Recent prior antibiotics", d && !(c.ha && c.r34)},
        {kFactorAspiration, "Aspiration", (c.ca || c.ha || c.ha2) && d && c.AnyRiskGroup()},
        {kFactorNosocomialLegionella, "Nosocomial Legionella cases identified at this institution",
         (c.ha || c.ha2) && d},
        {kFactorSputumGramNegativeRods, "Sputum gram stain demonstrates gram negative rods",
         d && c.ha2},
        {kFactorSputumGramPositiveClusters,
         "Sputum gram stain demonstrates gram positive cocci in clusters",
         (d || c.NoLater(kOrganismGramPositiveCocci)) && c.ha2},
        {kFactorNeutropenic, "Neutropenic", d && (c.ca || c.ha)},
        {kFactorFailedBetaLactamOrMacrolide,
         "Failed treatment with beta-lactam (e.g. penicillin or cephalosporin) or macrolide type "
         "antibiotics",
         d && c.ca && c.r12},
        {kFactorAlcoholism, "Alcoholism", d && c.ca && c.AnyRiskGroup()},
        {kFactorLungAbscess, "Putrid sputum / Lung abscess suspected",
         d && c.ca && c.AnyRiskGroup()},
        {kFactorHivRiskFactors, "Has risk factors for HIV", d && c.ca},
        {kFactorInfluenzaSeason, "Influenza season", d && c.ca},
        {kFactorIntravenousDrugAbuser, "Intravenous drug abuser", d && c.ca},
        {kFactorPreferOralTherapy, "Prefer oral therapy and GI absorption is adequate",
         c.ca && c.r34 &&
             !c.AnyEtiology({kOrganismPseudomonasAeruginosa, kOrganismCatheterEnterobacterGroupA,
                             kOrganismEnterobacterSpecies, kOrganismMrsa,
                             kOrganismCatheterEnterobacterGroupB, kOrganismCatheterRemovalA,
                             kOrganismNeisseriaMeningitidis, kOrganismLegionella})},
        {kFactorPreferInjectableTherapy, "Prefer injectable therapy or GI absorption is inadequate",
         c.ca && c.r12 && !c.Etiology(kOrganismInfluenzaVirus)},
        {kFactorComorbidities, "Comorbidities (COPD, diabetes, renal failure, CHF, or malignancy)",
         d && c.ca && c.r12},
        {kFactorStructuralLungDisease, "Severe structural lung disease (e.g. bronchiectasis)",
         c.ca && d && c.r5},
        {kFactorNursingHomeResident, "Nursing home resident", d && c.ca && c.r5},
        {kFactorRecentHospitalAdmission, "Recent hospital admission (especially ICU)",
         c.ca && d && c.r5},
        {kFactorPseudomonasConcern, "Concerned about Pseudomonas infection", c.ca && d && c.r5},
    };
    FactorItem* head = nullptr;
    for (const Offer& offer : offers) {
        if (offer.offered) {
            AppendFactorItem(&head, offer.factor, offer.label, ctx->syndromeId);
        }
    }
    return head;
}

void PneumoniaEmpiricRegimen(EngineContext* ctx, ModuleResult* result) {
    const PneumoniaCase c = ReadCase(ctx);
    if (c.ca) {
        AddModuleFiredRule(result, 7503);
        if (!c.Empiric()) {
            return;
        }
        AddModuleFiredRule(result, 7504);
        CommunityEmpiric(ctx, result, c);
    } else if (c.ha && c.Empiric()) {
        AddModuleFiredRule(result, 8514);
        if (!c.r34 && !c.r5) {
            return;
        }
        AddModuleFiredRule(result, 8517);
        HospitalEmpiric(ctx, result, c);
    } else if (c.ha2) {
        if (!c.Empiric()) {
            return;
        }
        AddModuleFiredRule(result, 10631);
        if (!c.r5) {
            return;
        }
        AddModuleFiredRule(result, 8520);
        VentilatedEmpiric(ctx, result, c);
    }
}

void PneumoniaDirectedRegimen(EngineContext* ctx, ModuleResult* result) {
    const PneumoniaCase c = ReadCase(ctx);
    if (c.ca) {
        CommunityDirected(ctx, result, c);
    }
    if ((c.ca && (c.r34 || c.r5)) || c.ha || c.ha2) {
        SusceptibilityDirected(ctx, result, c);
    }
    if (c.ha || c.ha2) {
        HospitalDirected(ctx, result, c);
    }
    AnyCaseDirected(result, c);
}

void PneumoniaDoseSetup(EngineContext* ctx, ModuleResult* result) {
    const PneumoniaCase c = ReadCase(ctx);
    const bool legionellaOrganism = c.Etiology(kOrganismLegionella);
    const bool organism52499004 = c.Etiology(kOrganismPseudomonasAeruginosa);
    struct DefaultClass {
        RuleNumber rule;
        bool holds;
        ConceptId drug;
        DoseClass doseClass;
    };
    const DefaultClass classes[] = {
        {8625,
         !c.r5 &&
             (c.Etiology(kOrganismStreptococcusPneumoniae) ||
              c.Etiology(kOrganismPneumococcusLike)) &&
             !c.severe,
         kDrugClassDoseClassTarget, 4},
        {8626, legionellaOrganism, kDrugPenicillinVPotassium, 1},
        {8627,
         !c.ha2 && !c.r5 && !c.severe && !c.neutropenic && !c.legionella && !legionellaOrganism,
         kDrugCiprofloxacin, 3},
        {8628, c.ca && !c.severe && !c.neutropenic && !c.abscess && !c.r5 && !organism52499004,
         kDrugMoxifloxacin, 3},
        {8629, (c.r12 || (c.ca && c.r34)) && !legionellaOrganism && !c.severe && !organism52499004,
         0, 3},
    };
    for (const DefaultClass& entry : classes) {
        if (entry.holds) {
            AddModuleFiredRule(result, entry.rule);
            AddModuleDefaultDoseClass(ctx, result, entry.drug, 0, entry.doseClass);
        }
    }
}

void PneumoniaDuration(EngineContext* ctx, ConceptId drug, ConceptId drugClass,
                       ModuleResult* result) {
    const PneumoniaCase c = ReadCase(ctx);
    if (ListedForLongCourse(c) && !c.severe && !c.r5) {
        AddModuleFiredRule(result, 8609);
        AddDurationText(result, kText126);
        AddModuleDuration(result, 14, 0);
        return;
    }
    const bool communityLow = c.ca && c.r12;
    if ((c.severe || (c.abscess && !c.r12) || (c.neutropenic && !c.r12)) &&
        !c.Etiology(kOrganismInfluenzaVirus)) {
        AddModuleFiredRule(result, 8610);
        AddText(result, kText127, kDurationNote);
    } else if ((c.r34 || c.r5) &&
               c.RegimenHasAny({kDrugInfluenzaAntiviralOralA, kDrugInfluenzaAntiviralSecond,
                                kDrugInhaledInfluenzaAntiviral, kDrugInfluenzaAntiviralOralB})) {
        AddModuleFiredRule(result, 8616);
        AddDurationText(result, "");
        AddModuleDuration(result, 5, 0);
        AddText(result, kText136, kDurationNote);
    } else if (c.RegimenHasAny({kDrugInfluenzaAntiviralSecond, kDrugInhaledInfluenzaAntiviral})) {
        AddModuleFiredRule(result, 8617);
        AddText(result, kText135, kDurationNote);
    } else if (c.RegimenHasAny({kDrugInfluenzaAntiviralOralA, kDrugInfluenzaAntiviralOralB}) ||
               drug == kDrugInfluenzaAntiviralOralA || drug == kDrugInfluenzaAntiviralOralB) {
        AddModuleFiredRule(result, 8618);
        AddText(result, kText134, kDurationNote);
    } else if (c.r5) {
        AddModuleFiredRule(result, 7551);
        AddText(result, kText128, kDurationNote);
        AddDurationText(result, "");
        AddModuleDuration(result, 14, 0);
    } else if (communityLow && drug != kDrugAzithromycin && drugClass == kDrugClassCommonAllergyC) {
        AddModuleFiredRule(result, 8619);
        AddDurationText(result, "");
        AddModuleDuration(result, 14, 0);
    } else if (communityLow && c.RegimenHas(kDrugAzithromycin)) {
        AddModuleFiredRule(result, 8613);
        AddText(result, kText129, kDurationNote);
    } else if (communityLow && drug == kDrugAzithromycin) {
        AddModuleFiredRule(result, 8888);
        AddDurationText(result, "", kDrugAzithromycin);
        AddModuleDuration(result, 5, kDrugAzithromycin);
    } else if (HasFiredRule(ctx, 7517) || HasFiredRule(ctx, 7524) || HasFiredRule(ctx, 7527) ||
               HasFiredRule(ctx, 7528) || HasFiredRule(ctx, 7530)) {
        AddModuleFiredRule(result, 10427);
        AddText(result, kText132, kDurationNote);
        AddDurationText(result, kText133);
        AddModuleDuration(result, 14, 0);
    } else if (HasFiredRule(ctx, 7509)) {
        AddModuleFiredRule(result, 10428);
        AddText(result, kText130, kDurationNote);
        AddDurationText(result, "");
        AddModuleDuration(result, 14, 0);
    } else {
        AddModuleFiredRule(result, 8620);
        AddText(result, kText131, kDurationNote);
        AddDurationText(result, "");
        AddModuleDuration(result, 14, 0);
    }
}

void PneumoniaRouteClass(EngineContext* ctx, ConceptId drug, ConceptId drugClass,
                         ModuleResult* result) {
    (void)drugClass;
    const PneumoniaCase c = ReadCase(ctx);
    struct RouteRule {
        RuleNumber rule;
        bool holds;
        RouteCode route;
    };
    const auto oralClassDrug = [&] {
        return IsConceptA(ctx, drug, kDrugClassMacrolidesInteracting, kDrugHierarchy) != 0 ||
               IsConceptA(ctx, drug, kDrugClassFluoroquinolones, kDrugHierarchy) != 0;
    };
    const RouteRule rules[] = {
        {8682,
         c.ca && c.r12 &&
             c.AnyEtiology({kOrganismPseudomonasAeruginosa, kOrganismCatheterRemovalA,
                            kOrganismEnterobacterSpecies, kOrganismStaphylococcusAureus,
                            kOrganismCatheterEnterobacterGroupB, kOrganismNeisseriaMeningitidis,
                            kOrganismMrsa, kOrganismCatheterEnterobacterGroupA}),
         kRoutePOIV},
        {8683, c.inject, kRouteIV},
        {8684, !c.r5 && (drug == kDrugRifampin || drug == kDrugMetronidazole), kRoutePO},
        {8685, c.r12 || c.oral, kRoutePO},
        {8686, c.ca && c.r34, kRouteIV},
        {8687,
         !c.ha2 && !c.interval && !c.r5 && !c.neutropenic && !c.Etiology(kOrganismLegionella) &&
             !c.legionella && !c.abscess && oralClassDrug(),
         kRoutePO},
        {9207, true, kRouteIV},
    };
    for (const RouteRule& rule : rules) {
        if (rule.holds) {
            AddModuleFiredRule(result, rule.rule);
            SetModuleRouteClass(result, rule.route);
            return;
        }
    }
}

void PneumoniaEvaluationNotes(EngineContext* ctx, ModuleResult* result) {
    const PneumoniaCase c = ReadCase(ctx);
    const bool vancomycinResistant =
        c.WithData(kOrganismStaphylococcusAureus) &&
        c.S(kOrganismStaphylococcusAureus, kDrugVancomycin) == kResistant;
    const float oxacillin = c.S(kOrganismStaphylococcusAureus, kDrugOxacillin);
    const float third = c.S(kOrganismStaphylococcusAureus, kDrugMethicillinTestThird);
    AddRuleTexts(
        result, kEvaluationNote,
        {
            {8621, c.r12 && c.neutropenic && c.ca, kText137},
            {8624, vancomycinResistant && (oxacillin == kResistant || third == kResistant),
             kText138},
            {8667, vancomycinResistant && (oxacillin == kSusceptible || third == kSusceptible),
             kText139},
        });
}

void PneumoniaCaveats(EngineContext* ctx, ModuleResult* result) {
    const PneumoniaCase c = ReadCase(ctx);
    if (c.ca) {
        CommunityCaveats(ctx, result, c);
    }
    if (c.r34 || c.r5) {
        AddModuleFiredRule(result, 7559);
        const bool staphNotOxacillinResistant =
            !c.Etiology(kOrganismStaphylococcusAureus) ||
            c.S(kOrganismStaphylococcusAureus, kDrugOxacillin) != kResistant;
        AddCaveats(
            result,
            {
                {7560, c.neutropenic, kText111},
                {8597, c.neutropenic, kText112},
                {8593, c.abscess && !c.aspiration, kText113},
                {8669,
                 RegimenHasRoute(ctx, kRouteIV) != 0 && !c.neutropenic && !c.abscess && !c.severe &&
                     !c.AnyEtiology({kOrganismLegionella, kOrganismPseudomonasAeruginosa,
                                     kOrganismCatheterRemovalA, kOrganismCatheterEnterobacterGroupA,
                                     kOrganismEnterobacterSpecies,
                                     kOrganismCatheterEnterobacterGroupB,
                                     kOrganismNeisseriaMeningitidis}) &&
                     staphNotOxacillinResistant,
                 kText114},
                {7562, c.age > 2, kText115},
                {10651, c.aspiration, kText116},
            });
    }
    if (c.ha || c.ha2) {
        AddModuleFiredRule(result, 8668);
        AddCaveats(result,
                   {
                       {8670,
                        c.RegimenHas(kDrugVancomycin) &&
                            (c.gramPositive || c.NoLater(kOrganismGramPositiveCocci) ||
                             c.Etiology(kOrganismStaphylococcusAureus)) &&
                            !c.interval && !c.legionella && !c.prior && !c.withData,
                        kText117},
                       {8671,
                        (c.aspiration || c.abscess) &&
                            c.RegimenHasAny({kDrugAnaerobicCoverageC, kDrugAnaerobicCoverageB,
                                             kDrugAnaerobicCoverageA,
                                             kDrugClassAntipseudomonalBetaLactams}),
                        kText118},
                       {8679,
                        c.Etiology(kOrganismStreptococcusPneumoniae) &&
                            c.RegimenHasAny({kDrugPneumococcalCephalosporinA,
                                             kDrugPneumococcalCephalosporinB}) &&
                            c.withData,
                        kText119},
                       {8672, c.legionella && !c.interval && !c.severe && !c.prior, kText120},
                   });
    }
    AddCaveats(
        result,
        {
            {8676, c.Etiology(kOrganismLegionella) && !c.RegimenHas(kDrugRifampin), kText121},
            {8677,
             c.WithData(kOrganismStaphylococcusAureus) &&
                 c.S(kOrganismStaphylococcusAureus, kDrugVancomycin) == kResistant &&
                 (c.S(kOrganismStaphylococcusAureus, kDrugOxacillin) == kResistant ||
                  c.S(kOrganismStaphylococcusAureus, kTestStaphylococcusSecondMethicillin) ==
                      kResistant),
             kText122},
            {8681,
             c.ha2 &&
                 (c.gramNegative || c.gramPositive || c.NoLater(kOrganismGramPositiveCocci) ||
                  c.NoLater(kOrganismGramNegativeRods)) &&
                 !c.severe,
             kText123},
            {8967, c.flu || c.Etiology(kOrganismInfluenzaVirus), kText124},
            {10738, true, kText125},
        });
}

extern constinit const SyndromeModule PneumoniaModule =
    AccumulatorModule(kSyndromePneumonia, "Pneumonia", PneumoniaMitigatingFactors,
                      {
                          .empiricRegimen = PneumoniaEmpiricRegimen,
                          .directedRegimen = PneumoniaDirectedRegimen,
                          .doseSetup = PneumoniaDoseSetup,
                          .duration = PneumoniaDuration,
                          .evaluationNotes = PneumoniaEvaluationNotes,
                          .caveats = PneumoniaCaveats,
                          .routeClass = PneumoniaRouteClass,
                      });
