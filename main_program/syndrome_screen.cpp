// The Syndrome screen: the list of syndromes headed by the five used most,
// the choice of a syndrome (which starts a new case), and the count of uses
// kept in the usage file.
#include "main_program/syndrome_screen.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "engine/kb_entries.h"
#include "engine/knowledge_base.h"
#include "main_program/app_globals.h"
#include "main_program/case_state.h"
#include "main_program/frame.h"
#include "main_program/screen_registry.h"
#include "main_program/screens.h"
#include "suite/allocation.h"
#include "suite/program_paths.h"

namespace {

constexpr int kCheckBoxX = 5;
constexpr int kCheckBoxContinuationX = 26;
constexpr std::size_t kTopCount = 5;

FormRow Heading(const char* text) {
    FormRow row;
    row.text = text;
    row.bold = true;
    return row;
}

FormRow SyndromeRow(const SyndromeUsageRecord& record, bool ticked) {
    FormRow row;
    row.kind = kFormCheckBox;
    row.text = record.name;
    row.key = record.syndrome;
    row.ticked = ticked;
    row.x = kCheckBoxX;
    row.contX = kCheckBoxContinuationX;
    return row;
}

} // namespace

void ChooseSyndromeRecord(std::span<SyndromeUsageRecord> records, ConceptId syndrome) {
    for (SyndromeUsageRecord& record : records)
        record.chosen = record.syndrome == syndrome && syndrome != 0 ? 1 : 0;
}

bool CountSyndromeUse(std::span<SyndromeUsageRecord> records) {
    for (SyndromeUsageRecord& record : records) {
        if (record.chosen != 0) {
            // A count at its greatest stays there rather than wrap negative.
            if (record.useCount < std::numeric_limits<std::int32_t>::max())
                ++record.useCount;
            return true;
        }
    }
    return false;
}

SyndromeScreenRows ComposeSyndromeScreen(std::span<SyndromeUsageRecord> records,
                                         std::span<const SyndromeUsageRecord> fileRecords,
                                         bool firstVisit, ConceptId currentSyndrome) {
    SyndromeScreenRows out;
    UsageList usage;
    for (SyndromeUsageRecord& record : records)
        record.listed = 0;
    // The file's count of each syndrome: its first record there counts.
    std::unordered_map<ConceptId, std::int32_t> savedCounts;
    savedCounts.reserve(fileRecords.size());
    for (const SyndromeUsageRecord& saved : fileRecords)
        savedCounts.emplace(saved.syndrome, saved.useCount);
    // Without the file's counts every syndrome is still listed, with the
    // counts it has in memory; the file's counts then reorder it, equal
    // counts keeping that order.
    const bool everySyndrome = firstVisit || fileRecords.empty();
    std::vector<std::size_t> nodeOf;
    if (everySyndrome) {
        for (std::size_t k = 0; k < records.size(); ++k)
            usage.push_back({static_cast<int>(k), records[k].useCount});
        SortUsageList(usage);
        nodeOf.resize(records.size());
        for (std::size_t n = 0; n < usage.size(); ++n)
            nodeOf[static_cast<std::size_t>(usage[n].index)] = n;
    }
    for (std::size_t j = 0; j < records.size(); ++j) {
        const auto saved = savedCounts.find(records[j].syndrome);
        if (saved == savedCounts.end())
            continue;
        records[j].useCount = saved->second;
        if (everySyndrome)
            usage[nodeOf[j]].count = saved->second;
        else
            usage.push_back({static_cast<int>(j), saved->second});
    }
    SortUsageList(usage);
    if (usage.empty())
        return out;
    if (currentSyndrome == 0) {
        ChooseSyndromeRecord(records,
                             records[static_cast<std::size_t>(usage.front().index)].syndrome);
        out.chosenSyndrome = records[static_cast<std::size_t>(usage.front().index)].syndrome;
    }

    out.rows.push_back(Heading(kTopFiveHeading));
    bool chosenListed = false;
    for (std::size_t n = 0; n < usage.size() && n < kTopCount; ++n) {
        SyndromeUsageRecord& record = records[static_cast<std::size_t>(usage[n].index)];
        if (chosenListed)
            record.chosen = 0;
        out.rows.push_back(SyndromeRow(record, record.chosen != 0));
        record.listed = 1;
        if (record.chosen != 0) {
            chosenListed = true;
            out.chosenSyndrome = record.syndrome;
        }
    }
    if (usage.size() >= kTopCount) {
        FormRow separator;
        separator.text = kSyndromeSeparator;
        out.rows.push_back(separator);
        out.rows.push_back(Heading(kAllSyndromesHeading));
        for (SyndromeUsageRecord& record : records) {
            const bool ticked = record.chosen != 0 && !chosenListed;
            out.rows.push_back(SyndromeRow(record, ticked));
            record.listed = 1;
            if (record.chosen != 0) {
                chosenListed = true;
                out.chosenSyndrome = record.syndrome;
            }
        }
    }
    return out;
}

