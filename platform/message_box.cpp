// MessageBox: a modal dialog laid out and drawn by the window system, with
// caption, text, icon and buttons; topmost when asked. Each box writes one
// transcript line once it has been answered.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi_internal.h"
#include "platform/transcript.h"

namespace winsys {

namespace {

// Shared by the layout in MessageBox and the symbol drawing, so the text offset and the circle
// stay aligned.
constexpr int kBoxWidth = 228;
constexpr int kButtonWidth = 60;
constexpr int kButtonHeight = 22;
constexpr int kIconSize = 32;

struct ButtonSpec {
    int id;
    const char16_t* text;
};

// Only the MB_TYPEMASK bits count. MB_OK and any type not listed get a single OK button. The
// vector's order is the buttons' left-to-right order.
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

// Any other id gives "none", for example a zero or negative result from RunModal.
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

// Only an exact icon value is matched; any other value draws the blue "i". Question keeps the blue
// fill and changes only the mark. The circle sits at x 8 with width kIconSize, which MessageBox's
// text offset of 8 + 32 + 8 leaves room for.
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
    // The old objects are put back before the new font and brush are deleted, because GDI objects
    // must not be deleted while still selected into a DC.
    SelectObject(hdc, oldFont);
    DeleteObject(font);
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    DeleteObject(brush);
}

// Dialog procedure for every box. FALSE hands any unhandled message back to the default dialog
// handling.
INT_PTR MessageBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        // Only the four answer ids close the box; any other command is swallowed with TRUE.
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
        // Zero means no icon style was given, so no symbol is drawn.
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

// DT_CALCRECT only measures: it widens nothing, draws nothing and sets r.bottom to the wrapped
// height, since the top is 0.
int TextHeight(const std::u16string& text, int width) {
    HDC hdc = GetDC(nullptr);
    RECT r{0, 0, width, 0};
    DrawText(hdc, text.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    ReleaseDC(nullptr, hdc);
    return r.bottom;
}

} // namespace

// The text a"b\c becomes "a\"b\\c", so quotes and backslashes inside cannot end the field early.
std::string Quoted(std::u16string_view text) {
    std::string out = "\"";
    for (char c : TranscriptText(text)) {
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
    // A null caption shows "Error"; null text shows an empty body.
    const std::u16string title = caption ? std::u16string(caption) : std::u16string(u"Error");
    const UINT icon = type & MB_ICONMASK;
    const std::vector<ButtonSpec> buttons = ButtonsFor(type);
    // A handle that no longer names a window is dropped, so the box opens without an owner.
    if (owner != nullptr && !IsWindow(owner))
        owner = nullptr;

    const int caption_h = GetSystemMetrics(SM_CYCAPTION);
    // With an icon, the text starts at 48 and is 228 - 2 - 48 - 10 = 168 wide; without one it
    // starts at 10 and is 206 wide.
    const int textLeft = icon ? 8 + kIconSize + 8 : 10;
    const int textWidth = kBoxWidth - 2 - textLeft - 10;
    // A one-line message beside an icon gets height 32, giving buttonTop 54 and clientHeight 86.
    const int textHeight = std::max(TextHeight(body, textWidth), icon ? kIconSize : 0);
    const int buttonTop = 10 + textHeight + 12;
    int clientHeight = buttonTop + kButtonHeight + 10;
    const int maxClient = ScreenHeight() - caption_h - 1;
    // The box never grows taller than the screen, and y is held at 0 or below-screen centre so the
    // caption stays visible.
    clientHeight = std::min(clientHeight, maxClient);
    const int height = clientHeight + caption_h + 1;
    const int x = (ScreenWidth() - kBoxWidth) / 2;
    const int y = std::max((ScreenHeight() - height) / 2, 0);

    HWND box = CreateWindowEx((type & MB_TOPMOST) ? WS_EX_TOPMOST : 0, kDialogClass, title.c_str(),
                              WS_POPUP | WS_CAPTION, x, y, kBoxWidth, height, owner, nullptr,
                              nullptr, nullptr);
    auto hold = Hold(box);
    // Without a hold no box is shown and no transcript line is written.
    if (!hold)
        return 0;
    hold->isDialog = true;
    hold->isMessageBox = true;
    hold->dialogProc = MessageBoxProc;
    hold->dialogUser = static_cast<LONG_PTR>(icon);
    CreateWindowEx(0, u"STATIC", body.c_str(), WS_CHILD | WS_VISIBLE | SS_NOPREFIX, textLeft, 10,
                   textWidth, std::min(textHeight, clientHeight - 10), box, nullptr, nullptr,
                   nullptr);
    // MB_DEFBUTTON2 is ignored when there is only one button.
    const int defaultIndex = (type & MB_DEFBUTTON2) && buttons.size() > 1 ? 1 : 0;
    const int total = static_cast<int>(buttons.size()) * kButtonWidth +
                      (static_cast<int>(buttons.size()) - 1) * 8;
    // Three buttons need 3 * 60 + 2 * 8 = 196, so the first starts at (226 - 196) / 2 = 15; one OK
    // button starts at 83.
    int bx = (kBoxWidth - 2 - total) / 2;
    HWND defaultButton = nullptr;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const bool isDefault = static_cast<int>(i) == defaultIndex;
        HWND b = CreateWindowEx(
            0, u"BUTTON", buttons[i].text,
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), bx,
            std::min(buttonTop, clientHeight - kButtonHeight - 2), kButtonWidth, kButtonHeight, box,
            reinterpret_cast<HMENU>(static_cast<std::intptr_t>(buttons[i].id)), nullptr, nullptr);
        if (isDefault)
            defaultButton = b;
        bx += kButtonWidth + 8;
    }
    ShowWindow(box, SW_SHOW);
    // Focus moves only if the box survived being shown and became the active window.
    if (Window* b = Find(defaultButton); b && hold->alive && Sys().active == hold->id)
        SetFocusInternal(b, true);
    // Blocks until EndDialog, so the transcript line is written only after an answer.
    const INT_PTR answer = RunModal(box, owner);
    // For example: messagebox caption="Error" text="Disk full" buttons=OK,Cancel answer=Cancel.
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
    // A negative result from RunModal is returned as 0.
    return answer < 0 ? 0 : static_cast<int>(answer);
}

// Makes no sound and always reports success.
BOOL MessageBeep(UINT) {
    return TRUE;
}
