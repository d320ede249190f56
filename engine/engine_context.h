// The record of the current case and of the therapy engine, and the result
// records a recommendation computation produces.
#pragma once

#include <cstdint>

#include "engine/engine_types.h"
#include "suite/concept_list.h"
#include "suite/patient_age.h"

// A susceptibility result as the case keeps it (0: none chosen).
inline constexpr float kResultSusceptible = 1.0f;
inline constexpr float kResultIntermediate = 2.0f;
inline constexpr float kResultResistant = 3.0f;

struct KbRecord; // a knowledge-base record loaded whole (suite/pdb_file.h)
struct PdbImage; // a data file read whole (suite/pdb_file.h)

// One entry of the Mitigating Factors checklist.
struct FactorItem {
    ConceptId factor;
    ConceptId syndromeId; // module that offered it
    char* label;          // owned
    FactorItem* next;
};

// What accumulator-style modules deliver; read for every syndrome.
struct ModuleResult {
    TextNode* texts;                 // ModuleText: key = scope, name, data, kind
    ConceptNode* managementIds;      // key1 = ManagementId
    ConceptNode* doseClasses;        // key1 = drug (0 every drug), key2 = DoseClass
    ConceptNode* defaultDoseClasses; // key1 = drug (0 every drug), key2 = DoseClass
    ConceptNode* routes;             // key1 = drug (0 every drug), key2 = RouteCode
    ConceptNode* ruleNumbers;        // key1 = RuleNumber
    RouteCode routeCode;
    ConceptNode* durations; // key1 = drug (0 whole regimen), key2 = days (sign-extended)
};

enum DoseLineFlags : std::uint16_t {
    kDosePerKilogram = 0x1,
    kDoseActualWeightNoHeight = 0x2,
    kDoseNoIdealWeight = 0x4,
    kDoseRenalChangedDose = 0x10,
    kDoseRenalChangedFrequency = 0x20,
    kDoseRenalExtraLine = 0x30,
    kDoseFormulary = 0x40,
    kDoseWeightBased = 0x80,
};

struct DoseLine {
    std::uint32_t dose;       // thousandths of the unit; 0 means "Avoid"
    std::uint32_t baseAmount; // thousandths (per kilogram when weight-based)
    float displayAmount;
    std::uint16_t flags; // DoseLineFlags
    float dailyCost;     // dollars; 0 without frequency text; -1.0 when no price applies
    char doseText[20];
    char explanation[100];
    std::uint8_t unit;
    std::uint8_t displayUnit;
    std::uint8_t route;
    std::uint8_t costKind; // 2: out of the cost text and sums
    const char* text1;     // into a knowledge-base record, not owned
    const char* text2;
    const char* frequency;
    DoseLine* next;
};

struct RegimenItem {
    ConceptId monographId;
    ConceptId drugId;
    ConceptId classId;
    std::uint16_t regimenId;
    std::int16_t durationDays; // 0 none, -1 one dose, -2 text only
    DoseLine* doses;           // owned
    // The regimen reference's own byte, whatever it holds: 1 first line, 2
    // second, 3-8 alternatives, 9 and above not offered.
    std::uint8_t line;
    std::uint8_t preference;
    // The component's row within its regimen: a record holds fewer than
    // 65536 rows, so every component keeps a number of its own.
    std::uint16_t andGroup;
    std::uint8_t position;
    char durationText[103];
    const char* drugName; // into "Name Drug", not owned
    RegimenItem* next;
};

struct RegimenGroup {
    ManagementId managementId;
    std::int16_t optionId;
    ConceptNode*
        candidates; // key1 RegimenId, key2 drug, key3 class; values AND-group, line, preference
    RegimenItem* items;
    char* title; // owned texts
    char* logicText;
    char* noteText;
    RegimenGroup* next;
};

struct SyndromeSelection {
    ConceptId syndromeId;
    ConceptId organismId;
    ConceptId siteId;
    ConceptNode* susceptibilities; // borrowed while lent
    ConceptNode* factors;
    ConceptNode* answers;
    RegimenGroup* groups;
    SyndromeSelection* next;
};

