// Fixed-width measuring for layout tests: 6 pixels a character on the plain
// context, 7 on the bold one, through the host's measuring hook.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "suite_controls/form_list.h"

inline HDC const kPlainDc = reinterpret_cast<HDC>(0x10);
inline HDC const kBoldDc = reinterpret_cast<HDC>(0x20);

inline int FixedMeasure(HDC dc, const char16_t*, int count) {
    return count * (dc == kBoldDc ? 7 : 6);
}

// A list with the main program's geometry, measured with fixed widths.
struct FixedList {
    ListHost host;
    FormList list;
    int line = 0;

    FixedList() {
        host.measureFontA = kBoldDc;
        host.measurePlain = kPlainDc;
        host.measureText = FixedMeasure;
        list.top = 28;
        list.bottom = 285;
        list.left = 5;
        list.width = 215;
        list.lineHeight = 18;
        list.indent = 3;
        list.measureA = kBoldDc;
        list.measurePlain = kPlainDc;
        list.host = &host;
    }
    ~FixedList() { FormListClear(&list, false); }
    FixedList(const FixedList&) = delete;
    FixedList& operator=(const FixedList&) = delete;

    // `checked` gives the item its kind's own flag (a tick, a tap, a read-only box).
    FormItem* Add(int kind, const char* text, int atLine, int x = -1, int contX = -1,
                  bool bold = false, bool checked = false, int controlId = 0, int group = 0,
                  std::uint64_t key = 0) {
        line = atLine;
        return FormListAddItem(&list, {.kind = kind,
                                       .text = text,
                                       .copyText = true,
                                       .key = key,
                                       .line = line,
                                       .controlId = controlId,
                                       .fontA = bold,
                                       .ticked = checked,
                                       .tappable = checked,
                                       .readOnly = checked,
                                       .group = group,
                                       .x = x,
                                       .contX = contX});
    }
};

// What a piece shows, for comparing layouts.
struct PieceView {
    int item;
    int line;
    int x;
    int width;
    int kind;
    std::string text;
    bool operator==(const PieceView&) const = default;
};

inline std::string PieceText(const FormLinePiece& piece) {
    if (piece.start == nullptr) {
        return "<none>";
    }
    return piece.end == nullptr ? std::string(piece.start) : std::string(piece.start, piece.end);
}

inline std::vector<PieceView> Pieces(const FormList& list) {
    std::vector<PieceView> out;
    int index = 0;
    for (const FormItem* item = list.head; item != nullptr; item = item->next, ++index) {
        for (const FormLinePiece* p = item->pieces; p != nullptr; p = p->next) {
            out.push_back({index, p->line, p->x, p->width, p->kind, PieceText(*p)});
        }
    }
    return out;
}

inline std::ostream& operator<<(std::ostream& os, const PieceView& p) {
    return os << "{item " << p.item << ", line " << p.line << ", x " << p.x << ", w " << p.width
              << ", kind " << p.kind << ", \"" << p.text << "\"}";
}
