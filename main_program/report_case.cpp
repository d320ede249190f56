#include "main_program/report_case.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/module_kit.h"
#include "engine/regimen_pipeline.h"
#include "modules/dispatch.h"
#include "suite/allocation.h"

namespace {

constexpr std::size_t kDurationNoteSize = 1000;
// Marks (in a ModuleText's second key, which the modules leave 0) a text that
// a run of the report's own caveats or evaluation notes added.
constexpr std::uint64_t kAddedByReportRun = 1;

// The caveats and evaluation-notes roles add texts of their kind to the
// module result, some of them for the chosen regimen only; kept from run to
// run they would follow the report to another regimen after " Select ". A
// run first removes what the previous run of its kind added and marks what
// it adds itself; what the modules added while they chose the regimen stays.
class ReportRunTexts {
  public:
    ReportRunTexts(EngineContext* ctx, ModuleTextKind kind)
        : result_(ctx->moduleResult), kind_(kind) {
        for (TextNode* node = result_.texts; node != nullptr;) {
            TextNode* next = node->next;
            if (node->kind == kind_ && node->key2 == kAddedByReportRun)
                RemoveTextNode(&result_.texts, node);
            node = next;
        }
        for (const TextNode* node = result_.texts; node != nullptr; node = node->next)
            before_.push_back(node);
    }
    ~ReportRunTexts() {
        for (TextNode* node = result_.texts; node != nullptr; node = node->next)
            if (node->kind == kind_ &&
                std::find(before_.begin(), before_.end(), node) == before_.end())
                node->key2 = kAddedByReportRun;
    }
    ReportRunTexts(const ReportRunTexts&) = delete;
    ReportRunTexts& operator=(const ReportRunTexts&) = delete;

  private:
    ModuleResult& result_;
    ModuleTextKind kind_;
    std::vector<const TextNode*> before_;
};

// A cleared slot array whose texts are taken and freed at its end.
class TextSlots {
  public:
    TextSlots() = default;
    ~TextSlots() {
        for (char*& slot : slots_) {
            SuiteFree(slot);
            slot = nullptr;
        }
    }
    TextSlots(const TextSlots&) = delete;
    TextSlots& operator=(const TextSlots&) = delete;

    char** data() { return slots_; }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const char* slot : slots_) {
            if (slot == nullptr)
                break;
            texts.emplace_back(slot);
        }
        return texts;
    }

  private:
    char* slots_[kTextSlotCount] = {};
};

} // namespace

KnownSusceptibilitiesOnly::KnownSusceptibilitiesOnly(EngineContext* ctx,
                                                     ConceptNode* knownOrganisms)
    : ctx_(ctx) {
    for (ConceptNode* node = ctx->susceptibilities; node != nullptr; node = node->next)
        all_.push_back(node);
    ConceptNode** tail = &ctx->susceptibilities;
    for (ConceptNode* node : all_) {
        if (FindConceptPair(knownOrganisms, node->key1, 0) != 0) {
            *tail = node;
            tail = &node->next;
        }
    }
    *tail = nullptr;
}

KnownSusceptibilitiesOnly::~KnownSusceptibilitiesOnly() {
    // Results added meanwhile stay, after the ones put back.
    std::vector<ConceptNode*> added;
    for (ConceptNode* node = ctx_->susceptibilities; node != nullptr; node = node->next)
        if (std::find(all_.begin(), all_.end(), node) == all_.end())
            added.push_back(node);
    ConceptNode** tail = &ctx_->susceptibilities;
    for (const std::vector<ConceptNode*>* nodes : {&all_, &added}) {
        for (ConceptNode* node : *nodes) {
            *tail = node;
            tail = &node->next;
        }
    }
    *tail = nullptr;
}

RegimenGroup* ComputeReportResult(EngineContext* ctx) {
    const CaseLoan loan(ctx, ctx->selections);
    return ComputeRecommendations(ctx, ctx->selections, nullptr);
}

bool ResultOffersRegimens(const RegimenGroup* groups) {
    for (const RegimenGroup* group = groups; group != nullptr; group = group->next)
        for (const RegimenItem* item = group->items; item != nullptr; item = item->next)
            if (item->line != kNotOfferedLine)
                return true;
    return false;
}

ChosenRegimen ChooseReportRegimen(EngineContext* ctx, RegimenGroup* groups,
                                  std::uint16_t chosenRegimen) {
    ChosenRegimen chosen;
    if (!ResultOffersRegimens(groups))
        return chosen;
    RegimenItem* end = nullptr;
    RegimenItem* first = SelectRegimen(ctx, groups->items, 1, chosenRegimen, &end);
    if (first == nullptr && chosenRegimen != 0)
        first = SelectRegimen(ctx, groups->items, 1, 0, &end);
    if (first == nullptr || first->line >= kNotOfferedLine)
        return chosen;
    chosen.first = first;
    chosen.end = end;
    return chosen;
}

std::vector<std::string> ReportEvaluationNotes(EngineContext* ctx) {
    const ReportRunTexts run(ctx, kEvaluationNote);
    TextSlots slots;
    {
        const CaseLoan loan(ctx, ctx->selections);
        DispatchEvaluationNotes(ctx, slots.data());
    }
    return slots.Texts();
}

std::vector<std::string> ReportCaveats(EngineContext* ctx) {
    const ReportRunTexts run(ctx, kCaveat);

    TextSlots slots;
    {
        const SelectionListsLoan loan(ctx, ctx->selections);
        DispatchCaveats(ctx, slots.data());
    }

    return slots.Texts();
}

std::string ReportDurationNote(EngineContext* ctx, const RegimenGroup* groups) {
    if (groups == nullptr || groups->items == nullptr)
        return {};
    std::vector<char> note(kDurationNoteSize, '\0');
    DispatchDuration(ctx, {nullptr, 0}, {note.data(), note.size()}, 0, 0, 0);
    return std::string(note.data(), strnlen(note.data(), note.size()));
}
