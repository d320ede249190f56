#include "tests/suite_controls/page_fixture.h"

namespace {

const DialogItemTemplate kPageItems[] = {
    {kPageScrollBarId, u"SCROLLBAR", WS_CHILD | SBS_VERT, u"", 128, 21, 10, 143},
};
const DialogTemplate kPageDialog{WS_POPUP | WS_VISIBLE, u"", 0, 0, 140, 184, kPageItems};
const ResourceDialog kPageDialogs[] = {{kPageDialogId, &kPageDialog}};
const ProgramResources kPageResources{kPageDialogs, {}, {}, {}, {}};

HDC MeasuringDc(HFONT font) {
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, font);
    return dc;
}

} // namespace

HFONT MakePageFont(const char16_t* face, int height, int weight, bool underline, int width) {
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfWeight = weight;
    lf.lfUnderline = underline ? 1 : 0;
    for (int i = 0; i < 31 && face[i] != 0; ++i) {
        lf.lfFaceName[i] = face[i];
    }
    return CreateFontIndirect(&lf);
}

void PageTest::SetUp() {
    WindowTest::SetUp();
    RegisterProgramResources(&kPageResources);
    Current() = this;
    plainFont = MakePageFont(u"Tahoma", 12, FW_NORMAL, false);
    boldFont = MakePageFont(u"Tahoma", 12, FW_BOLD, false);
    underlinedFont = MakePageFont(u"Tahoma", 12, FW_NORMAL, true);
    host.measurePlain = MeasuringDc(plainFont);
    host.measureFontA = MeasuringDc(boldFont);
}

void PageTest::TearDown() {
    FormListClear(&list, true);
    DeleteDC(host.measurePlain);
    DeleteDC(host.measureFontA);
    DeleteObject(plainFont);
    DeleteObject(boldFont);
    DeleteObject(underlinedFont);
    Current() = nullptr;
    WindowTest::TearDown();
}

void PageTest::OpenDialog() {
    dialog = CreateDialog(nullptr, MAKEINTRESOURCE(kPageDialogId), nullptr, DialogProc);
    ASSERT_NE(dialog, nullptr);
    scrollBar = GetDlgItem(dialog, kPageScrollBarId);
    list.parent = dialog;
    list.top = 28;
    list.bottom = 28 + 12 * 18 + 5;
    list.left = 5;
    list.width = 215;
    list.lineHeight = 18;
    list.indent = 3;
    list.fontA = boldFont;
    list.fontB = underlinedFont;
    list.measureA = host.measureFontA;
    list.measurePlain = host.measurePlain;
    list.host = &host;
    PumpMessages();
}

FormItem* PageTest::Add(int kind, const char* text, int atLine, int x, int contX, std::uint64_t key,
                        int controlId, bool checked, bool underlined) {
    line = atLine;
    return FormListAddItem(&list, {.kind = kind,
                                   .text = text,
                                   .copyText = true,
                                   .key = key,
                                   .line = line,
                                   .controlId = controlId,
                                   .fontB = underlined,
                                   .ticked = checked,
                                   .tappable = checked,
                                   .readOnly = checked,
                                   .x = x,
                                   .contX = contX});
}

int PageTest::Show(int delta, bool relayout) {
    const int more = FormListShowPage(&list, delta, relayout, false);
    FormListUpdateScrollBar(scrollBar, &list);
    PumpMessages();
    return more;
}

RECT PageTest::ControlRect(HWND control) const {
    RECT r{};
    GetWindowRect(control, &r);
    POINT topLeft{r.left, r.top};
    POINT bottomRight{r.right, r.bottom};
    ScreenToClient(dialog, &topLeft);
    ScreenToClient(dialog, &bottomRight);
    return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

std::u16string PageTest::Text(HWND control) const {
    char16_t buffer[128] = {};
    GetWindowText(control, buffer, 128);
    return buffer;
}

void PageTest::Tap(HWND control) {
    QueueTapOn(control);
    PumpMessages();
}

INT_PTR PageTest::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    PageTest* test = Current();
    if (test == nullptr) {
        return FALSE;
    }
    if (message == WM_INITDIALOG) {
        return TRUE;
    }
    if (message == WM_VSCROLL) {
        FormListScrollFromBar(&test->list, hwnd, kPageScrollBarId, wParam);
        return TRUE;
    }
    if (message != WM_COMMAND) {
        return FALSE;
    }
    HWND control = reinterpret_cast<HWND>(lParam);
    FormItem* item = FormListFindByWindow(&test->list, control);
    test->commands.push_back({LOWORD(wParam), HIWORD(wParam), control, item});
    if (item != nullptr && item->kind == kFormDropDown && item->pieces != nullptr) {
        if (control == item->pieces->window2 && HIWORD(wParam) == BN_CLICKED) {
            FormListDropDown(item, nullptr, nullptr, kDropDownOpen, &test->host);
        } else if (control == item->pieces->window && HIWORD(wParam) == LBN_SELCHANGE &&
                   test->host.openDropDown == item) {
            FormListDropDown(item, nullptr, nullptr, kDropDownApply, &test->host);
        }
    }
    return TRUE;
}
