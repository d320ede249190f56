/*
 * Builds the demonstration knowledge base once from the .tsv tables under data/kb. It keeps each
 * source file's path and text sorted by path, then parses, merges and compiles the tables into
 * in-memory records. It then has the compiler write the device file into a temporary folder and
 * keeps that file's bytes. Any failing step stops the build and leaves only its error text, so
 * callers check error before using the other fields. ReadThroughEveryView runs every view in
 * kViews over one record, touching each entry, name and text so that out-of-bounds reads show
 * under sanitizers. It returns the damage verdict of the view whose type matches the record's own
 * type.
 */
#include "tests/fuzz/demo_kb.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/platform/temp_device_folder.h"

namespace {

DemoKnowledgeBase Build() {
    DemoKnowledgeBase kb;
    // The macro and the literal are joined into one string at compile time, so the folder is fixed
    // when the test program is built.
    const std::string folder = CLINAXIS_SOURCE_DIR "/data/kb";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".tsv") {
            kb.sources.push_back(
                {entry.path().string(), TempDeviceFolder::ReadHostFile(entry.path().string())});
        }
    }
    // Directory iteration order is unspecified, and the fuzz tests pick sources by index from a
    // seeded mutator, so sorting by path keeps a given seed picking the same file on every run.
    std::sort(kb.sources.begin(), kb.sources.end(),
              [](const auto& a, const auto& b) { return a.path < b.path; });

    KbcError error;
    std::vector<SourceTable> tables;
    // The checks short-circuit: the first step that fails fills error, and later steps do not run.
    // kb.records is filled only by CompileTables.
    if (!ReadSourceFolder(folder, &tables, &error) || !MergeCollectionTables(&tables, &error) ||
        !CompileTables(tables, &kb.records, &error)) {
        kb.error = error.Text();
        return kb;
    }
    // The device file is read back at the end while device is still in scope, so kb.file holds the
    // compiler's output as it was written.
    TempDeviceFolder device;
    std::string path = device.ProgramFolder() + "/CEGermivexDB-Clnx.pdb";
    if (!CompileKnowledgeBase(folder, path, 0, &error)) {
        kb.error = error.Text();
        return kb;
    }
    std::string bytes = TempDeviceFolder::ReadHostFile(path);
    kb.file.assign(bytes.begin(), bytes.end());
    return kb;
}

volatile std::size_t sink = 0; // keeps the reads from being optimised away

// Each Touch adds to the volatile sink, so the compiler must actually perform the reads feeding
// it. A null text adds nothing.
void Touch(const char* text) {
    if (text != nullptr) {
        sink = sink + std::strlen(text);
    }
}
// Unsigned addition wraps on overflow, so huge values read from damaged records are harmless here.
void Touch(std::uint64_t value) {
    sink = sink + static_cast<std::size_t>(value);
}

// Serves every table reached by Count and operator[]. The requires checks choose at compile time
// which of name, text or texts to touch, so layouts with none of them only get their first byte
// read. Damaged is asked only after every entry has been read.
template <typename Table> bool ReadFixed(const KbRecord* record) {
    Table table(record);
    for (int i = 0; i < table.Count(); ++i) {
        auto entry = table[i];
        unsigned char raw[sizeof entry];
        std::memcpy(raw, &entry, sizeof entry);
        Touch(raw[0]);
        if constexpr (requires { entry.name; }) {
            Touch(entry.name);
        }
        if constexpr (requires { entry.text; }) {
            Touch(entry.text);
        }
        if constexpr (requires { entry.texts; }) {
            Touch(entry.texts.frequency);
            Touch(entry.texts.text1);
            Touch(entry.texts.text2);
        }
    }
    return table.Damaged();
}

// Serves iterable tables. A null text is touched as an empty string and its nullness is counted
// separately, and the number of entries seen is touched as well.
template <typename Table> bool ReadPackedTable(const Table& table) {
    int seen = 0;
    for (const auto& entry : table) {
        Touch(entry.text != nullptr ? entry.text : "");
        Touch(static_cast<std::uint64_t>(entry.text == nullptr));
        ++seen;
    }
    Touch(static_cast<std::uint64_t>(seen));
    return table.Damaged();
}

template <typename Table> bool ReadPacked(const KbRecord* record) {
    return ReadPackedTable(Table(record));
}

// NameOrgTable entries carry name rather than text, so the generic packed reader does not fit
// them.
template <> bool ReadPacked<NameOrgTable>(const KbRecord* record) {
    NameOrgTable table(record);
    for (const NameOrgEntry& entry : table) {
        Touch(entry.name);
    }
    return table.Damaged();
}

void ReadRefs(const RegimenRefList& items) {
    for (int i = 0; i < items.Count(); ++i) {
        RegimenRef ref = items[i];
        Touch(ref.regimenId + ref.line + ref.preference);
    }
}

// The nested interactions table is read too, but only the outer table's Damaged decides the
// result; the inner table's verdict is dropped.
bool ReadDrugDrug(const KbRecord* record) {
    DrugDrugTable table(record);
    table.ForEach([](const DrugDrugEntry& entry) {
        Touch(entry.drug);
        ReadPackedTable(entry.interactions);
        return true;
    });
    return table.Damaged();
}

