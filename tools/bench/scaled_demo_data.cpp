#include "tools/bench/scaled_demo_data.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <unordered_map>

#include "infection_control/topic_layout.h"
#include "main_program/monograph_layout.h"
#include "tools/bench/bench_support.h"
#include "tools/kbc/pdb_output.h"
#include "tools/monographs/monograph_source.h"
#include "tools/topicc/topic_compiler.h"

namespace {

// Topic ids of the demo stay below this; copy k of topic t is t + k * stride.
constexpr int kTopicIdStride = 300;
// The "Name Drug" record addresses its names by 16-bit offsets from its
// entries: about 2,500 drugs fit, so drugs are copied at most this many times
// (the monograph file holds every copy all the same).
constexpr int kMaxDrugFactor = 40;
// Concept ids of copies: the id plus k times this, which keeps the low digits
// that tell a concept's kind.
constexpr std::uint64_t kConceptStride = 1000000;

char Base36(int digit) {
    return "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[digit % 36];
}

// The short name of copy k of the topic or drug at `index`: the first three
// characters of its name, then the index and the copy in base 36.
std::string CopyName(const std::string& name, std::size_t index, int copy) {
    std::string out = name.substr(0, 3);
    if (index >= 36) {
        out += Base36(static_cast<int>(index / 36));
    }
    out += Base36(static_cast<int>(index));
    out += Base36(copy / 36);
    out += Base36(copy);
    return out;
}

int ColumnOf(const SourceTable& table, const std::string& name) {
    const auto at = std::find(table.columns.begin(), table.columns.end(), name);
    return at == table.columns.end() ? -1 : static_cast<int>(at - table.columns.begin());
}

SourceTable* CollectionOf(std::vector<SourceTable>& tables, const std::string& collection) {
    for (SourceTable& table : tables) {
        if (table.collection == collection) {
            return &table;
        }
    }
    return nullptr;
}

std::string CopiedCell(const std::string& cell, int copy) {
    return std::to_string(CopiedConceptId(std::stoull(cell), copy));
}

// How a copied row's name is told apart from its row's.
enum class CopyNaming {
    kNumbered, // the name, a blank and the copy's number
    kShort,    // CopyName: for names that 16-bit offsets address
};

// Copies of every row, the cells of `idColumns` taken to the copy's ids and
// the `nameColumn` (when given) named for the copy; the copies stand before
// the rows they copy.
bool CopyRows(SourceTable* table, int factor, const std::vector<std::string>& idColumns,
              const std::string& nameColumn, CopyNaming naming, std::string* error) {
    std::vector<int> ids;
    for (const std::string& column : idColumns) {
        ids.push_back(ColumnOf(*table, column));
        if (ids.back() < 0) {
            *error = table->file + ": no field " + column;
            return false;
        }
    }
    const int name = nameColumn.empty() ? -1 : ColumnOf(*table, nameColumn);
    std::vector<SourceRow> rows;
    for (int copy = 1; copy < factor; ++copy) {
        for (std::size_t index = 0; index < table->rows.size(); ++index) {
            SourceRow row = table->rows[index];
            for (int column : ids) {
                std::string& cell = row.cells[static_cast<std::size_t>(column)];
                if (!cell.empty() && cell != "0") {
                    cell = CopiedCell(cell, copy);
                }
            }
            if (name >= 0) {
                std::string& cell = row.cells[static_cast<std::size_t>(name)];
                cell = naming == CopyNaming::kShort ? CopyName(cell, index, copy)
                                                    : cell + " " + std::to_string(copy);
            }
            rows.push_back(std::move(row));
        }
    }
    rows.insert(rows.end(), table->rows.begin(), table->rows.end());
    table->rows = std::move(rows);
    return true;
}

// Every id of the columns, for the check that no copy takes a demo id.
void CollectIds(const SourceTable& table, const std::string& column, std::set<std::string>* seen,
                bool* repeated) {
    const int at = ColumnOf(table, column);
    for (const SourceRow& row : table.rows) {
        if (at >= 0 && !seen->insert(row.cells[static_cast<std::size_t>(at)]).second) {
            *repeated = true;
        }
    }
}

} // namespace

std::uint64_t CopiedConceptId(std::uint64_t id, int copy) {
    return id + static_cast<std::uint64_t>(copy) * kConceptStride;
}

