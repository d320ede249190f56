// What a list shows, as plain rows: builders compute them, unit tests read
// them, and AddFormRows turns them into FormList items. The list screens,
// the report and the topic view all build these.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "suite_controls/form_list.h"

// One choice of a drop-down row.
struct FormRowOption {
    std::string text{};
    std::uint64_t key = 0;
    int value = 0;

    bool operator==(const FormRowOption&) const = default;
};

struct FormRow {
    int kind = kFormStaticText; // FormItemKind
    // The row owns its text; the item made from it keeps a copy of its own.
    std::string text{};
    bool bold = false;       // font A
    bool underlined = false; // font B
    bool ticked = false;     // a check box's tick
    bool tappable = false;   // a static text a tap acts on
    bool readOnly = false;   // a text box the user cannot type into
    std::uint64_t key = 0;   // the concept, record or link target the row stands for
    // Logical line; -1 takes the line after the row before (or that row's
    // line with `sameLine`).
    int line = -1;
    bool sameLine = false;
    int x = -1;     // offset from the list's left; -1 continues the line
    int contX = -1; // offset of continuation lines; -1 derived
    int value = 0;  // the builder's value, read back by click handlers
    int group = 0;  // a group number, a report button's meaning, a drop-down's choice
    int height = -1;
    int width = -1; // -1: measured
    // A one-line field as wide as its text in the font it is shown in,
    // within the list.
    bool widthOfText = false;
    // A drop-down's choices; `group` is the index of the one shown.
    std::vector<FormRowOption> options{};

    bool operator==(const FormRow&) const = default;
};

// The width of the row's text in the list's plain font (its underlined one
// for an underlined row), at most the list's width.
int FormRowTextWidth(const FormList& list, const FormRow& row);

// Appends the rows to the list as items after what it holds: the number of
// rows added, which stops short when an item cannot be allocated.
int AddFormRows(FormList* list, std::span<const FormRow> rows);
