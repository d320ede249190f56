// Entry tables inside records, and fixed-slot files.
#pragma once

#include "tools/writer/byte_writer.h"

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace writer {

// Entries of one fixed size; a shorter entry is filled with zeros.
class FixedEntryTable {
  public:
    explicit FixedEntryTable(std::size_t entrySize) : entrySize_(entrySize) {}
    // False (and nothing added) when the entry is longer than the size.
    bool Add(std::span<const unsigned char> entry);
    std::size_t Count() const { return count_; }
    const Bytes& Data() const { return table_.Data(); }

  private:
    std::size_t entrySize_;
    std::size_t count_ = 0;
    ByteWriter table_;
};

// Entries of variable length, as the readers step over them: `step - 1` fixed
// bytes, then the strings each with its terminating zero, then zeros up to a
// multiple of 4 counted from the table's first entry.
class PackedEntryTable {
  public:
    explicit PackedEntryTable(std::size_t step) : step_(step) {}
    // False (and nothing added) when the fixed part is not step - 1 bytes or
    // a string holds a zero.
    bool Add(std::span<const unsigned char> fixedPart,
             std::initializer_list<std::string_view> strings);
    std::size_t Count() const { return count_; }
    const Bytes& Data() const { return table_.Data(); }

  private:
    std::size_t step_;
    std::size_t count_ = 0;
    ByteWriter table_;
};

// A fixed-slot file: the slots one after the other, no header. Nothing when a
// slot is longer than the slot size or the size is 0; shorter slots are
// filled with zeros. A deleted slot begins with 'x'.
std::optional<Bytes> BuildFixedSlotFile(std::size_t slotSize, std::initializer_list<Bytes> slots);
Bytes DeletedSlot(std::size_t slotSize);

} // namespace writer
