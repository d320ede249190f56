// Rows of the syndrome-module tests' case tables and the checks that run
// them, for the tables that many modules write alike.
//
//   const RegimenCase cases[] = {{"mild", {{kSevereMild}}, {272}, 5330, "The recommended"}};
//   for (const RegimenCase& test : cases) {
//       SCOPED_TRACE(test.name);
//       ModuleCase c(kSyndrome);
//       c.Fill(test.facts);
//       ExpectEmpiric(c, test);
//   }
#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <vector>

#include "tests/support/module_harness.h"

// A case of a module that decides one regimen group: the rules it fires in
// order, the group's management id (0: none, and the empiric dispatcher
// returns 0),
// its texts and the dose classes and route overrides the module sets.
struct RegimenCase {
    const char* name;
    CaseFacts facts;
    std::vector<RuleNumber> rules; // none: no rule holds
    ManagementId id;
    const char* logic = nullptr; // the LogicText (its start, see TextMatch); null: none
    const char* note = nullptr;  // the NoteText likewise
    std::vector<DrugSetting> doseClasses = {};
    std::vector<DrugSetting> routes = {}; // route overrides
    // Checked for modules that deliver through the ModuleResult: the
    // management ids it holds after `id`, and its caveats (compared as the
    // texts are).
    std::vector<ManagementId> moreIds = {};
    std::vector<const char*> caveats = {};
};
void PrintTo(const RegimenCase& test, std::ostream* out); // its name

// How a row's texts are compared: as the start of the text, or whole.
enum class TextMatch { Start, Whole };

// Where a module leaves its dose classes and routes: in the case's own lists
// (written as the rules fire), or in the ModuleResult with its management
// ids and caveats.
enum class Delivery { Case, Result };

struct RegimenChecks {
    TextMatch texts = TextMatch::Start;
    Delivery delivery = Delivery::Case;
};

// Checks a regimen computation's outcome against the row (all but the
// dispatcher's result).
void ExpectRegimen(const ModuleCase& c, const RegimenOutcome& outcome, const RegimenCase& test,
                   RegimenChecks checks = {});

// Runs the empiric regimen on the filled case and checks the row, the
// dispatcher's result with it; the outcome is returned for the checks a
// table adds.
RegimenOutcome ExpectEmpiric(ModuleCase& c, const RegimenCase& test, RegimenChecks checks = {});

// A case of a module's duration: the one rule that decides (0: none), the
// days, the item's text and the note.
struct DurationCase {
    const char* name;
    CaseFacts facts;
    RuleNumber rule;
    std::int16_t days;
    const char* text;
    const char* note;
};

// The duration of `drug` on the filled case, checked against the row.
void ExpectDuration(ModuleCase& c, ConceptId drug, const DurationCase& test);
// The same for each row, on a fresh case of the syndrome filled with it.
void ExpectDurations(ConceptId syndromeId, ConceptId drug, std::span<const DurationCase> cases);

// A case of a module's checklist: the rules that decide it, in the order
// they fire, and the factors it offers, in order.
struct ChecklistCase {
    const char* name;
    CaseFacts facts;
    std::vector<RuleNumber> rules; // none: no rule fires
    std::vector<ConceptId> items;
};

// Fills a fresh case of the syndrome with each row and checks the checklist
// it offers.
void ExpectChecklists(ConceptId syndromeId, std::span<const ChecklistCase> cases);

// A case of a module's caveats where every rule that holds adds one caveat:
// the rules, in the order they fire.
struct CaveatCase {
    const char* name;
    CaseFacts facts;
    std::vector<RuleNumber> rules;
};

// Fills a fresh case of the syndrome with each row and checks its caveats.
void ExpectCaveatRules(ConceptId syndromeId, std::span<const CaveatCase> cases);
