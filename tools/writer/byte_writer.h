// Little-endian byte images of data files, built field by field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace writer {

using Bytes = std::vector<unsigned char>;

class ByteWriter {
  public:
    ByteWriter& U8(std::uint8_t value);
    ByteWriter& U16(std::uint16_t value);
    ByteWriter& U32(std::uint32_t value);
    ByteWriter& U64(std::uint64_t value);
    ByteWriter& I8(std::int8_t value) { return U8(static_cast<std::uint8_t>(value)); }
    ByteWriter& I16(std::int16_t value) { return U16(static_cast<std::uint16_t>(value)); }
    ByteWriter& I32(std::int32_t value) { return U32(static_cast<std::uint32_t>(value)); }
    ByteWriter& F32(float value);
    ByteWriter& Raw(std::span<const unsigned char> bytes);
    // The text and its terminating zero.
    ByteWriter& Text(std::string_view text);
    ByteWriter& Zeros(std::size_t count);
    // Zeros up to the next multiple of `alignment`, counted from the start.
    ByteWriter& PadTo(std::size_t alignment);

    // Overwrites a field already written.
    void PatchU16(std::size_t offset, std::uint16_t value);
    void PatchU32(std::size_t offset, std::uint32_t value);

    std::size_t Size() const { return bytes_.size(); }
    const Bytes& Data() const { return bytes_; }
    Bytes Take() { return std::move(bytes_); }

  private:
    Bytes bytes_;
};

// Writes the bytes to a host file, replacing it; false when that fails.
bool WriteHostFile(const std::string& path, std::span<const unsigned char> bytes);

} // namespace writer
