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
