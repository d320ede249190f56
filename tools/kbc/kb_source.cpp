/*
 * Turns the UTF-8 tab-separated sources into SourceTables. ReadSourceFolder lists the .tsv files
 * through ListSourceFiles and reads each one. ParseSourceTable converts each file to Latin-1 and
 * splits it into a header of field names and rows of cells, and each row keeps its source line.
 * MergeCollectionTables then folds the tables of one collection into the first one read, rewriting
 * each later row into that table's column order with CellOf and recording the file the row came
 * from, which RowFile returns for messages. Every function stops at the first problem and fills
 * KbcError.
 */
#include "tools/kbc/kb_source.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "tools/kbc/latin1_text.h"
#include "tools/kbc/source_folder.h"

namespace {

// Every tab starts a new cell and empty cells are kept, so N tabs give N+1 cells: "a\t\tb" gives
// "a", "", "b", and an empty line gives one empty cell.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    while (true) {
        std::size_t tab = line.find('\t', start);
        cells.push_back(
            line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) {
            return cells;
        }
        start = tab + 1;
    }
}

// Also true for the empty line, which lets the caller read line.front() only on lines that have at
// least one character.
bool IsBlank(const std::string& line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

} // namespace

std::string KbcError::Text() const {
    std::string text = file;
    if (line > 0) {
        text.append(":").append(std::to_string(line));
    }
    return text.append(": ").append(reason);
}

// Any name of two or more characters in square brackets counts, "[]" included.
bool IsNoteColumn(const std::string& column) {
    return column.size() >= 2 && column.front() == '[' && column.back() == ']';
}

bool ParseSourceTable(const std::string& file, const std::string& text, SourceTable* table,
                      KbcError* error) {
    table->file = file;
    std::string name = std::filesystem::path(file).filename().string();
    // Only a name longer than ".tsv" loses the suffix.
    table->collection =
        name.size() > 4 && name.ends_with(".tsv") ? name.substr(0, name.size() - 4) : name;
    std::string latin1;
    Latin1Problem problem;
    // The whole text is converted before any splitting, so an encoding problem is reported with
    // the line that Latin1FromUtf8 counted; tabs, CRs and newlines are ASCII and pass through
    // unchanged.
    if (!Latin1FromUtf8(text, &latin1, &problem)) {
        *error = {file, problem.line, problem.reason};
        return false;
    }
    std::istringstream lines(latin1);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counted before the comment check, so header and row numbers are the file's own line
        // numbers, comments and blank lines included.
        ++number;
        // Drops the CR of a CRLF line end, which getline leaves on the line and which would
        // otherwise end up in the last cell.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // Only a '#' in the first column makes a comment; an indented '#' line is read as data.
        if (IsBlank(line) || line.front() == '#') {
            continue;
        }
        std::vector<std::string> cells = SplitTabs(line);
        // The first line that is neither blank nor a comment is the header; each name is compared
        // with the names before it, so the second of two equal names is the one reported.
        if (table->columns.empty()) {
            table->columns = cells;
            table->headerLine = number;
            for (std::size_t i = 0; i < cells.size(); ++i) {
                if (cells[i].empty()) {
                    *error = {file, number, "empty field name"};
                    return false;
                }
                if (std::find(cells.begin(), cells.begin() + static_cast<long>(i), cells[i]) !=
                    cells.begin() + static_cast<long>(i)) {
                    *error = {file, number, "field '" + cells[i] + "' named twice"};
                    return false;
                }
            }
            continue;
        }
        // Every row needs exactly as many cells as the header has names, so a stray trailing tab
        // makes a row one cell too long.
        if (cells.size() != table->columns.size()) {
            *error = {file, number,
                      "expected " + std::to_string(table->columns.size()) + " fields, found " +
                          std::to_string(cells.size())};
            return false;
        }
        table->rows.push_back({number, std::move(cells), {}});
    }
    if (table->columns.empty()) {
        *error = {file, 0, "no header row naming the fields"};
        return false;
    }
    return true;
}

// Stops at the first file that cannot be listed, read or parsed; tables are appended in
// ListSourceFiles order, and that order decides which table becomes a collection's merge base.
bool ReadSourceFolder(const std::string& folder, std::vector<SourceTable>* tables,
                      KbcError* error) {
    std::vector<std::filesystem::path> files;
    if (!ListSourceFiles(folder, ".tsv", FolderWalk::kWithSubfolders, &files, error)) {
        return false;
    }
    for (const auto& path : files) {
        std::string text;
        SourceTable table;
        if (!ReadSourceFile(path, &text, error) ||
            !ParseSourceTable(path.string(), text, &table, error)) {
            return false;
        }
        tables->push_back(std::move(table));
    }
    return true;
}

const std::string& RowFile(const SourceTable& table, const SourceRow& row) {
    return row.file.empty() ? table.file : row.file;
}

// The first table of each collection, in the given order, is moved into `merged` and becomes the
// base; its header fixes the columns and their order for every row of that collection.
bool MergeCollectionTables(std::vector<SourceTable>* tables, KbcError* error) {
    std::vector<SourceTable> merged;
    for (SourceTable& table : *tables) {
        auto base = std::find_if(merged.begin(), merged.end(), [&](const SourceTable& t) {
            return t.collection == table.collection;
        });
        if (base == merged.end()) {
            merged.push_back(std::move(table));
            continue;
        }
        // Note columns are exempt in both directions: a later table may add or omit [name]
        // columns, but its other fields must be exactly the base's set, in any order; errors point
        // at the later table's header line.
        for (const std::string& column : table.columns) {
            if (!IsNoteColumn(column) && std::find(base->columns.begin(), base->columns.end(),
                                                   column) == base->columns.end()) {
                *error = {table.file, table.headerLine,
                          "field '" + column + "' is not among the fields of " + base->file};
                return false;
            }
        }
        for (const std::string& column : base->columns) {
            if (!IsNoteColumn(column) && std::find(table.columns.begin(), table.columns.end(),
                                                   column) == table.columns.end()) {
                *error = {table.file, table.headerLine,
                          "missing field '" + column + "' that " + base->file + " names"};
                return false;
            }
        }
        // Each row is rebuilt by field name in the base's column order, so a later table with
        // columns "b a" still puts its cells under "a b"; a base note column the later table lacks
        // gets an empty cell.
        for (SourceRow& row : table.rows) {
            SourceRow moved{row.line, {}, RowFile(table, row)};
            for (const std::string& column : base->columns) {
                moved.cells.push_back(CellOf(table, row, column));
            }
            base->rows.push_back(std::move(moved));
        }
    }
    *tables = std::move(merged);
    return true;
}

// Returns the cell of the first column with that name, or an empty string when the table has no
// such column; the row must have one cell per column, which ParseSourceTable ensures.
std::string CellOf(const SourceTable& table, const SourceRow& row, const std::string& column) {
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        if (table.columns[i] == column) {
            return row.cells[i];
        }
    }
    return {};
}
