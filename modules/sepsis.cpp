// Sepsis and fever without a known source: decided on the sepsis criteria,
// the neutropenia question, the suspected source of infection and a
// checklist of risk factors.
#include <initializer_list>

#include "engine/lookups.h"
#include "engine/module_kit.h"
#include "modules/builtin_modules.h"
#include "modules/dispatch.h"
#include "modules/module_helpers.h"
#include "modules/scores.h"
#include "suite/concept_ids.h"

using namespace concepts;

namespace {

// Sources of infection offered as the etiology of this syndrome.
constexpr ConceptId kNoFocusGroups[] = {kOrganismSepsisNoFocusGroupA, kOrganismSepsisNoFocusGroupB};

constexpr FactorLabel kMucositis = {kRiskSevereMucositis, "Severe mucositis "};
constexpr FactorLabel kCatheter = {kFactorIntravascularCatheter, "Intravascular catheter"};
constexpr FactorLabel kQuinolone = {kRiskQuinoloneProphylaxis, "Quinolone prophylaxis"};
constexpr FactorLabel kColonized = {kRiskResistantColonization,
                                    "Colonized with MRSA or Pen/Ceph resistant S. pneumoniae"};
constexpr FactorLabel kHumoral = {
    kFactorHumoralImmunosuppression,
    "Humoral-mediated immunosuppression (splenectomy, lymphoma, leukemia, myeloma)"};
constexpr FactorLabel kCellular = {kFactorCellularImmunosuppression,
                                   "Cell-mediated immunosuppression (HIV/AIDS, immunosuppressive "
                                   "therapy, T-cell malignancy, 3rd trimester pregancy)"};
constexpr FactorLabel kCns = {kFactorSuspectCnsInvolvement, "Suspect CNS involvement"};
constexpr FactorLabel kAfebrile = {kFactorLateFever,
                                   "Afebrile for first 24 hours of admission but  "
                                   "fevers persisting after 3 days of hospital "
                                   "investigation"};
constexpr FactorLabel kValve = {kAnswerProstheticValve, "Prosthetic valve"};
constexpr FactorLabel kSputumGram = {
    kFactorSputumGramPositiveCocci,
    "Sputum or endotracheal gram stain demonstrates gram positive cocci"};
constexpr FactorLabel kIntubation = {kFactorPreviousIntubation,
                                     "Previous intubation during hospital course"};
constexpr FactorLabel kNeurosurgery = {kFactorNeurosurgeryOrHeadTrauma,
                                       "Post-neurosurgery or head trauma"};
constexpr FactorLabel kEarly = {kFactorAdmittedUnderFiveDays, "Interval from admission < 5 days"};
constexpr FactorLabel kPriorMrsa = {
    kFactorPriorTherapyOrMrsaPrevalence,
    "Prior antibiotic therapy or >= 40% prevalence of MRSA in institution"};
constexpr FactorLabel kBurn = {kFactorBurnWound, "Burn wound"};
constexpr FactorLabel kTetanus = {
    kFactorOldTetanusBooster,
    "Last tetanus booster given >= 10 years ago or uncertain when last given"};
constexpr FactorLabel kDrain = {kFactorDrainOrStent,
                                "Status post percutaneous drain or stent placement"};
constexpr FactorLabel kUrineGram = {kFactorUrineGramPositiveCocci,
                                    "Gram positive cocci on urine gram stain"};
constexpr FactorLabel kLegionella = {kFactorNosocomialLegionella,
                                     "Nosocomial Legionella cases identified at this institution"};
constexpr FactorLabel kAspiration = {kFactorAspiration, "Aspiration"};
constexpr FactorLabel kDevice = {
    kFactorInvasiveDevice, "Invasive device (Chest tube, NG tube, Peritoneal drain, ET tube)"};

constexpr char kText1[] =
    "Given the available data, there is no objective evidence of a systemic inflammatory response "
    "secondary to an infectious etiology. Antimicrobials not indicated at this time. Consider "
    "investigating non-infectious etiologies. Recommend close monitoring for indications requiring "
    "antimicrobial intervention.";
constexpr char kText2[] = "Recommend work-up for nosocomial fever of unknown origin. Suggest "
                          "Infectious Diseases consultation.";
constexpr char kText3[] = "As part of initial evaluation obtain cultures of blood, lesions and "
                          "diarrheal stool; chest radiograph (chest CT for neutropenic patients); "
                          "complete blood count with manual differential; comprehensive metabolic "
                          "review including determination of levels of transaminases.";
constexpr char kText4[] =
    "Indicated patient has increased risk for infection complicated by methicillin-resistant "
    "Staphylococcus aureus, Enterococcus spp. or viridans group Streptococcus. Recommended regimen "
    "covers these pathogens as well as enteric gram-negative bacilli that cause febrile episodes "
    "in neutropenic patients (CID 31:1126, 2000).";
constexpr char kText5[] =
    "As part of initial evaluation obtain cultures of blood, lesions and diarrheal stool; chest "
    "radiograph; chest CT scan; complete blood count with manual differential; comprehensive "
    "metabolic review including determination of levels of transaminases and lipase.";
constexpr char kText6[] = "Recommended regimen cover common pathogens (Psuedomonas aeruginosa, E. "
                          "coli, Klebsiella spp. and Streptococcus viridans group) which cause "
                          "febrile episodes in neutropenic patients (CID 25:551, 1997).";
constexpr char kText7[] =
    "As part of initial evaluation obtain cultures of blood, urine, lesions and diarrheal stool; "
    "chest radiograph (chest CT for neutropenic patients); complete blood count with manual "
    "differential; comprehensive metabolic review including determination of levels of "
    "transaminases and lipase.";
constexpr char kText8[] =
    "Recommended regimen is active against Streptococci, methicillin-resistant Staphylococcus "
    "aureus, Pseudomonas aeruginosa, Enterobacter spp. and other enteric gram-negative bacilli.";
constexpr char kText9[] =
    "As part of initial evaluation obtain cultures of blood, urine and diarrheal stool; chest "
    "radiograph; abdominal CT scan to rule out occult abscess; complete blood count with manual "
    "differential; comprehensive metabolic review including determination of levels of "
    "transaminases and lipase.";
constexpr char kText10[] = "Recommended regimen is active against enteric gram-negative bacilli "
                           "(such as Escherichia coli, Klebsiella pneumoniae, Pseudomonas "
                           "aeruginosa), enterococcus, viridans group streptococcus and anaerobes.";
constexpr char kText11[] =
    "As part of initial evaluation obtain cultures of blood, urine and diarrheal stool; chest "
    "radiograph; complete blood count with manual differential; comprehensive metabolic review "
    "including determination of levels of transaminases and lipase.";
constexpr char kText12[] = "Recommended regimen is active against methicillin resistant "
                           "Staphylococcus aureus, Enterococcus spp., Enterobacteriaceae (most "
                           "likely E.coli), as well as other enteric gram-negative bacilli.";
constexpr char kText13[] = "Recommended regimen is active against suspected Enterococcus spp.";
constexpr char kText14[] =
    "Recommended regimen is active against Enterococcus spp., Enterobacteriaceae (most likely "
    "E.coli), Pseudomonas aeruginosa, as well as other enteric gram-negative bacilli.";
constexpr char kText15[] =
    "As part of initial evaluation obtain cultures of blood, urine and diarrheal stool; chest "
    "radiograph; abdominal CT scan to rule out occult abscess; complete blood count with manual "
    "differential; comprehensive metabolic review including determination of levels of "
    "transaminases.";
constexpr char kText16[] = "Recommended regimen is active against enteric gram-negative bacilli "
                           "(such as Escherichia coli, Klebsiella pneumoniae, Enterobacter spp.), "
                           "enterococcus, streptococcus spp. and anaerobes.";
constexpr char kText17[] =
    "As part of initial evaluation obtain MRI of the brain; cultures of blood, cerebral spinal "
    "fluid and diarrheal stool; chest radiograph; complete blood count with manual differential; "
    "comprehensive metabolic review including determination of levels of transaminases and lipase.";
constexpr char kText18[] =
    "Recommended regimen covers Streptococcus pneumoniae, Streptococcus viridans group, "
    "Staphylococci, E. coli and Pseudomonas aeruginosa. Regimen also covers Listeria monocytogenes "
    "since available data indicates increased risk factors.";
constexpr char kText19[] =
    "As part of initial evaluation obtain cultures of blood, cerebral spinal fluid and diarrheal "
    "stool; chest radiograph; complete blood count with manual differential; comprehensive "
    "metabolic review including determination of levels of transaminases and lipase.";
constexpr char kText20[] =
    "Recommended regimen covers Staphylococci, Streptococci, E. coli and Pseudomonas aeruginosa. "
    "Available data indicates increased risk for infection with gram-negative bacilli.";
constexpr char kText21[] =
    "Recommended regimen covers Staphylococci, Streptococcus pneumoniae, Streptococcus viridans "
    "group, H. influenzae, E. coli and other gram-negative bacilli.";
constexpr char kText22[] =
    "As part of initial evaluation obtain cultures of blood, urine, respiratory secretions and "
    "diarrheal stool; chest radiograph (chest CT for neutropenic patients); complete blood count "
    "with manual differential; comprehensive metabolic review including determination of levels of "
    "transaminases and lipase.";
constexpr char kText23[] =
    "Recommended regimen cover Streptococcus pneumoniae, H. influenzae, M. catarrhalis, and "
    "atypical pathogens as well as enteric gram-negative bacilli.";
constexpr char kText24[] = "Recommended regimen cover Streptococcus pneumoniae, H. influenzae, M. "
                           "catarrhalis, as well as enterobacteriaceae.";
constexpr char kText25[] = "Recommended regimen cover Streptococcus pneumoniae, H. influenzae, M. "
                           "catarrhalis, E.coli and oral anaerobes.";
constexpr char kText26[] =
    "Recommend regimen covers nosocomial respiratory pathogens such as Psuedomonas aeruginosa, "
    "Enterobacter spp., Acinetobacter spp, K. peumoniae Serratia marcescens and oral anaerobes.";
constexpr char kText27[] = "Recommended empiric regimen covers nosocomial respiratory pathogens "
                           "such as methicillin resistant Staphylococcus aureus, Pseudomonas "
                           "aeruginosa, Enterobater spp.and Acinetobacter spp.";
constexpr char kText28[] =
    "Recommended empiric regimen covers nosocomial respiratory pathogens such as "
    "methicillin-resistant Staphylococcus aureus, Pseudomonas aeruginosa, Enterobater "
    "spp.,Acinetobacter spp. and other enteric gram-negative bacillus. Risk factors also indicate "
    "coverage for Legionella spp.";
constexpr char kText29[] =
    "Recommended empiric regimen covers nosocomial respiratory pathogens such as Pseudomonas "
    "aeruginosa, Enterobater spp.,Acinetobacter spp. and other enteric gram-negative bacillus. "
    "Risk factors also indicate coverage for Legionella spp.";
constexpr char kText30[] = "Recommend regimen covers nosocomial respiratory pathogens such as "
                           "Psuedomonas aeruginosa, Enterobacter spp., Acinetobacter spp, K. "
                           "peumoniae Serratia marcescens and other enterobacteriaceae.";
constexpr char kText31[] =
    "As part of initial evaluation obtain echocardiography, cultures of blood and urine; chest "
    "radiograph; complete blood count with manual differential; comprehensive metabolic review "
    "including determination of levels of transaminases and lipase.";
constexpr char kText32[] =
    "Recommended empiric regimen covers streptococci, methicillin-resistant staphylococci, "
    "enterococcus as well as nosocomial gram-negative pathogens ";
constexpr char kText33[] =
    "Manage burn wound related sepsis in a tertiary burn center.  Also obtain cultures of blood, "
    "urine, lesions and diarrheal stool; chest radiograph; complete blood count with manual "
    "differential; comprehensive metabolic review including determination of levels of "
    "transaminases and lipase.";
constexpr char kText34[] = "Recommended regimen covers Streptococcus pyogenes, Enterobacter sp., "
                           "methicillin resistant Staphylococcus aureus, Staphylococcus "
                           "epdermidis, Enterococcus faecalis, E. colik and P. aeruginosa.";
constexpr char kText35[] =
    "As part of initial evaluation obtain cultures of blood, urine, lesions and diarrheal stool; "
    "chest radiograph; complete blood count with manual differential; comprehensive metabolic "
    "review including determination of levels of transaminases and lipase.";
constexpr char kText36[] =
    "Recommended regimen covers methicillin resistant Staphylococcus aureus, Streptococci, "
    "Enterococcus, Enterobacteriaceae and P. aeruginosa.";
constexpr char kText37[] = "Recommended regimen covers Streptococci, Staphylococcus aureus, "
                           "Enterococcus, Enterobacteriaceae and P. aeruginosa.";
constexpr char kText38[] =
    "Recommended regimen is active against methicillin resistant Staphylococcus aureus, "
    "Staphylococcus epidermidis, Enterobacteriaceae, P. aeruginosa and Corynebacterium jeikeium.";
constexpr char kText39[] = "Recommended regimen is active against methicillin resistant "
                           "Staphylococcus aureus and Staphylococcus epidermidis.";
constexpr char kText40[] =
    "Recommended regimen is active against Streptococci, Haemophilus spp., methicillin-resistant "
    "Staphylococcus aureus, Pseudomonas aeruginosa and other enteric gram-negative bacilli.";
constexpr char kText41[] =
    "Available data indicates a respiratory infection without signs of a systemic inflammatory "
    "reaction. Suggest using the pneumonia module to obtain appropriate recommendations.";
constexpr char kText42[] =
    "Available data indicates a peritoneal infection without signs of a systemic inflammatory "
    "reaction. Suggest using the peritonitis/intra-abdominal infection module to obtain "
    "appropriate recommendations.";
constexpr char kText43[] =
    "Available data indicates a cardiac infection without signs of a systemic inflammatory "
    "reaction. Suggest using the endocarditis module to obtain appropriate recommendations.";
constexpr char kText44[] = "Available data indicates a genitourinary infection without signs of a "
                           "systemic inflammatory reaction. Suggest using the urinary tract "
                           "infection module to obtain appropriate recommendations.";
constexpr char kText45[] =
    "Available data indicates a CNS infection without signs of a systemic inflammatory reaction. "
    "Suggest using the menningitis module to obtain appropriate recommendations.";
constexpr char kText46[] = "Available data indicates a catheter-related infection without signs of "
                           "a systemic inflammatory reaction. Suggest using the catheter-related "
                           "bacteremia module to obtain appropriate  recommendations.";
constexpr char kText47[] =
    "Available data indicates an infection without signs of a systemic inflammatory reaction. "
    "Suggest using the following most relevant module (cellulitis vs diabetic foot vs surgical "
    "site infection) to obtain appropriate recommendations.";
constexpr char kText48[] =
    "No focus of etiology specified. Therefore, unable to give recommendation.";
constexpr char kText101[] =
    "Recommend prompt imaging (Echo or CT scan) to ensure absence of obstructive uropathy.";
constexpr char kText102[] = "If fever persistent for 3 days after initiating recommended empiric "
                            "therapy, consider adding vancomycin (CID 25:551, 1997).";
constexpr char kText103[] =
    "If fever persistent for 5 days after initiating recommended emperic therapy and source "
    "remains uncertain, add Amphotericin B (0.5-0.6 mg/kg/day). Fungal infections, particularly "
    "Candida spp. and Aspergillus spp., are associated with prolonged periods of neutropenia. (CID "
    "25:551, 1997)";
constexpr char kText104[] = "Patient with evidence of septic shock. Transfer patient to ICU for "
                            "futher stabilization and management.";
constexpr char kText105[] = "Patient with evidence of sepsis. Transfer patient to ICU for further "
                            "stabilization and management.";
constexpr char kText106[] = "Patient with evidence of severe sepsis. Transfer patient to ICU for "
                            "further stabilization and management.";
constexpr char kText107[] =
    "In addition to a possible infectious etiology consider ruling out septic thrombophlebitis, "
    "recurrent pulonmary emboli, Clostridium difficile colitis and drug fever as possible sources "
    "of nosocomial fever of unknown origin.";
constexpr char kText108[] =
    "Recommend urgent surgical consultation to evaluate if surgery indicated.";
constexpr char kText109[] = "Recommend infectious diseases consultation.";
constexpr char kText110[] =
    "This therapy is empiric and should be given only until culture results are available; "
    "microbiologic diagnosis is essential for sucessful treatment.";
constexpr char kText111[] =
    "Advise obtaining more specific recommendations from the endocarditis module.";
constexpr char kText112[] = "Give 1/2 daily dose of antipseudomonal penicillin into subeschar "
                            "tissues with surgical eschar debridement within 12 hours";
constexpr char kText113[] = "Half life of antibiotics in burn patients is decreased. Therefore, "
                            "monitor antibiotic serum levels to maintain therapeutic regimen.";
constexpr char kText114[] =
    "If patient is more toxic than expected, consider toxic shock syndrome. Pneumonia has become "
    "the major infectious complication usually with Staphylococcus. Other infectious complication "
    "may also include septic thrombophlebitis.";
constexpr char kText115[] =
    "A short course with high doses of corticosteroids should not be administered in severe "
    "sepsis, except for specific entities like severe typhoid fever, Pneumocystis carinii "
    "pneumonia in acquired immunodeficiency syndrome, or bacterial meningitis in children (Crit "
    "Care Med. 2001 Jul;29(7 Suppl):S117-20).";
constexpr char kText116[] =
    "If fevers persist during first three days of therapy and final culture results are negative, "
    "consider stopping vancomycin. (CID 25:551, 1997)";
constexpr char kText117[] =
    "Intravascular catheter should be removed if (a) positive blood cultures persist 48 hours "
    "after starting antibiotics, (b) Candida or Bacillus is isolated, (c) tunnel infections are "
    "present or (d) exit-site infections caused by Aspergillus spp.or mycobacteria.";
constexpr char kText118[] =
    "If patient becomes afebrile within first three days of treatment, is clinically well, "
    "absolute neutrophil count > 100/mm3 and vital signs are stable, may change to an oral "
    "antibiotic (cefixime or quinolone) (CID 25:551, 1997).";
constexpr char kText119[] =
    "Consider transesophageal echocardiograghy to rule out endocarditis, doppler venogram to "
    "evaluate for septic thrombosis (esp. when persistent bacteremia) and fundoscopic exam to "
    "investigate complicating retinitis.";
constexpr char kText120[] =
    "Remove venous catheter or implantable device whenever possible. Especially when there is "
    "evidence of tunnel infection, port abscess, endocarditis, septic thrombosis, osteomyelitis or "
    "if there is clinical deterioration, persiting or relapsing bacteremia despite salvage "
    "therapy. (CID 2001May 1;32(9):1249-72)";
constexpr char kText121[] =
    "Neutropenic or burn patients with catheter-related infections or patients receiving "
    "parenteral hyperalimentation are at risk for complicating fungal or yeast infections.";
constexpr char kText122[] =
    "Obtain a transesophageal echocardiography (TEE) to evaluate for endocarditis.";
constexpr char kText123[] =
    "Suggest surgery consultation to evaluate if surgical intervention indicated.";
constexpr char kText125[] =
    "A short corticotropin test has a good prognostic value and may assist in identifying patients "
    "with septic shock at high risk for death (JAMA;283:1038-45).";
constexpr char kText126[] =
    "Patients with severe burns should be managed in a tertiary surgical burn intensive care unit.";
constexpr char kText127[] =
    "Data indicates patient requires tetanus booster if not containdicated secondary to allergy.";
constexpr char kText128[] = "Obtain abdominal CT scan to investigate for an occult abscess which "
                            "may require percutaneous drainage or surgical intervention.";
constexpr char kText129[] = "Likelihood of legionella as a pathogen is decreased by length of stay "
                            "from admission and lack of severity of illness.";
constexpr char kText130[] =
    "Nasally placed nasogatric or endotracheal tubes may be a source of occult sinusitis. Other "
    "invasive devices such as chest tubes or peritoneal drains may be sites of occult abscesses. "
    "If clinically appropriate, consider imaging (CT scan) of the involved location to rule out an "
    "occult infectious process.";
constexpr char kText131[] =
    "Appropriate application of antibiotics in the setting of sepsis can reduce the progression to "
    "severe sepsis by  approximately 50% (Am J MED 1980;68:332-343).";
constexpr char kText132[] =
    "Advise obtaining more specific recommendations from the pneumonia module.";
constexpr char kText133[] =
    "Advise obtaining more specific recommendations from the meningitis module.";
constexpr char kText134[] = "Patient hemodynamically unstable. Recommend transfering patient to "
                            "the intensive care unit for further stabilization and management.";
constexpr char kText135[] =
    "Determined by clinical senario:\n\nPersistent fever and absolute neutrophil count  < 500/ "
    "mm3: continue antibiotics for two weeks, then reassess and discontinue therapy if no disease "
    "sites and stable.\n\nPersistent fever and absolute neutrophil count  >= 500/ mm3: stop "
    "antibiotics 5 days after ANC > 500/mm3 and reassess.\n\nAfebrile by day 3 and absolute "
    "neutrophil count  < 500 /mm3 by day 7: continue therapy until absolute neutrophil count  >= "
    "500 /mm3 and afebrile for > 5 days.\n\nAfebrile by day 3 and absolute neutrophil count  >= "
    "500/ mm3 by day 7: stop therapy after 7 days.";
constexpr char kText136[] = "Antibiotic duration is determined by patient's response to therapy.";

struct SepsisCase {
    EngineContext* ctx;
    // Neutropenia answers.
    bool n1, n2;
    // Criteria answers.
    bool s1, s2, s3, s4;
    // Infection answers.
    bool i0, i1, i2;
    // Organ dysfunction answers.
    bool o1, o2, o3;
    bool r34;
    // Criteria queries, kinds 1 to 8.
    bool sc1, sc2, sc3, sc4, sc5, sc6, sc7, sc8;
    bool noSource, respiratory, peritoneal, cardiac, genitourinary, cnsSource, catheterSource, skin;
    bool regimen;
    std::int64_t age;
    std::int64_t factorCount;
    int criteriaCount;

