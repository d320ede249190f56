// A fallback keeps what made the first choice right. Every management that a
// module picks on the demonstration screens is entered on every distinct path
// that reaches it (each set of rules that fired, each sex and age the rules
// tell apart) with no patient factor, and the first regimen that "Rx" shows
// then gives the cover the management must keep: what that regimen treats
// (within what cover_sweep_tables.cpp says the syndrome or management is for;
// an organism named on the path narrows it to that organism). The path is
// entered again with each single patient factor, and one path for each set
// of rules with each pair of factors; the first regimen shown must keep the
// cover. A case that misses it stands in kKeptCoverCases with the reason
// (and a report that lists nothing must say what to do), or in
// kPendingCoverCases until the data is mended; a row that no failing case
// needs is stale.
//
// One syndrome alone: tests_sweep --gtest_filter='*/Pneumonia'; with
// CLINAXIS_SWEEP_PENDING=show the pending cases fail too, each with its row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/kb_entries.h"
#include "engine/regimen_pipeline.h"
#include "suite/calculators.h"
#include "suite/concept_ids.h"
#include "suite/concept_list.h"
#include "tests/support/demo_case.h"
#include "tests/support/demo_paths.h"
#include "tests/support/drug_spectrum.h"
#include "tests/support/patient_factors.h"
#include "tests/sweep/cover_sweep_tables.h"

using namespace concepts;

