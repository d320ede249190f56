#include "main_program/monograph_index.h"

std::vector<MonographIndexRow> MonographIndexRows(KbBytes indexRecord, KbBytes nameDrugRecord) {
    std::vector<MonographIndexRow> rows;
    MonographIndexTable index(indexRecord);
    for (int i = 0; i < index.Count(); ++i) {
        MonographIndexEntry entry = index[i];
        if (entry.monographKey == 0) {
            continue;
        }
        const char* name = BoundedText(nameDrugRecord, kKbHeaderSize + entry.nameOffset);
        if (name != nullptr) {
            rows.push_back({entry.monographKey, name});
        }
    }
    return rows;
}

const char* MonographIndexName(KbBytes indexRecord, KbBytes nameDrugRecord, std::uint64_t key) {
    for (const MonographIndexRow& row : MonographIndexRows(indexRecord, nameDrugRecord)) {
        if (row.key == key) {
            return row.name;
        }
    }
    return nullptr;
}
