#include "engine/kb_record.h"

#include <cstring>

#include "suite/allocation.h"

namespace {

KbRecord* WrapRecord(unsigned char* bytes, std::uint32_t length) {
    auto* record = static_cast<KbRecord*>(SuiteAlloc(sizeof(KbRecord)));
    if (record == nullptr) {
        SuiteFree(bytes);
        return nullptr;
    }
    record->bytes = bytes;
    record->length = length;
    return record;
}

} // namespace

KbBytes KbRecordBytes(const KbRecord* record) {
    if (record == nullptr || record->bytes == nullptr) {
        return {};
    }
    return KbBytes(record->bytes, record->length);
}

KbRecord* CopyKbRecord(KbBytes bytes) {
    auto* copy = static_cast<unsigned char*>(SuiteAlloc(bytes.size() == 0 ? 1 : bytes.size()));
    if (copy == nullptr) {
        return nullptr;
    }
    if (!bytes.empty()) {
        std::memcpy(copy, bytes.data(), bytes.size());
    }
    return WrapRecord(copy, static_cast<std::uint32_t>(bytes.size()));
}

void FreeKbRecord(KbRecord** record) {
    if (record == nullptr || *record == nullptr) {
        return;
    }
    SuiteFree((*record)->bytes);
    SuiteFree(*record);
    *record = nullptr;
}
