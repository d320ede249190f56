// The report's reading of its rows (suite_controls/form_rows.h): what a
// button stands for, which items are links, how many rows a section used.
#pragma once

#include <span>

#include "suite_controls/form_rows.h"

// What a button of the report stands for; kept in the row's and the item's
// group, so a handler never takes a button's meaning from its key or
// control id.
enum ReportButton : int {
    kReportNoButton = 0,
    kReportSelectButton = 1,  // key: the RegimenId to show in "Rx"
    kReportDetailsButton = 2, // value: the RegimenId whose contraindications to list
};

// A link: a read-only one-line field that reacts to a tap when it has a key
// (underlined), and shows its text plainly, without reacting, when not.
bool IsReportLink(const FormItem& item);

// Rows used: one past the last row, 0 for none.
int ReportRowsUsed(std::span<const FormRow> rows);