    bool Has(ConceptId factor) const { return HasFactor(ctx, factor) != 0; }
    bool Etiology(ConceptId source) const { return HasEtiology(ctx, source) != 0; }
    bool Systemic() const { return sc1 && !sc2; }
    bool NoSystemic() const { return !sc1 || sc2; }
    bool SepsisStage() const { return sc3 || sc6; }
    bool SevereStage() const { return sc4 || sc7; }
    bool ShockStage() const { return sc5 || sc8; }
    bool SevereOrShock() const { return SevereStage() || ShockStage(); }
};

SepsisCase ReadCase(EngineContext* ctx) {
    SepsisCase c{};
    c.ctx = ctx;
    c.n1 = HasAnswer(ctx, kQuestionFeverOrNeutropenia, kAnswerYes) != 0;
    c.n2 = HasAnswer(ctx, kQuestionFeverOrNeutropenia, kAnswerNo) != 0;
    c.s1 = HasAnswer(ctx, kQuestionSirsCriteria, kAnswerSirsTemperature) != 0;
    c.s2 = HasAnswer(ctx, kQuestionSirsCriteria, kAnswerSirsHeartRate) != 0;
    c.s3 = HasAnswer(ctx, kQuestionSirsCriteria, kAnswerSirsRespiratoryRate) != 0;
    c.s4 = HasAnswer(ctx, kQuestionSirsCriteria, kAnswerSirsWhiteCellCount) != 0;
    c.i0 = HasAnswer(ctx, kQuestionEvidenceOfInfection, kAnswerNone) != 0;
    c.i1 = HasAnswer(ctx, kQuestionEvidenceOfInfection, kAnswerDocumentedInfection) != 0;
    c.i2 = HasAnswer(ctx, kQuestionEvidenceOfInfection, kAnswerSuspectedInfection) != 0;
    c.o1 = HasAnswer(ctx, kQuestionOrganDysfunction, kAnswerSevereSepsis) != 0;
    c.o2 = HasAnswer(ctx, kQuestionOrganDysfunction, kAnswerSepticShock) != 0;
    c.o3 = HasAnswer(ctx, kQuestionOrganDysfunction, kAnswerNoOrganDysfunction) != 0;
    c.r34 = HasAnswer(ctx, kQuestionPortClass, kAnswerPortClassThreeFour) != 0;
    bool* const criteria[] = {&c.sc1, &c.sc2, &c.sc3, &c.sc4, &c.sc5, &c.sc6, &c.sc7, &c.sc8};
    for (int kind = 1; kind <= 8; ++kind) {
        *criteria[kind - 1] = CheckSepsisCriteria(ctx, kind) != 0;
    }
    c.noSource = c.Etiology(kOrganismSepsisNotIdentified);
    c.respiratory = c.Etiology(kOrganismSepsisSourceRespiratory);
    c.peritoneal = c.Etiology(kOrganismSepsisSourceIntraAbdominal) ||
                   c.Etiology(kOrganismSepsisSourcePeritoneum);
    c.cardiac = c.Etiology(kOrganismSepsisSourceHeart);
    c.genitourinary = c.Etiology(kOrganismSepsisSourceGenitourinary);
    c.cnsSource = c.Etiology(kOrganismSepsisSourceCns);
    c.catheterSource = c.Etiology(kOrganismSepsisSourceCatheter);
    c.skin = c.Etiology(kOrganismSepsisSourceSkin);
    c.regimen = GetPatientValue(ctx, kPatientRegimenChosen) != 0;
    c.age = GetPatientValue(ctx, kPatientAgeYears);
    c.factorCount = GetPatientValue(ctx, kPatientFactorCount);
    c.criteriaCount = CountAnswers(ctx, kQuestionSirsCriteria);
    return c;
}

// The organism the case holds now: the first of its working etiology. The
// checklist is built before any computation, so the selection may still hold
// the organism of an earlier computation or of an earlier case.
ConceptId CurrentWorkingOrganism(const EngineContext* ctx) {
    return ctx->workingEtiology != nullptr ? ctx->workingEtiology->key1 : 0;
}

ConceptId SelectionOrganism(const EngineContext* ctx) {
    return ctx->selections != nullptr ? ctx->selections->organismId : 0;
}

struct DirectedRule {
    RuleNumber rule;
    bool holds;
    const char* note;
    const char* logic;
    ManagementId managementId;
    // Dose classes set between the note and the logic text: for every drug
    // (0 none), then for one named drug.
    DoseClass allDrugsClass;
    ConceptId drug;
    DoseClass drugClass;
};

} // namespace

