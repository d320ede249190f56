// What a list control needs from the program that hosts it: the measuring
// contexts, the drop-down map and the drop-down that is open. Each program
// keeps one and hands it to its lists; nothing here is global.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/window/window_types.h"

struct FormItem;

// Width in pixels of `count` characters of `text` measured on `dc`.
using TextMeasureFn = int (*)(HDC dc, const char16_t* text, int count);

struct ListHost {
    HDC measureFontA = nullptr; // font A (bold) selected
    HDC measurePlain = nullptr; // the plain font selected
    // Null: the platform's text extent. Tests put fixed-width metrics here.
    TextMeasureFn measureText = nullptr;
    // One entry per line of the open drop-down's list box: the index of the
    // option that the line belongs to.
    std::vector<std::uint16_t> dropDownMap;
    // The item whose drop-down is open, between opening and picking.
    FormItem* openDropDown = nullptr;
};

// The program's one way to say that no option list is open any more, none
// picked from (a list it builds anew, one it leaves, a pick it has applied);
// the list control itself sets and clears the item as options are opened and
// picked.
inline void ForgetOpenDropDown(ListHost* host) {
    host->openDropDown = nullptr;
}
