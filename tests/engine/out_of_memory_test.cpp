// Allocation failures in the knowledge base's opening and in whole
// demonstration cases: the n-th allocation is made to fail for every n up to
// the number the unfailed run makes. Whatever n is, nothing crashes or leaks
// (the sanitizers watch), and the run gives either exactly the unfailed
// result or the out-of-memory report; never a partial result shown as whole.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/knowledge_base.h"
#include "engine/regimen_pipeline.h"
#include "modules/dispatch.h"
#include "suite/allocation.h"
#include "suite/concept_ids.h"
#include "tests/support/demo_case.h"

using namespace concepts;

namespace {

struct SweepCase {
    const char* name;
    ConceptId syndrome;
    ConceptId organism;
    std::vector<DemoAnswer> answers;
    std::vector<ConceptId> factors;
};

std::ostream& operator<<(std::ostream& out, const SweepCase& c) {
    return out << c.name;
}

const SweepCase kSweepCases[] = {
    {"Diverticulitis",
     kSyndromeDiverticulitis,
     0,
     {{kQuestionPatientGroup, kAnswerMildestGroup}, {kQuestionSeverity, kAnswerMild}},
     {}},
    {"CatheterBacteremiaWithMrsa",
     kSyndromeCatheterRelatedBacteremia,
     kOrganismMrsa,
     {{kQuestionCatheter, kAnswerPermanentTunneledOrImplantedCatheter}},
     {}},
    {"InhalationAnthrax",
     kSyndromeBioterrorism,
     0,
     {{kQuestionKind, kAnswerAnthraxClinicalInfection}},
     {kFactorContainedCasualties, kFactorInhalation}},
};

const char* Text(const char* text) {
    return text != nullptr ? text : "(none)";
}

// Every field of the result that the report can show.
std::string Render(const RegimenGroup* groups) {
    std::string out;
    char line[512];
    for (const RegimenGroup* group = groups; group != nullptr; group = group->next) {
        std::snprintf(line, sizeof line, "group %u option %d title %s\nlogic %s\nnote %s\n",
                      group->managementId, group->optionId, Text(group->title),
                      Text(group->logicText), Text(group->noteText));
        out += line;
        for (const RegimenItem* item = group->items; item != nullptr; item = item->next) {
            std::snprintf(line, sizeof line,
                          " item %llu class %llu regimen %u days %d line %d pref %u and %u "
                          "pos %u '%s' %s monograph %llu\n",
                          static_cast<unsigned long long>(item->drugId),
                          static_cast<unsigned long long>(item->classId), item->regimenId,
                          item->durationDays, item->line, item->preference, item->andGroup,
                          item->position, item->durationText, Text(item->drugName),
                          static_cast<unsigned long long>(item->monographId));
            out += line;
            for (const DoseLine* dose = item->doses; dose != nullptr; dose = dose->next) {
                std::snprintf(line, sizeof line,
                              "  dose %u base %u shown %.4f flags %u cost %.4f '%s' '%s' unit %u "
                              "%u route %u kind %u %s %s %s\n",
                              dose->dose, dose->baseAmount, dose->displayAmount, dose->flags,
                              dose->dailyCost, dose->doseText, dose->explanation, dose->unit,
                              dose->displayUnit, dose->route, dose->costKind, Text(dose->text1),
                              Text(dose->text2), Text(dose->frequency));
                out += line;
            }
        }
    }
    return out;
}

std::string RenderList(const char* name, const ConceptNode* list) {
    std::string out = name;
    char line[160];
    for (const ConceptNode* node = list; node != nullptr; node = node->next) {
        std::snprintf(line, sizeof line, " (%llu %llu %llu %u %u %u)",
                      static_cast<unsigned long long>(node->key1),
                      static_cast<unsigned long long>(node->key2),
                      static_cast<unsigned long long>(node->key3), node->value1.bits,
                      node->value2.bits, node->value3.bits);
        out += line;
    }
    return out + "\n";
}

std::string RenderSlots(const char* name, char** slots) {
    std::string out = name;
    for (int i = 0; i < kTextSlotCount && slots[i] != nullptr; ++i) {
        out += std::string(" [") + slots[i] + "]";
    }
    return out + "\n";
}

void FreeSlots(char** slots) {
    for (int i = 0; i < kTextSlotCount; ++i) {
        SuiteFree(slots[i]);
        slots[i] = nullptr;
    }
}

// What one run of the case gave: the rendering when it was reported whole,
// or the report that memory ran out.
struct RunOutcome {
    bool outOfMemory;
    std::string shown;
};

class OutOfMemorySweep : public DemoKbTest, public ::testing::WithParamInterface<SweepCase> {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DemoKbTest::SetUp());
        EnterPatient(ctx_, AdultOf70Kg(45, true, 100.0f));
        const SweepCase& c = GetParam();
        ASSERT_NO_FATAL_FAILURE(
            EnterCase(c.syndrome, c.answers, c.factors, c.organism, DemoOffers::kChecked));
    }

    // The computation, the choice of the first regimen, the notes and the
    // caveats, as the Summary screen asks for them after the Mitigating
    // Factors screen dropped the default dose classes.
    RunOutcome Run() {
        FreeConceptList(&ctx_->defaultDoseClasses);
        const int success = Compute();
        const int reported[] = {success, ctx_->outOfMemory};
        if (groups_ != nullptr && groups_->items != nullptr) {
            SelectRegimen(ctx_, groups_->items, 1, 0, nullptr);
        }
        char* notes[kTextSlotCount] = {};
        int notesWhole = 0;
        {
            const CaseLoan loan(ctx_, ctx_->selections);
            notesWhole = DispatchEvaluationNotes(ctx_, notes);
        }
        int caveatsWhole = 0;
        {
            const SelectionListsLoan loan(ctx_, ctx_->selections);
            caveatsWhole = DispatchCaveats(ctx_, slots_);
        }
        RunOutcome outcome{ctx_->outOfMemory != 0, ""};
        if (outcome.outOfMemory) {
            ExpectReportedFailure(reported[0], reported[1] != 0, notesWhole, caveatsWhole, notes);
        } else {
            EXPECT_EQ(notesWhole, 1);
            EXPECT_EQ(caveatsWhole, 1);
            outcome.shown = "success " + std::to_string(success) + "\n" + Render(groups_) +
                            RenderList("contraindicated", ctx_->contraindicated) +
                            RenderList("rejected", ctx_->rejectedNoDose) +
                            RenderList("70 kg", ctx_->dosedAt70kg) +
                            RenderList("chosen", ctx_->chosenRegimenDrugs) +
                            RenderSlots("notes", notes) + RenderSlots("caveats", slots_);
        }
        FreeSlots(notes);
        FreeSlots(slots_);
        return outcome;
    }

    // The computation reports its own failure, and every step of the report
    // after a failure gives nothing; the screen, which reads the flag once at
    // the end, shows the out-of-memory message instead of the report.
    void ExpectReportedFailure(int success, bool computationFailed, int notesWhole,
                               int caveatsWhole, char** notes) {
        if (!computationFailed) {
            return;
        }
        EXPECT_EQ(success, 0);
        if (groups_ != nullptr) {
            EXPECT_EQ(groups_->next, nullptr);
            EXPECT_EQ(groups_->items, nullptr);
            EXPECT_STREQ(groups_->noteText, kOutOfMemoryMessage);
        }
        EXPECT_EQ(ctx_->contraindicated, nullptr);
        EXPECT_EQ(ctx_->dosedAt70kg, nullptr);
        EXPECT_EQ(notesWhole, 0);
        EXPECT_EQ(caveatsWhole, 0);
        EXPECT_EQ(notes[0], nullptr);
        EXPECT_EQ(slots_[0], nullptr);
    }
};

