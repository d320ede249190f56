// The rows of the recommendation report and its details popup, as plain
// data: what each section shows on which row, computed apart from the list
// controls (report_sections.h), and the adapter that turns rows into items.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "suite_controls/form_list.h"

// What a button of the report stands for; kept in the item's group, so a
// handler never takes a button's meaning from its key or control id.
enum ReportButton : int {
    kReportNoButton = 0,
    kReportSelectButton = 1,  // key: the RegimenId to show in "Rx"
    kReportDetailsButton = 2, // value: the RegimenId whose contraindications to list
};

struct ReportRow {
    int line = 0; // row of the list; rows left out stay empty
    int kind = kFormStaticText;
    std::string text;
    bool bold = false;
    bool underlined = false;
    bool checked = false;
    // The text is the report's own composition; false for a knowledge-base
    // or result text shown as it is. The list keeps a copy of either.
    bool copied = true;
    std::uint64_t key = 0;
    int value = 0; // the item's control value
    int button = kReportNoButton;
    int x = -1;     // -1 continues the row after the previous item
    int contX = -1; // -1: derived from x
    int width = -1; // -1: measured (a link's is its text's in its own font)

    bool operator==(const ReportRow&) const = default;
};

// A link: a read-only one-line field that reacts to a tap when it has a key
// (underlined), and shows its text plainly, without reacting, when not.
bool IsReportLink(const FormItem& item);

// Appends the rows as items after what the list holds; the number added,
// short of all when an item cannot be allocated. A link gets the width its
// text takes in the font it is shown in.
int AddReportRows(FormList* list, std::span<const ReportRow> rows);
// Rows used: one past the last row, 0 for none.
int ReportRowsUsed(std::span<const ReportRow> rows);