struct EngineContext {
    std::int32_t ageDays; // -1 not entered; adult from kAdultFromDays
    float heightCm;
    float weightKg;
    float idealWeightKg;
    float bsa;
    float serumCreatinine;
    float creatinineClearance;
    std::uint8_t assumeScr1;
    std::uint8_t male;
    std::uint8_t female;
    std::uint8_t pregnant;
    std::uint8_t lastTrimester;
    std::uint8_t nursing;
    ConceptNode* allergies;
    ConceptNode* currentMedications;
    ConceptNode* scoreItems;
    ConceptNode* surgeryItems;
    ConceptNode* cardiacConditions;
    ConceptNode* doseClasses;
    ConceptNode* defaultDoseClasses;
    ConceptNode* routeOverrides;
    ConceptNode* doseTypes;
    SyndromeSelection* selections;
    RegimenGroup* regimenGroups;
    ConceptNode* workingEtiology;
    ConceptNode* etiologies;
    ConceptNode* sites;
    ConceptNode* susceptibilities; // key1 organism, key2 drug or test, value1 kResult*
    ConceptNode* answers;          // key1 question, key2 answer
    ConceptNode* factors;
    ConceptId syndromeId;
    ConceptNode* chosenRegimenDrugs; // key1 drug, key2 class, key3 route bits
    ModuleResult moduleResult;
    ConceptNode* ruleNumbers;
    ConceptNode* ignoredResistance;
    ConceptNode* contraindicated;
    ConceptNode* rejectedNoDose;
    // Drugs contraindicated because a renal band leaves them without a dose:
    // key drug, key2 RegimenId, name and data the band's two texts.
    TextNode* renalAvoidance;
    ConceptNode* siteFiltered;
    ConceptNode* crossResistant;

    // Knowledge-base collections, in load-table order.
    KbRecord* kbDisease;
    KbRecord* kbClassification; // per syndrome (type 3)
    KbRecord* kbEtiology;       // per syndrome (type 4)
    KbRecord* kbSyndromeThird;  // per syndrome (type 63)
    KbRecord* kbSusc;
    KbRecord* kbSuscDrug;
    KbRecord* kbPriceList; // "Other Record", sub-id = institution
    KbRecord* kbRes;
    KbRecord* kbFreq;
    KbRecord* kbAllergy;
    KbRecord* kbCrossAllergy;
    KbRecord* kbQuestion1;
    KbRecord* kbQuestion2;
    KbRecord* kbEmgSurg;
    KbRecord* kbCardiacRisk;
    KbRecord* kbDrugSite;
    KbRecord* kbDoseSyncClass;
    KbRecord* kbDoseClassReg;
    KbRecord* kbDoseItem2;
    KbRecord* kbDoseAdjust2;
    KbRecord* kbKeyedText; // optional (type 68)
    KbRecord* kbWeightMethod;
    KbRecord* kbDrugCaveat;
    KbRecord* kbOrgOptions;
    KbRecord* kbOrgOptionsSynd;
    KbRecord* kbOptionsReg;
    KbRecord* kbMgmtReg;
    KbRecord* kbRegDrug;
    KbRecord* kbCrossResist;
    KbRecord* kbDrugCombo;
    KbRecord* kbVocabDrug;
    KbRecord* kbVocabOrg;
    KbRecord* kbVocabParentDrug;
    KbRecord* kbVocabParentOrg;
    KbRecord* kbNameDrug;
    KbRecord* kbNameOrg;
    KbRecord* kbDrugDrug;
    KbRecord* kbQuinClass;
    KbRecord* kbTetraClass;
    KbRecord* kbCephClass;
    KbRecord* kbUAIClass;

