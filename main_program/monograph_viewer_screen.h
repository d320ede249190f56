// The Monograph Viewer (ScreenId 99): without a monograph key, the index of
// every drug that has a monograph; with one, the chosen section of that
// drug's monograph, each of its tables shown as a link to the table viewer.
#pragma once

#include <span>
#include <vector>

#include "main_program/list_rows.h"
#include "main_program/monograph_file.h"
#include "main_program/monograph_index.h"

// The value that every link row carries; a tap on a row with another value
// does nothing.
inline constexpr int kMonographLinkValue = 4;

// One link per index entry, keyed by the monograph key.
std::vector<FormRow> MonographIndexListRows(std::span<const MonographIndexRow> entries);

// The rows of one section: its texts, and a link for each table keyed by
// where the table's title stands in the record. A section the record does not
// hold shows as one empty text.
std::vector<FormRow> MonographSectionListRows(const MonographRecord& record, int section);
