// The byte layout of the monograph file, shared by the viewer's reader and
// the writer in tools/writer, so that both always agree.
//
// The file is a PdbFile; each record is one monograph: its 64-bit key, then
// the section texts one after the other, each ended by a zero byte, in the
// order of the section chooser.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace monograph_layout {

constexpr char kFileName[] = "CEMonographDB-ClnX.pdb";
constexpr char kDatabaseName[] = "CEMonographDB-ClnX";

constexpr std::size_t kKeyOffset = 0;
constexpr std::size_t kKeySize = sizeof(std::uint64_t);
constexpr std::size_t kFirstSectionOffset = 8;

constexpr int kSectionCount = 11;
constexpr const char* kSectionNames[] = {
    "Antibiotic",
    "Therapeutic Category",
    "Mechanism of Action",
    "Use",
    "Pregnancy Risk Factor",
    "Breast Feeding",
    "Usual Dose",
    "Monitoring Parameters",
    "Pharmacodynamics / Kinetics",
    "Warnings / Precautions",
    "Adverse Reactions",
};

static_assert(kFirstSectionOffset == kKeyOffset + kKeySize);
static_assert(std::size(kSectionNames) == kSectionCount);

} // namespace monograph_layout
