// A hand-built case for testing syndrome modules through the dispatchers,
// with readers that turn what the modules delivered into plain values.
//
//   ModuleCase c(kBiteSyndrome);
//   c.AgeYears(40).Male().Answer(kWoundQuestion, kW3).Answer(kYesNo, kYes);
//   RegimenOutcome r = c.Empiric();
//   EXPECT_EQ(r.groups[0].managementId, 5175);
//   EXPECT_THAT(c.FiredRules(), ElementsAre(58));
//   EXPECT_THAT(c.RouteOverrides(), ElementsAre(DrugSetting{0, kRouteIV}));
//   c.ChosenDrug(kDrug, 0, {kRoutePO});
//   EXPECT_THAT(c.Caveats(), ElementsAre("..."));
//
// The case owns its EngineContext and frees everything in it. Knowledge-base
// rows that the kit reads (drug hierarchy, etiology table, drug caveats,
// "Emg Surg", "Cardiac Risk") are added with the row builders and kept as
// in-memory records of the case; a case can also run over a whole knowledge
// base built with KbFixture. A test that needs a module other than the
// built-in one registers it with ScopedModule.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/module_kit.h"
#include "modules/dispatch.h"
#include "modules/syndrome_module.h"
#include "tests/support/kb_fixture.h"

// A (drug, value) pair of a per-drug list: a dose class, route, dose type or
// day count; drug 0 stands for every drug (or the whole regimen).
struct DrugSetting {
    ConceptId drug;
    std::int64_t value;
    bool operator==(const DrugSetting&) const = default;
};
void PrintTo(const DrugSetting& setting, std::ostream* out);

// One ModuleText: its scope (0 the whole regimen), text and second text.
struct ModuleTextView {
    ConceptId scope;
    std::string text;
    std::optional<std::string> second;
    bool operator==(const ModuleTextView&) const = default;
};
void PrintTo(const ModuleTextView& text, std::ostream* out);

struct FactorView {
    ConceptId factor;
    ConceptId syndromeId;
    std::string label;
    bool operator==(const FactorView&) const = default;
};
void PrintTo(const FactorView& factor, std::ostream* out);

// One RegimenGroup after a regimen dispatcher; absent texts are nullopt.
struct GroupView {
    ManagementId managementId;
    std::optional<std::string> title;
    std::optional<std::string> logicText;
    std::optional<std::string> noteText;
};

struct RegimenOutcome {
    int result; // what DispatchEmpiricRegimen returned (0 for directed)
    std::vector<GroupView> groups;
};

struct DurationOutcome {
    std::int16_t days;
    std::string text; // as written into a RegimenItem's duration text
    std::string note; // as written into the report's note buffer
};

using Pick = std::pair<ConceptId, ConceptId>; // question, answer

// A drug that no module names, for cases where some other drug was chosen.
inline constexpr ConceptId kOtherDrug = 999000003900ULL;

// A susceptibility result of the case.
struct SusceptibilityFact {
    ConceptId organism;
    ConceptId drugOrTest;
    float result;
};

// A drug of the chosen regimen, with its class and the RouteCodes of its dose
// lines.
struct ChosenDrugFact {
    ConceptId drug;
    ConceptId drugClass = 0;
    std::vector<RouteCode> routes = {};
};

// A case as a row of a module test's table writes it; ModuleCase::Fill enters
// it: the answers, the ticked factors, each organism chosen on the Etiology
// screen (as etiology and working etiology), the susceptibility results, the
// age, a pregnancy (the flag alone; the sex is a fact of its own) and the
// allergies, further etiologies that are not in the working etiology, the sex
// and the chosen regimen.
struct CaseFacts {
    std::vector<Pick> answers = {};
    std::vector<ConceptId> factors = {};
    std::vector<ConceptId> organisms = {};
    std::vector<SusceptibilityFact> results = {};
    int ageYears = -1; // not entered
    bool pregnant = false;
    std::vector<ConceptId> allergies = {};
    std::vector<ConceptId> etiologies = {};
    bool male = false;
    bool female = false;
    std::vector<ChosenDrugFact> chosenDrugs = {};
};

class ModuleCase {
  public:
    // A case of the syndrome with every patient value not entered.
    explicit ModuleCase(ConceptId syndromeId = 0);
    // A case over a knowledge base opened by KbFixture::Open(), with the
    // syndrome's own records loaded; the knowledge base is closed with it.
    ModuleCase(OpenedContext opened, ConceptId syndromeId);
    ~ModuleCase();
    ModuleCase(const ModuleCase&) = delete;
    ModuleCase& operator=(const ModuleCase&) = delete;

    EngineContext* ctx() { return ctx_; }
    ModuleResult* result() { return &ctx_->moduleResult; }
    SyndromeSelection* selection() { return ctx_->selections; }

    // ---- Patient values ----
    ModuleCase& Syndrome(ConceptId syndromeId);
    ModuleCase& AgeYears(int years); // whole years, as GetPatientValue reads them
    ModuleCase& AgeDays(std::int32_t days);
    ModuleCase& Male();
    ModuleCase& Female();
    ModuleCase& Pregnant();
    ModuleCase& LastTrimester();
    ModuleCase& Nursing();
    ModuleCase& Creatinine(float mgPerDl);
    ModuleCase& Weight(float kg);
    ModuleCase& Height(float cm);
    ModuleCase& Clearance(float mlPerMin);