FactorItem* SepsisMitigatingFactors(EngineContext* ctx) {
    const SepsisCase c = ReadCase(ctx);
    const ConceptId organism = CurrentWorkingOrganism(ctx);
    const bool noFocusOrganism =
        organism != 0 &&
        IsConceptA(ctx, organism, kOrganismSepsisNoFocusGroupA, kOrganismHierarchy) != 0;
    struct Group {
        RuleNumber rule;
        bool holds;
        std::initializer_list<FactorLabel> factors;
    };
    const Group groups[] = {
        {917,
         c.noSource && c.n1 && c.NoSystemic() && c.s1,
         {kMucositis, kCatheter, kQuinolone, kColonized}},
        {918, c.n2 && c.i1 && c.o3 && c.catheterSource, {kHumoral, kCellular}},
        {920, c.n2 && c.Systemic() && !c.i0 && !c.i1 && !noFocusOrganism, {kCatheter, kCns}},
        {921, c.n2 && c.s1 && c.noSource && !c.i1 && c.NoSystemic(), {kAfebrile}},
        {1236, !c.i0 && c.cardiac && c.o3, {kValve}},
        {1239, c.Systemic() && !c.i0 && c.respiratory, {kSputumGram, kIntubation}},
        {1247, c.cnsSource && !c.i0 && c.Systemic(), {kCellular, kNeurosurgery, kEarly}},
        {1263, c.Systemic() && c.skin, {kPriorMrsa, kBurn, kTetanus}},
        {1281, c.Systemic() && !c.i0 && c.genitourinary, {kDrain, kPriorMrsa, kUrineGram}},
        {1308, c.respiratory && c.Systemic(), {kLegionella}},
        {1309, c.Systemic() && c.respiratory && c.r34 && c.o3, {kAspiration}},
        {1323, c.respiratory, {kEarly}},
        {1327, c.Systemic() && c.noSource && c.i2, {kDevice}},
    };
    FactorItem* head = nullptr;
    for (const Group& group : groups) {
        if (group.holds) {
            RecordFiredRule(ctx, group.rule);
            AppendFactors(&head, ctx, group.factors);
        }
    }
    return head;
}

