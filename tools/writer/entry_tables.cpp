/*
 * Builds entry tables inside a ByteWriter. One kind holds fixed-size entries padded with zeros.
 * The other holds packed entries: fixed bytes, then zero-terminated strings, then alignment
 * padding. Fixed-slot files are assembled from the fixed-size table.
 */
#include "tools/writer/entry_tables.h"

#include "suite/pdb_layout.h"

namespace writer {

bool FixedEntryTable::Add(std::span<const unsigned char> entry) {
    if (entry.size() > entrySize_) {
        return false;
    }
    table_.Raw(entry).Zeros(entrySize_ - entry.size());
    ++count_;
    return true;
}

bool PackedEntryTable::Add(std::span<const unsigned char> fixedPart,
                           std::initializer_list<std::string_view> strings) {
    // A step of 0 is refused first, so step_ - 1 cannot wrap around. Every string is checked
    // before any byte is written, so a refused entry leaves the table unchanged.
    if (step_ == 0 || fixedPart.size() != step_ - 1) {
        return false;
    }
    for (std::string_view text : strings) {
        if (text.find('\0') != std::string_view::npos) {
            return false;
        }
    }
    table_.Raw(fixedPart);
    for (std::string_view text : strings) {
        table_.Text(text);
    }
    table_.PadTo(pdb_layout::kPackedEntryAlignment);
    ++count_;
    return true;
}

std::optional<Bytes> BuildFixedSlotFile(std::size_t slotSize, std::initializer_list<Bytes> slots) {
    if (slotSize == 0) {
        return std::nullopt;
    }
    FixedEntryTable file(slotSize);
    for (const Bytes& slot : slots) {
        if (!file.Add(slot)) {
            return std::nullopt;
        }
    }
    return file.Data();
}

Bytes DeletedSlot(std::size_t slotSize) {
    Bytes slot(slotSize, 0);
    // A slot size of 0 gives an empty slot with no mark.
    if (slotSize > 0) {
        slot[0] = pdb_layout::kDeletedSlotMark;
    }
    return slot;
}

} // namespace writer