TEST_P(OutOfMemorySweep, EveryFailedAllocationGivesTheWholeResultOrTheReport) {
    const std::uint64_t before = SuccessfulAllocationCount();
    const RunOutcome whole = Run();
    const auto allocations = static_cast<int>(SuccessfulAllocationCount() - before);
    ASSERT_FALSE(whole.outOfMemory);
    ASSERT_GT(allocations, 0);

    // Memory that stays exhausted from allocation n on, and a single failed
    // allocation n after which memory is there again.
    for (void (*fail)(int) : {FailAllocationAfter, FailOneAllocationAfter}) {
        int reported = 0;
        for (int n = 0; n <= allocations; ++n) {
            fail(n);
            const RunOutcome failed = Run();
            FailAllocationAfter(-1);
            if (failed.outOfMemory) {
                ++reported;
            } else {
                ASSERT_EQ(failed.shown, whole.shown) << "allocation " << n << " of " << allocations;
            }
            if (HasFailure()) {
                FAIL() << "allocation " << n << " of " << allocations;
            }
        }
        EXPECT_EQ(reported, allocations); // only the run without a failure is whole
        EXPECT_EQ(Run().shown, whole.shown);
    }
}

INSTANTIATE_TEST_SUITE_P(DemoCases, OutOfMemorySweep, ::testing::ValuesIn(kSweepCases),
                         [](const auto& info) { return std::string(info.param.name); });

class OutOfMemoryOpening : public DemoKbTest {};

// Whichever allocation of the opening fails, it says that memory ran out; a
// record it could not copy is never reported missing from the file.
TEST_F(OutOfMemoryOpening, ReportsTheOutOfMemoryMessageAlone) {
    char error[kKnowledgeBaseErrorSize];
    CloseKnowledgeBase(ctx_);
    const std::uint64_t before = SuccessfulAllocationCount();
    ASSERT_EQ(OpenKnowledgeBase(ctx_, 0, 1, error), 1) << error;
    const auto allocations = static_cast<int>(SuccessfulAllocationCount() - before);
    for (int n = 0; n < allocations; ++n) {
        CloseKnowledgeBase(ctx_);
        FailOneAllocationAfter(n);
        const int result = OpenKnowledgeBase(ctx_, 0, 1, error);
        FailAllocationAfter(-1);
        EXPECT_EQ(result, 0) << "allocation " << n;
        EXPECT_STREQ(error, kOutOfMemoryMessage) << "allocation " << n;
    }
    CloseKnowledgeBase(ctx_);
    ASSERT_EQ(OpenKnowledgeBase(ctx_, 0, 1, error), 1) << error;
}

} // namespace