bool ScaledTopicContent(int factor, writer::TopicFileContent* content, std::string* error) {
    KbcError kbcError;
    writer::TopicFileContent demo;
    if (!ReadTopicSources(CLINAXIS_SOURCE_DIR "/data/topics", &demo, &kbcError)) {
        *error = kbcError.Text();
        return false;
    }
    for (const writer::TopicSource& topic : demo.topics) {
        if (topic.topicId >= kTopicIdStride) {
            *error = "a demo topic id reaches " + std::to_string(kTopicIdStride);
            return false;
        }
    }
    if (static_cast<long>(factor - 1) * kTopicIdStride + kTopicIdStride > 0x7FFF) {
        *error = "topic ids are 16-bit: at most " + std::to_string(0x7FFF / kTopicIdStride) +
                 " times the demo";
        return false;
    }
    std::unordered_map<int, std::size_t> indexOf;
    for (std::size_t i = 0; i < demo.topics.size(); ++i) {
        indexOf[demo.topics[i].topicId] = i;
    }
    auto copyId = [](std::int16_t id, int copy) {
        return static_cast<std::int16_t>(id + copy * kTopicIdStride);
    };
    auto copyName = [&](std::int16_t id, int copy) {
        const std::size_t index = indexOf.at(id);
        return CopyName(demo.topics[index].name, index, copy);
    };
    writer::TopicFileContent out;
    out.precautions = demo.precautions;
    for (int copy = 1; copy < factor; ++copy) {
        for (const writer::TopicSource& topic : demo.topics) {
            writer::TopicSource t = topic;
            t.key = 0;
            t.topicId = copyId(topic.topicId, copy);
            t.name = copyName(topic.topicId, copy);
            out.topics.push_back(std::move(t));
        }
        for (writer::SynonymSource s : demo.synonyms) {
            s.topicId = copyId(s.topicId, copy);
            out.synonyms.push_back(std::move(s));
        }
        for (writer::AltNameSource a : demo.altNames) {
            a.topicId = copyId(a.topicId, copy);
            out.altNames.push_back(std::move(a));
        }
        for (writer::AlphaSource a : demo.alphaIndex) {
            a.name = copyName(a.topicId, copy);
            a.topicId = copyId(a.topicId, copy);
            out.alphaIndex.push_back(std::move(a));
        }
        for (writer::RelatedItemSource r : demo.relatedItems) {
            r.topicId = copyId(r.topicId, copy);
            out.relatedItems.push_back(std::move(r));
        }
    }
    out.topics.insert(out.topics.end(), demo.topics.begin(), demo.topics.end());
    out.synonyms.insert(out.synonyms.end(), demo.synonyms.begin(), demo.synonyms.end());
    out.altNames.insert(out.altNames.end(), demo.altNames.begin(), demo.altNames.end());
    out.alphaIndex.insert(out.alphaIndex.end(), demo.alphaIndex.begin(), demo.alphaIndex.end());
    std::stable_sort(out.alphaIndex.begin(), out.alphaIndex.end(),
                     [](const writer::AlphaSource& a, const writer::AlphaSource& b) {
                         return std::strcmp(a.name.c_str(), b.name.c_str()) < 0;
                     });
    out.relatedItems.insert(out.relatedItems.end(), demo.relatedItems.begin(),
                            demo.relatedItems.end());
    // A group lists the demo's entries first, then those of the copies.
    for (std::size_t i = 0; i < demo.groups.size();) {
        std::size_t end = i;
        while (end < demo.groups.size() && demo.groups[end].group == demo.groups[i].group) {
            ++end;
        }
        out.groups.insert(out.groups.end(), demo.groups.begin() + static_cast<std::ptrdiff_t>(i),
                          demo.groups.begin() + static_cast<std::ptrdiff_t>(end));
        for (int copy = 1; copy < factor; ++copy) {
            for (std::size_t g = i; g < end; ++g) {
                writer::GroupSource entry = demo.groups[g];
                entry.name = copyName(entry.topicId, copy);
                entry.topicId = copyId(entry.topicId, copy);
                out.groups.push_back(std::move(entry));
            }
        }
        i = end;
    }
    *content = std::move(out);
    return true;
}

