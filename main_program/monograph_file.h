// Monograph records read from the monograph file. A record is outside input:
// its texts are read within its length, a last text that lacks its zero byte
// ends at the end of the record, and a record with fewer texts than sections
// has only the sections it holds.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "main_program/monograph_layout.h"
#include "suite/pdb_file.h"
#include "suite/program_paths.h"

class MonographRecord {
  public:
    MonographRecord() = default;
    // The bytes of one record as stored; fewer than eight give key 0 and no
    // section.
    explicit MonographRecord(std::string bytes);

    std::uint64_t Key() const { return key_; }
    // Sections held, at most monograph_layout::kSectionCount.
    int SectionCount() const { return sectionCount_; }
    // The text of a section (empty past the ones held). It is followed by a
    // zero byte in memory, so its data() may be shown as a C text.
    std::string_view Section(int index) const;
    // Where a section's text begins inside the record (0 past the ones held).
    std::size_t SectionOffset(int index) const;
    // The record's bytes as stored.
    std::string_view Bytes() const { return bytes_; }

  private:
    struct Span {
        std::size_t offset = 0;
        std::size_t length = 0;
    };

    std::string bytes_; // its own terminator ends a last text without one
    std::uint64_t key_ = 0;
    int sectionCount_ = 0;
    std::array<Span, monograph_layout::kSectionCount> sections_{};
};

// The monograph file held open, with the key of each record read once when
// it is opened: a monograph is then read with one seek. A record that can no
// longer be read whole, or no longer has the key it had, reads as absent.
class MonographFile {
  public:
    // False when the file cannot be opened or is damaged (see PdbContainer).
    // The path passes through the LaunchPathBuffer, as every data-file path
    // does.
    bool Open(const char16_t* path = kMonographFilePath);
    bool IsOpen() const { return open_; }
    // The first record of the file whose key is `key`; nothing when none has
    // it.
    std::optional<MonographRecord> Read(std::uint64_t key);

  private:
    PdbContainer container_;
    bool open_ = false;
    // The records long enough for a key, by key (those of one key in file
    // order), beside the keys.
    std::vector<std::uint32_t> recordsByKey_;
    std::vector<std::uint64_t> sortedKeys_;
};
