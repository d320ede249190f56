// The source files of a data builder's folder, found and read alike by every
// builder: a folder that cannot be walked and a file that cannot be read are
// refused with the path and the reason.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/kbc/kb_source.h"

enum class FolderWalk {
    kOwnFiles,       // the folder's own files, in name order
    kWithSubfolders, // its own files first, then each subfolder's, in name order
};

// The files with `extension` (".tsv") in the order the builder reads them.
bool ListSourceFiles(const std::string& folder, std::string_view extension, FolderWalk walk,
                     std::vector<std::filesystem::path>* files, KbcError* error);

// The whole text of a source file.
bool ReadSourceFile(const std::filesystem::path& path, std::string* text, KbcError* error);
