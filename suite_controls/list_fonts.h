// The list fonts and the measuring contexts that a program's lists share:
// one set-up for every program, each describing its own faces.
#pragma once

#include "platform/windows.h"

struct FormList;
struct ListHost;

struct ListFontFace {
    const char16_t* face = u"";
    LONG height = 0;
    LONG width = 0;
    LONG weight = 0;
    BYTE charSet = 0;
    BYTE pitchAndFamily = 0;
    BYTE outPrecision = 0;
    BYTE quality = 0;
};

struct ListFontsDescription {
    // The bold font, which the bold measuring context holds; the bold
    // underlined font is the same face underlined.
    ListFontFace bold;
    // The plain font takes the weight and character set of the plain
    // measuring context's own font (and its pitch when `pitchFromMeasure`).
    ListFontFace plain;
    bool plainUnderlined = false;
    bool pitchFromMeasure = false;
    DWORD measureWindowStyle = 0; // the hidden windows that lend their contexts
};

// Owns what CreateListFonts made; fonts and contexts go with it.
struct ListFonts {
    HFONT bold = nullptr;
    HFONT boldUnderlined = nullptr;
    HFONT plain = nullptr;
    HWND measureWindowBold = nullptr;
    HWND measureWindowPlain = nullptr;
    HDC measureBold = nullptr;  // `bold` selected
    HDC measurePlain = nullptr; // its window's own font

    ListFonts() = default;
    ListFonts(const ListFonts&) = delete;
    ListFonts& operator=(const ListFonts&) = delete;
    ListFonts(ListFonts&& other) noexcept;
    ListFonts& operator=(ListFonts&& other) noexcept;
    ~ListFonts();
};

ListFonts CreateListFonts(const ListFontsDescription& description, HWND parent, HINSTANCE instance);

// Lends the fonts to a list: headings in the bold font, plain texts in the
// plain one, links (both font flags) in the bold underlined one, each
// measured on its own context.
void UseListFonts(FormList& list, const ListFonts& fonts);
// Lends the measuring contexts to the host that sizes the lists' controls.
void UseListFonts(ListHost& host, const ListFonts& fonts);