    // ---- Case lists ----
    ModuleCase& Answer(ConceptId question, ConceptId answer);
    // Enters the facts in the order CaseFacts lists them.
    ModuleCase& Fill(const CaseFacts& facts);
    ModuleCase& Factor(ConceptId factor);
    ModuleCase& Allergy(ConceptId conceptId);
    // The organism as a computation sees it: in the etiologies and first in
    // the working etiology.
    ModuleCase& Organism(ConceptId organism);
    ModuleCase& Etiology(ConceptId conceptId);       // etiologies only
    ModuleCase& WorkingEtiology(ConceptId organism); // working etiology only
    ModuleCase& Site(ConceptId site);
    ModuleCase& Susceptibility(ConceptId organism, ConceptId drugOrTest, float result);
    // A drug of the chosen regimen, with its class and the RouteCodes of its
    // dose lines.
    ModuleCase& ChosenDrug(ConceptId drug, ConceptId drugClass = 0,
                           std::initializer_list<RouteCode> routes = {});
    ModuleCase& ScoreItem(ConceptId item);
    ModuleCase& SurgeryItem(ConceptId item);
    ModuleCase& CardiacCondition(ConceptId condition);
    ModuleCase& DosedAt70kg(ConceptId drug);
    ModuleCase& CurrentMedication(ConceptId drug);

    // ---- Knowledge-base rows, held as in-memory records of the case ----
    // The drug hierarchy ("VocabDrug" and "VocabParentDrug").
    ModuleCase& DrugParent(ConceptId child, ConceptId parent);
    // The syndrome's etiology table, rows in the order given.
    ModuleCase& EtiologyRow(ConceptId organism, int rank, int severityClass, const char* text = "");
    ModuleCase& DrugCaveat(ConceptId drugOrClass, int routeCode, bool isClass, const char* text);
    ModuleCase& EmgSurgItem(ConceptId item, int nativePoints, int prostheticPoints,
                            const char* text = "");
    ModuleCase& CardiacRiskRow(ConceptId condition, char letter, const char* text = "");

    // Lends the case lists to the selection as the Summary screen does
    // before a computation; Unlend takes them back. Adding to a case list
    // ends a running loan first, so lend again after it. The notes and
    // caveats calls below lend around themselves.
    void Lend();
    void Unlend();

    // ---- Dispatcher calls ----
    // The checklist; the list is kept in the context as the screen keeps it.
    std::vector<FactorView> MitigatingFactors();
    // A fresh group list each call. Empiric() first gives a case without any
    // organism the default one, as a computation does.
    RegimenOutcome Empiric();
    RegimenOutcome Directed();
    void DoseSetup();
    // Buffers of the real sizes: the item's duration text and the report's
    // note. Pass wantText/wantNote false for a null buffer.
    DurationOutcome Duration(ConceptId drug = 0, ConceptId drugClass = 0, RouteCode route = 0,
                             bool wantText = true, bool wantNote = true);
    std::vector<std::string> EvaluationNotes();
    std::vector<std::string> Caveats();
    RouteCode RouteClass(ConceptId drug, ConceptId drugClass = 0);
    // The route the pipeline takes for a candidate of the first group.
    RouteCode CandidateRoute(ConceptId drug, ConceptId drugClass = 0, std::uint16_t regimenId = 0);

    // The groups of the last Empiric()/Directed() call (owned by the case).
    RegimenGroup* groups() { return groups_; }

    // ---- What the modules delivered ----
    // Rule numbers recorded by direct modules, then those added to the
    // ModuleResult, in the order recorded.
    std::vector<RuleNumber> FiredRules() const;
    bool Fired(RuleNumber rule) const;
    std::vector<ModuleTextView> Texts(ModuleTextKind kind) const;
    // Texts of one kind and scope, in the order added.
    std::vector<std::string> TextsOf(ModuleTextKind kind, ConceptId scope = 0) const;
    std::vector<ManagementId> ManagementIds() const;
    std::vector<DrugSetting> ResultDoseClasses() const;
    std::vector<DrugSetting> ResultDefaultDoseClasses() const;
    std::vector<DrugSetting> ResultRoutes() const;    // RouteCodes
    std::vector<DrugSetting> ResultDurations() const; // days
    RouteCode ResultRouteCode() const { return ctx_->moduleResult.routeCode; }
    std::vector<DrugSetting> DoseClasses() const;
    std::vector<DrugSetting> DefaultDoseClasses() const;
    std::vector<DrugSetting> RouteOverrides() const;
    std::vector<DrugSetting> DoseTypes() const;
    // (organism, drug) pairs with the value given.
    struct IgnoredPair {
        ConceptId organism;
        ConceptId drug;
        float value;
        bool operator==(const IgnoredPair&) const = default;
    };
    std::vector<IgnoredPair> IgnoredResistance() const;

    // Empties the ModuleResult and the rule, dose-class and route lists, as a
    // new computation does.
    void ClearResults();

  private:
    struct Rows; // knowledge-base rows added so far
    void FreeGroups();
    void RebuildRecords();
    RegimenGroup* FreshGroups();
    void FreeCase();

    EngineContext* ctx_;
    bool opened_ = false; // closed through the knowledge base, not freed here
    Rows* rows_;
    RegimenGroup* groups_ = nullptr;
    std::unique_ptr<CaseLoan> loan_;
};

// The texts of a slot array, up to the first empty slot.
std::vector<std::string> SlotTexts(char* const* slots);
// Frees the texts of a 20-slot array and clears it.
void FreeSlots(char** slots);

// Registers a module for the length of a test scope.
class ScopedModule {
  public:
    explicit ScopedModule(const SyndromeModule& module);
    ~ScopedModule();
    ScopedModule(const ScopedModule&) = delete;
    ScopedModule& operator=(const ScopedModule&) = delete;

  private:
    ConceptId syndromeId_;
};

// A module of the given style with every role empty, to be filled by a test.
SyndromeModule EmptyModule(ConceptId syndromeId, ModuleStyle style = ModuleStyle::Direct);