namespace {

// The syndromes as the test names and the tables spell them.
struct SyndromeNames {
    ConceptId syndrome;
    const char* testName;
    const char* constant;
};
const SyndromeNames kSyndromeNames[] = {
    {kSyndromeBioterrorism, "Bioterrorism", "kSyndromeBioterrorism"},
    {kSyndromeBite, "Bite", "kSyndromeBite"},
    {kSyndromeCatheterRelatedBacteremia, "CatheterRelatedBacteremia",
     "kSyndromeCatheterRelatedBacteremia"},
    {kSyndromeDiabeticFoot, "DiabeticFoot", "kSyndromeDiabeticFoot"},
    {kSyndromeDiverticulitis, "Diverticulitis", "kSyndromeDiverticulitis"},
    {kSyndromeEndocarditis, "Endocarditis", "kSyndromeEndocarditis"},
    {kSyndromeEndocarditisProphylaxis, "EndocarditisProphylaxis",
     "kSyndromeEndocarditisProphylaxis"},
    {kSyndromeJointInfection, "JointInfection", "kSyndromeJointInfection"},
    {kSyndromeMeningitis, "Meningitis", "kSyndromeMeningitis"},
    {kSyndromeNeutropenicFever, "NeutropenicFever", "kSyndromeNeutropenicFever"},
    {kSyndromeOsteomyelitis, "Osteomyelitis", "kSyndromeOsteomyelitis"},
    {kSyndromePeritonitis, "Peritonitis", "kSyndromePeritonitis"},
    {kSyndromePharyngitis, "Pharyngitis", "kSyndromePharyngitis"},
    {kSyndromePneumonia, "Pneumonia", "kSyndromePneumonia"},
    {kSyndromeProstatitis, "Prostatitis", "kSyndromeProstatitis"},
    {kSyndromeSepsis, "Sepsis", "kSyndromeSepsis"},
    {kSyndromeSexuallyTransmittedDisease, "SexuallyTransmittedDisease",
     "kSyndromeSexuallyTransmittedDisease"},
    {kSyndromeSinusitis, "Sinusitis", "kSyndromeSinusitis"},
    {kSyndromeSkinSoftTissue, "SkinSoftTissue", "kSyndromeSkinSoftTissue"},
    {kSyndromeSurgicalProphylaxis, "SurgicalProphylaxis", "kSyndromeSurgicalProphylaxis"},
    {kSyndromeSurgicalSiteInfection, "SurgicalSiteInfection", "kSyndromeSurgicalSiteInfection"},
    {kSyndromeUrinaryTractInfection, "UrinaryTractInfection", "kSyndromeUrinaryTractInfection"},
};

const SyndromeNames& NamesOf(ConceptId syndrome) {
    for (const SyndromeNames& names : kSyndromeNames) {
        if (names.syndrome == syndrome) {
            return names;
        }
    }
    static const SyndromeNames unknown = {0, "Unknown", "0"};
    return unknown;
}

// One patient factor, or two, as the Patient Data and Allergies screens leave
// them.

bool IsAllergy(const PatientFactor& factor) {
    return !factor.allergies.empty();
}

// Both factors at once: ticking penicillin anaphylaxis ticks the penicillins
// too. The second is named without its "allergy ".
PatientFactor Together(const PatientFactor& first, const PatientFactor& second) {
    PatientFactor both = first;
    const std::string prefix = "allergy ";
    both.name +=
        " + " + (second.name.starts_with(prefix) ? second.name.substr(prefix.size()) : second.name);
    for (ConceptId allergy : second.allergies) {
        if (std::find(both.allergies.begin(), both.allergies.end(), allergy) ==
            both.allergies.end()) {
            both.allergies.push_back(allergy);
        }
    }
    both.pregnant = first.pregnant || second.pregnant;
    both.lastTrimester = first.lastTrimester || second.lastTrimester;
    both.nursing = first.nursing || second.nursing;
    return both;
}

std::vector<PatientFactor> SingleAllergies(const EngineContext* ctx) {
    std::vector<PatientFactor> allergies;
    const AllergyTable table(ctx->kbAllergy);
    for (int i = 0; i < table.Count(); ++i) {
        const AllergyEntry entry = table[i];
        if (entry.conceptId == kAllergyNone) {
            continue;
        }
        if (entry.conceptId == kAllergyImmediatePenicillinReaction) {
            allergies.push_back(
                {.name = entry.name,
                 .allergies = {kAllergyImmediatePenicillinReaction, kDrugClassPenicillins}});
        } else {
            allergies.push_back(
                {.name = std::string("allergy ") + entry.name, .allergies = {entry.conceptId}});
        }
    }
    return allergies;
}

bool IsAnaphylaxis(const PatientFactor& factor) {
    return IsAllergy(factor) && factor.allergies.front() == kAllergyImmediatePenicillinReaction;
}

bool IsPenicillins(const PatientFactor& factor) {
    return IsAllergy(factor) && factor.allergies.front() == kDrugClassPenicillins;
}

std::vector<PatientFactor> Women() {
    return {
        {.name = "pregnant", .pregnant = true},
        {.name = "last trimester", .pregnant = true, .lastTrimester = true},
        {.name = "nursing", .nursing = true},
    };
}

// Swept on every path: each allergy alone, penicillin anaphylaxis with each
// other allergy, pregnant, last trimester, nursing, a clearance of 10 mL/min.
std::vector<PatientFactor> SingleFactors(const EngineContext* ctx) {
    const std::vector<PatientFactor> allergies = SingleAllergies(ctx);
    std::vector<PatientFactor> factors = allergies;
    for (const PatientFactor& anaphylaxis : allergies) {
        if (!IsAnaphylaxis(anaphylaxis)) {
            continue;
        }
        for (const PatientFactor& other : allergies) {
            if (!IsAnaphylaxis(other) && !IsPenicillins(other)) {
                factors.push_back(Together(anaphylaxis, other));
            }
        }
    }
    for (const PatientFactor& woman : Women()) {
        factors.push_back(woman);
    }
    factors.push_back({.name = "clearance 10 mL/min", .lowClearance = true});
    return factors;
}

// Swept on one path for each set of rules: pregnant, last trimester and
// nursing with each allergy, and every two allergies not swept already (the
// penicillins with anaphylaxis are anaphylaxis).
std::vector<PatientFactor> PairFactors(const EngineContext* ctx) {
    const std::vector<PatientFactor> allergies = SingleAllergies(ctx);
    std::vector<PatientFactor> pairs;
    for (const PatientFactor& woman : Women()) {
        for (const PatientFactor& allergy : allergies) {
            pairs.push_back(Together(woman, allergy));
        }
    }
    for (std::size_t i = 0; i < allergies.size(); ++i) {
        for (std::size_t j = i + 1; j < allergies.size(); ++j) {
            if (!IsAnaphylaxis(allergies[i]) && !IsAnaphylaxis(allergies[j])) {
                pairs.push_back(Together(allergies[i], allergies[j]));
            }
        }
    }
    return pairs;
}

bool ContainsNoCase(const std::string& text, const char* word) {
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find(word) != std::string::npos;
}

// A text that tells the clinician what to do instead of a drug.
bool TellsWhatToDo(const std::string& text) {
    static const char* const kInstructions[] = {
        "consult", "desensiti",     "refer",      "cryotherapy",  "surgical", "remov",
        "drain",   "debride",       "give ",      "use ",         "treat",    "admit",
        "switch",  "no antibiotic", "not needed", "not indicated"};
    return std::any_of(std::begin(kInstructions), std::end(kInstructions),
                       [&](const char* word) { return ContainsNoCase(text, word); });
}

// The report says what to do: the engine's messages, which recommend a
// consultation, or a note of the module that says it.
bool ReportSaysWhatToDo(const RegimenGroup* group) {
    const char* note = group->noteText;
    return TextStartsWith(note, kAllContraindicatedMessage) ||
           TextStartsWith(note, kNotAvailableMessage) || (note != nullptr && TellsWhatToDo(note));
}

// What "Rx" showed first for one case.
struct Shown {
    ManagementId picked = 0;
    bool listsADrug = false;
    std::vector<ConceptId> drugs;
    std::string drugNames; // "Ceftriaxone + Azithromycin", or the note's first line
    OrganismGroups cover = 0;
    std::vector<std::string> unknownDrugs; // without a spectrum row
    bool saysWhatToDo = false;
    std::string path;
};

// The first regimen: the run of items of the first listed regimen of the
// first group that lists one. Its components cover together; the drugs that
// stand for one component (a class) cover only what each of them covers.
void ReadFirstRegimen(const RegimenGroup* groups, Shown* shown) {
    constexpr int kNotOfferedLine = 9;
    for (const RegimenGroup* group = groups; group != nullptr; group = group->next) {
        const RegimenItem* first = group->items;
        while (first != nullptr && first->line >= kNotOfferedLine) {
            first = first->next;
        }
        if (first == nullptr) {
            continue;
        }
        std::map<std::uint16_t, OrganismGroups> components;
        for (const RegimenItem* item = first;
             item != nullptr && item->regimenId == first->regimenId; item = item->next) {
            shown->drugs.push_back(item->drugId);
            const std::string name =
                item->drugName != nullptr ? item->drugName : std::to_string(item->drugId);
            const bool alternative = components.count(item->andGroup) != 0;
            shown->drugNames +=
                shown->drugNames.empty() ? name : (alternative ? " or " : " + ") + name;
            const DrugSpectrum* spectrum = FindDrugSpectrum(item->drugId);
            if (spectrum == nullptr) {
                shown->unknownDrugs.push_back(name);
            }
            const OrganismGroups groupsOfDrug = spectrum != nullptr ? spectrum->groups : 0;
            auto [component, added] = components.emplace(item->andGroup, groupsOfDrug);
            if (!added) {
                component->second &= groupsOfDrug;
            }
        }
        for (const auto& [andGroup, cover] : components) {
            shown->cover |= cover;
        }
        shown->listsADrug = true;
        return;
    }
}

// What the management is for: its own row, or its syndrome's.
OrganismGroups CoverToKeep(ConceptId syndrome, ManagementId management) {
    for (const ManagementCover& row : kManagementCover) {
        if (row.syndrome == syndrome && row.management == management) {
            return row.groups;
        }
    }
    for (const SyndromeCover& row : kSyndromeCover) {
        if (row.syndrome == syndrome) {
            return row.groups;
        }
    }
    return kEveryGroup;
}

// What the organisms named on the path stand for.
OrganismGroups PathOrganisms(const DemoPath& path) {
    if (path.input.organism == 0) {
        return kEveryGroup;
    }
    OrganismGroups groups = OrganismGroupsOf(path.input.organism);
    for (ConceptId organism : path.moreOrganisms) {
        groups |= OrganismGroupsOf(organism);
    }
    return groups;
}

// One (management, factors) key of the sweep: its failing cases.
struct CaseKey {
    ManagementId management;
    std::string factors;
    auto operator<=>(const CaseKey&) const = default;
};

struct Failure {
    std::string line; // the first failing case, readable
    bool listsADrug = false;
    bool saysWhatToDo = false;
    int cases = 0;
};

// The counts of every syndrome swept by this run of the program.
struct SweepCounts {
    int syndromes = 0;
    std::size_t managements = 0;
    std::size_t paths = 0;
    int singleCases = 0;
    int pairCases = 0;
    int keptRows = 0;
    int pendingRows = 0;
    int pendingFailing = 0;
};
SweepCounts gTotals;

class DemoCoverSweep : public DemoKbTest, public ::testing::WithParamInterface<ConceptId> {
  public:
    static void TearDownTestSuite() {
        if (gTotals.syndromes > 1) {
            std::cout << "cover sweep, " << gTotals.syndromes
                      << " syndromes: " << gTotals.managements << " managements, " << gTotals.paths
                      << " paths, " << gTotals.singleCases << " single-factor cases, "
                      << gTotals.pairCases << " pair cases, " << gTotals.keptRows << " kept rows, "
                      << gTotals.pendingRows << " pending rows (" << gTotals.pendingFailing
                      << " still failing)\n";
        }
        DemoKbTest::TearDownTestSuite();
    }

