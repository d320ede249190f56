#include "main_program/general_preferences.h"

#include "suite/program_paths.h"
#include "suite/record_file.h"

std::array<unsigned char, kGeneralPrefRecordSize> EncodeGeneralPref(const GeneralPrefRecord& r) {
    return {static_cast<unsigned char>(r.institutionId & 0xFF),
            static_cast<unsigned char>(r.institutionId >> 8), r.hideNonFormulary, 0};
}

GeneralPrefRecord DecodeGeneralPref(std::span<const unsigned char, kGeneralPrefRecordSize> bytes) {
    GeneralPrefRecord r;
    r.institutionId = static_cast<InstitutionId>(bytes[0] | (bytes[1] << 8));
    r.hideNonFormulary = bytes[2];
    return r;
}

GeneralPrefRecord ReadGeneralPreferences() {
    std::array<unsigned char, kGeneralPrefRecordSize> bytes{};
    // Slot 0 as it lies: the writer never marks it deleted, and an institution
    // id whose low byte is 'x' is a record like any other.
    if (ReadPreferenceSlot(kGeneralPrefFilePath, 0, bytes.data(), kGeneralPrefRecordSize) != 1)
        return {};
    return DecodeGeneralPref(bytes);
}

bool WriteGeneralPreferences(const GeneralPrefRecord& record) {
    const auto bytes = EncodeGeneralPref(record);
    return WritePreferenceRecord(kGeneralPrefFilePath, 0, bytes.data(), kGeneralPrefRecordSize) ==
           0;
}
