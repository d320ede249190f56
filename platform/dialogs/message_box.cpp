// MessageBox: a modal dialog laid out and drawn by the window system, with
// caption, text, icon and buttons; topmost when asked. The box fits its text
// and never covers its own buttons. Each box writes one transcript line once
// it has been answered.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/controls/controls_internal.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/services/transcript.h"

namespace winsys {

namespace {

constexpr int kScreenMargin = 6;
constexpr int kNarrowestBox = 120;
constexpr int kTextRight = 10;
constexpr int kButtonWidth = 60;
constexpr int kButtonHeight = 22;
constexpr int kButtonGap = 8;
constexpr int kIconSize = 32;

struct ButtonSpec {
    int id;
    const char16_t* text;
};

std::vector<ButtonSpec> ButtonsFor(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_YESNO:
        return {{IDYES, u"Yes"}, {IDNO, u"No"}};
    case MB_OKCANCEL:
        return {{IDOK, u"OK"}, {IDCANCEL, u"Cancel"}};
    case MB_YESNOCANCEL:
        return {{IDYES, u"Yes"}, {IDNO, u"No"}, {IDCANCEL, u"Cancel"}};
    default:
        return {{IDOK, u"OK"}};
    }
}

const char* AnswerName(INT_PTR id) {
    switch (id) {
    case IDOK:
        return "OK";
    case IDCANCEL:
        return "Cancel";
    case IDYES:
        return "Yes";
    case IDNO:
        return "No";
    default:
        return "none";
    }
}

void DrawSymbol(HDC hdc, UINT icon) {
    COLORREF fill = RGB(0, 64, 192);
    const char16_t* mark = u"i";
    if (icon == MB_ICONSTOP) {
        fill = RGB(200, 0, 0);
        mark = u"X";
    } else if (icon == MB_ICONQUESTION) {
        mark = u"?";
    } else if (icon == MB_ICONEXCLAMATION) {
        fill = RGB(230, 170, 0);
        mark = u"!";
    }
    HBRUSH brush = CreateSolidBrush(fill);
    HGDIOBJ oldBrush = SelectObject(hdc, brush);
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(BLACK_PEN));
    Ellipse(hdc, 8, 10, 8 + kIconSize, 10 + kIconSize);
    LOGFONT lf = SystemLogFont();
    lf.lfHeight = 22;
    lf.lfWeight = FW_BOLD;
    HFONT font = CreateFontIndirect(&lf);
    HGDIOBJ oldFont = SelectObject(hdc, font);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(255, 255, 255));
    RECT r{8, 10, 8 + kIconSize, 10 + kIconSize};
    DrawText(hdc, mark, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(hdc, oldFont);
    DeleteObject(font);
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    DeleteObject(brush);
}

