#include "suite_controls/list_fonts.h"

#include <utility>

#include "suite_controls/form_list.h"

namespace {

HFONT MakeFont(const ListFontFace& face, LONG weight, BYTE charSet, BYTE pitchAndFamily,
               bool underline) {
    LOGFONT lf{};
    lf.lfHeight = face.height;
    lf.lfWidth = face.width;
    lf.lfWeight = weight;
    lf.lfUnderline = underline ? 1 : 0;
    lf.lfCharSet = charSet;
    lf.lfPitchAndFamily = pitchAndFamily;
    lf.lfOutPrecision = face.outPrecision;
    lf.lfQuality = face.quality;
    for (int i = 0; i < 31 && face.face[i] != 0; ++i)
        lf.lfFaceName[i] = face.face[i];
    return CreateFontIndirect(&lf);
}

HFONT MakeFont(const ListFontFace& face, bool underline) {
    return MakeFont(face, face.weight, face.charSet, face.pitchAndFamily, underline);
}

void Release(ListFonts& f) {
    if (f.measureBold != nullptr)
        ReleaseDC(f.measureWindowBold, f.measureBold);
    if (f.measurePlain != nullptr)
        ReleaseDC(f.measureWindowPlain, f.measurePlain);
    for (HWND window : {f.measureWindowBold, f.measureWindowPlain})
        if (window != nullptr)
            DestroyWindow(window);
    for (HFONT font : {f.bold, f.boldUnderlined, f.plain})
        if (font != nullptr)
            DeleteObject(font);
}

} // namespace

ListFonts::ListFonts(ListFonts&& other) noexcept {
    *this = std::move(other);
}

ListFonts& ListFonts::operator=(ListFonts&& other) noexcept {
    if (this != &other) {
        Release(*this);
        bold = std::exchange(other.bold, nullptr);
        boldUnderlined = std::exchange(other.boldUnderlined, nullptr);
        plain = std::exchange(other.plain, nullptr);
        measureWindowBold = std::exchange(other.measureWindowBold, nullptr);
        measureWindowPlain = std::exchange(other.measureWindowPlain, nullptr);
        measureBold = std::exchange(other.measureBold, nullptr);
        measurePlain = std::exchange(other.measurePlain, nullptr);
    }
    return *this;
}

ListFonts::~ListFonts() {
    Release(*this);
}

ListFonts CreateListFonts(const ListFontsDescription& d, HWND parent, HINSTANCE instance) {
    ListFonts f;
    f.bold = MakeFont(d.bold, false);
    f.boldUnderlined = MakeFont(d.bold, true);
    // Hidden: they only lend their drawing contexts to the lists.
    for (HWND* window : {&f.measureWindowBold, &f.measureWindowPlain})
        *window = CreateWindowEx(0, u"STATIC", u"NULL", d.measureWindowStyle, 0, 0, 250, 30, parent,
                                 nullptr, instance, nullptr);
    SendMessage(f.measureWindowBold, WM_SETFONT, reinterpret_cast<WPARAM>(f.bold), 0);
    f.measureBold = GetDC(f.measureWindowBold);
    f.measurePlain = GetDC(f.measureWindowPlain);
    if (f.measureBold != nullptr)
        SelectObject(f.measureBold, f.bold);
    TEXTMETRIC tm{};
    if (f.measurePlain != nullptr)
        GetTextMetrics(f.measurePlain, &tm);
    f.plain = MakeFont(d.plain, tm.tmWeight, tm.tmCharSet,
                       d.pitchFromMeasure ? tm.tmPitchAndFamily : d.plain.pitchAndFamily,
                       d.plainUnderlined);
    return f;
}

void UseListFonts(FormList& list, const ListFonts& fonts) {
    list.fontA = fonts.bold;
    list.fontB = fonts.plain;
    list.fontC = fonts.boldUnderlined;
    list.measureA = fonts.measureBold;
    list.measurePlain = fonts.measurePlain;
}

void UseListFonts(ListHost& host, const ListFonts& fonts) {
    host.measureFontA = fonts.measureBold;
    host.measurePlain = fonts.measurePlain;
}
