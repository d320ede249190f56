// The whole result of every demonstration case, as text, against the text
// kept in tests/engine/golden/: groups, items, dose lines, the engine's lists,
// the module's results and what the report asks for afterwards. Run with
// CLINAXIS_UPDATE_GOLDEN=1 to store the current texts instead.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/module_kit.h"
#include "engine/regimen_pipeline.h"
#include "modules/dispatch.h"
#include "suite/allocation.h"
#include "tests/support/demo_case.h"
#include "tools/demo_cases/demo_cases.h"

// gtest names a failing case by its name.
static void PrintTo(const DemoCaseInput& demo, std::ostream* out) {
    *out << demo.name;
}

namespace {

const std::string kGoldenDir = std::string(CLINAXIS_SOURCE_DIR) + "/tests/engine/golden/";

// Floats with every digit needed to tell two values apart.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

std::string Quoted(const char* text) {
    return text == nullptr ? "(none)" : "\"" + std::string(text) + "\"";
}

void WriteConceptList(std::ostream& out, const char* name, const ConceptNode* list) {
    out << name << ":";
    for (const ConceptNode* node = list; node != nullptr; node = node->next) {
        out << " (" << node->key1 << " " << node->key2 << " " << node->key3 << " "
            << node->value1.bits << " " << node->value2.bits << " " << node->value3.bits << ")";
    }
    out << "\n";
}

void WriteDoseLine(std::ostream& out, const DoseLine& line) {
    out << "    dose " << line.dose << " base " << line.baseAmount << " display "
        << Number(line.displayAmount) << " flags " << line.flags << " daily cost "
        << Number(line.dailyCost) << " unit " << int{line.unit} << " display unit "
        << int{line.displayUnit} << " route " << int{line.route} << " cost kind "
        << int{line.costKind} << "\n";
    out << "      text " << Quoted(line.doseText) << " explanation " << Quoted(line.explanation)
        << "\n";
    out << "      frequency " << Quoted(line.frequency) << " text1 " << Quoted(line.text1)
        << " text2 " << Quoted(line.text2) << "\n";
}

void WriteItem(std::ostream& out, const RegimenItem& item) {
    out << "  item regimen " << item.regimenId << " drug " << item.drugId << " "
        << Quoted(item.drugName) << " monograph " << item.monographId << " class " << item.classId
        << " line " << int{item.line} << " preference " << int{item.preference} << " and-group "
        << int{item.andGroup} << " position " << int{item.position} << " days " << item.durationDays
        << " " << Quoted(item.durationText) << "\n";
    for (const DoseLine* line = item.doses; line != nullptr; line = line->next) {
        WriteDoseLine(out, *line);
    }
}

void WriteGroups(std::ostream& out, const RegimenGroup* groups) {
    for (const RegimenGroup* group = groups; group != nullptr; group = group->next) {
        out << "group management " << group->managementId << " option " << group->optionId
            << " title " << Quoted(group->title) << "\n";
        out << "  logic " << Quoted(group->logicText) << "\n";
        out << "  note " << Quoted(group->noteText) << "\n";
        WriteConceptList(out, "  candidates", group->candidates);
        for (const RegimenItem* item = group->items; item != nullptr; item = item->next) {
            WriteItem(out, *item);
        }
    }
}

void WriteModuleResult(std::ostream& out, const ModuleResult& result) {
    for (const TextNode* text = result.texts; text != nullptr; text = text->next) {
        out << "module text kind " << int{text->kind} << " scope " << text->key << " " << text->key2
            << " " << Quoted(text->name) << " " << Quoted(text->data) << "\n";
    }
    WriteConceptList(out, "module management ids", result.managementIds);
    WriteConceptList(out, "module dose classes", result.doseClasses);
    WriteConceptList(out, "module default dose classes", result.defaultDoseClasses);
    WriteConceptList(out, "module routes", result.routes);
    WriteConceptList(out, "module rule numbers", result.ruleNumbers);
    out << "module route code " << int{result.routeCode} << "\n";
    WriteConceptList(out, "module durations", result.durations);
}

void WriteEngineLists(std::ostream& out, const EngineContext* ctx) {
    WriteConceptList(out, "contraindicated", ctx->contraindicated);
    WriteConceptList(out, "rejected without dose", ctx->rejectedNoDose);
    WriteConceptList(out, "site filtered", ctx->siteFiltered);
    WriteConceptList(out, "cross resistant", ctx->crossResistant);
    WriteConceptList(out, "dosed at 70 kg", ctx->dosedAt70kg);
    WriteConceptList(out, "rule numbers", ctx->ruleNumbers);
    WriteConceptList(out, "dose classes", ctx->doseClasses);
    WriteConceptList(out, "default dose classes", ctx->defaultDoseClasses);
    WriteConceptList(out, "route overrides", ctx->routeOverrides);
    WriteConceptList(out, "dose types", ctx->doseTypes);
    WriteConceptList(out, "ignored resistance", ctx->ignoredResistance);
    WriteConceptList(out, "etiologies", ctx->etiologies);
    WriteConceptList(out, "working etiology", ctx->workingEtiology);
    out << "weight " << Number(ctx->weightKg) << "\n";
}

void WriteSlots(std::ostream& out, const char* name, char** slots) {
    for (int i = 0; i < kTextSlotCount && slots[i] != nullptr; ++i) {
        out << name << " " << i << " " << Quoted(slots[i]) << "\n";
    }
}

class DemoResults : public DemoKbTest, public ::testing::WithParamInterface<DemoCaseInput> {
  protected:
    // The Summary screen's computation and what the report asks for after it.
    std::string ComputeAndDescribe() {
        std::ostringstream out;
        FreeRegimenGroups(&groups_);
        int success = -1;
        groups_ = ComputeAsSummary(ctx_, &success);
        out << "success " << success << "\n";
        WriteGroups(out, groups_);
        WriteEngineLists(out, ctx_);
        WriteModuleResult(out, ctx_->moduleResult);
        if (groups_ == nullptr || groups_->items == nullptr) {
            return out.str();
        }
        RegimenItem* end = nullptr;
        RegimenItem* chosen = SelectRegimen(ctx_, groups_->items, 1, 0, &end);
        out << "regimens " << CountRegimens(groups_->items) << "\n";
        WriteConceptList(out, "chosen regimen drugs", ctx_->chosenRegimenDrugs);
        for (RegimenItem* item = chosen; item != nullptr && item != end; item = item->next) {
            char text[103] = "";
            char note[1024] = "";
            const std::int16_t days =
                DispatchDuration(ctx_, {text, sizeof text}, {note, sizeof note}, item->drugId,
                                 item->classId, item->doses != nullptr ? item->doses->route : 0);
            out << "duration " << item->drugId << " " << days << " " << Quoted(text) << " "
                << Quoted(note) << "\n";
        }
        const SelectionListsLoan loan(ctx_, ctx_->selections);
        DispatchEvaluationNotes(ctx_, slots_);
        WriteSlots(out, "evaluation note", slots_);
        FreeSlots();
        DispatchCaveats(ctx_, slots_);
        WriteSlots(out, "caveat", slots_);
        FreeSlots();
        return out.str();
    }