INT_PTR MessageBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        if (id == IDOK || id == IDCANCEL || id == IDYES || id == IDNO)
            EndDialog(hwnd, id);
        return TRUE;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        HDC hdc = BeginPaint(hwnd, &ps);
        // A frame below the caption sets the box off from what lies beneath.
        RECT client{};
        GetClientRect(hwnd, &client);
        FrameRect(hdc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        const UINT icon = static_cast<UINT>(GetWindowLongPtr(hwnd, DWL_USER));
        if (icon != 0)
            DrawSymbol(hdc, icon);
        EndPaint(hwnd, &ps);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// The size of a text in the system font: its natural width (no wrapping)
// when `width` is 0, else its height wrapped to `width`.
SIZE TextExtent(const std::u16string& text, int width, bool bold = false) {
    HDC hdc = GetDC(nullptr);
    HFONT font = nullptr;
    if (bold) {
        LOGFONT lf = SystemLogFont();
        lf.lfWeight = FW_BOLD;
        font = CreateFontIndirect(&lf);
        SelectObject(hdc, font);
    }
    RECT r{0, 0, width, 0};
    DrawText(hdc, text.c_str(), -1, &r,
             DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | (width > 0 ? DT_WORDBREAK : 0));
    ReleaseDC(nullptr, hdc);
    if (font != nullptr)
        DeleteObject(font);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

} // namespace

std::string Quoted(std::u16string_view text) {
    std::string out = "\"";
    for (char c : TranscriptText(text)) {
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        if (c == '\r') {
            out += "\\r";
            continue;
        }
        if (c == '"' || c == '\\')
            out.push_back('\\');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

} // namespace winsys

using namespace winsys;

int MessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    const std::u16string body = text ? std::u16string(text) : std::u16string();
    const std::u16string title = caption ? std::u16string(caption) : std::u16string(u"Error");
    const UINT icon = type & MB_ICONMASK;
    const std::vector<ButtonSpec> buttons = ButtonsFor(type);
    if (owner != nullptr && !IsWindow(owner))
        owner = nullptr;

    // The box is as wide as its text, its buttons and its caption need, up to
    // the screen less a margin; as high as the wrapped text needs, and when
    // that is more than the screen holds, the text scrolls above the buttons.
    const int captionHeight = GetSystemMetrics(SM_CYCAPTION);
    // With an icon the text starts right of it: 8 + 32 + 8 = 48 pixels in; without one it starts
    // 10 pixels in.
    const int textLeft = icon ? 8 + kIconSize + 8 : 10;
    const int count = static_cast<int>(buttons.size());
    // The row of buttons is their widths plus the gaps between them; for Yes/No/Cancel that is 3 *
    // 60 + 2 * 8 = 196.
    const int buttonsWidth = count * kButtonWidth + (count - 1) * kButtonGap;
    const int widest = ScreenWidth() - 2 * kScreenMargin;
    // The 2 added here is taken off again when textWidth is computed. With an icon and 300 pixels
    // of unwrapped text, the box is 48 + 300 + 10 + 2 = 360 and textWidth comes back to 300, so
    // the text stays on one line unless the screen clamp below narrows the box.
    int boxWidth = textLeft + TextExtent(body, 0).cx + kTextRight + 2;
    boxWidth =
        std::max({boxWidth, buttonsWidth + 20, TextExtent(title, 0, true).cx + 12, kNarrowestBox});
    // Once clamped to the screen, textWidth shrinks and TextExtent wraps the body to it, so the
    // height grows instead of the width.
    boxWidth = std::min(boxWidth, widest);
    int textWidth = boxWidth - 2 - textLeft - kTextRight;
    // The text area is never shorter than the icon, so the icon's circle fits above the buttons.
    int textHeight = std::max<int>(TextExtent(body, textWidth).cy, icon ? kIconSize : 0);
    const int around = 10 + 12 + kButtonHeight + 10; // above the text, below it, the buttons
    // The height available to the client area is the screen less both margins, the caption and the
    // 1 pixel also added to the window height below.
    const int tallest = ScreenHeight() - 2 * kScreenMargin - captionHeight - 1;
    const bool scrolls = textHeight + around > tallest;
    // Trimming the text area keeps the buttons on screen; the text then goes in a scrolling
    // control.
    if (scrolls)
        textHeight = tallest - around;
    const int clientHeight = textHeight + around;
    const int height = clientHeight + captionHeight + 1;
    const int x = (ScreenWidth() - boxWidth) / 2;
    // The vertical position is clamped at 0. Horizontally, the width clamp already keeps at least
    // kScreenMargin on each side.
    const int y = std::max((ScreenHeight() - height) / 2, 0);

    HWND box = CreateWindowEx((type & MB_TOPMOST) ? WS_EX_TOPMOST : 0, kDialogClass, title.c_str(),
                              WS_POPUP | WS_CAPTION, x, y, boxWidth, height, owner, nullptr,
                              nullptr, nullptr);
    // When Hold yields nothing, the function returns 0 and writes no transcript line.
    auto hold = Hold(box);
    if (!hold)
        return 0;
    hold->isDialog = true;
    hold->isMessageBox = true;
    hold->dialogProc = MessageBoxProc;
    // The masked icon bits are kept with the window; MessageBoxProc reads them back at paint time
    // to draw the symbol.
    hold->dialogUser = static_cast<LONG_PTR>(icon);
    // Text that does not fit becomes a read-only multiline edit with a vertical scroll bar. It
    // starts 2 pixels further left and is widened by 2 plus the scroll bar, so the wrapped text
    // keeps its width.
    if (scrolls)
        CreateWindowEx(0, u"EDIT", body.c_str(),
                       WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY | WS_VSCROLL,
                       textLeft - 2, 10, textWidth + 2 + kScrollBarWidth, textHeight, box, nullptr,
                       nullptr, nullptr);
    else
        CreateWindowEx(0, u"STATIC", body.c_str(), WS_CHILD | WS_VISIBLE | SS_NOPREFIX, textLeft,
                       10, textWidth, textHeight, box, nullptr, nullptr, nullptr);
    // The second button is the default only when MB_DEFBUTTON2 is set and there are at least two
    // buttons; otherwise the first one is.
    const int defaultIndex = (type & MB_DEFBUTTON2) && buttons.size() > 1 ? 1 : 0;
    // The buttons are centred in the client width, which is the box width less 2.
    int bx = (boxWidth - 2 - buttonsWidth) / 2;
    const int buttonTop = 10 + textHeight + 12;
    HWND defaultButton = nullptr;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const bool isDefault = static_cast<int>(i) == defaultIndex;
        HWND b = CreateWindowEx(
            0, u"BUTTON", buttons[i].text,
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), bx,
            buttonTop, kButtonWidth, kButtonHeight, box,
            reinterpret_cast<HMENU>(static_cast<std::intptr_t>(buttons[i].id)), nullptr, nullptr);
        if (isDefault)
            defaultButton = b;
        bx += kButtonWidth + kButtonGap;
    }
    ShowWindow(box, SW_SHOW);
    // Focus moves to the default button only if the box is still alive and became the active
    // window once shown.
    if (Window* b = Find(defaultButton); b && hold->alive && Sys().active == hold->id)
        SetFocusInternal(b, true);
    // The modal loop runs until EndDialog is called; its result is the answer.
    const INT_PTR answer = RunModal(box, owner);
    // This builds a single line such as: messagebox caption="Error" text="" buttons=OK answer=OK.
    std::string line = "messagebox caption=";
    line += Quoted(title);
    line += " text=";
    line += Quoted(body);
    line += " buttons=";
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (i > 0)
            line += ',';
        line += AnswerName(buttons[i].id);
    }
    line += " answer=";
    line += AnswerName(answer);
    AppendTranscriptLine(line);
    // A negative result from RunModal is reported as 0.
    return answer < 0 ? 0 : static_cast<int>(answer);
}

// No sound is made; the call just reports success.
BOOL MessageBeep(UINT) {
    return TRUE;
}
