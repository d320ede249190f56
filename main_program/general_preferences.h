// The general preference file "GeneralPref-Clnx": one 4-byte record in slot
// 0 holding the chosen institution and "Hide Non-Formulary".
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/engine_types.h"

struct GeneralPrefRecord {
    InstitutionId institutionId = 0; // 0 none, 316 "Velm"
    std::uint8_t hideNonFormulary = 0;
};

inline constexpr int kGeneralPrefRecordSize = 4;

// The record's bytes, little-endian; the unused byte is 0.
std::array<unsigned char, kGeneralPrefRecordSize> EncodeGeneralPref(const GeneralPrefRecord& r);
GeneralPrefRecord DecodeGeneralPref(std::span<const unsigned char, kGeneralPrefRecordSize> bytes);

// Slot 0 of the file; institution 0 and the flag off when there is none.
GeneralPrefRecord ReadGeneralPreferences();
// Replaces the file whole with the record as slot 0: false when nothing was
// written (the old file then stays as it was).
bool WriteGeneralPreferences(const GeneralPrefRecord& record);