namespace {

// One record per "Disease" entry, made at the first showing and kept to
// shut-down: later showings count on the choices of the earlier ones.
struct SyndromeUsage {
    SyndromeUsageRecord* syndromeUsage = nullptr;
    std::int32_t syndromeUsageCount = 0;
    bool writePending = false; // a counted use not yet in the file
};
SyndromeUsage usage;

// The timer that writes a counted use once the next screen is shown.
constexpr UINT_PTR kUsageWriteTimerId = 3;

std::span<SyndromeUsageRecord> UsageRecords() {
    if (usage.syndromeUsage == nullptr)
        return {};
    return {usage.syndromeUsage, static_cast<std::size_t>(usage.syndromeUsageCount)};
}

// One record per "Disease" entry, in the collection's order.
bool CreateUsageRecords() {
    const DiseaseTable diseases(Engine()->kbDisease);
    const int count = diseases.Count();
    if (count == 0)
        return false;
    auto* records = static_cast<SyndromeUsageRecord*>(
        SuiteAlloc(sizeof(SyndromeUsageRecord) * static_cast<std::size_t>(count)));
    if (records == nullptr)
        return false;
    for (int k = 0; k < count; ++k) {
        const DiseaseEntry entry = diseases[k];
        SyndromeUsageRecord& record = records[k];
        record = SyndromeUsageRecord{};
        record.syndrome = entry.syndromeId;
        if (entry.name != nullptr)
            std::strncpy(record.name, entry.name, kSyndromeNameSize - 1);
    }
    usage.syndromeUsage = records;
    usage.syndromeUsageCount = count;
    return true;
}

void UseSyndrome(ConceptId syndrome) {
    EngineContext* ctx = Engine();
    if (syndrome == 0 || (syndrome == ctx->syndromeId && ctx->kbClassification != nullptr))
        return;
    ctx->syndromeId = syndrome;
    if (ctx->selections != nullptr)
        ctx->selections->syndromeId = syndrome;
    LoadSyndromeRecords(ctx, syndrome);
}

// Writes a counted use that is not in the file yet.
void WritePendingUsage() {
    if (!usage.writePending)
        return;
    usage.writePending = false;
    WriteSyndromeUsage(kSyndromeUsageFilePath, UsageRecords());
}

void WritePendingUsageOnTimer(HWND window, UINT, UINT_PTR id, DWORD) {
    KillTimer(window, id);
    WritePendingUsage();
}

int BuildSyndromeScreen(HWND, FormList* list) {
    WritePendingUsage(); // the screen reads the file
    const bool firstVisit = usage.syndromeUsage == nullptr;
    if (firstVisit && !CreateUsageRecords())
        return 0;
    std::vector<SyndromeUsageRecord> saved = ReadSyndromeUsage(kSyndromeUsageFilePath);
    if (saved.empty()) {
        WriteSyndromeUsage(kSyndromeUsageFilePath, UsageRecords());
        saved = ReadSyndromeUsage(kSyndromeUsageFilePath);
    }
    const SyndromeScreenRows screen =
        ComposeSyndromeScreen(UsageRecords(), saved, firstVisit, Engine()->syndromeId);
    UseSyndrome(screen.chosenSyndrome);
    return AddFormRows(list, screen.rows);
}

bool OnSyndromeClicked(const ScreenClick& click) {
    AppGlobals* a = App();
    EngineContext* ctx = Engine();
    FormItem* item = FormListFindByWindow(&a->mainList, click.control);
    if (item == nullptr)
        return false;
    const ConceptId syndrome = item->key;
    const bool ticked = SendMessage(click.control, BM_GETCHECK, 0, 0) == BST_CHECKED;
    if (ticked) {
        FormListUncheckAll(&a->mainList);
        // A new syndrome starts a new case.
        ClearPatientValues();
        ClearCaseSelections();
        SetPatientUnits(kHeightInches, kWeightPounds);
        ctx->syndromeId = syndrome;
        if (ctx->selections != nullptr)
            ctx->selections->syndromeId = syndrome;
        LoadSyndromeRecords(ctx, syndrome);
        item->flags |= kFormChecked;
    } else {
        item->flags &= static_cast<std::uint8_t>(~kFormChecked);
        ctx->syndromeId = 0;
    }
    ChooseSyndromeRecord(UsageRecords(), syndrome);
    FormListSyncChecks(&a->mainList);
    return false;
}

ScreenId OnSyndromeNext(HWND) {
    // The file is written, whole and safe, once Patient Data is shown: the
    // tap does not wait for the disk.
    if (CountSyndromeUse(UsageRecords())) {
        usage.writePending = true;
        SetTimer(App()->mainWindow, kUsageWriteTimerId, 0, WritePendingUsageOnTimer);
    }
    return kUseTableTarget;
}

ScreenId OnSyndromeBack(HWND) {
    ClearPatientValues();
    ClearCaseSelections();
    Engine()->syndromeId = 0;
    return kUseTableTarget;
}

void ReleaseSyndromeUsage() {
    WritePendingUsage();
    SuiteFree(usage.syndromeUsage);
    usage = SyndromeUsage{};
}

} // namespace

void RegisterSyndromeScreen() {
    ScreenRow row;
    row.id = kScreenSyndrome;
    row.title = u"Syndrome";
    row.build = BuildSyndromeScreen;
    row.click = OnSyndromeClicked;
    row.next = kScreenPatientData;
    row.back = kScreenLauncher;
    row.onNext = OnSyndromeNext;
    row.onBack = OnSyndromeBack;
    row.release = ReleaseSyndromeUsage;
    RegisterScreen(row);
}
