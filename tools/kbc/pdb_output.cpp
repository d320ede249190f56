/*
 * Builds a PdbFile image from records through the writer library. Byte images are written to a
 * temporary file named like the target plus ".partial", which is renamed onto the target only
 * after a clean close. A file-scope flag, set by FailNextOutputClose, makes the next write act as
 * if its close had failed. That write consumes the flag whether it fails or not.
 */
#include "tools/kbc/pdb_output.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>

#include "tools/writer/pdb_writer.h"

// The records are copied into the image and the time is converted from Unix seconds; the result is
// whatever BuildPdbFile returns.
std::optional<std::vector<std::uint8_t>>
PdbFileBytes(const std::string& name, const std::vector<std::vector<std::uint8_t>>& records,
             std::int64_t creationTime) {
    writer::PdbFileImage image;
    image.name = name;
    image.creationTime = writer::PdbTimeFromUnix(creationTime);
    image.records = records;
    return writer::BuildPdbFile(image);
}

namespace {

bool failNextClose = false;

} // namespace

void FailNextOutputClose() {
    failNextClose = true;
}

bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes,
                         KbcError* error) {
    const std::string temporary = path + ".partial";
    // A file that cannot be opened leaves the stream failed, so the write does nothing and the
    // check after the close reports the failure.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // The close writes what is still buffered and may report an error that no
    // write before it did; only a file that closed whole is put in place.
    out.close();
    const bool closeFailed = std::exchange(failNextClose, false);
    if (!out || closeFailed) {
        // The temporary is removed on both failure paths, so nothing is left beside `path`.
        std::remove(temporary.c_str());
        *error = {path, 0, "cannot be written"};
        return false;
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
