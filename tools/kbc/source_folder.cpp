/*
 * Finds source files by extension, either in one folder or through its whole tree, and reads a
 * file's bytes whole. Collect walks with the error_code overloads, so a folder that cannot be
 * opened or walked gives a KbcError instead of an exception. ListSourceFiles then sorts the list
 * into the order the builders read it. ReadSourceFile returns the text unconverted, CRs included,
 * and the parsers deal with it.
 */
#include "tools/kbc/source_folder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

namespace {

template <typename Walk>
bool Collect(const std::string& folder, std::string_view extension,
             std::vector<std::filesystem::path>* files, KbcError* error) {
    std::error_code failure;
    for (Walk walk(folder, failure), end; !failure && walk != end; walk.increment(failure)) {
        // The extension must match exactly, case included, so "a.TSV" is skipped.
        if (walk->is_regular_file() && walk->path().extension() == extension) {
            files->push_back(walk->path());
        }
    }
    if (failure) {
        *error = {folder, 0, "cannot read the source folder: " + failure.message()};
        return false;
    }
    return true;
}

} // namespace

bool ListSourceFiles(const std::string& folder, std::string_view extension, FolderWalk walk,
                     std::vector<std::filesystem::path>* files, KbcError* error) {
    namespace fs = std::filesystem;
    if (walk == FolderWalk::kOwnFiles) {
        if (!Collect<fs::directory_iterator>(folder, extension, files, error)) {
            return false;
        }
        // Plain path order, which for the files of one folder is name order.
        std::sort(files->begin(), files->end());
        return true;
    }
    if (!Collect<fs::recursive_directory_iterator>(folder, extension, files, error)) {
        return false;
    }
    // Depth is the number of path components; sorting by depth first puts every file of the folder
    // before any subfolder file, then sorts each depth by path. Example: "src/z.tsv" comes before
    // "src/a/b.tsv", and any file two levels down comes after every file one level down.
    auto depth = [](const fs::path& path) { return std::distance(path.begin(), path.end()); };
    std::sort(files->begin(), files->end(), [&](const fs::path& a, const fs::path& b) {
        return std::make_pair(depth(a), a) < std::make_pair(depth(b), b);
    });
    return true;
}

bool ReadSourceFile(const std::filesystem::path& path, std::string* text, KbcError* error) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    // Only the input stream's state is checked; a failed open sets it.
    if (!in) {
        *error = {path.string(), 0, "cannot be read"};
        return false;
    }
    *text = read.str();
    return true;
}