ManagementId SepsisEmpiricRegimen(EngineContext* ctx, char** logicText, char** noteText) {
    (void)ctx;
    (void)logicText;
    (void)noteText;
    return 0;
}

ManagementId SepsisDirectedRegimen(EngineContext* ctx, char** logicText, char** noteText) {
    const SepsisCase c = ReadCase(ctx);
    const bool mucositis = c.Has(kRiskSevereMucositis);
    const bool catheter = c.Has(kFactorIntravascularCatheter);
    const bool quinolone = c.Has(kRiskQuinoloneProphylaxis);
    const bool colonized = c.Has(kRiskResistantColonization);
    const bool humoral = c.Has(kFactorHumoralImmunosuppression);
    const bool cellular = c.Has(kFactorCellularImmunosuppression);
    const bool cns = c.Has(kFactorSuspectCnsInvolvement) || c.cnsSource;
    const bool afebrile = c.Has(kFactorLateFever);
    const bool sputumGram = c.Has(kFactorSputumGramPositiveCocci);
    const bool intubation = c.Has(kFactorPreviousIntubation);
    const bool neurosurgery = c.Has(kFactorNeurosurgeryOrHeadTrauma);
    const bool early = c.Has(kFactorAdmittedUnderFiveDays);
    const bool priorMrsa = c.Has(kFactorPriorTherapyOrMrsaPrevalence);
    const bool burn = c.Has(kFactorBurnWound);
    const bool drain = c.Has(kFactorDrainOrStent);
    const bool urineGram = c.Has(kFactorUrineGramPositiveCocci);
    const bool legionella = c.Has(kFactorNosocomialLegionella);
    const bool aspiration = c.Has(kFactorAspiration);
    const bool catheterAny = catheter || c.catheterSource;
    const bool sysResp = c.Systemic() && c.respiratory;
    const bool noSystemicNoInfection = !c.i0 && !c.sc1 && c.o3;

    bool namedSource = false;
    for (ConceptId source : {kOrganismSepsisSourcePeritoneum, kOrganismSepsisSourceCns,
                             kOrganismSepsisSourceHeart, kOrganismSepsisSourceGenitourinary,
                             kOrganismSepsisSourceIntraAbdominal, kOrganismSepsisSourceRespiratory,
                             kOrganismSepsisSourceSkin, kOrganismSepsisSourceCatheter}) {
        namedSource = namedSource || c.Etiology(source);
    }
    const ConceptId organism = SelectionOrganism(ctx);
    bool noFocusOrganism = false;
    for (ConceptId group : kNoFocusGroups) {
        noFocusOrganism =
            noFocusOrganism || IsConceptA(ctx, organism, group, kOrganismHierarchy) != 0;
    }

    const DirectedRule rules[] = {
        // Either a neutropenia answer without systemic signs and no source, or
        // two criteria with no infection and no organ dysfunction.
        {908,
         ((c.n2 || (c.n1 && !c.s1)) && c.NoSystemic() && c.noSource && !afebrile) ||
             (c.n2 && c.s2 && c.s3 && !c.s1 && !c.s4 && c.i0 && !c.o3),
         kText1, nullptr, 0, 0, 0, 0},
        {909, c.n2 && c.NoSystemic() && afebrile && c.noSource, kText2, nullptr, 0, 0, 0, 0},
        {910,
         c.n1 && c.s1 && c.noSource && (mucositis || quinolone || catheter || colonized || !c.o3) &&
             c.NoSystemic(),
         kText3, kText4, 5252, 0, 0, 0},
        {911, c.n1 && c.s1 && c.NoSystemic() && c.noSource, kText5, kText6, 5253, 0, 0, 0},
        // Either a neutropenic catheter case in severe sepsis or shock, or
        // severe sepsis or shock with no source chosen.
        {916,
         (c.n1 && catheterAny && c.SevereOrShock()) ||
             (c.criteriaCount > 1 && c.SevereOrShock() && c.noSource),
         kText7, kText8, 5258, 0, 0, 0},
        {912, c.SepsisStage() && c.Etiology(kOrganismSepsisSourcePeritoneum), kText9, kText10, 5254,
         0, 0, 0},
        {1428, c.SevereOrShock() && c.peritoneal, kText9, kText10, 5420, 0, 0, 0},
        {1286, c.SepsisStage() && c.genitourinary && ((priorMrsa && drain) || (urineGram && c.n1)),
         kText11, kText12, 5369, 3, 0, 0},
        {1313, c.Systemic() && c.genitourinary && urineGram, kText11, kText13, 5381, 3,
         kDrugSurgicalBetaLactamSecond, 2},
        {913, c.SepsisStage() && c.genitourinary, kText11, kText14, 5255, 3, 0, 0},
        {1466, c.SevereOrShock() && c.genitourinary, kText11, kText14, 5424, 0, 0, 0},
        {914, c.Systemic() && c.Etiology(kOrganismSepsisSourceIntraAbdominal), kText15, kText16,
         5256, 0, 0, 0},
        {1246,
         c.Systemic() && !c.i0 && cns && (cellular || c.age > 50 || c.n1) && early && !neurosurgery,
         kText17, kText18, 5363, 1, 0, 0},
        {941, c.Systemic() && cns && neurosurgery, kText19, kText20, 5260, 1, 0, 0},
        {1254, c.Systemic() && !c.i0 && cns, kText17, kText21, 5361, 1, 0, 0},
        {942,
         c.SepsisStage() && c.respiratory && c.r34 && c.n2 && early && !aspiration && !intubation,
         kText22, kText23, 5261, 0, 0, 0},
        {1329,
         sysResp && !aspiration && !early && !intubation && c.age < 70 && c.o3 && c.n2 && c.r34 &&
             !legionella,
         kText22, kText24, 5391, 0, 0, 0},
        {1240, sysResp && early && !intubation && aspiration && c.r34 && c.n2 && c.o3, kText22,
         kText25, 5371, 0, 0, 0},
        {1325, sysResp && aspiration && c.factorCount == 1 && !c.o2 && c.r34, kText22, kText26,
         5390, 0, 0, 0},
        {1241, sysResp && !c.i0 && (intubation || (sputumGram && !early)) && c.o3, kText22, kText27,
         5370, 0, 0, 0},
        {1242, sysResp && !c.i0 && !early && (legionella || !c.o3) && (sputumGram || intubation),
         kText22, kText28, 5358, 0, kDrugPenicillinVPotassium, 1},
        {1336, sysResp && !c.i0 && !early && (!c.o3 || c.n1) && legionella, kText22, kText29, 5393,
         0, kDrugPenicillinVPotassium, 1},
        {1244, sysResp && !c.i0, kText22, kText30, 5359, 0, 0, 0},
        {943, c.Systemic() && c.cardiac, kText31, kText32, 5263, 0, kDrugGentamicin, 20},
        {1265, c.Systemic() && c.skin && burn, kText33, kText34, 5366, 0, 0, 0},
        {1264, c.Systemic() && c.skin && (priorMrsa || c.o2 || c.n1), kText35, kText36, 5367, 0, 0,
         0},
        {944, c.Systemic() && c.skin, kText35, kText37, 5368, 0, kDrugLevofloxacin, 1},
        {1258,
         c.Systemic() && ((c.i2 && catheterAny) ||
                          (c.i1 && c.catheterSource && (c.n1 || !c.o3 || humoral || cellular))),
         kText11, kText38, 5365, 0, 0, 0},
        {1255, c.Systemic() && (c.i1 || c.i2) && c.catheterSource, kText11, kText39, 5364, 3, 0, 0},
        {1190, !c.i0 && c.noSource, kText7, kText40, 5343, 0, 0, 0},
        {1163, noSystemicNoInfection && c.respiratory, kText41, nullptr, 0, 0, 0, 0},
        {1167, noSystemicNoInfection && c.peritoneal, kText42, nullptr, 0, 0, 0, 0},
        {1171, noSystemicNoInfection && c.cardiac, kText43, nullptr, 0, 0, 0, 0},
        {1172, noSystemicNoInfection && c.genitourinary, kText44, nullptr, 0, 0, 0, 0},
        {1173, noSystemicNoInfection && c.cnsSource, kText45, nullptr, 0, 0, 0, 0},
        {1174, noSystemicNoInfection && c.catheterSource, kText46, nullptr, 0, 0, 0, 0},
        {1175, noSystemicNoInfection && c.skin, kText47, nullptr, 0, 0, 0, 0},
        {1245, !namedSource && noFocusOrganism, kText48, nullptr, 0, 0, 0, 0},
    };
    for (const DirectedRule& rule : rules) {
        if (!rule.holds) {
            continue;
        }
        RecordFiredRule(ctx, rule.rule);
        SetNoteText(noteText, rule.note);
        if (rule.allDrugsClass != 0) {
            SetDoseClass(ctx, 0, rule.allDrugsClass);
        }
        if (rule.drug != 0) {
            SetDoseClass(ctx, rule.drug, rule.drugClass);
        }
        if (rule.logic != nullptr) {
            SetLogicText(logicText, rule.logic);
        }
        return rule.managementId;
    }
    return 0;
}

