// The knowledge-base entry views over damaged records of every type, and the
// engine opening and computing over a damaged knowledge-base file: a damaged
// record shows as Damaged or as a missing collection, never as a read past
// the record.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine_context.h"
#include "engine/kb_record.h"
#include "engine/knowledge_base.h"
#include "engine/regimen_pipeline.h"
#include "suite/allocation.h"
#include "suite/concept_ids.h"
#include "suite/concept_list.h"
#include "tests/fuzz/demo_kb.h"
#include "tests/fuzz/mutator.h"
#include "tests/platform/temp_device_folder.h"
#include "tools/writer/pdb_writer.h"

using namespace concepts;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Damages the header's entry count, a count or offset inside the entries, or
// anything at all.
void DamageRecord(Mutator& mutator, Bytes& record) {
    switch (mutator.Below(3)) {
    case 0:
        mutator.Store(record, kKbCountOffset, mutator.Extreme(), 2);
        break;
    case 1:
        if (record.size() > kKbHeaderSize) {
            std::size_t at = kKbHeaderSize + mutator.Below(record.size() - kKbHeaderSize);
            mutator.Store(record, at, mutator.Extreme(), mutator.OneIn(2) ? 2 : 4);
        }
        break;
    default:
        mutator.Mutate(record);
        break;
    }
}

struct KbRecordFree {
    void operator()(KbRecord* record) const { FreeRecord(&record); }
};
using RecordOwner = std::unique_ptr<KbRecord, KbRecordFree>;

TEST(KbEntriesFuzz, UndamagedDemonstrationRecordsReadWhole) {
    ASSERT_TRUE(DemoKb().error.empty()) << DemoKb().error;
    for (const Bytes& bytes : DemoKb().records) {
        RecordOwner record(CopyKbRecord(bytes));
        ASSERT_NE(record, nullptr);
        EXPECT_FALSE(ReadThroughEveryView(record.get())) << "type " << KbRecordType(bytes);
        // Checked once as the engine loads it, and read again through the
        // view that trusts the check.
        CheckKbRecordEntries(record.get());
        const int type = KbRecordType(bytes);
        EXPECT_EQ(record->checkedBy != nullptr, type != kKbSyndromeThird && type != kKbOptional)
            << "type " << type;
        EXPECT_FALSE(ReadThroughEveryView(record.get())) << "type " << type;
    }
}

TEST(KbEntriesFuzz, DamagedRecordsOfEveryTypeStayInsideTheRecord) {
    ASSERT_TRUE(DemoKb().error.empty()) << DemoKb().error;
    // The first record of each type, so that every layout gets its share.
    std::map<int, const Bytes*> byType;
    for (const Bytes& bytes : DemoKb().records) {
        byType.emplace(KbRecordType(bytes), &bytes);
    }
    Mutator mutator(0x5eed0010u);
    for (const auto& [type, original] : byType) {
        for (int i = 0; i < 30; ++i) {
            Bytes bytes = *original;
            DamageRecord(mutator, bytes);
            // An exact-size block, so that a read one byte past the record is caught.
            RecordOwner record(CopyKbRecord(bytes));
            ASSERT_NE(record, nullptr);
            const bool damaged = ReadThroughEveryView(record.get());
            // The check at loading marks only what its own view found whole;
            // every other view still checks for itself.
            CheckKbRecordEntries(record.get());
            if (damaged) {
                EXPECT_EQ(record->checkedBy, nullptr) << "type " << type;
            }
            EXPECT_EQ(ReadThroughEveryView(record.get()), damaged) << "type " << type;
        }
    }
    // Absent and header-only records show no entries.
    EXPECT_FALSE(ReadThroughEveryView(nullptr));
    Bytes headerOnly(kKbHeaderSize - 1, 0xFF);
    RecordOwner shortRecord(CopyKbRecord(headerOnly));
    EXPECT_FALSE(ReadThroughEveryView(shortRecord.get()));
}

struct DemoCase {
    ConceptId syndrome;
    std::vector<std::pair<ConceptId, ConceptId>> answers;
    std::vector<ConceptId> factors;
};

const DemoCase kCases[] = {
    {kSyndromeDiverticulitis,
     {{kQuestionPatientGroup, kAnswerMildestGroup}, {kQuestionSeverity, kAnswerMild}},
     {}},
    {kSyndromeBioterrorism,
     {{kQuestionKind, kAnswerPlagueClinicalInfection}},
     {kFactorContainedCasualties}},
};

// Opens the knowledge base and computes the case; whatever the file holds,
// the run ends with everything freed.
bool OpenAndCompute(const DemoCase& c) {
    auto* ctx = static_cast<EngineContext*>(SuiteAlloc(sizeof(EngineContext)));
    if (ctx == nullptr) {
        ADD_FAILURE() << "no memory for the context";
        return false;
    }
    char error[kKnowledgeBaseErrorSize];
    bool opened = OpenKnowledgeBase(ctx, 0, 1, error) == 1;
    if (opened) {
        ctx->ageDays = 45 * 365;
        ctx->heightCm = 175.0f;
        ctx->weightKg = 70.0f;
        ctx->idealWeightKg = 70.5f;
        ctx->serumCreatinine = 1.0f;
        ctx->creatinineClearance = 100.0f;
        ctx->syndromeId = c.syndrome;
        LoadSyndromeRecords(ctx, c.syndrome);
        for (const auto& [question, answer] : c.answers) {
            AddConceptPair(&ctx->answers, question, answer, false);
        }
        for (ConceptId factor : c.factors) {
            AddConceptPair(&ctx->factors, factor, 0, false);
        }
        int success = -1;
        RegimenGroup* groups = nullptr;
        {
            const CaseLoan loan(ctx, ctx->selections);
            groups = ComputeRecommendations(ctx, ctx->selections, &success);
        }
        EXPECT_TRUE(success == 0 || success == 1);
        FreeRegimenGroups(&groups);
    } else {
        EXPECT_NE(error[0], '\0');
    }
    CloseKnowledgeBase(ctx);
    SuiteFree(ctx);
    return opened;
}

TEST(KbEntriesFuzz, EngineOverDamagedKnowledgeBaseFailsOrComputes) {
    ASSERT_TRUE(DemoKb().error.empty()) << DemoKb().error;
    TempDeviceFolder folder;
    Mutator mutator(0x5eed0011u);
    int computed = 0;
    for (int i = 0; i < 120; ++i) {
        const DemoCase& c = kCases[mutator.Below(std::size(kCases))];
        Bytes file;
        if (mutator.OneIn(4)) {
            file = DemoKb().file;
            mutator.Mutate(file);
        } else {
            // One record of the case's collections damaged in a sound container.
            writer::PdbFileImage image{"CEGermivexDB-Clnx", 0, 0, 0, DemoKb().records};
            std::vector<std::size_t> relevant;
            for (std::size_t r = 0; r < image.records.size(); ++r) {
                ConceptId owner = KbRecordOwner(image.records[r]);
                if (owner == 0 || owner == c.syndrome) {
                    relevant.push_back(r);
                }
            }
            DamageRecord(mutator, image.records[relevant[mutator.Below(relevant.size())]]);
            file = *writer::BuildPdbFile(image);
        }
        folder.WriteDeviceFile(kKbDeviceFile, std::string(file.begin(), file.end()));
        SCOPED_TRACE("iteration " + std::to_string(i));
        computed += OpenAndCompute(c) ? 1 : 0;
    }
    // Most damage leaves the knowledge base open, so the computation runs on it.
    EXPECT_GT(computed, 40);
}

} // namespace