bool ReadOptionsReg(const KbRecord* record) {
    OptionsRegTable table(record);
    for (int i = 0; i < table.Count(); ++i) {
        OptionsRegEntry entry = table[i];
        Touch(entry.option);
        ReadRefs(entry.items);
    }
    return table.Damaged();
}

bool ReadMgmtReg(const KbRecord* record) {
    MgmtRegTable table(record);
    table.ForEach([](const MgmtRegEntry& entry) {
        Touch(entry.managementId);
        ReadRefs(entry.items);
        return true;
    });
    return table.Damaged();
}

// Pairs a record type with the reader that builds its view.
struct View {
    int type; // the record type it is meant for; 0 for shared layouts read anyway
    bool (*read)(const KbRecord*);
};

// Every view runs over every record whatever its type, so a view given another layout's bytes must
// still stay within them. Several types share one view, for example DrugClassTable and
// RelationTable.
constexpr View kViews[] = {
    {kKbAllergy, ReadFixed<AllergyTable>},
    {kKbDisease, ReadFixed<DiseaseTable>},
    {kKbClassification, ReadPacked<ClassificationTable>},
    {kKbEtiology, ReadPacked<EtiologyTable>},
    {kKbSusc, ReadFixed<SuscTable>},
    {kKbSuscDrug, ReadFixed<SuscDrugTable>},
    {kKbRes, ReadFixed<ResTable>},
    {kKbFreq, ReadFixed<FreqTable>},
    {kKbQuestion1, ReadPacked<QuestionTable>},
    {kKbQuestion2, ReadPacked<QuestionTable>},
    {kKbUAIClass, ReadFixed<DrugClassTable>},
    {kKbDrugSite, ReadFixed<DrugSiteTable>},
    {kKbTetraClass, ReadFixed<DrugClassTable>},
    {kKbQuinClass, ReadFixed<DrugClassTable>},
    {kKbCephClass, ReadFixed<DrugClassTable>},
    {kKbRegimenText, ReadFixed<RegimenTextTable>},
    {kKbOrgOptions, ReadFixed<OrgOptionTable>},
    {kKbOrgOptionsSynd, ReadFixed<OrgOptionSyndTable>},
    {kKbOptionsReg, ReadOptionsReg},
    {kKbMgmtReg, ReadMgmtReg},
    {kKbRegDrug, ReadFixed<RegDrugTable>},
    {kKbCrossResist, ReadFixed<CrossResistTable>},
    {kKbVocabOrg, ReadFixed<RelationTable>},
    {kKbVocabDrug, ReadFixed<RelationTable>},
    {kKbNameDrug, ReadFixed<NameDrugTable>},
    {kKbDrugCombo, ReadFixed<DrugComboTable>},
    {kKbNameOrg, ReadPacked<NameOrgTable>},
    {kKbEmgSurg, ReadPacked<EmgSurgTable>},
    {kKbCardiacRisk, ReadPacked<CardiacRiskTable>},
    {kKbDrugDrug, ReadDrugDrug},
    {kKbCrossAllergy, ReadFixed<CrossAllergyTable>},
    {kKbDoseSyncClass, ReadFixed<DoseSyncClassTable>},
    {kKbDoseClassReg, ReadFixed<DoseClassRegTable>},
    {kKbDoseItem2, ReadFixed<DoseItemTable>},
    {kKbDoseAdjust2, ReadFixed<DoseAdjustTable>},
    {kKbDrugCaveat, ReadPacked<DrugCaveatTable>},
    {kKbVocabParentOrg, ReadFixed<RelationTable>},
    {kKbVocabParentDrug, ReadFixed<RelationTable>},
    {kKbKeyedText, ReadPacked<KeyedTextTable>},
    {kKbWeightMethod, ReadFixed<WeightMethodTable>},
    {kKbPriceList, ReadFixed<PriceTable>},
    {kKbMonographIndex, ReadFixed<MonographIndexTable>},
};

} // namespace

// The function-local static is built on the first call, with thread-safe initialisation, and every
// later call returns the same object, so the knowledge base is compiled once per test program.
const DemoKnowledgeBase& DemoKb() {
    static const DemoKnowledgeBase kb = Build();
    return kb;
}

// The header's count, owner and sub-id are touched first, before any view reads the body.
bool ReadThroughEveryView(const KbRecord* record) {
    KbBytes bytes = KbRecordBytes(record);
    Touch(static_cast<std::uint64_t>(KbEntryCount(bytes)) + KbRecordOwner(bytes) +
          static_cast<std::uint64_t>(KbRecordSubId(bytes)));
    int type = KbRecordType(bytes);
    bool ownDamaged = false;
    // Each view's verdict is kept only when its type equals the record's type. With no match, the
    // result stays false.
    for (const View& view : kViews) {
        bool damaged = view.read(record);
        if (view.type == type) {
            ownDamaged = damaged;
        }
    }
    return ownDamaged;
}