std::int16_t SepsisDuration(EngineContext* ctx, DurationBuffer text, DurationBuffer note,
                            ConceptId drug, ConceptId drugClass, RouteCode route) {
    (void)text;
    (void)drug;
    (void)drugClass;
    (void)route;
    const SepsisCase c = ReadCase(ctx);
    if (c.n1 && c.NoSystemic() && c.regimen) {
        RecordFiredRule(ctx, 922);
        CopyDurationNote(note, kText135);
    } else {
        RecordFiredRule(ctx, 923);
        CopyDurationNote(note, kText136);
    }
    return 0;
}

int SepsisCaveats(EngineContext* ctx, char** slots, int firstFreeSlot) {
    const SepsisCase c = ReadCase(ctx);
    const bool mucositis = c.Has(kRiskSevereMucositis);
    const bool catheter = c.Has(kFactorIntravascularCatheter);
    const bool quinolone = c.Has(kRiskQuinoloneProphylaxis);
    const bool colonized = c.Has(kRiskResistantColonization);
    const bool burn = c.Has(kFactorBurnWound);
    const bool catheterAny = catheter || c.catheterSource;
    const bool neutropenicNoSource = c.n1 && c.s1 && c.noSource;
    const bool vancomycin = RegimenHasDrug(ctx, kDrugVancomycin, 0) != 0;
    const bool systemicRegimen = c.Systemic() && c.regimen;
    const RuleText caveats[] = {
        {1467, c.SevereOrShock() && c.genitourinary && !c.Has(kFactorDrainOrStent), kText101},
        {925,
         neutropenicNoSource && c.NoSystemic() && !mucositis && !quinolone && !catheter &&
             !colonized && c.o3 && c.regimen && !vancomycin,
         kText102},
        {924,
         neutropenicNoSource && (mucositis || quinolone || catheter || colonized || c.o1 || c.o2),
         kText103},
        {926, c.ShockStage() && c.r34 && c.regimen, kText104},
        {927, c.SepsisStage() && c.r34 && c.regimen && !c.respiratory && c.n2, kText105},
        {928, c.SevereStage() && c.r34, kText106},
        {929, c.Has(kFactorLateFever) && c.noSource && c.n2, kText107},
        {1216, !c.i0 && c.cardiac && c.regimen && (!c.o3 || c.Has(kAnswerProstheticValve)),
         kText108},
        {1218, (c.i0 || c.cardiac) && c.regimen, kText109},
        {1217, systemicRegimen && !c.i0, kText110},
        {1214, !c.i0 && c.cardiac && c.regimen, kText111},
        {1299,
         c.Systemic() && burn && RegimenHasDrug(ctx, kDrugClassAntipseudomonalPenicillins, 1) != 0,
         kText112},
        {1291, systemicRegimen && burn, kText113},
        {1298, systemicRegimen && burn, kText114},
        {932, c.SevereStage() && c.n2 && !burn, kText115},
        {1154, c.s1 && c.n1 && c.NoSystemic() && vancomycin, kText116},
        {933, c.n1 && c.noSource && catheter && c.NoSystemic() && c.s1, kText117},
        {935, c.n1 && c.regimen && c.noSource && c.NoSystemic() && !mucositis && !c.o2, kText118},
        {1256, catheterAny && systemicRegimen, kText119},
        {1257, catheterAny && systemicRegimen, kText120},
        {1259, systemicRegimen && catheterAny, kText121},
        {1237, c.cardiac && c.i2 && c.regimen && c.n1 && !c.o3, kText122},
        {1266, c.skin && c.SevereOrShock() && c.regimen && !burn, kText123},
        {931, c.n2 && c.ShockStage() && c.regimen && !c.cardiac, kText125},
        {1317, burn && c.regimen, kText126},
        {1300, c.Has(kFactorOldTetanusBooster), kText127},
        {1238, c.i2 && c.peritoneal && c.regimen && c.n1 && !c.o3, kText128},
        {1326,
         c.Has(kFactorNosocomialLegionella) && (c.Has(kFactorAdmittedUnderFiveDays) || c.o3) &&
             c.regimen && c.n2,
         kText129},
        {1328, c.noSource && c.regimen && c.Has(kFactorInvasiveDevice), kText130},
        {934, c.n2 && c.SepsisStage() && !c.cardiac && !burn && c.regimen, kText131},
        {1243, c.respiratory && c.regimen && !(c.o2 && c.n1), kText132},
        {1248, c.cnsSource && c.regimen, kText133},
        {1262, !c.s1 && c.s2 && c.s3 && !c.s4 && c.i0 && !c.o3 && c.n2 && c.r34, kText134},
    };
    return AddCaveats(ctx, slots, firstFreeSlot, caveats);
}

RouteCode SepsisRouteClass(EngineContext* ctx, ConceptId drug, ConceptId drugClass) {
    (void)drug;
    (void)drugClass;
    RecordFiredRule(ctx, 3016);
    return kRouteIV;
}

extern constinit const SyndromeModule SepsisModule =
    DirectModule(kSyndromeSepsis, "Sepsis", SepsisMitigatingFactors,
                 {
                     .empiricRegimen = SepsisEmpiricRegimen,
                     .directedRegimen = SepsisDirectedRegimen,
                     .duration = SepsisDuration,
                     .caveats = SepsisCaveats,
                     .routeClass = SepsisRouteClass,
                 });
