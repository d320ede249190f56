#include <algorithm>

#include "tests/platform/window_test_support.h"

namespace {

constexpr WORD kEdit = 1001;
constexpr WORD kCheck = 1002;
constexpr WORD kNext = 1030;
constexpr WORD kLabel = 1134;

const DialogItemTemplate kScreenItems[] = {
    {kEdit, u"EDIT", WS_TABSTOP | WS_BORDER | WS_VISIBLE, u"", 10, 10, 60, 12},
    {kCheck, u"BUTTON", BS_AUTOCHECKBOX | WS_VISIBLE, u"Pregnant", 10, 30, 60, 12},
    {kNext, u"BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, u"Next", 70, 160, 60, 14},
    {kLabel, u"STATIC", SS_CENTER | WS_VISIBLE, u"Title", 0, 0, 140, 8},
};
const DialogTemplate kScreen{WS_POPUP | WS_VISIBLE, u"Screen", 0, 0, 140, 184, kScreenItems};

const DialogItemTemplate kSmallItems[] = {
    {IDOK, u"BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, u"OK", 5, 5, 40, 14},
};
const DialogTemplate kSmall{WS_POPUP, u"Small", 10, 20, 70, 40, kSmallItems};

constexpr WORD kUnits = 1014;
constexpr WORD kBack = 1031;
constexpr WORD kPictureNext = 1032;
const DialogItemTemplate kFormItems[] = {
    {kEdit, u"EDIT", WS_TABSTOP | WS_BORDER | WS_VISIBLE, u"70", 10, 10, 60, 12},
    {kCheck, u"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, u"Pregnant", 10, 30, 60, 12},
    {kUnits, u"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, u"", 10, 50, 60,
     40},
    {kLabel, u"STATIC", SS_CENTER | WS_VISIBLE, u"Title", 0, 0, 140, 8},
    {kBack, u"BUTTON", BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE, u"Back", 63, 166, 22, 12},
    {kPictureNext, u"BUTTON", BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE, u"Next", 116, 166, 22, 12},
    {kNext, u"BUTTON", BS_DEFPUSHBUTTON | WS_VISIBLE, u"Default", 70, 140, 40, 14},
};
const DialogTemplate kForm{WS_POPUP | WS_VISIBLE, u"Form", 0, 0, 140, 184, kFormItems};

// A list screen: picture buttons, a generated check box that takes no Tab,
// and a hidden, disabled default button so that Enter gives no command.
constexpr WORD kReset = 1033;
constexpr WORD kDefaultHolder = 1043;
constexpr WORD kGenerated = 40000;
const DialogItemTemplate kListItems[] = {
    {kBack, u"BUTTON", BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE, u"Back", 63, 166, 22, 12},
    {kReset, u"BUTTON", BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE, u"Reset", 86, 166, 30, 12},
    {kPictureNext, u"BUTTON", BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE, u"Next", 116, 166, 22, 12},
    {kDefaultHolder, u"BUTTON", BS_DEFPUSHBUTTON | WS_DISABLED, u"", 116, 166, 22, 12},
    {kGenerated, u"BUTTON", BS_AUTOCHECKBOX | WS_VISIBLE, u"Bites", 5, 20, 80, 10},
};
const DialogTemplate kList{WS_POPUP | WS_VISIBLE, u"", 0, 0, 140, 184, kListItems};

const ResourceDialog kDialogs[] = {{101, &kScreen}, {102, &kSmall}, {103, &kForm}, {104, &kList}};
const ProgramResources kResources{kDialogs, {}, {}, {}, {}};

class WindowDialogTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        RegisterProgramResources(&kResources);
        main_ = MakeTestWindow(WS_VISIBLE | WS_CAPTION, 0, -25, 240, 345);
        PumpMessages();
        Seen().clear();
    }
    // A key as a screen's message loop hands it over: the dialog manager
    // first, then the window.
    static void PressKey(HWND dialog, int key, bool shift = false) {
        QueueKey(key, false, shift);
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            if (!IsDialogMessage(dialog, &msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
    }
    HWND main_ = nullptr;
};

TEST_F(WindowDialogTest, TemplatesMapTheirUnitsOntoTheScreen) {
    HWND dialog = CreateDialog(nullptr, MAKEINTRESOURCE(101), main_, TestDialogProc);
    ASSERT_NE(dialog, nullptr);
    RECT r;
    GetWindowRect(dialog, &r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0); // under the main window's caption, which lies above the screen
    EXPECT_EQ(r.right, 240);
    EXPECT_EQ(r.bottom, 320);
    GetWindowRect(GetDlgItem(dialog, kNext), &r);
    EXPECT_EQ(r.left, 120);
    EXPECT_EQ(r.top, 278);
    RECT units{140, 184, 0, 0};
    MapDialogRect(dialog, &units);
    EXPECT_EQ(units.left, 240);
    EXPECT_EQ(units.top, 320);
}

TEST_F(WindowDialogTest, ItemHelpersReadAndWriteControls) {
    HWND dialog = CreateDialog(nullptr, MAKEINTRESOURCE(101), main_, TestDialogProc);
    ASSERT_EQ(CountSeen(dialog, WM_INITDIALOG), 1);
    SetDlgItemText(dialog, kLabel, u"Patient Data");
    char16_t text[32];
    GetDlgItemText(dialog, kLabel, text, 32);
    EXPECT_EQ(std::u16string(text), u"Patient Data");
    EXPECT_EQ(IsDlgButtonChecked(dialog, kCheck), BST_UNCHECKED);
    CheckDlgButton(dialog, kCheck, BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kCheck), BST_CHECKED);
    EXPECT_EQ(SendDlgItemMessage(dialog, kCheck, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(CommandsTo(dialog).empty()); // programmatic changes notify nobody
    SetDlgItemInt(dialog, kLabel, 42, FALSE);
    BOOL ok = FALSE;
    EXPECT_EQ(GetDlgItemInt(dialog, kLabel, &ok, FALSE), 42u);
    EXPECT_TRUE(ok);
    EXPECT_EQ(GetDlgItem(dialog, 4242), nullptr);
}

TEST_F(WindowDialogTest, ADialogDestroyedInItsInitialisationLeavesNothingBehind) {
    DialogHook() = [](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_INITDIALOG) {
            DestroyWindow(h);
            return TRUE;
        }
        return std::nullopt;
    };
    HWND dialog = CreateDialog(nullptr, MAKEINTRESOURCE(101), main_, TestDialogProc);
    EXPECT_EQ(dialog, nullptr);
    EXPECT_EQ(GetDlgItem(dialog, kNext), nullptr);
    EXPECT_FALSE(SetDlgItemText(dialog, kLabel, u"x"));
    EXPECT_EQ(TopDialog(), nullptr);
    PumpMessages();
}

TEST_F(WindowDialogTest, TheFirstFocusOfADialogIsQuietButATapOrACallNotifies) {
    HWND dialog = CreateDialog(nullptr, MAKEINTRESOURCE(101), main_, TestDialogProc);
    HWND edit = GetDlgItem(dialog, kEdit);
    EXPECT_EQ(GetFocus(), edit);
    PumpMessages();
    EXPECT_TRUE(CommandsTo(dialog).empty());
    SetFocus(GetDlgItem(dialog, kNext));
    SetFocus(edit);
    auto commands = CommandsTo(dialog);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0], (std::pair<int, int>{kEdit, EN_KILLFOCUS}));
    EXPECT_EQ(commands[1], (std::pair<int, int>{kEdit, EN_SETFOCUS}));
}

TEST_F(WindowDialogTest, FocusGivenBackAfterAModalDialogReachesNoUntabbableControl) {
    HWND screen = CreateDialog(nullptr, MAKEINTRESOURCE(101), main_, TestDialogProc);
    // A generated read-only text box: no tab stop; tapping it is a link.
    HWND link = CreateWindowEx(0, u"EDIT", u"link", WS_CHILD | WS_VISIBLE | ES_READONLY, 10, 100,
                               100, 18, screen, reinterpret_cast<HMENU>(77), nullptr, nullptr);
    QueueTap(20, 105);
    PumpMessages();
    EXPECT_EQ(GetFocus(), link);
    ASSERT_EQ(CommandsTo(screen).back(), (std::pair<int, int>{77, EN_SETFOCUS}));
    Seen().clear();
    SetIdleHandler([] { return AnswerMessageBox(u"OK"); });
    MessageBox(screen, u"Shown over the screen", u"Note", MB_OK);
    PumpMessages();
    for (auto& c : CommandsTo(screen))
        EXPECT_NE(c.second, static_cast<int>(EN_SETFOCUS)) << "control " << c.first;
    EXPECT_NE(GetFocus(), link);
}

TEST_F(WindowDialogTest, ModalDialogReturnsItsResultAndKeepsDispatchingPostedMessages) {
    HWND other = MakeTestWindow(0);
    DialogHook() = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_INITDIALOG)
            PostMessage(other, WM_USER + 5, 0, 0);
        if (m == WM_USER + 9) {
            EndDialog(h, 33);
            return TRUE;
        }
        return std::nullopt;
    };
    WindowHook() = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (h == other && m == WM_USER + 5) {
            PostMessage(TopDialog(), WM_USER + 9, 0, 0);
            PostMessage(other, WM_USER + 6, 0, 0); // must wait for the outer loop
        }
        return std::nullopt;
    };
    const INT_PTR result = DialogBox(nullptr, MAKEINTRESOURCE(102), main_, TestDialogProc);
    EXPECT_EQ(result, 33);
    EXPECT_EQ(CountSeen(other, WM_USER + 5), 1);
    EXPECT_EQ(CountSeen(other, WM_USER + 6), 0);
    EXPECT_TRUE(IsWindowEnabled(main_));
    EXPECT_EQ(GetActiveWindow(), main_);
    PumpMessages();
    EXPECT_EQ(CountSeen(other, WM_USER + 6), 1);
}

