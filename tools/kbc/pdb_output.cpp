#include "tools/kbc/pdb_output.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

constexpr std::size_t kHeaderSize = 78;
constexpr std::size_t kRecordEntrySize = 8;
constexpr std::int64_t kEpochDifference = 2082844800; // 1904-01-01 to 1970-01-01

void Store(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint64_t value,
           std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) {
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

} // namespace

std::vector<std::uint8_t> PdbFileBytes(const std::string& name,
                                       const std::vector<std::vector<std::uint8_t>>& records,
                                       std::int64_t creationTime) {
    // Two bytes after the record list keep even an empty file at the 80
    // bytes every reader takes as its header.
    std::size_t offset = kHeaderSize + records.size() * kRecordEntrySize + 2;
    std::vector<std::uint8_t> bytes(offset, 0);
    std::copy_n(name.begin(), std::min<std::size_t>(name.size(), 31), bytes.begin());
    Store(bytes, 36, static_cast<std::uint64_t>(creationTime + kEpochDifference), 4);
    Store(bytes, 76, records.size(), 2);
    for (std::size_t i = 0; i < records.size(); ++i) {
        Store(bytes, kHeaderSize + i * kRecordEntrySize, offset, 4);
        offset += records[i].size();
    }
    for (const auto& record : records) {
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes,
                         KbcError* error) {
    std::string temporary = path + ".partial";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            out.close();
            std::remove(temporary.c_str());
            *error = {path, 0, "cannot be written"};
            return false;
        }
    }
    std::error_code failure;
    std::filesystem::rename(temporary, path, failure);
    if (failure) {
        std::remove(temporary.c_str());
        *error = {path, 0, "cannot be written: " + failure.message()};
        return false;
    }
    return true;
}
