/*
 * Lays out each monograph as its 64-bit key followed by its section texts, each one
 * zero-terminated. The records are then wrapped in a PdbFile named for the monograph database. One
 * record that cannot be built fails the whole file.
 */
#include "tools/writer/monograph_writer.h"

#include "main_program/monograph_layout.h"
#include "tools/writer/pdb_writer.h"

namespace writer {

std::optional<Bytes> BuildMonographRecord(const MonographImage& monograph) {
    // Fewer texts than kSectionCount are accepted; only more are refused.
    if (monograph.sections.size() > static_cast<std::size_t>(monograph_layout::kSectionCount)) {
        return std::nullopt;
    }
    ByteWriter record;
    record.U64(monograph.key);
    // The static assertion ties this layout to the viewer's: the key sits at offset 0 and the
    // first text follows straight after its eight bytes.
    static_assert(monograph_layout::kKeyOffset == 0 &&
                  monograph_layout::kFirstSectionOffset == sizeof(std::uint64_t));
    for (const std::string& text : monograph.sections) {
        if (text.find('\0') != std::string::npos) {
            return std::nullopt;
        }
        record.Text(text);
    }
    return record.Take();
}

std::optional<Bytes> BuildMonographFile(const std::vector<MonographImage>& monographs,
                                        std::uint32_t creationTime) {
    PdbFileImage image;
    image.name = monograph_layout::kDatabaseName;
    image.creationTime = creationTime;
    for (const MonographImage& monograph : monographs) {
        std::optional<Bytes> record = BuildMonographRecord(monograph);
        if (!record) {
            return std::nullopt;
        }
        image.records.push_back(std::move(*record));
    }
    return BuildPdbFile(image);
}

} // namespace writer
