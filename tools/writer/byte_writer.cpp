/*
 * Appends fixed-width integers, floats, raw bytes and zero-terminated texts to one growing byte
 * vector, each call returning the writer so that calls chain. The patch calls overwrite fields
 * written earlier in place, and WriteHostFile saves the finished bytes to a file.
 */
#include "tools/writer/byte_writer.h"

#include "suite/pdb_layout.h"

#include <cstdio>
#include <cstring>

namespace writer {

ByteWriter& ByteWriter::U8(std::uint8_t value) {
    bytes_.push_back(value);
    return *this;
}

ByteWriter& ByteWriter::U16(std::uint16_t value) {
    unsigned char field[2];
    pdb_layout::StoreU16(field, value);
    return Raw(field);
}

ByteWriter& ByteWriter::U32(std::uint32_t value) {
    unsigned char field[4];
    pdb_layout::StoreU32(field, value);
    return Raw(field);
}

ByteWriter& ByteWriter::U64(std::uint64_t value) {
    unsigned char field[8];
    pdb_layout::StoreU64(field, value);
    return Raw(field);
}

// Copies the float's 32 bits unchanged into an integer, so the value is stored in the same byte
// order as U32.
ByteWriter& ByteWriter::F32(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return U32(bits);
}

ByteWriter& ByteWriter::Raw(std::span<const unsigned char> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
}

ByteWriter& ByteWriter::Text(std::string_view text) {
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    bytes_.push_back(0);
    return *this;
}

ByteWriter& ByteWriter::Zeros(std::size_t count) {
    bytes_.insert(bytes_.end(), count, 0);
    return *this;
}

// Counts from the writer's start, not from any table inside it: at size 10 with alignment 4, two
// zeros are added. An alignment of 0 or 1 adds nothing, and this also keeps the modulo away from
// zero.
ByteWriter& ByteWriter::PadTo(std::size_t alignment) {
    if (alignment > 1 && bytes_.size() % alignment != 0) {
        Zeros(alignment - bytes_.size() % alignment);
    }
    return *this;
}

// A field that would run past the bytes already written is ignored without notice, so a patch
// never grows the image.
void ByteWriter::PatchU16(std::size_t offset, std::uint16_t value) {
    if (offset + 2 <= bytes_.size()) {
        pdb_layout::StoreU16(&bytes_[offset], value);
    }
}

void ByteWriter::PatchU32(std::size_t offset, std::uint32_t value) {
    if (offset + 4 <= bytes_.size()) {
        pdb_layout::StoreU32(&bytes_[offset], value);
    }
}

bool WriteHostFile(const std::string& path, std::span<const unsigned char> bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    // The result of fclose counts too, since buffered bytes may only reach the file when it is
    // closed.
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

} // namespace writer
