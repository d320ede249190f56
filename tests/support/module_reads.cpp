/*
 * Checks whether the values a module reads can actually be entered on the case screens, given a
 * syndrome's loaded knowledge-base records. ScreensGive loads the syndrome's records, then routes
 * each ModuleRead by kind to a check that scans the etiology, susceptibility, susceptibility-drug
 * or allergy tables, or tests an age range. ExpectReads runs it over a module's whole read list
 * and compares each answer with the read's unreachable marker, so a stale marker fails as surely
 * as a missing screen.
 */
#include "tests/support/module_reads.h"

#include <gtest/gtest.h>

#include "engine/kb_entries.h"
#include "engine/knowledge_base.h"
#include "engine/lookups.h"
#include "suite/patient_age.h"
#include "tests/support/demo_case.h"

#include <vector>

namespace {

// Style 4 and 7 rows are headings without a check box.
bool Selectable(const EtiologyEntry& entry) {
    return entry.style != 4 && entry.style != 7;
}

// Matches only the organism itself; heading rows with the same organism do not count.
bool EtiologyOffersAsChoice(const EngineContext* ctx, ConceptId organism) {
    for (const EtiologyEntry& entry : EtiologyTable(ctx->kbEtiology)) {
        if (entry.organism == organism && Selectable(entry)) {
            return true;
        }
    }
    return false;
}

// Also accepts any selectable organism that the organism hierarchy places under the kind, as well
// as the kind itself.
bool EtiologyOffersKindOf(EngineContext* ctx, ConceptId kind) {
    for (const EtiologyEntry& entry : EtiologyTable(ctx->kbEtiology)) {
        if (Selectable(entry) && (entry.organism == kind ||
                                  IsConceptA(ctx, entry.organism, kind, kOrganismHierarchy) != 0)) {
            return true;
        }
    }
    return false;
}

// Drop-downs (style 2) give every result; a resistant-only check box
// (style 1) gives resistant when ticked and susceptible when unticked again.
bool PopupGives(const EngineContext* ctx, ConceptId syndrome, ConceptId organism, ConceptId drug,
                float result) {
    const SuscDrugTable drugs(ctx->kbSuscDrug);
    const SuscTable suscs(ctx->kbSusc);
    for (int s = 0; s < suscs.Count(); ++s) {
        const SuscEntry susc = suscs[s];
        if (susc.syndromeId != syndrome || susc.organismId != organism) {
            continue;
        }
        // A row that is not a drop-down still gives resistant or susceptible, so an intermediate
        // result from such a row skips the drug search and the next row is tried.
        const bool style2 = susc.style == 2;
        const bool gives = style2 || result == kResultResistant || result == kResultSusceptible;
        for (int i = 0; gives && i < drugs.Count(); ++i) {
            if (drugs[i].drugGroup == susc.drugGroup && drugs[i].drug == drug) {
                return true;
            }
        }
    }
    return false;
}

// A rule that asks only whether the case has susceptibility results.
bool PopupGivesAnyResult(const EngineContext* ctx, ConceptId syndrome, ConceptId organism) {
    const SuscDrugTable drugs(ctx->kbSuscDrug);
    const SuscTable suscs(ctx->kbSusc);
    for (int s = 0; s < suscs.Count(); ++s) {
        const SuscEntry susc = suscs[s];
        // The syndrome and organism test sits in the loop condition, so a row for another syndrome
        // or organism runs no iterations instead of using continue.
        for (int i = 0;
             susc.syndromeId == syndrome && susc.organismId == organism && i < drugs.Count(); ++i) {
            if (drugs[i].drugGroup == susc.drugGroup) {
                return true;
            }
        }
    }
    return false;
}

// Patient Data takes ages from the adult age to the oldest one.
bool PatientDataTakesAnAge(std::int32_t fewestYears, std::int32_t mostYears) {
    // An overlap test: the read's range passes if any year in it lies between the adult age and
    // the oldest patient converted from days to years.
    return fewestYears <= kOldestPatient / kDaysPerYear && mostYears >= kAdultAgeYears;
}

bool AllergyOffered(const EngineContext* ctx, ConceptId allergy) {
    const AllergyTable allergies(ctx->kbAllergy);
    for (int i = 0; i < allergies.Count(); ++i) {
        if (allergies[i].conceptId == allergy) {
            return true;
        }
    }
    return false;
}

std::string Described(const ModuleRead& read) {
    // Indexed by the ReadKind value, so these names must stay in the enum's order.
    static const char* const kKinds[] = {
        "answer", "organism", "kind of organism", "result", "allergy", "results of", "age"};
    std::string text =
        std::string(kKinds[static_cast<int>(read.kind)]) + " " + std::to_string(read.id);
    if (read.kind == ReadKind::kAnswer) {
        text += " of question " + std::to_string(read.question);
    } else if (read.kind == ReadKind::kAgeYears) {
        // Replaces the generic "age <id>" text, since an age read carries its range instead of an
        // id.
        text = "age " + std::to_string(read.fewestYears) + "-" + std::to_string(read.mostYears) +
               " years";
    } else if (read.kind == ReadKind::kResult) {
        // The result is cast to int, so a fractional result is truncated in the message.
        text += " with drug " + std::to_string(read.drug) + " = " +
                std::to_string(static_cast<int>(read.result));
    }
    return text;
}

} // namespace

bool ScreensGive(EngineContext* ctx, ConceptId syndrome, const ModuleRead& read) {
    // Without the syndrome's records, every table below would be the wrong one, so the read counts
    // as not given.
    if (LoadSyndromeRecords(ctx, syndrome) == 0) {
        return false;
    }
    switch (read.kind) {
    case ReadKind::kAnswer:
        return ClassificationOffers(ctx, read.question, read.id);
    case ReadKind::kOrganism:
        return EtiologyOffersAsChoice(ctx, read.id);
    case ReadKind::kKindOf:
        return EtiologyOffersKindOf(ctx, read.id);
    // A result needs the organism to be tickable first, because the popup is reached from its
    // etiology row.
    case ReadKind::kResult:
        return EtiologyOffersAsChoice(ctx, read.id) &&
               PopupGives(ctx, syndrome, read.id, read.drug, read.result);
    case ReadKind::kAllergy:
        return AllergyOffered(ctx, read.id);
    case ReadKind::kTested:
        return EtiologyOffersAsChoice(ctx, read.id) && PopupGivesAnyResult(ctx, syndrome, read.id);
    case ReadKind::kAgeYears:
        return PatientDataTakesAnAge(read.fewestYears, read.mostYears);
    }
    // Reached only for a kind value outside the listed enumerators.
    return false;
}

void ExpectReads(EngineContext* ctx, ConceptId syndrome, std::span<const ModuleRead> reads) {
    std::vector<std::string> wrong;
    for (const ModuleRead& read : reads) {
        const bool given = ScreensGive(ctx, syndrome, read);
        // A read with no unreachable note must be given; one with a note must not be, so a note
        // left behind after a screen begins to give the value also fails.
        if (read.unreachable == nullptr && !given) {
            wrong.push_back(Described(read) + ": no screen gives it");
        } else if (read.unreachable != nullptr && given) {
            wrong.push_back(Described(read) + ": a screen gives it now, though listed as \"" +
                            read.unreachable + "\"");
        }
    }
    // All mismatches are gathered first so a single failure reports every wrong read at once.
    EXPECT_TRUE(wrong.empty()) << JoinLines(wrong);
}