  protected:
    Shown Run(const DemoPath& path) {
        DemoPath entered = path;
        EnterDemoPath(ctx_, entered);
        // The factors screen offers again what the changed patient allows.
        const std::vector<ConceptId> offered = OfferedFactors(ctx_);
        std::vector<ConceptId>& ticked = entered.input.factors;
        const auto notOffered = std::remove_if(ticked.begin(), ticked.end(), [&](ConceptId f) {
            return std::find(offered.begin(), offered.end(), f) == offered.end();
        });
        if (notOffered != ticked.end()) {
            ticked.erase(notOffered, ticked.end());
            EnterDemoPath(ctx_, entered);
        }
        Compute();
        Shown shown;
        shown.path = ReadableDemoPath(ctx_, entered);
        if (groups_ == nullptr) {
            return shown;
        }
        shown.picked = groups_->managementId;
        ReadFirstRegimen(groups_, &shown);
        if (!shown.listsADrug) {
            shown.saysWhatToDo = ReportSaysWhatToDo(groups_);
            const char* note = groups_->noteText != nullptr ? groups_->noteText : "";
            shown.drugNames = "no drug: \"" + std::string(note, std::strcspn(note, "\n")) + "\"";
        }
        ++casesRun_;
        return shown;
    }

    int casesRun_ = 0;
};

std::string FailureLine(const std::string& syndrome, ManagementId reachedFrom, const Shown& shown,
                        const std::string& factors, OrganismGroups missing) {
    std::string line = syndrome + " | management " +
                       std::to_string(shown.picked != 0 ? shown.picked : reachedFrom);
    if (shown.picked == 0) {
        line += " (the module's note alone)";
    } else if (shown.picked != reachedFrom) {
        line +=
            " (picked under the factors on management " + std::to_string(reachedFrom) + "'s path)";
    }
    line += " | " + factors + " | Rx: " + shown.drugNames;
    if (shown.listsADrug || missing != 0) {
        line += " | misses: " + OrganismGroupNames(missing);
    }
    for (const std::string& drug : shown.unknownDrugs) {
        line += " | no spectrum row for " + drug;
    }
    return line + " | path: " + shown.path;
}

TEST_P(DemoCoverSweep, FirstRegimenKeepsTheCover) {
    const ConceptId syndrome = GetParam();
    const std::string syndromeName = NamesOf(syndrome).testName;
    const DemoPathSurvey& survey = SurveyDemoPaths(ctx_, syndrome);
    ASSERT_FALSE(survey.distinctPaths.empty());
    const DemoPatient lowClearance = WithClearance(AdultOf70Kg(45, true), kLowClearance);
    ASSERT_EQ(lowClearance.creatinineClearance, kLowClearance) << lowClearance.serumCreatinine;

    const std::vector<PatientFactor> singles = SingleFactors(ctx_);
    const std::vector<PatientFactor> pairs = PairFactors(ctx_);
    std::map<CaseKey, Failure> failures;
    std::set<CaseKey> reached;
    int singleCases = 0;
    int pairCases = 0;
    std::set<std::pair<ManagementId, std::string>> pairPaths; // (management, rules) swept
    const auto sweep = [&](const DemoPath& path, ManagementId management, OrganismGroups keep,
                           const PatientFactor& factor, int* counter) {
        const Shown shown = Run(WithFactor(path, factor));
        ++*counter;
        const CaseKey key{shown.picked != 0 ? shown.picked : management, factor.name};
        reached.insert(key);
        const OrganismGroups missing = keep & ~shown.cover;
        if (shown.listsADrug && missing == 0 && shown.unknownDrugs.empty()) {
            return;
        }
        Failure& failure = failures[key];
        if (failure.cases++ == 0) {
            failure.line = FailureLine(syndromeName, management, shown, factor.name, missing);
            failure.listsADrug = shown.listsADrug;
            failure.saysWhatToDo = shown.saysWhatToDo;
        } else if (failure.listsADrug && !shown.listsADrug) {
            // A case that lists nothing is the one the kept row must answer.
            failure.line = FailureLine(syndromeName, management, shown, factor.name, missing);
            failure.listsADrug = false;
            failure.saysWhatToDo = shown.saysWhatToDo;
        } else if (!shown.listsADrug) {
            failure.saysWhatToDo = failure.saysWhatToDo && shown.saysWhatToDo;
        }
    };

    for (const auto& [pathKey, path] : survey.distinctPaths) {
        const ManagementId management = pathKey.management;
        const Shown plain = Run(path);
        const CaseKey plainKey{management, kNoFactor};
        reached.insert(plainKey);
        if (!plain.listsADrug || !plain.unknownDrugs.empty()) {
            Failure& failure = failures[plainKey];
            if (failure.cases++ == 0) {
                failure.line = FailureLine(syndromeName, management, plain, kNoFactor, 0);
                failure.listsADrug = plain.listsADrug;
                failure.saysWhatToDo = plain.saysWhatToDo;
            }
            continue;
        }
        const OrganismGroups keep =
            plain.cover & CoverToKeep(syndrome, management) & PathOrganisms(path);
        const auto women = [&](const PatientFactor& factor) {
            // The Patient Data screen refuses a woman with prostatitis.
            return syndrome == kSyndromeProstatitis && MakesAWoman(factor);
        };
        for (const PatientFactor& factor : singles) {
            if (!women(factor)) {
                sweep(path, management, keep, factor, &singleCases);
            }
        }
        if (pairPaths.insert({management, pathKey.rules}).second) {
            for (const PatientFactor& factor : pairs) {
                if (!women(factor)) {
                    sweep(path, management, keep, factor, &pairCases);
                }
            }
        }
    }

    std::vector<std::string> lines;
    std::vector<std::string> pendingSuggestions;
    std::set<CaseKey> keptUsed;
    std::set<CaseKey> pendingUsed;
    int keptRows = 0;
    int pendingRows = 0;
    std::map<CaseKey, const KeptCoverCase*> kept;
    std::map<CaseKey, const KeptCoverCase*> pending;
    for (const KeptCoverCase& row : kKeptCoverCases) {
        if (row.syndrome == syndrome) {
            ++keptRows;
            kept.emplace(CaseKey{row.management, row.factors}, &row);
        }
    }
    // CLINAXIS_SWEEP_PENDING=show lists the pending cases as failures too,
    // with their rows, to review them or to make the list again.
    const char* showPending = std::getenv("CLINAXIS_SWEEP_PENDING");
    const bool applyPending = showPending == nullptr || std::strcmp(showPending, "show") != 0;
    for (const KeptCoverCase& row : kPendingCoverCases) {
        if (row.syndrome == syndrome) {
            ++pendingRows;
            if (applyPending) {
                pending.emplace(CaseKey{row.management, row.factors}, &row);
            }
        }
    }
    int pendingFailing = 0;
    for (const auto& [key, failure] : failures) {
        const std::string more =
            failure.cases > 1 ? " (and " + std::to_string(failure.cases - 1) + " more paths)" : "";
        if (pending.count(key) != 0) {
            pendingUsed.insert(key);
            ++pendingFailing;
            continue;
        }
        const auto found = kept.find(key);
        if (found == kept.end()) {
            lines.push_back(failure.line + more);
            pendingSuggestions.push_back("    {" + std::string(NamesOf(syndrome).constant) + ", " +
                                         std::to_string(key.management) + ", \"" + key.factors +
                                         "\", kNotYetReviewed},");
            continue;
        }
        keptUsed.insert(key);
        const std::string reason = found->second->reason != nullptr ? found->second->reason : "";
        if (reason.empty()) {
            lines.push_back(failure.line + " | kept without a reason");
        } else if (failure.listsADrug && !TellsWhatToDo(reason)) {
            lines.push_back(failure.line +
                            " | kept, but the reason does not say what to do: " + reason);
        } else if (!failure.listsADrug && !failure.saysWhatToDo) {
            lines.push_back(failure.line + " | kept, but the report does not say what to do (" +
                            reason + ")");
        }
    }
    for (const auto& [key, row] : kept) {
        if (keptUsed.count(key) == 0) {
            lines.push_back(syndromeName + " | management " + std::to_string(key.management) +
                            " | " + key.factors + " | stale kept row: " +
                            (reached.count(key) != 0 ? "every case keeps the cover now"
                                                     : "no swept case reaches it"));
        }
    }
    for (const auto& [key, row] : pending) {
        if (pendingUsed.count(key) == 0) {
            lines.push_back(syndromeName + " | management " + std::to_string(key.management) +
                            " | " + key.factors + " | stale pending row: " +
                            (reached.count(key) != 0 ? "every case keeps the cover now"
                                                     : "no swept case reaches it"));
        }
    }

    std::set<ManagementId> managements;
    for (const auto& [pathKey, path] : survey.distinctPaths) {
        managements.insert(pathKey.management);
    }
    for (const ManagementCover& row : kManagementCover) {
        if (row.syndrome == syndrome &&
            (managements.count(row.management) == 0 || std::strlen(row.reason) == 0)) {
            lines.push_back(syndromeName + " | management " + std::to_string(row.management) +
                            " | cover row: no path reaches the management, or no reason");
        }
    }
    const std::string counts =
        "cover sweep " + syndromeName + ": " + std::to_string(managements.size()) +
        " managements, " + std::to_string(survey.distinctPaths.size()) + " paths (" +
        std::to_string(pairPaths.size()) + " with pairs), " + std::to_string(singleCases) +
        " single-factor cases, " + std::to_string(pairCases) + " pair cases, " +
        std::to_string(keptRows) + " kept rows, " + std::to_string(pendingRows) +
        " pending rows (" + std::to_string(pendingFailing) + " still failing)";
    std::cout << counts << "\n";
    ++gTotals.syndromes;
    gTotals.managements += managements.size();
    gTotals.paths += survey.distinctPaths.size();
    gTotals.singleCases += singleCases;
    gTotals.pairCases += pairCases;
    gTotals.keptRows += keptRows;
    gTotals.pendingRows += pendingRows;
    gTotals.pendingFailing += pendingFailing;
    RecordProperty("counts", counts);
    EXPECT_TRUE(lines.empty()) << lines.size() << " failures:\n"
                               << JoinLines(lines)
                               << "Rows for kPendingCoverCases, if they are to wait:\n"
                               << JoinLines(pendingSuggestions);
}

// The cover of what "Rx" shows first: the components of a combination add
// up, the drugs that stand for one component (a class) count only for what
// each of them covers, and a regimen not offered is passed over.
RegimenItem Item(ConceptId drug, std::uint16_t regimen, std::uint8_t line, std::uint16_t andGroup) {
    RegimenItem item{};
    item.drugId = drug;
    item.regimenId = regimen;
    item.line = line;
    item.andGroup = andGroup;
    return item;
}

TEST(FirstRegimenCover, AddsComponentsAndKeepsWhatEveryAlternativeCovers) {
    constexpr ConceptId kCeftriaxone = 520000003908;
    constexpr ConceptId kAzithromycin = 900000003909;
    constexpr ConceptId kCiprofloxacin = 110000003908;
    constexpr ConceptId kMoxifloxacin = 10160000003902;
    RegimenItem notOffered = Item(kCiprofloxacin, 7, 9, 0);
    RegimenItem ceftriaxone = Item(kCeftriaxone, 1, 1, 0);
    RegimenItem azithromycin = Item(kAzithromycin, 1, 1, 1);
    RegimenItem nextRegimen = Item(kCiprofloxacin, 2, 1, 0);
    notOffered.next = &ceftriaxone;
    ceftriaxone.next = &azithromycin;
    azithromycin.next = &nextRegimen;
    RegimenGroup group{};
    group.items = &notOffered;
    Shown combination;
    ReadFirstRegimen(&group, &combination);
    EXPECT_TRUE(combination.listsADrug);
    EXPECT_EQ(combination.drugs, (std::vector<ConceptId>{kCeftriaxone, kAzithromycin}));
    EXPECT_EQ(combination.cover,
              FindDrugSpectrum(kCeftriaxone)->groups | FindDrugSpectrum(kAzithromycin)->groups);

    RegimenItem ciprofloxacin = Item(kCiprofloxacin, 3, 1, 0);
    RegimenItem moxifloxacin = Item(kMoxifloxacin, 3, 1, 0);
    ciprofloxacin.next = &moxifloxacin;
    group.items = &ciprofloxacin;
    Shown alternatives;
    ReadFirstRegimen(&group, &alternatives);
    EXPECT_EQ(alternatives.drugNames,
              std::to_string(kCiprofloxacin) + " or " + std::to_string(kMoxifloxacin));
    EXPECT_EQ(alternatives.cover,
              FindDrugSpectrum(kCiprofloxacin)->groups & FindDrugSpectrum(kMoxifloxacin)->groups);
    EXPECT_EQ(alternatives.cover & kGroupPneumococcus, 0u);

    group.items = &notOffered;
    notOffered.next = nullptr;
    Shown nothing;
    ReadFirstRegimen(&group, &nothing);
    EXPECT_FALSE(nothing.listsADrug);
}

TEST(CoverSweepTables, EveryRowGivesItsReason) {
    for (const SyndromeCover& row : kSyndromeCover) {
        EXPECT_GT(std::strlen(row.reason), 0u) << row.syndrome;
    }
    EXPECT_EQ(kSyndromeCover.size(), std::size(kSyndromeNames));
    for (const KeptCoverCase& row : kKeptCoverCases) {
        EXPECT_GT(std::strlen(row.reason), 0u) << row.management << " " << row.factors;
    }
    for (const KeptCoverCase& row : kPendingCoverCases) {
        EXPECT_STREQ(row.reason, kNotYetReviewed) << row.management << " " << row.factors;
    }
}

std::string SyndromeParamName(const ::testing::TestParamInfo<ConceptId>& info) {
    return NamesOf(info.param).testName;
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoCoverSweep, ::testing::ValuesIn(DemoSyndromes()),
                         SyndromeParamName);

} // namespace