bool ScaledKnowledgeBase(int factor, KbRecordBytesList* records, std::string* error) {
    KbcError kbcError;
    std::vector<SourceTable> tables;
    if (!ReadSourceFolder(CLINAXIS_SOURCE_DIR "/data/kb", &tables, &kbcError) ||
        !MergeCollectionTables(&tables, &kbcError)) {
        *error = kbcError.Text();
        return false;
    }
    SourceTable* disease = CollectionOf(tables, "disease");
    SourceTable* names = CollectionOf(tables, "drug_names");
    SourceTable* index = CollectionOf(tables, "monograph_index");
    if (disease == nullptr || names == nullptr || index == nullptr) {
        *error = "the demo knowledge base lacks disease, drug_names or monograph_index";
        return false;
    }
    // Only the drugs that have a monograph are copied.
    const int monographColumn = ColumnOf(*names, "monograph");
    if (monographColumn < 0) {
        *error = names->file + ": no field monograph";
        return false;
    }
    SourceTable copiedNames = *names;
    std::erase_if(copiedNames.rows, [&](const SourceRow& row) {
        const std::string& key = row.cells[static_cast<std::size_t>(monographColumn)];
        return key.empty() || key == "0";
    });
    const std::size_t withMonograph = copiedNames.rows.size();
    std::set<std::string> seen;
    bool repeated = false;
    CollectIds(*disease, "syndrome", &seen, &repeated);
    CollectIds(*names, "drug", &seen, &repeated);
    struct Copied {
        SourceTable* table;
        std::vector<std::string> ids;
        std::string name;
        CopyNaming naming;
    };
    std::vector<Copied> copied = {
        {disease, {"syndrome"}, "name", CopyNaming::kNumbered},
        {index, {"drug", "monograph"}, "", CopyNaming::kNumbered},
        {&copiedNames, {"drug", "monograph"}, "name", CopyNaming::kShort}};
    const int drugFactor = std::min(factor, kMaxDrugFactor);
    for (const char* perSyndrome : {"classification", "etiology", "syndrome_records", "susc"}) {
        if (SourceTable* table = CollectionOf(tables, perSyndrome)) {
            copied.push_back({table, {"syndrome"}, "", CopyNaming::kNumbered});
        }
    }
    for (const Copied& c : copied) {
        const bool drugs = c.table == index || c.table == &copiedNames;
        if (!CopyRows(c.table, drugs ? drugFactor : factor, c.ids, c.name, c.naming, error)) {
            return false;
        }
    }
    copiedNames.rows.resize(copiedNames.rows.size() - withMonograph);
    names->rows.insert(names->rows.begin(), copiedNames.rows.begin(), copiedNames.rows.end());
    std::set<std::string> after;
    bool collided = false;
    CollectIds(*disease, "syndrome", &after, &collided);
    CollectIds(*names, "drug", &after, &collided);
    if (repeated || collided) {
        *error = "a copy's syndrome or drug id is one of the demo's";
        return false;
    }
    if (!CompileTables(tables, records, &kbcError)) {
        *error = kbcError.Text();
        return false;
    }
    return true;
}

bool ScaledMonographs(int factor, std::vector<writer::MonographImage>* monographs,
                      std::string* error) {
    KbcError kbcError;
    std::vector<writer::MonographImage> demo;
    if (!ReadMonographFolder(CLINAXIS_SOURCE_DIR "/data/monographs", &demo, &kbcError)) {
        *error = kbcError.Text();
        return false;
    }
    monographs->clear();
    for (int copy = 1; copy < factor; ++copy) {
        for (writer::MonographImage monograph : demo) {
            monograph.key = CopiedConceptId(monograph.key, copy);
            monographs->push_back(std::move(monograph));
        }
    }
    monographs->insert(monographs->end(), demo.begin(), demo.end());
    return true;
}

bool InstallScaledDemo(int factor, std::string* error) {
    static int installed = 0;
    if (installed == factor) {
        return true;
    }
    installed = 0;
    writer::TopicFileContent topics;
    KbRecordBytesList kb;
    std::vector<writer::MonographImage> monographs;
    if (!ScaledTopicContent(factor, &topics, error) || !ScaledKnowledgeBase(factor, &kb, error) ||
        !ScaledMonographs(factor, &monographs, error)) {
        return false;
    }
    std::string reason;
    const std::optional<writer::Bytes> topicFile = writer::BuildTopicFile(topics, 0, &reason);
    if (!topicFile) {
        *error = "topic file: " + reason;
        return false;
    }
    const std::optional<writer::Bytes> kbFile = PdbFileBytes("CEGermivexDB-Clnx", kb, 0);
    const std::optional<writer::Bytes> monographFile = writer::BuildMonographFile(monographs, 0);
    if (!kbFile || !monographFile) {
        *error = "the knowledge base or the monographs do not fit a data file";
        return false;
    }
    if (!WriteProgramFile(topic_layout::kTopicFileName, *topicFile) ||
        !WriteProgramFile("CEGermivexDB-Clnx.pdb", *kbFile) ||
        !WriteProgramFile(monograph_layout::kFileName, *monographFile)) {
        *error = "cannot write into the device folder";
        return false;
    }
    installed = factor;
    return true;
}
