// Readable knowledge-base sources: one tab-separated table per collection, in
// UTF-8, whose texts are compiled to the programs' Latin-1 (tools/kbc/latin1_text.h).
// Lines starting with '#' and blank lines are comments; the first other line
// names the fields; a field written as [name] is a note for the reader (the
// names beside the ids) and is not compiled.
#pragma once

#include <string>
#include <vector>

struct KbcError {
    std::string file;
    int line = 0; // 0: the file as a whole
    std::string reason;

    std::string Text() const; // "file:line: reason"
};

struct SourceRow {
    int line = 0;
    std::vector<std::string> cells;
    std::string file; // set when the row came from another file than its table's
};

struct SourceTable {
    std::string file;       // as named in messages
    std::string collection; // the file name without ".tsv"
    int headerLine = 0;
    std::vector<std::string> columns;
    std::vector<SourceRow> rows;
};

bool ParseSourceTable(const std::string& file, const std::string& text, SourceTable* table,
                      KbcError* error);
// Reads every *.tsv file of the folder and of its subfolders: the folder's own
// files first, then each subfolder's, in name order. A subfolder holds the
// rows one syndrome adds to the shared collections.
bool ReadSourceFolder(const std::string& folder, std::vector<SourceTable>* tables, KbcError* error);

// Folds the tables that name the same collection into the first of them, rows
// in reading order; each later table must name the same fields.
bool MergeCollectionTables(std::vector<SourceTable>* tables, KbcError* error);

// The file a row was read from.
const std::string& RowFile(const SourceTable& table, const SourceRow& row);

// The cells of a row by field name; note columns left out.
std::string CellOf(const SourceTable& table, const SourceRow& row, const std::string& column);
bool IsNoteColumn(const std::string& column);
