// What the recommendation report asks the engine and the modules for: the
// result of the case, the regimen "Rx" shows, the evaluation notes, the
// caveats and the duration note, each with the case lent to the single
// selection as the engine expects it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine_context.h"
#include "main_program/report_sections.h"

// For the length of a scope, the case's susceptibility results are only
// those of the organisms in `knownOrganisms` (the ones answered "Yes" on the
// Susceptibility screen): the results of an organism answered "No" are set
// aside, unchanged, and are back in their places when the scope ends, so that
// "Yes" again brings them back. The report holds one over its whole build, so
// that the computation, the notes, the caveats and the Summary read the same
// results.
class KnownSusceptibilitiesOnly {
  public:
    KnownSusceptibilitiesOnly(EngineContext* ctx, ConceptNode* knownOrganisms);
    ~KnownSusceptibilitiesOnly();
    KnownSusceptibilitiesOnly(const KnownSusceptibilitiesOnly&) = delete;
    KnownSusceptibilitiesOnly& operator=(const KnownSusceptibilitiesOnly&) = delete;

  private:
    EngineContext* ctx_;
    std::vector<ConceptNode*> all_; // every result, in the list's order
};

// Computes the recommendation for the case; the caller keeps the groups.
RegimenGroup* ComputeReportResult(EngineContext* ctx);

// Whether the result has regimens to show: it holds items, and not only
// items of line 9, exactly when the computation reported success with a
// regimen item. Read from the result itself, so a kept result shows as the
// build that computed it showed it.
bool ResultOffersRegimens(const RegimenGroup* groups);

// The regimen "Rx" shows: the chosen one, or the first when the chosen one
// is not in the result; none (the no-regimen form) when the result offers
// no regimen. Refills the chosen-regimen drug list when a regimen is chosen.
ChosenRegimen ChooseReportRegimen(EngineContext* ctx, RegimenGroup* groups,
                                  std::uint16_t chosenRegimen);

// The evaluation notes and the caveats for the chosen regimen. The texts
// that an earlier run of the same function added to the module result are
// removed first; those the modules added while they chose the regimen stay
// and are shown.
std::vector<std::string> ReportEvaluationNotes(EngineContext* ctx);
std::vector<std::string> ReportCaveats(EngineContext* ctx);
// The duration note of the whole regimen; empty without items.
std::string ReportDurationNote(EngineContext* ctx, const RegimenGroup* groups);