TEST_F(WindowDialogTest, ModalInsideModalAndTheOwnerDisabledMeanwhile) {
    int depth = 0;
    bool ownerDisabled = false;
    DialogHook() = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_INITDIALOG)
            PostMessage(h, WM_USER + 1, 0, 0);
        if (m == WM_USER + 1) {
            ++depth;
            ownerDisabled = ownerDisabled || !IsWindowEnabled(main_);
            if (depth == 1)
                EndDialog(h, 10 + DialogBox(nullptr, MAKEINTRESOURCE(102), h, TestDialogProc));
            else
                EndDialog(h, 5);
            return TRUE;
        }
        return std::nullopt;
    };
    EXPECT_EQ(DialogBox(nullptr, MAKEINTRESOURCE(102), main_, TestDialogProc), 15);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(main_));
}

TEST_F(WindowDialogTest, DestroyingTheOwnerEndsTheModalLoop) {
    DialogHook() = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_INITDIALOG)
            PostMessage(h, WM_USER + 1, 0, 0);
        if (m == WM_USER + 1) {
            DestroyWindow(main_);
            return TRUE;
        }
        return std::nullopt;
    };
    EXPECT_EQ(DialogBox(nullptr, MAKEINTRESOURCE(102), main_, TestDialogProc), -1);
    EXPECT_FALSE(IsWindow(main_));
    EXPECT_EQ(TopDialog(), nullptr);
}

