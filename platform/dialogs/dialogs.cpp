// Dialogs from templates held as C++ data: modeless (CreateDialog) and modal
// (DialogBox) with their loops, the dialog manager's keys, and the dialog
// item helpers.
#include <algorithm>
#include <string>

#include "platform/window/window_internal.h"
#include "platform/windows.h"

namespace winsys {

namespace {

// Dialog units: a template of 140 x 184 units fills the 240 x 320 screen.
constexpr int kUnitsAcrossNum = 12, kUnitsAcrossDen = 7;
constexpr int kUnitsDownNum = 40, kUnitsDownDen = 23;

int MapX(int units) {
    return units * kUnitsAcrossNum / kUnitsAcrossDen;
}
int MapY(int units) {
    return units * kUnitsDownNum / kUnitsDownDen;
}

const DialogTemplate* FindTemplate(LPCWSTR name) {
    const ProgramResources* resources = CurrentProgramResources();
    if (resources == nullptr || !IS_INTRESOURCE(name))
        return nullptr;
    const WORD id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
    for (const ResourceDialog& d : resources->dialogs)
        if (d.id == id)
            return d.dialog;
    return nullptr;
}

bool TakesTab(const Window& w) {
    return (w.style & WS_TABSTOP) && (w.style & WS_VISIBLE) && !(w.style & WS_DISABLED);
}

Window* FirstTabStop(Window& dialog) {
    for (Id c : dialog.children)
        if (Window* child = Find(c); child && TakesTab(*child))
            return child;
    return nullptr;
}

bool IsPushButton(const Window& w) {
    if (w.cls == nullptr || w.cls->proc != ButtonProc)
        return false;
    const DWORD type = w.style & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

// A button that Enter presses while it has the focus: a push button, or an
// owner-drawn one (the programs' picture buttons) that shows the focus mark.
bool PressedByEnter(const Window& w) {
    const bool button = IsPushButton(w) || (w.cls != nullptr && w.cls->proc == ButtonProc &&
                                            (w.style & BS_TYPEMASK) == BS_OWNERDRAW);
    return button && ShowsFocusMark(w);
}

// What Escape answers in a message box: Cancel when it offers one, OK when
// OK is all it offers, else nothing (a question must be answered).
int EscapeAnswer(HWND box) {
    if (HWND cancel = GetDlgItem(box, IDCANCEL); cancel && IsWindowEnabled(cancel))
        return IDCANCEL;
    Window* w = Find(box);
    if (w == nullptr)
        return 0;
    int buttons = 0;
    for (Id c : w->children)
        if (Window* child = Find(c); child && IsPushButton(*child))
            ++buttons;
    return buttons == 1 && GetDlgItem(box, IDOK) != nullptr ? IDOK : 0;
}

// The character a control's text marks with "&", upper-cased; 0 when none.
char16_t MnemonicOf(const Window& w) {
    const bool usesPrefix =
        w.cls != nullptr &&
        ((w.cls->proc == ButtonProc) ||
         (w.cls->proc == StaticProc && !(w.style & SS_NOPREFIX) &&
          (w.style & SS_TYPEMASK) != SS_ICON && (w.style & SS_TYPEMASK) != SS_BITMAP));
    if (!usesPrefix)
        return 0;
    for (std::size_t i = 0; i + 1 < w.text.size(); ++i) {
        if (w.text[i] != u'&')
            continue;
        char16_t c = w.text[++i];
        if (c == u'&')
            continue;
        return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
    }
    return 0;
}

// The shown, enabled control whose mnemonic is `key`, searched in z-order.
Window* FindMnemonic(Window& parent, char16_t key) {
    for (Id c : parent.children) {
        Window* w = Find(c);
        if (w == nullptr || !(w->style & WS_VISIBLE) || (w->style & WS_DISABLED))
            continue;
        if (MnemonicOf(*w) == key)
            return w;
        if (Window* inner = FindMnemonic(*w, key))
            return inner;
    }
    return nullptr;
}

// A button's mnemonic clicks it; a label's or a group box's moves the focus
// to the next control that takes it.
void UseMnemonic(Window& control) {
    HWND hwnd = ToHwnd(control.id);
    const DWORD type = control.style & BS_TYPEMASK;
    if (control.cls->proc == ButtonProc && type != BS_GROUPBOX) {
        if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON && type != BS_OWNERDRAW)
            SetFocus(hwnd);
        if (IsWindow(hwnd))
            SendMessage(hwnd, BM_CLICK, 0, 0);
        return;
    }
    Window* parent = Find(control.parent);
    if (parent == nullptr)
        return;
    const std::vector<Id> siblings = parent->children;
    auto it = std::find(siblings.begin(), siblings.end(), control.id);
    for (; it != siblings.end(); ++it) {
        Window* next = Find(*it);
        if (next != nullptr && next->id != control.id && TakesTab(*next)) {
            SetFocus(ToHwnd(next->id));
            return;
        }
    }
}

int DefaultButtonId(Window& dialog) {
    if (dialog.defaultId != 0)
        return dialog.defaultId;
    for (Id c : dialog.children)
        if (Window* child = Find(c); child && child->cls && child->cls->proc == ButtonProc &&
                                     (child->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            return child->controlId;
    return 0;
}

} // namespace

HWND CreateDialogFromTemplate(const DialogTemplate& t, HWND parent, DLGPROC proc, LPARAM param,
                              bool modal) {
    Window* parentWindow = Find(parent);
    if (parent != nullptr && parentWindow == nullptr)
        return nullptr;
    DWORD style = t.style;
    const bool child = (style & WS_CHILD) != 0;
    if (child && parentWindow == nullptr)
        return nullptr;
    RECT r{MapX(t.x), MapY(t.y), MapX(t.x + t.cx), MapY(t.y + t.cy)};
    if (!child && !(style & DS_ABSALIGN) && parentWindow != nullptr) {
        if (Window* top = TopLevelOf(parentWindow)) {
            POINT o = ClientOrigin(*top);
            OffsetRect(&r, o.x, o.y);
        }
    }
    // The template gives the client area; the window adds its frame.
    const int frameTop = (style & WS_CAPTION) == WS_CAPTION ? GetSystemMetrics(SM_CYCAPTION)
                         : (style & WS_BORDER)              ? 1
                                                            : 0;
    const int frameSide = ((style & WS_BORDER) && (style & WS_CAPTION) != WS_CAPTION) ? 1 : 0;
    r.right += 2 * frameSide;
    r.bottom += frameTop + frameSide;
    if (style & DS_CENTER)
        OffsetRect(&r, (ScreenWidth() - (r.right - r.left)) / 2 - r.left,
                   (ScreenHeight() - (r.bottom - r.top)) / 2 - r.top);
    const bool visible = modal || (style & WS_VISIBLE);
    style &= ~WS_VISIBLE;
    HWND hwnd =
        CreateWindowEx(t.exStyle, kDialogClass, t.caption, style, r.left, r.top, r.right - r.left,
                       r.bottom - r.top, parent, nullptr, nullptr, nullptr);
    auto dialog = Hold(hwnd);
    if (!dialog)
        return nullptr;
    dialog->isDialog = true;
    dialog->dialogProc = proc;
    HFONT font = nullptr;
    if (t.fontFace != nullptr && t.fontPoints > 0) {
        LOGFONT lf{};
        lf.lfHeight = -(t.fontPoints * 96 / 72);
        lf.lfWeight = FW_NORMAL;
        for (int i = 0; i < 31 && t.fontFace[i] != 0; ++i)
            lf.lfFaceName[i] = t.fontFace[i];
        font = CreateFontIndirect(&lf);
        dialog->font = font;
    }
    for (const DialogItemTemplate& item : t.items) {
        HWND control = CreateWindowEx(
            item.exStyle, item.className, item.text, item.style | WS_CHILD, MapX(item.x),
            MapY(item.y), MapX(item.x + item.cx) - MapX(item.x),
            MapY(item.y + item.cy) - MapY(item.y), hwnd,
            reinterpret_cast<HMENU>(static_cast<std::intptr_t>(item.id)), nullptr, nullptr);
        if (control != nullptr && font != nullptr)
            SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
        if (!dialog->alive)
            return nullptr;
    }
    Window* first = FirstTabStop(*dialog);
    const LRESULT focusDefault = SendMessage(
        hwnd, WM_INITDIALOG, reinterpret_cast<WPARAM>(first ? ToHwnd(first->id) : nullptr), param);
    if (!dialog->alive)
        return nullptr;
    if (visible && !dialog->endRequested)
        ShowWindow(hwnd, SW_SHOW);
    if (!dialog->alive)
        return nullptr;
    if (focusDefault) {
        // The dialog's own first focus is quiet: no control hears of it.
        first = FirstTabStop(*dialog);
        if (first != nullptr && (dialog->style & WS_VISIBLE))
            SetFocusInternal(first, true);
        else if (first != nullptr)
            dialog->savedFocus = first->id;
    }
    return dialog->alive ? hwnd : nullptr;
}

void RunModalLoop(Window& dialog) {
    auto hold = Hold(ToHwnd(dialog.id));
    if (!hold)
        return;
    HWND hwnd = ToHwnd(dialog.id);
    dialog.modalRunning = true;
    while (!dialog.endRequested && !dialog.modalEnded && dialog.alive) {
        MSG msg{};
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!IsDialogMessage(hwnd, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    dialog.modalRunning = false;
}

namespace {

// A modal dialog without an owner is modal to the whole program: every other
// top-level window is disabled while it runs. Returns those it disabled.
std::vector<HWND> DisableOtherTopLevels(Id dialog) {
    std::vector<HWND> disabled;
    const std::vector<Id> tops = Sys().topLevels;
    for (Id id : tops) {
        HWND hwnd = ToHwnd(id);
        if (id != dialog && IsWindowEnabled(hwnd)) {
            EnableWindow(hwnd, FALSE);
            disabled.push_back(hwnd);
        }
    }
    return disabled;
}

} // namespace

INT_PTR RunModal(HWND dialog, HWND owner) {
    auto hold = Hold(dialog);
    if (!hold)
        return -1;
    Window* ownerWindow = TopLevelOf(Find(owner));
    HWND ownerHwnd = ownerWindow ? ToHwnd(ownerWindow->id) : nullptr;
    const bool ownerWasEnabled = ownerHwnd != nullptr && IsWindowEnabled(ownerHwnd);
    if (ownerWasEnabled)
        EnableWindow(ownerHwnd, FALSE);
    const std::vector<HWND> othersDisabled =
        ownerWindow == nullptr ? DisableOtherTopLevels(hold->id) : std::vector<HWND>{};
    RunModalLoop(*hold);
    for (HWND other : othersDisabled)
        if (IsWindow(other))
            EnableWindow(other, TRUE);
    const INT_PTR result = hold->endRequested ? hold->modalResult : -1;
    if (ownerWasEnabled && IsWindow(ownerHwnd)) {
        EnableWindow(ownerHwnd, TRUE);
        if (hold->alive)
            ShowWindow(dialog, SW_HIDE); // activation goes back to the owner
        if (IsWindow(ownerHwnd) && GetActiveWindow() != ownerHwnd)
            SetActiveWindow(ownerHwnd);
    }
    if (hold->alive)
        DestroyWindow(dialog);
    return result;
}

} // namespace winsys

using namespace winsys;

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(dialog);
    if (w == nullptr)
        return 0;
    switch (message) {
    case DM_GETDEFID: {
        const int id = DefaultButtonId(*w);
        return id ? MAKELONG(static_cast<unsigned>(id), DC_HASDEFID) : 0;
    }
    case DM_SETDEFID:
        w->defaultId = static_cast<int>(wParam);
        return TRUE;
    case WM_CLOSE:
        return 0; // no IDCANCEL is made up for a close
    case WM_ERASEBKGND: {
        // The dialog's procedure may give its own background.
        HBRUSH brush = nullptr;
        if (w->dialogProc != nullptr)
            brush = reinterpret_cast<HBRUSH>(
                w->dialogProc(dialog, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(dialog)));
        if (brush == nullptr)
            brush = GetSysColorBrush(COLOR_WINDOW);
        RECT client{};
        GetClientRect(dialog, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
        return 1;
    }
    default:
        return DefWindowProc(dialog, message, wParam, lParam);
    }
}

namespace winsys {

LRESULT DialogClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto hold = Hold(hwnd);
    if (!hold)
        return 0;
    if (hold->dialogProc != nullptr) {
        hold->messageResult = 0;
        const INT_PTR handled = hold->dialogProc(hwnd, message, wParam, lParam);
        switch (message) {
        case WM_INITDIALOG:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_VKEYTOITEM:
            if (handled)
                return handled;
            break;
        default:
            if (handled)
                return hold->messageResult;
            break;
        }
    } else if (message == WM_INITDIALOG) {
        return TRUE;
    }
    if (!hold->alive)
        return 0;
    return DefDlgProc(hwnd, message, wParam, lParam);
}

} // namespace winsys

HWND CreateDialogParam(HINSTANCE, LPCWSTR name, HWND parent, DLGPROC proc, LPARAM param) {
    const DialogTemplate* t = FindTemplate(name);
    if (t == nullptr)
        return nullptr;
    return CreateDialogFromTemplate(*t, parent, proc, param, false);
}

HWND CreateDialog(HINSTANCE instance, LPCWSTR name, HWND parent, DLGPROC proc) {
    return CreateDialogParam(instance, name, parent, proc, 0);
}

INT_PTR DialogBoxParam(HINSTANCE, LPCWSTR name, HWND parent, DLGPROC proc, LPARAM param) {
    const DialogTemplate* t = FindTemplate(name);
    if (t == nullptr)
        return -1;
    HWND dialog = CreateDialogFromTemplate(*t, parent, proc, param, true);
    if (dialog == nullptr)
        return -1;
    return RunModal(dialog, parent);
}

INT_PTR DialogBox(HINSTANCE instance, LPCWSTR name, HWND parent, DLGPROC proc) {
    return DialogBoxParam(instance, name, parent, proc, 0);
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
    Window* w = Find(dialog);
    if (w == nullptr || !w->isDialog)
        return FALSE;
    w->endRequested = true;
    w->modalResult = result;
    if (!w->modalRunning)
        ShowWindow(dialog, SW_HIDE);
    return TRUE;
}

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
    Window* d = Find(dialog);
    if (d == nullptr || msg == nullptr)
        return FALSE;
    Window* target = Find(msg->hwnd);
    if (target == nullptr || !IsDescendant(*d, *target))
        return FALSE;
    if (msg->message == WM_KEYDOWN) {
        const int key = static_cast<int>(msg->wParam);
        const bool wantsReturn = target->cls && target->cls->proc == EditProc &&
                                 (target->style & ES_MULTILINE) && (target->style & ES_WANTRETURN);
        // A drop-down whose list is open keeps Enter and Escape for itself.
        const bool openDropDown = IsOpenDropDown(*target);
        if ((key == VK_RETURN || key == VK_ESCAPE) && openDropDown) {
            DispatchMessage(msg);
            return TRUE;
        }
        // A list that the dialog opened itself (a list control's option list)
        // walks and picks by key as an open drop-down does.
        if ((key == VK_UP || key == VK_DOWN || key == VK_RETURN) && !openDropDown &&
            !d->isMessageBox) {
            const LRESULT taken =
                SendMessage(dialog, WM_VKEYTOITEM, MAKEWPARAM(static_cast<unsigned>(key), 0),
                            reinterpret_cast<LPARAM>(msg->hwnd));
            if (taken == -2)
                return TRUE;
            d = Find(dialog);
            target = Find(msg->hwnd);
            if (d == nullptr || target == nullptr)
                return TRUE;
        }
        if (key == VK_RETURN && !wantsReturn) {
            Window* focus = Find(Sys().focus);
            if (focus != nullptr && IsDescendant(*d, *focus) && PressedByEnter(*focus) &&
                !(focus->style & WS_DISABLED)) {
                SendMessage(ToHwnd(focus->id), BM_CLICK, 0, 0);
                return TRUE;
            }
            // A disabled or missing default button gives no command.
            int id = DefaultButtonId(*d);
            if (id == 0 && GetDlgItem(dialog, IDOK) != nullptr)
                id = IDOK;
            HWND button = id ? GetDlgItem(dialog, id) : nullptr;
            if (button != nullptr && IsWindowEnabled(button) && IsWindowVisible(button))
                SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), BN_CLICKED),
                            reinterpret_cast<LPARAM>(button));
            return TRUE;
        }
        if (key == VK_ESCAPE) {
            // A message box answers; another dialog is asked to close a list
            // of its own that it has open (a list control's option list).
            const int answer = d->isMessageBox ? EscapeAnswer(dialog) : 0;
            if (answer != 0)
                SendMessage(dialog, WM_COMMAND,
                            MAKEWPARAM(static_cast<unsigned>(answer), BN_CLICKED),
                            reinterpret_cast<LPARAM>(GetDlgItem(dialog, answer)));
            else if (!d->isMessageBox)
                SendMessage(dialog, WM_CANCELMODE, 0, 0);
            return TRUE;
        }
        if (GetKeyState(VK_MENU) < 0 &&
            ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))) {
            if (Window* control = FindMnemonic(*d, static_cast<char16_t>(key))) {
                UseMnemonic(*control);
                return TRUE;
            }
        }
        if (key == VK_TAB) {
            ShowFocusCues(*d);
            HWND next = GetNextDlgTabItem(dialog, ToHwnd(Sys().focus), GetKeyState(VK_SHIFT) < 0);
            if (next != nullptr)
                SetFocus(next);
            // A field reached by Tab is selected whole, so typing replaces it.
            if (Window* field = Find(next);
                field && field->cls && field->cls->proc == EditProc && Sys().focus == field->id)
                SendMessage(next, EM_SETSEL, 0, -1);
            return TRUE;
        }
    }
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    Window* d = Find(dialog);
    if (d == nullptr)
        return nullptr;
    std::vector<Id> stops;
    for (Id c : d->children)
        if (Window* w = Find(c); w && TakesTab(*w))
            stops.push_back(c);
    if (stops.empty())
        return nullptr;
    auto it = std::find(stops.begin(), stops.end(), ToId(control));
    if (it == stops.end())
        return ToHwnd(previous ? stops.back() : stops.front());
    std::size_t i = static_cast<std::size_t>(it - stops.begin());
    i = previous ? (i + stops.size() - 1) % stops.size() : (i + 1) % stops.size();
    return ToHwnd(stops[i]);
}

