#include "tests/support/demo_case.h"

#include <cstring>

#include "engine/kb_entries.h"
#include "engine/knowledge_base.h"
#include "modules/dispatch.h"
#include "suite/allocation.h"
#include "suite/concept_list.h"
#include "tools/kbc/kb_compiler.h"

bool TextStartsWith(const char* text, const char* start) {
    return text != nullptr && std::strncmp(text, start, std::strlen(start)) == 0;
}

void ExpectStartsWith(const char* text, const char* start) {
    EXPECT_TRUE(TextStartsWith(text, start)) << (text != nullptr ? text : "(no text)");
}

bool ClassificationOffers(const EngineContext* ctx, ConceptId question, ConceptId answer) {
    ConceptId current = 0;
    for (const ClassificationEntry& entry : ClassificationTable(ctx->kbClassification)) {
        if (entry.kind == 4) {
            current = entry.conceptId;
        } else if (current == question && entry.conceptId == answer) {
            return true;
        }
    }
    return false;
}

bool EtiologyOffers(const EngineContext* ctx, ConceptId organism) {
    for (const EtiologyEntry& entry : EtiologyTable(ctx->kbEtiology)) {
        if (entry.organism == organism) {
            return true;
        }
    }
    return false;
}

bool CompileDemoKnowledgeBase(TempDeviceFolder& folder, std::string* error) {
    KbcError kbcError;
    const bool compiled =
        CompileKnowledgeBase(CLINAXIS_SOURCE_DIR "/data/kb",
                             folder.ProgramFolder() + "/CEGermivexDB-Clnx.pdb", 0, &kbcError);
    *error = kbcError.Text();
    return compiled;
}

void EnterPatient(EngineContext* ctx, const DemoPatient& patient) {
    ctx->ageDays = patient.ageDays;
    ctx->heightCm = patient.heightCm;
    ctx->weightKg = patient.weightKg;
    ctx->idealWeightKg = patient.idealWeightKg;
    ctx->serumCreatinine = patient.serumCreatinine;
    ctx->creatinineClearance = patient.creatinineClearance;
    ctx->male = patient.male;
    ctx->female = patient.female;
}

DemoPatient AdultOf70Kg(int ageYears, bool male, float creatinineClearance) {
    return {ageYears * 365 + 10,
            175.0f,
            70.0f,
            70.0f,
            1.0f,
            creatinineClearance,
            static_cast<std::uint8_t>(male ? 1 : 0),
            static_cast<std::uint8_t>(male ? 0 : 1)};
}

void EnterOrganism(EngineContext* ctx, ConceptId organism) {
    AddConceptPair(&ctx->etiologies, organism, 0, false);
    AddConceptPair(&ctx->workingEtiology, organism, 0, false);
}

RegimenGroup* ComputeAsSummary(EngineContext* ctx, int* success) {
    const CaseLoan loan(ctx, ctx->selections);
    return ComputeRecommendations(ctx, ctx->selections, success);
}

const RegimenItem* FindRegimenItem(const RegimenGroup* group, ConceptId drug) {
    for (const RegimenItem* item = group->items; item != nullptr; item = item->next) {
        if (item->drugId == drug) {
            return item;
        }
    }
    return nullptr;
}

TempDeviceFolder* DemoKbTest::folder_ = nullptr;
bool DemoKbTest::compiled_ = false;
std::string DemoKbTest::compileError_;

void DemoKbTest::SetUpTestSuite() {
    folder_ = new TempDeviceFolder;
    compiled_ = CompileDemoKnowledgeBase(*folder_, &compileError_);
}

void DemoKbTest::TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
}

void DemoKbTest::SetUp() {
    ASSERT_TRUE(compiled_) << compileError_;
    ctx_ = static_cast<EngineContext*>(SuiteAlloc(sizeof(EngineContext)));
    char error[kKnowledgeBaseErrorSize];
    ASSERT_EQ(OpenKnowledgeBase(ctx_, 0, 1, error), 1) << error;
}