TEST_F(WindowDialogTest, EnterClicksTheDefaultButtonOnlyWhileItIsEnabledAndEscapeGivesNothing) {
    HWND dialog = CreateDialog(nullptr, MAKEINTRESOURCE(101), main_, TestDialogProc);
    PumpMessages();
    PressKey(dialog, VK_RETURN);
    ASSERT_EQ(CommandsTo(dialog).size(), 1u);
    EXPECT_EQ(CommandsTo(dialog)[0], (std::pair<int, int>{kNext, BN_CLICKED}));
    EnableWindow(GetDlgItem(dialog, kNext), FALSE);
    PressKey(dialog, VK_RETURN);
    PressKey(dialog, VK_ESCAPE);
    EXPECT_EQ(CommandsTo(dialog).size(), 1u);
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELONG(kNext, DC_HASDEFID));
}

// The dialog manager's keys, as a screen's message loop hands them over:
// Tab and Shift+Tab walk the tab stops (picture buttons included), Space
// and Enter press the focused button, Enter and Escape belong to an open
// drop-down, and the arrows move a focused drop-down's choice.
TEST_F(WindowDialogTest, TheDialogManagerMovesAndPressesByKey) {
    HWND dialog = CreateDialog(nullptr, MAKEINTRESOURCE(103), main_, TestDialogProc);
    HWND units = GetDlgItem(dialog, kUnits);
    for (const char16_t* line : {u"Inches", u"Centimeters", u"Feet"})
        SendMessage(units, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    SendMessage(units, CB_SETCURSEL, 0, 0);
    PumpMessages();
    auto focusId = [] { return GetDlgCtrlID(GetFocus()); };
    ASSERT_EQ(focusId(), kEdit);

    const int tabOrder[] = {kCheck, kUnits, kBack, kPictureNext, kEdit};
    for (int id : tabOrder) {
        PressKey(dialog, VK_TAB);
        EXPECT_EQ(focusId(), id);
    }
    // Reached by Tab, a field is selected whole.
    EXPECT_EQ(SendMessage(GetDlgItem(dialog, kEdit), EM_GETSEL, 0, 0), MAKELONG(0, 2));
    PressKey(dialog, VK_TAB, true);
    EXPECT_EQ(focusId(), kPictureNext);

    Seen().clear();
    PressKey(dialog, VK_RETURN); // the focused picture button, not the default
    PressKey(dialog, VK_SPACE);
    SetFocus(GetDlgItem(dialog, kCheck));
    PressKey(dialog, VK_SPACE);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kCheck), static_cast<UINT>(BST_CHECKED));
    auto commands = CommandsTo(dialog);
    const std::vector<std::pair<int, int>> pressed = {
        {kPictureNext, BN_CLICKED}, {kPictureNext, BN_CLICKED}, {kCheck, BN_CLICKED}};
    EXPECT_EQ(commands, pressed);

    SetFocus(units);
    PressKey(dialog, VK_DOWN);
    EXPECT_EQ(SendMessage(units, CB_GETCURSEL, 0, 0), 1);
    SendMessage(units, CB_SHOWDROPDOWN, TRUE, 0);
    PressKey(dialog, VK_ESCAPE);
    EXPECT_EQ(SendMessage(units, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    SendMessage(units, CB_SHOWDROPDOWN, TRUE, 0);
    PressKey(dialog, VK_DOWN);
    Seen().clear();
    PressKey(dialog, VK_RETURN); // picks the line; the default button stays unpressed
    EXPECT_EQ(SendMessage(units, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_EQ(SendMessage(units, CB_GETCURSEL, 0, 0), 2);
    for (const auto& command : CommandsTo(dialog))
        EXPECT_NE(command.first, kNext);
}

// The picture buttons' owners paint a picture and nothing else; the focus
// mark is drawn over it by the button. A tap gives a picture button no focus;
// a dialog may, but its mark shows only once the keyboard has moved the focus
// in the program's window, on this screen or a later one.
TEST_F(WindowDialogTest, APictureButtonShowsTheFocusMarkOnlyOnceTheKeyboardMovesTheFocus) {
    constexpr COLORREF kPicture = RGB(0, 64, 160);
    DialogHook() = [&](HWND, UINT m, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        if (m != WM_DRAWITEM)
            return std::nullopt;
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
        HBRUSH fill = CreateSolidBrush(kPicture);
        FillRect(item->hDC, &item->rcItem, fill);
        DeleteObject(fill);
        return TRUE;
    };
    HWND dialog = CreateDialog(nullptr, MAKEINTRESOURCE(103), main_, TestDialogProc);
    HWND back = GetDlgItem(dialog, kBack);
    HWND next = GetDlgItem(dialog, kPictureNext);
    // The screen pixels of a button that are not its picture; where they are,
    // they must be the inverted dots of a frame 2 pixels inside its edge.
    auto marks = [](HWND button) {
        PumpMessages();
        RECT r;
        GetWindowRect(button, &r);
        const int width = r.right - r.left, height = r.bottom - r.top;
        int off = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const COLORREF pixel = ScreenPixel(r.left + x, r.top + y);
                if (pixel == kPicture)
                    continue;
                ++off;
                const bool inside = x >= 2 && y >= 2 && x < width - 2 && y < height - 2;
                const bool edge = x == 2 || y == 2 || x == width - 3 || y == height - 3;
                EXPECT_TRUE(inside && edge && (x + y) % 2 == 0 && pixel == (~kPicture & 0xFFFFFF))
                    << "at " << x << "," << y;
            }
        return off;
    };
    EXPECT_EQ(marks(back), 0);
    EXPECT_EQ(marks(next), 0);

    RECT r;
    GetWindowRect(back, &r);
    QueueTap(r.left + 5, r.top + 5);
    PumpMessages();
    EXPECT_EQ(CommandsTo(dialog), (std::vector<std::pair<int, int>>{{kBack, BN_CLICKED}}));
    EXPECT_NE(GetFocus(), back);
    EXPECT_EQ(marks(back), 0);

    SetFocus(back); // as a screen gives its first focus
    EXPECT_EQ(marks(back), 0);

    PressKey(dialog, VK_TAB);
    ASSERT_EQ(GetFocus(), next);
    EXPECT_EQ(marks(back), 0);
    EXPECT_GT(marks(next), 20);
    PressKey(dialog, VK_TAB, true);
    ASSERT_EQ(GetFocus(), back);
    EXPECT_EQ(marks(next), 0); // gone with the focus
    EXPECT_GT(marks(back), 20);

    // Held down by the pen while it has the focus, it keeps the mark.
    QueuePenDown(r.left + 5, r.top + 5);
    PumpMessages();
    EXPECT_GT(marks(back), 20);
    QueuePenUp(r.left + 5, r.top + 5);
    EXPECT_GT(marks(back), 20);

    // On the next screen of the same program, a focus that the program puts
    // on it shows marked.
    DestroyWindow(dialog);
    dialog = CreateDialog(nullptr, MAKEINTRESOURCE(103), main_, TestDialogProc);
    SetFocus(GetDlgItem(dialog, kBack));
    EXPECT_GT(marks(GetDlgItem(dialog, kBack)), 20);
}

// A list screen opens with its first focus on Back, unseen: neither Enter
// nor Space presses it, there or on a later screen, until the user moves the
// focus to a button with Tab; then both press that button.
TEST_F(WindowDialogTest, EnterAndSpacePressOnlyAPictureButtonTheUserMovedTheFocusTo) {
    HWND dialog = CreateDialog(nullptr, MAKEINTRESOURCE(104), main_, TestDialogProc);
    PumpMessages();
    ASSERT_EQ(GetFocus(), GetDlgItem(dialog, kBack));
    auto clicks = [&] {
        std::vector<int> ids;
        for (const auto& [id, code] : CommandsTo(dialog))
            if (code == BN_CLICKED)
                ids.push_back(id);
        Seen().clear();
        return ids;
    };
    PressKey(dialog, VK_RETURN);
    PressKey(dialog, VK_SPACE);
    EXPECT_EQ(clicks(), std::vector<int>{});

    PressKey(dialog, VK_TAB);
    ASSERT_EQ(GetDlgCtrlID(GetFocus()), kReset);
    PressKey(dialog, VK_RETURN);
    PressKey(dialog, VK_TAB, true);
    ASSERT_EQ(GetFocus(), GetDlgItem(dialog, kBack));
    PressKey(dialog, VK_SPACE);
    PressKey(dialog, VK_RETURN);
    EXPECT_EQ(clicks(), (std::vector<int>{kReset, kBack, kBack}));

    // A tap on a generated control: Enter goes to the disabled default.
    RECT r;
    GetWindowRect(GetDlgItem(dialog, kGenerated), &r);
    QueueTap(r.left + 3, r.top + 3);
    PumpMessages();
    ASSERT_EQ(GetFocus(), GetDlgItem(dialog, kGenerated));
    PressKey(dialog, VK_RETURN);
    EXPECT_EQ(clicks(), std::vector<int>{kGenerated});

    // The next screen: the keyboard was used, but this Back was not chosen.
    DestroyWindow(dialog);
    dialog = CreateDialog(nullptr, MAKEINTRESOURCE(104), main_, TestDialogProc);
    PumpMessages();
    ASSERT_EQ(GetFocus(), GetDlgItem(dialog, kBack));
    PressKey(dialog, VK_RETURN);
    PressKey(dialog, VK_SPACE);
    EXPECT_EQ(clicks(), std::vector<int>{});
    PressKey(dialog, VK_TAB, true);
    PressKey(dialog, VK_RETURN);
    EXPECT_EQ(clicks(), std::vector<int>{kPictureNext});
}

// Escape closes any open drop-down list, the focused one or one its dialog
// opened by itself, and tells the dialog that the list closed; with nothing
// open it asks the dialog to close a list of its own (WM_CANCELMODE).
TEST_F(WindowDialogTest, EscapeClosesAnOpenDropDownFocusedOrNot) {
    HWND dialog = CreateDialog(nullptr, MAKEINTRESOURCE(103), main_, TestDialogProc);
    HWND edit = GetDlgItem(dialog, kEdit);
    HWND units = GetDlgItem(dialog, kUnits);
    for (const char16_t* line : {u"Inches", u"Centimeters", u"Feet"})
        SendMessage(units, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    SendMessage(units, CB_SETCURSEL, 0, 0);
    PumpMessages();
    auto closedUp = [&] {
        const auto commands = CommandsTo(dialog);
        return std::count(commands.begin(), commands.end(),
                          std::pair<int, int>{kUnits, CBN_CLOSEUP});
    };

    RECT r;
    GetWindowRect(units, &r);
    QueueTap(r.left + 5, r.top + 5);
    PumpMessages();
    ASSERT_EQ(SendMessage(units, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    Seen().clear();
    PressKey(dialog, VK_ESCAPE);
    EXPECT_EQ(SendMessage(units, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_EQ(closedUp(), 1);
    EXPECT_EQ(CountSeen(dialog, WM_CANCELMODE), 0);

    // Opened by its dialog while the focus is in a field: the keys are the
    // list's until it closes. The arrows walk the open list without choosing:
    // Escape keeps the choice, Enter takes the line walked to.
    auto selChanges = [&] {
        const auto commands = CommandsTo(dialog);
        return std::count(commands.begin(), commands.end(),
                          std::pair<int, int>{kUnits, CBN_SELCHANGE});
    };
    SetFocus(edit);
    SendMessage(units, CB_SHOWDROPDOWN, TRUE, 0);
    Seen().clear();
    PressKey(dialog, VK_DOWN);
    EXPECT_EQ(SendMessage(units, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    EXPECT_EQ(SendMessage(units, CB_GETCURSEL, 0, 0), 0);
    PressKey(dialog, VK_ESCAPE);
    EXPECT_EQ(SendMessage(units, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_EQ(SendMessage(units, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(closedUp(), 1);
    EXPECT_EQ(selChanges(), 0);
    EXPECT_EQ(GetFocus(), edit);
    SendMessage(units, CB_SHOWDROPDOWN, TRUE, 0);
    PressKey(dialog, VK_DOWN);
    PressKey(dialog, VK_DOWN);
    PressKey(dialog, VK_DOWN);
    PressKey(dialog, VK_UP);
    EXPECT_EQ(selChanges(), 0);
    PressKey(dialog, VK_RETURN);
    EXPECT_EQ(SendMessage(units, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_EQ(SendMessage(units, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(selChanges(), 1);
    EXPECT_EQ(closedUp(), 2);

    // A message box over an open list takes the keys: Escape answers it.
    SendMessage(units, CB_SHOWDROPDOWN, TRUE, 0);
    bool escaped = false;
    SetIdleHandler([&] {
        if (escaped)
            return false;
        escaped = true;
        QueueKey(VK_ESCAPE);
        return true;
    });
    EXPECT_EQ(MessageBox(dialog, u"Change the units?", u"Units", MB_OKCANCEL), IDCANCEL);
    SetIdleHandler({});
    PressKey(dialog, VK_ESCAPE);
    EXPECT_EQ(SendMessage(units, CB_GETDROPPEDSTATE, 0, 0), FALSE);

    // Nothing of the platform's is open: the dialog is asked.
    Seen().clear();
    PressKey(dialog, VK_ESCAPE);
    EXPECT_EQ(CountSeen(dialog, WM_CANCELMODE), 1);
    for (const auto& command : CommandsTo(dialog))
        EXPECT_NE(command.first, kNext);
}

// A list that a dialog opened itself gets Up, Down and Enter before the
// focus does: the dialog is offered them (WM_VKEYTOITEM) and, taking them,
// keeps Enter from the buttons and the arrows from the focused drop-down. A
// dialog that does not take them, or an open drop-down, changes nothing.
TEST_F(WindowDialogTest, ADialogsOwnOpenListTakesTheArrowsAndEnterBeforeTheFocus) {
    bool listOpen = true;
    std::vector<int> offered;
    DialogHook() = [&](HWND, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_VKEYTOITEM)
            return std::nullopt;
        offered.push_back(LOWORD(wp));
        return listOpen ? -2 : std::optional<LRESULT>{};
    };
    HWND dialog = CreateDialog(nullptr, MAKEINTRESOURCE(103), main_, TestDialogProc);
    HWND units = GetDlgItem(dialog, kUnits);
    for (const char16_t* line : {u"Inches", u"Centimeters", u"Feet"})
        SendMessage(units, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    SendMessage(units, CB_SETCURSEL, 0, 0);
    PumpMessages();
    auto commands = [&] {
        const auto seen = CommandsTo(dialog);
        Seen().clear();
        return seen;
    };
    using Commands = std::vector<std::pair<int, int>>;

    SetFocus(units);
    commands();
    for (int key : {VK_DOWN, VK_UP, VK_RETURN, VK_TAB})
        PressKey(dialog, key);
    EXPECT_EQ(offered, (std::vector<int>{VK_DOWN, VK_UP, VK_RETURN}));
    EXPECT_EQ(SendMessage(units, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(commands(), Commands{});
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kBack)); // Tab is the dialog manager's still

    listOpen = false;
    SetFocus(units);
    commands();
    PressKey(dialog, VK_DOWN);
    EXPECT_EQ(SendMessage(units, CB_GETCURSEL, 0, 0), 1);
    PressKey(dialog, VK_RETURN);
    EXPECT_EQ(commands(), (Commands{{kUnits, CBN_SELCHANGE}, {kNext, BN_CLICKED}}));

    // An open drop-down keeps its keys: the dialog is not asked.
    listOpen = true;
    offered.clear();
    SendMessage(units, CB_SHOWDROPDOWN, TRUE, 0);
    PressKey(dialog, VK_DOWN);
    PressKey(dialog, VK_RETURN);
    EXPECT_EQ(offered, std::vector<int>{});
    EXPECT_EQ(SendMessage(units, CB_GETCURSEL, 0, 0), 2);
}

TEST_F(WindowDialogTest, ATapOnAPlainLabelReachesTheDialogNotTheWindowBelow) {
    HWND dialog = CreateDialog(nullptr, MAKEINTRESOURCE(101), main_, TestDialogProc);
    RECT r;
    GetWindowRect(GetDlgItem(dialog, kLabel), &r);
    QueueTap(r.left + 2, r.top + 2);
    PumpMessages();
    EXPECT_EQ(CountSeen(dialog, WM_LBUTTONDOWN), 1);
    EXPECT_EQ(CountSeen(main_, WM_LBUTTONDOWN), 0);
}

TEST_F(WindowDialogTest, ADialogMayGiveItsOwnBackground) {
    HBRUSH grey = CreateSolidBrush(RGB(200, 200, 200));
    DialogHook() = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_CTLCOLORDLG)
            return reinterpret_cast<LRESULT>(grey);
        return std::nullopt;
    };
    CreateDialog(nullptr, MAKEINTRESOURCE(101), main_, TestDialogProc);
    PumpMessages();
    EXPECT_EQ(ScreenPixel(200, 200), RGB(200, 200, 200));
    DeleteObject(grey);
}

} // namespace
