// The numeric keypad of the Patient Data screen: a small popup beside the
// fields that hands each key to the screen. It never becomes the active
// window and its keys never take the focus, so the field being typed into
// keeps it throughout.
#include "main_program/keypad_popup.h"

#include <string>

#include "main_program/app_globals.h"
#include "main_program/patient_data_resources.h"
#include "main_program/patient_data_screen.h"

namespace {

constexpr int kKeypadTop = 28;
constexpr int kKeypadRightMargin = 10;
constexpr COLORREF kKeyInk = RGB(0, 0, 0);
constexpr COLORREF kPressedKeyInk = RGB(255, 255, 255);

// The keypad while it is open over the Patient Data screen, and the field it
// types into; the screen forgets both when it is shown and when it goes.
struct KeypadState {
    HWND keypadDialog = nullptr;
    HWND keypadTarget = nullptr;
};
KeypadState keypad;

// Topmost and shown, at the right of the screen below its title.
void PlaceKeypad(HWND keypad) {
    RECT r{};
    GetWindowRect(keypad, &r);
    const int x = App()->screenWidth - (r.right - r.left) - kKeypadRightMargin;
    SetWindowPos(keypad, HWND_TOPMOST, x, kKeypadTop, 0, 0,
                 SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

void SendEntry(const char16_t* text) {
    HWND screen = App()->screenDialog;
    if (screen != nullptr)
        SendMessage(screen, WM_KEYPAD_ENTRY, 0, reinterpret_cast<LPARAM>(text));
}

// A backspace removes the selection, or else the character before the caret.
void SendBackspace() {
    HWND target = keypad.keypadTarget;
    if (target != nullptr && IsWindow(target)) {
        DWORD start = 0;
        DWORD end = 0;
        SendMessage(target, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                    reinterpret_cast<LPARAM>(&end));
        if (start == end && start > 0)
            SendMessage(target, EM_SETSEL, start - 1, end);
    }
    SendEntry(u"");
}

void OnKey(HWND keypad, int id) {
    if (id == kIdKeyClose) {
        DestroyWindow(keypad);
        return;
    }
    if (id == kIdKeyBackspace) {
        SendBackspace();
    } else if ((id >= kIdKeyOne && id <= kIdKeyNine) || id == kIdKeyZero || id == kIdKeyPoint) {
        // The key's label is the character it types.
        char16_t label[2] = {};
        GetDlgItemText(keypad, id, label, 2);
        SendEntry(label);
    } else {
        return;
    }
    // The screen may have moved on to another field, which closes this keypad.
    if (App() != nullptr && IsWindow(keypad))
        PlaceKeypad(keypad);
}

void DrawKey(const DRAWITEMSTRUCT& item) {
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    RECT r = item.rcItem;
    FillRect(item.hDC, &r, GetSysColorBrush(pressed ? COLOR_BTNSHADOW : COLOR_BTNFACE));
    FrameRect(item.hDC, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    char16_t label[8] = {};
    GetWindowText(item.hwndItem, label, 8);
    HGDIOBJ oldFont = nullptr;
    if (auto font = reinterpret_cast<HFONT>(SendMessage(item.hwndItem, WM_GETFONT, 0, 0)))
        oldFont = SelectObject(item.hDC, font);
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, pressed ? kPressedKeyInk : kKeyInk);
    DrawText(item.hDC, label, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (oldFont != nullptr)
        SelectObject(item.hDC, oldFont);
}

} // namespace

void OpenKeypad(HWND screen) {
    keypad.keypadDialog =
        CreateDialog(App()->instance, MAKEINTRESOURCE(kDialogKeypad), screen, KeypadDlgProc);
}

bool KeypadOpen() {
    return keypad.keypadDialog != nullptr && IsWindow(keypad.keypadDialog);
}

void CloseKeypad() {
    HWND open = keypad.keypadDialog;
    keypad.keypadDialog = nullptr;
    if (open != nullptr && IsWindow(open))
        DestroyWindow(open);
}

void ForgetKeypad() {
    keypad = KeypadState{};
}

HWND KeypadDialog() {
    return keypad.keypadDialog;
}

HWND KeypadTarget() {
    return keypad.keypadTarget;
}

void SetKeypadTarget(HWND field) {
    keypad.keypadTarget = field;
}

INT_PTR KeypadDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (App() == nullptr)
        return FALSE;
    switch (message) {
    case WM_INITDIALOG:
        PlaceKeypad(dialog);
        return FALSE; // no key takes the focus
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED)
            OnKey(dialog, LOWORD(wParam));
        return TRUE;
    case WM_DRAWITEM:
        DrawKey(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    default:
        return FALSE;
    }
}