void DemoKbTest::TearDown() {
    FreeRegimenGroups(&groups_);
    for (char*& slot : slots_) {
        SuiteFree(slot);
        slot = nullptr;
    }
    if (ctx_ != nullptr) {
        CloseKnowledgeBase(ctx_);
        SuiteFree(ctx_);
    }
}

void DemoKbTest::EnterCase(ConceptId syndrome, const std::vector<DemoAnswer>& answers,
                           const std::vector<ConceptId>& factors, ConceptId organism,
                           DemoOffers offers) {
    ctx_->syndromeId = syndrome;
    ASSERT_EQ(LoadSyndromeRecords(ctx_, syndrome), 1);
    for (const auto& [question, answer] : answers) {
        if (offers == DemoOffers::kChecked) {
            EXPECT_TRUE(ClassificationOffers(ctx_, question, answer)) << question << " " << answer;
        }
        AddConceptPair(&ctx_->answers, question, answer, false);
    }
    for (ConceptId factor : factors) {
        AddConceptPair(&ctx_->factors, factor, 0, false);
    }
    if (organism != 0) {
        if (offers == DemoOffers::kChecked) {
            EXPECT_TRUE(EtiologyOffers(ctx_, organism)) << organism;
        }
        EnterOrganism(ctx_, organism);
    }
}

int DemoKbTest::Compute() {
    FreeRegimenGroups(&groups_);
    int success = -1;
    groups_ = ComputeAsSummary(ctx_, &success);
    return success;
}

std::vector<std::string> DemoKbTest::Caveats() {
    EXPECT_NE(SelectRegimen(ctx_, groups_->items, 1, 0, nullptr), nullptr);
    {
        const SelectionListsLoan loan(ctx_, ctx_->selections);
        DispatchCaveats(ctx_, slots_);
    }
    std::vector<std::string> caveats;
    for (const char* slot : slots_) {
        if (slot == nullptr) {
            break;
        }
        caveats.emplace_back(slot);
    }
    return caveats;
}

void DemoKbTest::ExpectItems(const std::vector<ItemExpectation>& items) {
    for (const ItemExpectation& expected : items) {
        SCOPED_TRACE(expected.drug);
        const RegimenItem* item = FindItem(expected.drug);
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->drugName, nullptr);
        EXPECT_GT(std::strlen(item->drugName), 0u);
        const DoseLine* dose = item->doses;
        ASSERT_NE(dose, nullptr);
        EXPECT_EQ(dose->route, expected.route);
        EXPECT_STREQ(dose->doseText, expected.doseText);
        ASSERT_NE(dose->frequency, nullptr);
        EXPECT_STREQ(dose->frequency, expected.frequency);
        // Every demonstration drug is priced for institution 0.
        EXPECT_GT(dose->dailyCost, 0.0f);
        EXPECT_EQ(item->durationDays, expected.days);
        EXPECT_STREQ(item->durationText, expected.durationText);
    }
}

void DemoKbTest::ExpectCaveats(const std::vector<const char*>& starts) {
    const std::vector<std::string> caveats = Caveats();
    for (const char* start : starts) {
        bool found = false;
        for (const std::string& caveat : caveats) {
            found = found || TextStartsWith(caveat.c_str(), start);
        }
        EXPECT_TRUE(found) << "caveat " << start;
    }
}

void DemoKbTest::ExpectDurationNote(ConceptId drug, const char* start, RegimenItem** end) {
    ASSERT_NE(SelectRegimen(ctx_, groups_->items, 1, 0, end), nullptr);
    char text[103] = "";
    char note[1024] = "";
    DispatchDuration(ctx_, {text, sizeof text}, {note, sizeof note}, drug, 0,
                     groups_->items->doses->route);
    ExpectStartsWith(note, start);
}
