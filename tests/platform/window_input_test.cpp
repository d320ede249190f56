// The pen and the keyboard on controls: dragged scroll thumbs, focus that
// shows, mnemonics, and the caret and selection of text boxes.
#include "platform/driving/script.h"
#include "platform/services/utf8.h"
#include "tests/platform/window_test_support.h"

namespace {

// A field to move the focus to, and the four kinds of control that show a
// focus mark: a button, a check box, a list and a drop-down.
struct FocusControls {
    // The edit box that takes the focus away from the marked controls.
    HWND elsewhere;
    // In the order MakeFocusControls fills it: button, check box, list, drop-down.
    HWND marked[4];
};

// Adds a builder for the focus tests on top of ChildControlTest's Make, whose arguments are class,
// text, style, id, x, y, width and height.
struct WindowInputTest : ChildControlTest {
    FocusControls MakeFocusControls(const char16_t* buttonText, const char16_t* checkText) {
        FocusControls c{};
        // Id 1, placed at y 290, below the other controls so it never overlaps them.
        c.elsewhere = Make(u"EDIT", u"", 0, 1, 10, 290, 100, 18);
        HWND button = Make(u"BUTTON", buttonText, BS_PUSHBUTTON, 2, 10, 10, 60, 22);
        HWND check = Make(u"BUTTON", checkText, BS_AUTOCHECKBOX, 3, 10, 40, 130, 16);
        HWND list = Make(u"LISTBOX", u"", LBS_NOTIFY, 4, 10, 70, 100, 54);
        HWND combo = Make(u"COMBOBOX", u"", CBS_DROPDOWNLIST, 5, 10, 140, 100, 80);
        // Both add messages go to both controls, so one loop gives the list and the drop-down the
        // same two items.
        for (HWND h : {list, combo})
            for (LPCWSTR text : {u"Rx", u"Summary"}) {
                SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
                SendMessage(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
            }
        // Selects the second item so the closed drop-down has text showing.
        SendMessage(combo, CB_SETCURSEL, 1, 0);
        c.marked[0] = button;
        c.marked[1] = check;
        c.marked[2] = list;
        c.marked[3] = combo;
        return c;
    }
};

// Joins count copies of word, each followed by a letter that wraps after Z. For example,
// Numbered(u"x", 3, u", ") gives "xA, xB, xC".
std::u16string Numbered(const char16_t* word, int count, const char16_t* separator) {
    std::u16string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += separator;
        text += word;
        text += std::u16string(1, char16_t(u'A' + i % 26));
    }
    return text;
}

// The thumb is dragged from its starting place to far below the track's end, which must leave each
// control scrolled as far down as it goes.
TEST_F(WindowInputTest, EveryScrollStripDragsItsThumb) {
    // One control kind per case, with the height that shows the given number of lines.
    struct Case {
        LPCWSTR cls;
        DWORD style;
        int height;
        int visible; // lines shown at once
    };
    // Thirty lines each; the strip's thumb starts at the top of its track.
    const Case cases[] = {
        {u"LISTBOX", LBS_NOTIFY | WS_VSCROLL, 90, 5},
        {u"EDIT", ES_MULTILINE | ES_READONLY | WS_VSCROLL, 72, 5},
        {u"COMBOBOX", CBS_DROPDOWNLIST, 20 + 4 * 18 + 2, 4},
    };
    // The edit takes its lines from the window text, while the list and drop-down get them from
    // the add messages below.
    for (const Case& c : cases) {
        HWND control =
            Make(c.cls, Numbered(u"Line ", 30, u"\r\n").c_str(), c.style, 7, 10, 10, 150, c.height);
        for (int i = 0; i < 30; ++i) {
            const std::u16string line = u"Line " + std::u16string(1, char16_t(u'A' + i % 26));
            SendMessage(control, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
            SendMessage(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
        }
        int stripTop = 10;
        // The drop-down's strip only exists once its list is open. The list starts one pixel below
        // the 20-pixel field, at y 31.
        if (std::u16string(c.cls) == u"COMBOBOX") {
            QueueTap(20, 15); // drop the list
            PumpMessages();
            stripTop = 10 + 20 + 1;
        }
        // Seven pixels in from the control's right edge at 160, inside the scroll strip.
        const int x = 10 + 150 - 7;
        QueuePenDown(x, stripTop + 13 + 2); // just below the up arrow: the thumb
        QueuePenMove(x, stripTop + 40);
        // Row 319 is far below any track's end, so the thumb stops at the bottom.
        QueuePenMove(x, 319);
        QueuePenUp(x, 319);
        PumpMessages();
        // Scrolled to the end, the top line shown is 30 minus the lines visible: 25 for the list
        // and edit, 26 for the drop-down.
        const int last = 30 - c.visible;
        if (std::u16string(c.cls) == u"LISTBOX") {
            EXPECT_EQ(SendMessage(control, LB_GETTOPINDEX, 0, 0), last);
        } else if (std::u16string(c.cls) == u"EDIT") {
            EXPECT_EQ(SendMessage(control, EM_GETFIRSTVISIBLELINE, 0, 0), last);
        } else {
            QueueTap(20, stripTop + 9); // the first line shown
            PumpMessages();
            EXPECT_EQ(SendMessage(control, CB_GETCURSEL, 0, 0), last);
        }
        // The drag must release the pen capture once the pen lifts.
        EXPECT_EQ(GetCapture(), nullptr);
        DestroyWindow(control);
    }
}

// The pixels of a window on the screen.
std::vector<COLORREF> PixelsOf(HWND hwnd) {
    // Reads the window's screen rectangle row by row, so two results compare equal only if every
    // pixel matches.
    RECT r{};
    GetWindowRect(hwnd, &r);
    std::vector<COLORREF> pixels;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            pixels.push_back(ScreenPixel(x, y));
    return pixels;
}

// Taking the focus must change a control's pixels, and giving it away must restore them exactly.
TEST_F(WindowInputTest, FocusShowsOnButtonsCheckBoxesListsAndComboBoxes) {
    const FocusControls c = MakeFocusControls(u"Next", u"Penicillin");
    HWND elsewhere = c.elsewhere;
    for (HWND control : c.marked) {
        SetFocus(elsewhere);
        PumpMessages();
        // Taken while another control has the focus, so this is the control with no mark.
        const std::vector<COLORREF> unfocused = PixelsOf(control);
        SetFocus(control);
        PumpMessages();
        EXPECT_NE(PixelsOf(control), unfocused) << GetDlgCtrlID(control);
        SetFocus(elsewhere);
        PumpMessages();
        EXPECT_EQ(PixelsOf(control), unfocused) << GetDlgCtrlID(control);
    }
}

// However a control loses the focus (disabled, hidden), it hears of it and its
// mark goes: at most one control shows one, the one with the focus.
TEST_F(WindowInputTest, TheMarkLeavesAControlThatIsDisabledOrHiddenWithTheFocus) {
    // A control that loses the focus by being disabled or hidden must lose its mark too, just as
    // one that gives the focus away.
    const FocusControls c = MakeFocusControls(u"RIGHT", u"lock First Column");
    HWND elsewhere = c.elsewhere;
    HWND button = c.marked[0];
    for (HWND control : c.marked) {
        const int id = GetDlgCtrlID(control);
        SetFocus(elsewhere);
        PumpMessages();
        const std::vector<COLORREF> unfocused = PixelsOf(control);
        // Records how the control looks disabled without the focus, to compare against after
        // disabling it while focused.
        EnableWindow(control, FALSE);
        PumpMessages();
        const std::vector<COLORREF> disabled = PixelsOf(control);
        EnableWindow(control, TRUE);

        SetFocus(control);
        // Disabling the focused control drops the focus altogether, and the control must look as
        // disabled without a mark.
        EnableWindow(control, FALSE);
        PumpMessages();
        EXPECT_EQ(GetFocus(), nullptr) << id;
        EXPECT_EQ(PixelsOf(control), disabled) << id;
        EnableWindow(control, TRUE);
        PumpMessages();
        EXPECT_EQ(PixelsOf(control), unfocused) << id;

        SetFocus(control);
        // Hiding the focused control drops the focus at once, before any messages are pumped.
        ShowWindow(control, SW_HIDE);
        EXPECT_EQ(GetFocus(), nullptr) << id;
        ShowWindow(control, SW_SHOW);
        PumpMessages();
        EXPECT_EQ(PixelsOf(control), unfocused) << id;
        // The mark must also be gone from the state the control reports, not only from its pixels.
        EXPECT_EQ(SendMessage(control, BM_GETSTATE, 0, 0) & BST_FOCUS, 0) << id;
    }
    // Tapped in turn, two buttons never show the mark at once.
    HWND other = Make(u"BUTTON", u"LEFT", BS_PUSHBUTTON, 6, 100, 10, 60, 22);
    SetFocus(elsewhere);
    PumpMessages();
    const std::vector<COLORREF> unmarked = PixelsOf(button);
    // Taps the first button at (20,20), inside its 60 × 22 box at (10,10), to give it the focus.
    QueueTap(20, 20);
    PumpMessages();
    // Disabling and re-enabling drops its focus. The tap on the second button at (100,10) must
    // then leave the first with no leftover mark.
    EnableWindow(button, FALSE);
    EnableWindow(button, TRUE);
    QueueTap(110, 20);
    PumpMessages();
    EXPECT_EQ(GetFocus(), other);
    EXPECT_EQ(PixelsOf(button), unmarked);
}

// Control ids for the mnemonic dialog. The label "&Dose:" has id 10.
constexpr WORD kDose = 11, kNext = 12, kPenicillin = 13, kSaveClose = 14;

// Item order matters: Alt+D on the label moves the focus to the next item, the edit. "&&" stands
// for a literal "&", so in "Save && &close" the marked letter is c.
const DialogItemTemplate kMnemonicItems[] = {
    {kPenicillin, u"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, u"&Penicillin", 5, 25, 80,
     10},
    {10, u"STATIC", SS_LEFT | WS_VISIBLE, u"&Dose:", 5, 5, 30, 8},
    {kDose, u"EDIT", WS_TABSTOP | WS_BORDER | WS_VISIBLE, u"", 40, 5, 60, 12},
    {kSaveClose, u"BUTTON", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, u"Save && &close", 5, 45, 60,
     14},
    {kNext, u"BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, u"&Next", 70, 160, 60, 14},
};
// The dialog's own style, caption, position, size and items. Its numbers are in the same units as
// the items'.
const DialogTemplate kMnemonics{WS_POPUP | WS_VISIBLE, u"Dose", 0, 0, 140, 184, kMnemonicItems};
const ResourceDialog kDialogs[] = {{201, &kMnemonics}};
// Only the dialog table is filled here. The dialog is loaded as resource 201.
const ProgramResources kResources{kDialogs, {}, {}, {}, {}};

// A script of Alt keys is played into a modal dialog. The hook records each click and the focus
// and text of the dose box.
TEST_F(WindowInputTest, AltWithAMarkedLetterClicksItsButtonOrFocusesAfterItsLabel) {
    RegisterProgramResources(&kResources);
    // The check box's state is read when each click arrives, so Penicillin's entry shows whether
    // it had already been checked.
    std::vector<std::pair<int, int>> clicks; // (button, whether the box was checked)
    bool doseFocusedFirst = false;
    std::u16string dose;
    // Returns std::nullopt for every message, so the default handling still runs after the hook
    // records each message.
    DialogHook() = [&](HWND dialog, UINT m, WPARAM wp, LPARAM) -> std::optional<INT_PTR> {
        if (m != WM_COMMAND)
            return std::nullopt;
        if (HIWORD(wp) == BN_CLICKED) {
            clicks.emplace_back(LOWORD(wp), IsDlgButtonChecked(dialog, kPenicillin));
            if (LOWORD(wp) == kNext)
                EndDialog(dialog, kNext);
        }
        // Overwritten at each focus change of the box. It ends up true only if the box's last
        // focus came before any click.
        if (LOWORD(wp) == kDose && HIWORD(wp) == EN_SETFOCUS)
            doseFocusedFirst = clicks.empty();
        // Tracks the box's text after each change, so the expectation sees what typing put there.
        if (LOWORD(wp) == kDose && HIWORD(wp) == EN_CHANGE) {
            char16_t text[16];
            GetDlgItemText(dialog, kDose, text, 16);
            dose = text;
        }
        return std::nullopt;
    };
    std::string error;
    // Alt+S matches no mnemonic and Alt+X matches no letter at all, so neither may click anything.
    // Alt+N clicks Next, which ends the dialog.
    ASSERT_TRUE(winsys::LoadScriptText("key alt+d\ntype \"5\"\nkey alt+p\nkey alt+s\nkey alt+c\n"
                                       "key alt+x\nkey alt+n\n",
                                       &error))
        << error;
    // DialogBox returns the kNext passed to EndDialog, which shows the script reached Alt+N.
    EXPECT_EQ(DialogBox(nullptr, MAKEINTRESOURCE(201), parent_, TestDialogProc), kNext);
    // Alt+D put the focus in the box after "&Dose:", where "5" went; the
    // letters of the mnemonics were never typed.
    EXPECT_TRUE(doseFocusedFirst);
    EXPECT_EQ(dose, u"5");
    // Alt+P checked the box before it told; "&&" is a plain "&", so Alt+S did
    // nothing and Alt+C clicked "Save & close".
    EXPECT_EQ(clicks,
              (std::vector<std::pair<int, int>>{{kPenicillin, 1}, {kSaveClose, 1}, {kNext, 1}}));
}

// With 7 pixels a character and text starting at x 12, a tap's column is (x − 12) / 7 characters
// into its line.
TEST_F(WindowInputTest, TheCaretGoesWhereTheTapLandsAndADragSelects) {
    // Fixed metrics: 7 pixels a character, lines of 14; text from 2 pixels in, 1 down.
    HWND single = Make(u"EDIT", u"Cefazolin", 0, 20, 10, 10, 150, 18);
    HWND multi = Make(u"EDIT", u"first line\r\nsecond line", ES_MULTILINE, 21, 10, 40, 150, 60);
    struct Tap {
        HWND edit;
        POINT down;
        POINT up;
        DWORD wantStart, wantEnd;
    };
    const Tap taps[] = {
        {single, {12 + 7 + 2, 15}, {12 + 7 + 2, 15}, 1, 1},          // between "C" and "e"
        {single, {12 + 100, 15}, {12 + 100, 15}, 9, 9},              // right of the text: its end
        {multi, {12 + 3 * 7 + 1, 41 + 14 + 7}, {0, 0}, 15, 15},      // second line, after "sec"
        {multi, {12 + 7, 41 + 7}, {12 + 5 * 7, 41 + 14 + 7}, 1, 17}, // dragged to "secon|d"
        {multi, {148, 41 + 7}, {148, 41 + 7}, 10, 10}, // past a line's end: before its break
    };
    for (const Tap& t : taps) {
        QueuePenDown(t.down.x, t.down.y);
        // The pen only moves for a drag, and for a plain tap it lifts where it went down.
        if (t.up.x != 0)
            QueuePenMove(t.up.x, t.up.y);
        QueuePenUp(t.up.x != 0 ? t.up.x : t.down.x, t.up.x != 0 ? t.up.y : t.down.y);
        PumpMessages();
        DWORD start = 0, end = 0;
        SendMessage(t.edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                    reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, t.wantStart) << t.down.x << "," << t.down.y;
        EXPECT_EQ(end, t.wantEnd) << t.down.x << "," << t.down.y;
    }
    // A selection shows highlighted (the blank of "first line" here), the
    // caret as a full-height line.
    QueuePenDown(12 + 7, 41 + 7);
    QueuePenMove(12 + 5 * 7, 41 + 14 + 7);
    QueuePenUp(12 + 5 * 7, 41 + 14 + 7);
    PumpMessages();
    // The drag selects indexes 1 to 17. x 50 falls in the sixth character cell of "first line"
    // (columns 47–53), which is its blank, and it must show the highlight color.
    EXPECT_EQ(ScreenPixel(12 + 5 * 7 + 3, 41 + 7), GetSysColor(COLOR_HIGHLIGHT));
    // A plain tap on the second line collapses the selection into a caret at x 33.
    QueuePenDown(12 + 3 * 7, 41 + 14 + 7);
    QueuePenUp(12 + 3 * 7, 41 + 14 + 7);
    PumpMessages();
    // Counts the rows from 56 up to, but not including, 68: the second line's rows minus the first
    // and last.
    int dark = 0;
    for (int y = 41 + 14 + 1; y < 41 + 28 - 1; ++y)
        dark += ScreenPixel(12 + 3 * 7, y) == RGB(0, 0, 0) ? 1 : 0;
    // All 12 rows counted are black, so the caret runs the full line height.
    EXPECT_EQ(dark, 12);
}

// A message box opened while the pen is down on an edit must not leave the pen captured. Otherwise
// the next tap would never reach the button.
TEST_F(WindowInputTest, AnEditWhoseTapOpensAPopupKeepsNoHoldOnThePen) {
    HWND edit = Make(u"EDIT", u"72", 0, 40, 10, 10, 100, 18);
    HWND next = Make(u"BUTTON", u"Next", BS_PUSHBUTTON, 41, 10, 40, 60, 22);
    // Reacts only when the edit with id 40 takes the focus, which the tap on it causes.
    WindowHook() = [&](HWND h, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_COMMAND && LOWORD(wp) == 40 && HIWORD(wp) == EN_SETFOCUS) {
            // The idle handler presses OK, so the modal MessageBox returns. It is cleared
            // afterwards so later pumping is left alone.
            SetIdleHandler([] { return AnswerMessageBox(u"OK"); });
            MessageBox(h, u"Weight in kilograms", u"Weight", MB_OK);
            SetIdleHandler({});
        }
        return std::nullopt;
    };
    QueueTap(20, 15);
    PumpMessages();
    EXPECT_EQ(GetCapture(), nullptr);
    // (30,50) lies on the Next button at (10,40), size 60 × 22.
    QueueTap(30, 50);
    PumpMessages();
    // CommandsTo gives the (id, code) pairs the parent received. A click on Next shows up as (41,
    // BN_CLICKED).
    const auto commands = CommandsTo(parent_);
    EXPECT_NE(std::find(commands.begin(), commands.end(), std::pair<int, int>{41, BN_CLICKED}),
              commands.end());
    (void)edit;
    (void)next;
}

TEST_F(WindowInputTest, KeysMoveTheCaretAndShiftSelects) {
    HWND edit =
        Make(u"EDIT", u"first line\r\nsecond line\r\nend", ES_MULTILINE, 30, 10, 40, 150, 60);
    SetFocus(edit);
    struct Case {
        int from;
        int key;
        bool shift, ctrl;
        DWORD wantStart, wantEnd;
    };
    // Vertical moves keep the column: 26 is column 1 of "end", so Up gives 12 + 1 = 13. From 23,
    // column 11, Down clamps to the end of "end" at 28. Left from 12 and Right from 10 step over
    // the whole "\r\n".
    const Case cases[] = {
        {3, VK_DOWN, false, false, 15, 15},   {15, VK_UP, false, false, 3, 3},
        {3, VK_RIGHT, true, false, 3, 4},     {12, VK_LEFT, false, false, 10, 10},
        {10, VK_RIGHT, false, false, 12, 12}, {15, VK_END, false, false, 23, 23},
        {15, VK_HOME, true, false, 12, 15},   {15, VK_END, false, true, 28, 28},
        {26, VK_UP, false, false, 13, 13},    {23, VK_DOWN, false, false, 28, 28},
    };
    for (const Case& c : cases) {
        // Equal start and end put a bare caret at from before each key.
        SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(c.from), c.from);
        QueueKey(c.key, c.ctrl, c.shift);
        PumpMessages();
        DWORD start = 0, end = 0;
        SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                    reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, c.wantStart) << c.from << " key " << c.key;
        EXPECT_EQ(end, c.wantEnd) << c.from << " key " << c.key;
    }
}

// The box holds ten characters per 70 pixels, its width minus 4. So 74 holds ten, 144 holds twenty
// and 39 holds five.
TEST_F(WindowInputTest, AMultiLineBoxRewrapsWhenItsTextOrWidthChanges) {
    HWND edit = Make(u"EDIT", u"", ES_MULTILINE | ES_READONLY, 31, 10, 10, 74, 60);
    struct Step {
        const char16_t* text; // null: keep the text
        int width;
        LRESULT lines;
    };
    // 70 pixels hold ten characters.
    const Step steps[] = {
        {u"one two three four", 74, 2},      {nullptr, 144, 1},      {nullptr, 39, 4},
        {u"Amoxicillin-clavulanate", 39, 5}, {u"a\r\n\r\nb", 74, 3},
    };
    // MoveWindow runs even when the width is unchanged, so a changed text alone must also rewrap.
    for (const Step& s : steps) {
        if (s.text != nullptr)
            SetWindowText(edit, s.text);
        // With five to a line, "one two three four" gives four lines. The 23 characters of the one
        // long word break inside it into five lines, and "a\r\n\r\nb" keeps its empty middle line
        // for three.
        MoveWindow(edit, 10, 10, s.width, 60, TRUE);
        EXPECT_EQ(SendMessage(edit, EM_GETLINECOUNT, 0, 0), s.lines) << s.width;
    }
}

// Utf16FromUtf8 turns each character that fits in 16 bits into its code unit, and each one that
// does not, or that is malformed, into "?".
TEST(Utf8Text, TypingFromTheWindowKeepsEveryCharacter) {
    struct Case {
        std::string utf8;
        std::u16string wide;
    };
    // The literal is split before "C" because "\xB0C" would otherwise be read as a single hex
    // escape.
    const Case cases[] = {
        {"72 kg", u"72 kg"},
        {"\xC2\xB5g \xC2\xB0"
         "C",
         u"\u00B5g \u00B0C"},         // µg °C
        {"\xE2\x82\xAC", u"\u20AC"},  // €
        {"\xF0\x9F\x98\x80!", u"?!"}, // beyond 16 bits
        {"\xC2", u"?"},               // cut short
        {"\x80z", u"?z"},             // a stray continuation
        {"\xC0\xAF", u"?"},           // an overlong "/"
        {"\xED\xA0\x80", u"?"},       // a surrogate
    };
    // Each case checks the whole converted string, so an extra or lost code unit fails too.
    for (const Case& c : cases)
        EXPECT_EQ(Utf16FromUtf8(c.utf8), c.wide) << c.utf8;
}

} // namespace
