// The markup inside monograph section texts, read without any window: a
// section splits into the rows the viewer lists (texts and table links), and
// a table link's text gives the table viewer its title and cells.
//
// A table is "<MonoTableTitle>", its title, "</MonoTableTitle>", then
// "<table>", the cells and "</table>". A cell is its text followed by "</td>"
// (the next cell begins five characters after "</td"); "</tr>" ends a row.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "main_program/monograph_file.h"

namespace monograph_markup {

constexpr std::string_view kTitleOpen = "<MonoTableTitle>";
constexpr std::string_view kTitleClose = "</MonoTableTitle>";
constexpr std::string_view kTableOpen = "<table>";
constexpr std::string_view kTableClose = "</table>";
constexpr std::string_view kCellEnd = "</td";
constexpr std::size_t kCellEndStep = 5; // from "</td" to the next cell
constexpr std::string_view kRowEnd = "</tr>";

// The link's text for an empty title, and for a title whose closing tag is
// missing.
constexpr std::string_view kEmptyTitle = "Renal Adjustment Table";
constexpr std::string_view kMissingTitle = "    MONO TABLE TITLE not found   ";

// What the table viewer keeps of a title and of a cell text.
constexpr std::size_t kTitleCapacity = 99;
constexpr std::size_t kCellCapacity = 199;

} // namespace monograph_markup

enum class MonographRowKind { Text, TableLink };

struct MonographSectionRow {
    MonographRowKind kind;
    // As written: a text row's part of the section, a table link's title.
    std::string text;
    // TableLink: `base` plus where its "<MonoTableTitle>" stands in the section.
    std::size_t tablePosition = 0;
};

// The rows of one section text: the whole text when it holds no table;
// otherwise the text before each table, the table's link and, last, the text
// after the last table. A table without "</table>" runs to the end of the
// section. Pass the section's offset in its record as `base` to get link
// positions inside the record.
std::vector<MonographSectionRow> MonographSectionRows(std::string_view section,
                                                      std::size_t base = 0);

// The text from a record position to the end of the section that holds it:
// what a table link's position leads to. Empty outside every section.
std::string_view MonographTableText(const MonographRecord& record, std::size_t position);

struct MonographTable {
    std::string title; // at most kTitleCapacity characters
    // Each row's cells in order (rows may be ragged); no row is longer than
    // `columns`. Empty when the table has no cell.
    std::vector<std::vector<std::string>> rows;
    int columns = 0;
};

// The table whose title starts `text` (as MonographTableText gives it).
// The title is the text between the first "<MonoTableTitle>" and the next
// "</MonoTableTitle>" (kEmptyTitle when empty, nothing when a tag is
// missing). The cells follow "<table>": a last row without "</tr>" still
// counts, a table without "</table>" ends with the text, and text that no
// "</td" ends is no cell.
MonographTable ParseMonographTable(std::string_view text);
