#include "tests/support/kb_fixture.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/kb_record.h"
#include "engine/knowledge_base.h"
#include "suite/allocation.h"
#include "tools/kbc/kb_compiler.h"

namespace {

// Every collection the engine requires; the optional ones stay out.
const char* const kRequiredCollections[] = {
    "allergy",        "disease",           "susc",          "susc_drug",       "res",
    "freq",           "question1",         "question2",     "uai_class",       "drug_site",
    "tetra_class",    "quin_class",        "ceph_class",    "org_options",     "org_options_synd",
    "options_reg",    "mgmt_reg",          "reg_drug",      "cross_resist",    "organism_hierarchy",
    "drug_hierarchy", "drug_names",        "drug_combo",    "organism_names",  "emg_surg",
    "cardiac_risk",   "drug_interactions", "cross_allergy", "dose_sync_class", "dose_class_reg",
    "dose_items",     "dose_adjust",       "drug_caveats",  "weight_method",   "prices",
};

SourceTable EmptyTable(const std::string& collection) {
    SourceTable table;
    table.file = collection + ".tsv";
    table.collection = collection;
    table.headerLine = 1;
    table.columns = CollectionFields(collection);
    return table;
}

} // namespace

std::vector<int> ManagementRegimens(const MgmtRegTable& table) {
    std::vector<int> seen;
    table.ForEach([&](const MgmtRegEntry& entry) {
        seen.push_back(entry.managementId);
        for (int i = 0; i < entry.items.Count(); ++i) {
            seen.push_back(entry.items[i].regimenId);
        }
        return true;
    });
    return seen;
}

void ContextCloser::operator()(EngineContext* ctx) const {
    CloseKnowledgeBase(ctx);
    SuiteFree(ctx);
}

KbFixture::KbFixture() {
    for (const char* collection : kRequiredCollections) {
        tables_[collection] = EmptyTable(collection);
    }
    // An empty "prices" table still gives the (empty) price list of
    // institution 0.
}

KbFixture& KbFixture::Add(const std::string& collection, std::initializer_list<KbField> fields) {
    auto it = tables_.find(collection);
    if (it == tables_.end()) {
        if (CollectionFields(collection).empty()) {
            ADD_FAILURE() << "unknown collection " << collection;
            return *this;
        }
        it = tables_.emplace(collection, EmptyTable(collection)).first;
    }
    SourceTable& table = it->second;
    SourceRow row;
    row.line = static_cast<int>(table.rows.size()) + 2;
    for (const std::string& column : table.columns) {
        bool text = column == "name" || column == "text" || column == "frequency" ||
                    column == "text1" || column == "text2";
        row.cells.push_back(text ? "" : "0");
    }
    for (const KbField& field : fields) {
        auto column = std::find(table.columns.begin(), table.columns.end(), field.name);
        if (column == table.columns.end()) {
            ADD_FAILURE() << "collection " << collection << " has no field " << field.name;
            continue;
        }
        row.cells[static_cast<std::size_t>(column - table.columns.begin())] = field.value;
    }
    table.rows.push_back(std::move(row));
    return *this;
}

KbFixture& KbFixture::Drop(const std::string& collection) {
    tables_.erase(collection);
    return *this;
}

std::vector<SourceTable> KbFixture::Tables() const {
    std::vector<SourceTable> tables;
    for (const auto& [name, table] : tables_) {
        tables.push_back(table);
    }
    return tables;
}

bool KbFixture::Install() {
    KbRecordBytesList records;
    KbcError error;
    if (!CompileTables(Tables(), &records, &error) ||
        !WriteKnowledgeBaseFile(folder_.ProgramFolder() + "/CEGermivexDB-Clnx.pdb", records, 0,
                                &error)) {
        ADD_FAILURE() << error.Text();
        return false;
    }
    return true;
}

OpenedContext KbFixture::Open(InstitutionId institutionId) {
    Install();
    auto* ctx = static_cast<EngineContext*>(SuiteAlloc(sizeof(EngineContext)));
    char error[kKnowledgeBaseErrorSize];
    openResult_ = OpenKnowledgeBase(ctx, institutionId, 1, error, sizeof error);
    openError_ = error;
    return OpenedContext(ctx);
}

KbRecord* KbFixture::Record(const std::string& collection) const {
    auto it = tables_.find(collection);
    if (it == tables_.end()) {
        return nullptr;
    }
    KbRecordBytesList records;
    KbcError error;
    if (!CompileTables({it->second}, &records, &error) || records.empty()) {
        ADD_FAILURE() << error.Text();
        return nullptr;
    }
    return CopyKbRecord(records.front());
}
