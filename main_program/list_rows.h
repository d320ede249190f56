// What a list screen shows, as plain data: a builder computes rows, which
// unit tests read, and the adapter turns them into FormList items.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "suite_controls/form_list.h"

// One choice of a drop-down row.
struct ListOption {
    std::string text;
    std::uint64_t key = 0;
    int value = 0;

    bool operator==(const ListOption&) const = default;
};

struct ListRow {
    int kind = kFormStaticText; // FormItemKind
    std::string text;
    bool bold = false;       // font A
    bool underlined = false; // font B
    bool checked = false;
    std::uint64_t key = 0; // the concept or record the row stands for
    int x = -1;            // offset from the list's left; -1 continues the line
    int contX = -1;        // offset of continuation lines; -1 derived
    int value = 0;         // the builder's value, read back by click handlers
    int group = 0;
    int height = -1;
    int width = -1;
    bool sameLine = false; // continues the previous row's line
    // A drop-down's choices; `group` is the index of the one shown.
    std::vector<ListOption> options;

    bool operator==(const ListRow&) const = default;
};

// Appends the rows to the list as items (texts and options copied): the
// number of rows added, which stops short when an item cannot be allocated.
int AddListRows(FormList* list, std::span<const ListRow> rows);

// Whether a tapped check-box item is ticked now: a tap on its box or on any
// line of its label turns its mark over. The mark, not the box, says what
// the case holds.
bool TickedAfterTap(const FormItem* item);