    void FreeSlots() {
        for (char*& slot : slots_) {
            SuiteFree(slot);
            slot = nullptr;
        }
    }
};

// Moves the knowledge-base file out of the device folder for the length of
// a scope.
class KnowledgeBaseFileAside {
  public:
    KnowledgeBaseFileAside()
        : file_(std::string(std::getenv("CLINAXIS_ROOT")) +
                "/Program Files/Clinaxis/CEGermivexDB-Clnx.pdb") {
        std::filesystem::rename(file_, file_ + ".aside");
    }
    ~KnowledgeBaseFileAside() { std::filesystem::rename(file_ + ".aside", file_); }
    KnowledgeBaseFileAside(const KnowledgeBaseFileAside&) = delete;
    KnowledgeBaseFileAside& operator=(const KnowledgeBaseFileAside&) = delete;

  private:
    std::string file_;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_P(DemoResults, WholeResultIsTheKeptOne) {
    const DemoCaseInput& demo = GetParam();
    ASSERT_EQ(EnterDemoCase(ctx_, demo), 1);
    const std::string result = ComputeAndDescribe();
    const std::string golden = kGoldenDir + demo.name + ".txt";
    if (std::getenv("CLINAXIS_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(golden, std::ios::binary) << result;
    }
    const std::string kept = ReadFile(golden);
    ASSERT_FALSE(kept.empty()) << "no stored result at " << golden;
    EXPECT_EQ(result, kept);
    // The same case entered again after the report's calls, with the file
    // gone meanwhile: nothing of the first computation changes the second,
    // and nothing after the opening reads the file.
    std::string again;
    {
        KnowledgeBaseFileAside aside;
        ASSERT_EQ(EnterDemoCase(ctx_, demo), 1);
        again = ComputeAndDescribe();
    }
    EXPECT_EQ(again, kept);
}

INSTANTIATE_TEST_SUITE_P(AllSyndromes, DemoResults, ::testing::ValuesIn(DemoCaseInputs()),
                         [](const ::testing::TestParamInfo<DemoCaseInput>& info) {
                             return std::string(info.param.name);
                         });

// Every syndrome has a case of its own.
TEST(DemoCaseInputs, CoverEverySyndrome) {
    std::set<ConceptId> syndromes;
    for (const DemoCaseInput& demo : DemoCaseInputs()) {
        syndromes.insert(demo.syndrome);
    }
    EXPECT_EQ(syndromes.size(), 22u);
}

} // namespace
