#include "engine/kb_record.h"

#include <cstring>

#include "suite/allocation.h"

KbBytes KbRecordBytes(const KbRecord* record) {
    if (record == nullptr || record->bytes == nullptr) {
        return {};
    }
    return KbBytes(record->bytes, record->length);
}

KbRecord* CopyKbRecord(KbBytes bytes) {
    void* block = SuiteAlloc(sizeof(KbRecord) + bytes.size());
    if (block == nullptr) {
        return nullptr;
    }
    auto* record = static_cast<KbRecord*>(block);
    record->length = static_cast<std::uint32_t>(bytes.size());
    record->bytes = static_cast<unsigned char*>(block) + sizeof(KbRecord);
    if (!bytes.empty()) {
        std::memcpy(record->bytes, bytes.data(), bytes.size());
    }
    return record;
}