    InstitutionId institutionId;
    FactorItem* factorItems;
    std::int32_t surgeryScore;
    std::int8_t procedureRisk; // 'H', 'M', 'O' or 'N'
    std::int8_t cardiacRisk;   // 'H', 'M', 'R' or 'N'
    KbRecord* kbOptional;      // type 82
    ConceptNode* dosedAt70kg;
    // Sticky: an allocation failed in the last computation or in a step of
    // its report after it (choosing a regimen, a duration, the notes, the
    // caveats), so what was built is incomplete and is not to be shown as a
    // recommendation; the screen shows kOutOfMemoryMessage instead. Cleared
    // by the next computation.
    std::uint8_t outOfMemory;
    // The knowledge-base file as it was read when opened: later searches
    // (per-syndrome records, price lists, the regimen text table) need no file.
    PdbImage* kbImage;
    ConceptId kbRecordsSyndromeId; // whose per-syndrome records are loaded
    // The rows of the price list `priceOrderOf` by drug, each drug's rows in
    // list order, made when the list is loaded so that a dose line's price is
    // found by halving (engine/drug_cost.h); null when it found no memory.
    std::uint16_t* priceOrder;
    const KbRecord* priceOrderOf;
};

// The main program's out-of-memory message. The engine reports it when a
// computation or the opening of the knowledge base ran out of memory.
inline constexpr char kOutOfMemoryMessage[] =
    "Unable to allocate memory, try closing down other applications.";

// Every patient value back to "not entered": age -1, the measured and derived
// values -1.0, the sex, pregnancy, nursing and assume-creatinine flags 0.
void ClearPatient(EngineContext* ctx);

// Every node and owned text of these records comes from SuiteAlloc and goes
// back through SuiteFree. Each Free function takes the address of the pointer
// that owns the list, frees everything behind it and leaves that pointer
// null; a null address or an empty list does nothing.
SyndromeSelection* AppendSelection(SyndromeSelection** head);
void FreeSelections(SyndromeSelection** head);
RegimenGroup* AppendRegimenGroup(RegimenGroup** head);
void FreeRegimenGroups(RegimenGroup** head);
void FreeRegimenItems(RegimenItem** head);
void FreeDoseLines(DoseLine** head);
void FreeFactorItems(FactorItem** head);

// The Summary screen's loan of the case to a selection, for the length of a
// scope: the selection gets the syndrome, the first working organism, the
// first site and the susceptibility, factor and answer lists, and the heads
// of the etiology, site and working-etiology lists are kept aside. When the
// scope ends, whatever happened in it, those heads are back in the context,
// the three lists are taken back from the selection and the selection holds
// the borrowed pointers it held before: none, unless an outer loan runs.
//   {
//       CaseLoan loan(ctx, ctx->selections);
//       groups = ComputeRecommendations(ctx, ctx->selections, &success);
//   }
class CaseLoan {
  public:
    CaseLoan(EngineContext* ctx, SyndromeSelection* selection);
    ~CaseLoan();
    CaseLoan(const CaseLoan&) = delete;
    CaseLoan& operator=(const CaseLoan&) = delete;

  private:
    EngineContext* ctx_;
    SyndromeSelection* selection_;
    ConceptNode* etiologies_;
    ConceptNode* sites_;
    ConceptNode* workingEtiology_;
    ConceptNode* lentBefore_[3];
};

// Lends only the three lists (around the Caveats dispatcher); the selection's
// syndrome, organism and site keep what the last full loan set. The context
// keeps the lists meanwhile, so the end of the loan only puts back the
// selection's pointers.
class SelectionListsLoan {
  public:
    SelectionListsLoan(EngineContext* ctx, SyndromeSelection* selection);
    ~SelectionListsLoan();
    SelectionListsLoan(const SelectionListsLoan&) = delete;
    SelectionListsLoan& operator=(const SelectionListsLoan&) = delete;

  private:
    SyndromeSelection* selection_;
    ConceptNode* lentBefore_[3];
};

// The selection's view of the case, put in the context for a scope as the
// engine and the dispatchers work from it: one-element site, etiology and
// working-etiology lists built from the selection's site and `organism` (0:
// none), and the selection's borrowed lists. When the scope ends, the
// one-element lists (with whatever was added to them meanwhile) are freed
// and the six fields hold again what they held before.
class SelectionView {
  public:
    SelectionView(EngineContext* ctx, const SyndromeSelection& selection, ConceptId organism);
    ~SelectionView();
    SelectionView(const SelectionView&) = delete;
    SelectionView& operator=(const SelectionView&) = delete;

  private:
    EngineContext* ctx_;
    ConceptNode* saved_[6];
};
