// Readable monograph sources: one text file per monograph.
//
//   # DEMONSTRATION CONTENT - NOT FOR CLINICAL USE.   (comments: head only)
//   key: 45100000000904
//   drug: Penicillin V potassium                      (a note; not compiled)
//   == Antibiotic
//   the section's text, over as many lines as it needs
//   == Therapeutic Category
//   ...
//
// Every one of the eleven sections is headed by "== " and its name, in the
// order of the section chooser. Texts are plain ASCII; their line breaks are
// kept, except around table markup: a table is written one row per line, and
// the line breaks inside it, after its title and end and before its title
// are dropped. Bad source is refused with its file, line and reason.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/kbc/kb_source.h"
#include "tools/writer/monograph_writer.h"

bool ParseMonographSource(const std::string& file, const std::string& text,
                          writer::MonographImage* monograph, KbcError* error);

// Every *.txt file of the folder, in name order; keys must differ.
bool ReadMonographFolder(const std::string& folder, std::vector<writer::MonographImage>* monographs,
                         KbcError* error);

// Everything `monographc SOURCE_DIR OUTPUT` does: nothing is left at the
// output path on failure.
bool CompileMonographs(const std::string& sourceFolder, const std::string& outputPath,
                       std::int64_t creationTime, KbcError* error);