HWND GetDlgItem(HWND dialog, int id) {
    Window* d = Find(dialog);
    if (d == nullptr)
        return nullptr;
    for (Id c : d->children)
        if (Window* w = Find(c); w && w->controlId == id)
            return ToHwnd(c);
    return nullptr;
}

BOOL SetDlgItemText(HWND dialog, int id, LPCWSTR text) {
    HWND item = GetDlgItem(dialog, id);
    return item ? SetWindowText(item, text) : FALSE;
}

UINT GetDlgItemText(HWND dialog, int id, LPWSTR buffer, int size) {
    HWND item = GetDlgItem(dialog, id);
    if (item == nullptr) {
        if (buffer != nullptr && size > 0)
            buffer[0] = 0;
        return 0;
    }
    return static_cast<UINT>(GetWindowText(item, buffer, size));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    std::string digits = isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value);
    std::u16string text(digits.begin(), digits.end());
    return SetDlgItemText(dialog, id, text.c_str());
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    char16_t buffer[32];
    GetDlgItemText(dialog, id, buffer, 32);
    const char16_t* p = buffer;
    bool negative = false;
    if (isSigned && *p == u'-') {
        negative = true;
        ++p;
    }
    long long value = 0;
    bool any = false;
    while (*p >= u'0' && *p <= u'9' && value < 0x100000000LL) {
        value = value * 10 + (*p - u'0');
        ++p;
        any = true;
    }
    const bool ok = any && *p == 0 && value <= (isSigned ? 0x7FFFFFFFLL : 0xFFFFFFFFLL);
    if (translated != nullptr)
        *translated = ok ? TRUE : FALSE;
    if (!ok)
        return 0;
    return static_cast<UINT>(negative ? -value : value);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND item = GetDlgItem(dialog, id);
    if (item == nullptr)
        return FALSE;
    SendMessage(item, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    HWND item = GetDlgItem(dialog, id);
    return item ? static_cast<UINT>(SendMessage(item, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
    if (Find(dialog) == nullptr)
        return FALSE;
    for (int id = first; id <= last; ++id)
        if (HWND item = GetDlgItem(dialog, id))
            SendMessage(item, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
    return TRUE;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND item = GetDlgItem(dialog, id);
    return item ? SendMessage(item, message, wParam, lParam) : 0;
}

BOOL MapDialogRect(HWND, RECT* rect) {
    if (rect == nullptr)
        return FALSE;
    rect->left = MapX(rect->left);
    rect->right = MapX(rect->right);
    rect->top = MapY(rect->top);
    rect->bottom = MapY(rect->bottom);
    return TRUE;
}
