/*
 * Tests the child controls (labels, buttons, edit boxes, list boxes, drop-down lists and scroll
 * bars) through the ChildControlTest fixture. Each test creates controls with Make, queues taps,
 * pen events, characters or keys, and then runs them with PumpMessages. It then checks the
 * notifications the parent got from CommandsTo, the controls' state from messages, or screen
 * pixels. WindowHook lets a test watch or answer messages that reach the parent; returning nullopt
 * leaves a message to its usual handling.
 */
#include "tests/platform/window_test_support.h"

namespace {

// Counts the LBN_SELCHANGE entries among the parent's recorded commands from any control. Each
// pair holds a control id first and a notification code second, and the comparison adds 1 for each
// match.
int SelectionChanges(HWND parent) {
    int n = 0;
    for (auto& c : CommandsTo(parent))
        n += c.second == static_cast<int>(LBN_SELCHANGE);
    return n;
}

using WindowControlsTest = ChildControlTest;

// Width in pixels that StripPixels allows for a drop-down's scroll strip; the scroll bars made
// below are 13 wide as well.
constexpr int kStripWidth = 13;

TEST_F(WindowControlsTest, StaticNotifiesATapOnlyWithItsNotifyStyle) {
    Make(u"STATIC", u"plain", 0, 1, 0, 0, 100, 20);
    Make(u"STATIC", u"link", SS_NOTIFY, 2, 0, 30, 100, 20);
    // The first tap lands on the plain label (rows 0 to 19) and the second on the notifying one
    // (rows 30 to 49), so only id 2 may send STN_CLICKED.
    QueueTap(10, 10);
    QueueTap(10, 40);
    PumpMessages();
    EXPECT_EQ(CommandsTo(parent_), (std::vector<std::pair<int, int>>{{2, STN_CLICKED}}));
    EXPECT_EQ(CountSeen(parent_, WM_LBUTTONDOWN), 1); // the plain label let the tap through
}

TEST_F(WindowControlsTest, AmpersandMarksAMnemonicAndADoubleAmpersandShowsOne) {
    HDC hdc = GetDC(parent_);
    // DT_CALCRECT only measures: it widens r to fit the text, and the new right edge is the text's
    // width.
    auto width = [&](LPCWSTR text, UINT format) {
        RECT r{0, 0, 200, 0};
        DrawText(hdc, text, -1, &r, DT_CALCRECT | DT_SINGLELINE | format);
        return r.right;
    };
    // With prefix handling on, "&&" draws one literal ampersand, so it must measure the same as a
    // single "&" with prefixes turned off.
    EXPECT_EQ(width(u"A&&B", 0), width(u"A&B", DT_NOPREFIX));
    // A single "&" only underlines the next letter and takes no width of its own.
    EXPECT_EQ(width(u"&Next", 0), width(u"Next", 0));
    ReleaseDC(parent_, hdc);
}

TEST_F(WindowControlsTest, AutoCheckBoxTogglesBeforeItNotifiesAndSetCheckIsSilent) {
    HWND box = Make(u"BUTTON", u"Penicillin", BS_AUTOCHECKBOX, 11, 0, 0, 100, 16);
    LRESULT seenInHandler = -1;
    // The hook runs inside the parent's WM_COMMAND handling, and lp there is the sending button.
    // Reading BM_GETCHECK at that moment shows whether the toggle came before the notification.
    WindowHook() = [&](HWND, UINT m, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        if (m == WM_COMMAND)
            seenInHandler = SendMessage(reinterpret_cast<HWND>(lp), BM_GETCHECK, 0, 0);
        return std::nullopt;
    };
    QueueTap(5, 5);
    PumpMessages();
    EXPECT_EQ(seenInHandler, BST_CHECKED);
    // A programmatic check change must add no command, so the count stays at the one from the tap.
    SendMessage(box, BM_SETCHECK, BST_UNCHECKED, 0);
    EXPECT_EQ(CommandsTo(parent_).size(), 1u);
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(WindowControlsTest, OwnerDrawnButtonIsDrawnPressedWhileThePenIsDown) {
    HWND button = Make(u"BUTTON", u"ABOUT", BS_OWNERDRAW, 107, 5, 200, 49, 21);
    std::vector<UINT> states;
    // Returning TRUE marks WM_DRAWITEM as handled. Each draw records only the ODS_SELECTED bit, so
    // the last entry tells the state of the latest paint.
    WindowHook() = [&](HWND, UINT m, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        if (m == WM_DRAWITEM) {
            auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
            EXPECT_EQ(dis->CtlID, 107u);
            EXPECT_EQ(dis->hwndItem, button);
            states.push_back(dis->itemState & ODS_SELECTED);
            return TRUE;
        }
        return std::nullopt;
    };
    PumpMessages();
    // Guards states.back() below, which would be undefined on an empty vector; the first pump has
    // to produce the initial paint.
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back(), 0u);
    QueuePenDown(10, 205);
    PumpMessages();
    EXPECT_EQ(states.back(), ODS_SELECTED);
    // Lifting on the button, at the spot where the pen went down, must repaint it released and
    // send exactly one BN_CLICKED.
    QueuePenUp(10, 205);
    PumpMessages();
    EXPECT_EQ(states.back(), 0u);
    EXPECT_EQ(CommandsTo(parent_), (std::vector<std::pair<int, int>>{{107, BN_CLICKED}}));
}

TEST_F(WindowControlsTest, ALiftOutsideTheButtonIsNoClick) {
    Make(u"BUTTON", u"Go", 0, 3, 0, 0, 50, 20);
    QueuePenDown(5, 5);
    // The pen leaves the 50 by 20 button before it lifts at (100, 100), so the press is cancelled.
    QueuePenMove(100, 100);
    QueuePenUp(100, 100);
    PumpMessages();
    EXPECT_TRUE(CommandsTo(parent_).empty());
}

TEST_F(WindowControlsTest, SettingEditTextNotifiesBeforeTheCallReturns) {
    HWND edit = Make(u"EDIT", u"", WS_BORDER, 1000, 0, 0, 100, 18);
    // No pump follows, so both notifications must be sent during SetWindowText itself, EN_UPDATE
    // before EN_CHANGE.
    SetWindowText(edit, u"72");
    EXPECT_EQ(CommandsTo(parent_),
              (std::vector<std::pair<int, int>>{{1000, EN_UPDATE}, {1000, EN_CHANGE}}));
    // Drops the messages recorded so far so that the typing below starts from an empty record.
    Seen().clear();
    QueueTap(90, 5); // right of the text: the caret goes to its end
    // Typing goes "725", the backspace makes it "72", and ".5" then gives "72.5".
    QueueChars(u"5");
    QueueKey(VK_BACK);
    QueueChars(u".5");
    PumpMessages();
    char16_t text[16];
    GetWindowText(edit, text, 16);
    EXPECT_EQ(std::u16string(text), u"72.5");
    HWND readOnly = Make(u"EDIT", u"fixed", ES_READONLY | ES_MULTILINE, 1001, 0, 30, 100, 40);
    // Focus is given by a call rather than a tap; the typed "x" must still be refused by the
    // read-only box.
    SetFocus(readOnly);
    QueueChars(u"x");
    PumpMessages();
    GetWindowText(readOnly, text, 16);
    EXPECT_EQ(std::u16string(text), u"fixed");
}

TEST_F(WindowControlsTest, EditFocusNotificationsComeFromTapsAndCalls) {
    // Both boxes are read-only, which shows that focus notifications do not depend on the box
    // being editable.
    HWND a = Make(u"EDIT", u"", ES_READONLY, 21, 0, 0, 100, 18);
    HWND b = Make(u"EDIT", u"", ES_READONLY, 22, 0, 40, 100, 18);
    QueueTap(5, 5);
    PumpMessages();
    // No pump follows, so the kill and set notifications must arrive before SetFocus returns, the
    // losing box first.
    SetFocus(b);
    EXPECT_EQ(CommandsTo(parent_), (std::vector<std::pair<int, int>>{
                                       {21, EN_SETFOCUS}, {21, EN_KILLFOCUS}, {22, EN_SETFOCUS}}));
    EXPECT_EQ(GetFocus(), b);
    (void)a;
}

TEST_F(WindowControlsTest, ListBoxNotifiesOnlyATapAndShowsAsManyLinesAsItsHeightHolds) {
    // Lines are 18 pixels tall, so a height of 54 shows three lines.
    HWND list = Make(u"LISTBOX", u"", LBS_NOTIFY, 5, 0, 0, 200, 54);
    for (LPCWSTR t : {u"Rx", u"Summary", u"Caveats", u"Alternatives", u"Decision Logic"})
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 5);
    // Setting the selection by message must not notify; only the tap below may.
    SendMessage(list, LB_SETCURSEL, 1, 0);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
    EXPECT_TRUE(CommandsTo(parent_).empty());
    // y = 41 falls in rows 36 to 53, which is index 2 ("Caveats") while the list is not scrolled.
    QueueTap(20, 18 * 2 + 5); // third visible line
    PumpMessages();
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(SelectionChanges(parent_), 1);
    char16_t text[32];
    // LB_GETTEXT returns the length copied, 7 for "Caveats".
    EXPECT_EQ(SendMessage(list, LB_GETTEXT, 2, reinterpret_cast<LPARAM>(text)), 7);
    EXPECT_EQ(std::u16string(text), u"Caveats");
    MoveWindow(list, 0, 0, 200, 18, TRUE); // one line now
    // At y = 23 the tap is below the now 18-pixel box, so the selection must stay at 2.
    QueueTap(20, 18 + 5);
    PumpMessages();
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
    // A height of 90 holds five lines, so y = 77 reaches index 4.
    MoveWindow(list, 0, 0, 200, 90, TRUE);
    QueueTap(20, 18 * 4 + 5);
    PumpMessages();
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 4);
    // After a reset, every query about a selection or an item fails with LB_ERR.
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text)), LB_ERR);
}

TEST_F(WindowControlsTest, ExtendedSelectionListTellsEveryTapEvenOnTheSameLine) {
    HWND list = Make(u"LISTBOX", u"v", LBS_NOTIFY | LBS_EXTENDEDSEL | WS_VSCROLL, 5, 0, 0, 200, 36);
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Susceptible"));
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Resistant"));
    // For LB_SETSEL, wParam says select and lParam names the item, here index 1.
    SendMessage(list, LB_SETSEL, TRUE, 1);
    EXPECT_EQ(SendMessage(list, LB_GETSEL, 1, 0), TRUE);
    QueueTap(20, 20);
    QueueTap(20, 20);
    PumpMessages();
    EXPECT_EQ(SelectionChanges(parent_), 2);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
}

TEST_F(WindowControlsTest, DropDownListOpensOverLaterLinesAndTellsAUserChoiceOnly) {
    // The 120 given is the height when open; closed, the combo keeps only its 20-pixel field.
    HWND combo = Make(u"COMBOBOX", u"", CBS_DROPDOWNLIST | WS_VSCROLL, 9, 10, 10, 150, 120);
    HWND later = Make(u"STATIC", u"below", SS_NOTIFY, 10, 10, 40, 150, 18);
    for (LPCWSTR t : {u"Rx", u"Summary", u"Caveats"})
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
    SendMessage(combo, CB_SETCURSEL, 0, 0);
    EXPECT_TRUE(CommandsTo(parent_).empty());
    RECT r;
    GetWindowRect(combo, &r);
    EXPECT_EQ(r.bottom - r.top, 20);
    // Closed, the point (20, 45) lies on the label that starts at y = 40.
    EXPECT_EQ(WindowFromPoint(POINT{20, 45}), later);
    QueueTap(20, 15);
    PumpMessages();
    GetWindowRect(combo, &r);
    EXPECT_GT(r.bottom - r.top, 20);
    EXPECT_EQ(WindowFromPoint(POINT{20, 45}), combo);
    // 58 = field top 10 + field 20 + 1 pixel of gap + the first line's 18 + half of a line, which
    // lands mid "Summary".
    QueueTap(20, 10 + 20 + 1 + 18 + 9); // second line: "Summary"
    PumpMessages();
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
    auto commands = CommandsTo(parent_);
    // Searched for rather than compared whole, so that other notifications of the choice may come
    // along.
    EXPECT_NE(std::find(commands.begin(), commands.end(), std::pair<int, int>{9, CBN_SELCHANGE}),
              commands.end());
    GetWindowRect(combo, &r);
    EXPECT_EQ(r.bottom - r.top, 20);
    EXPECT_EQ(WindowFromPoint(POINT{20, 45}), later);
    char16_t text[16];
    SendMessage(combo, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_EQ(std::u16string(text), u"Summary");
}

TEST_F(WindowControlsTest, DropDownNearTheScreenBottomOpensUpwards) {
    // Near the bottom the 100-pixel open list cannot fit below y = 290; the test takes 320 as the
    // lowest row it may reach.
    HWND combo = Make(u"COMBOBOX", u"", CBS_DROPDOWNLIST, 9, 10, 290, 150, 100);
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Rx"));
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Summary"));
    QueueTap(20, 295);
    PumpMessages();
    RECT r;
    GetWindowRect(combo, &r);
    EXPECT_LE(r.bottom, 320);
    EXPECT_LT(r.top, 290);
}

// Pixels of a scroll strip (its arrow boxes or its track) at the right edge
// of a dropped list, in the rows outside its field, which has an arrow box
// of its own.
int StripPixels(const RECT& dropped, const RECT& field) {
    // Scans from kStripWidth + 3 pixels inside the right edge, leaving room for a frame. It skips
    // the field's rows with a 2-pixel margin and counts pixels of the two colours the strip is
    // painted in, giving 0 when no strip shows.
    int n = 0;
    for (int y = dropped.top; y < dropped.bottom; ++y) {
        if (y >= field.top - 2 && y < field.bottom + 2)
            continue;
        for (int x = dropped.right - kStripWidth - 3; x < dropped.right; ++x) {
            const COLORREF c = ScreenPixel(x, y);
            n += c == RGB(212, 208, 200) || c == RGB(230, 230, 230);
        }
    }
    return n;
}

TEST_F(WindowControlsTest, AnOpenDropDownShowsAScrollStripOnlyWhenLinesAreHidden) {
    // y is the combo's top, height the requested open height, lines the item count and strip
    // whether hidden lines should bring a scroll strip.
    struct Case {
        const char* name;
        DWORD style;
        int y, height, lines;
        bool strip;
    };
    // The four-fit heights are the 20-pixel field plus four lines plus 2 pixels, and 2 more when
    // framed, so a fifth line has no room. The cases at y = 298 are too low to open downwards.
    const Case cases[] = {
        {"two lines, framed, opening upwards", WS_BORDER, 298, 900, 2, false},
        {"two lines, framed, opening downwards", WS_BORDER, 10, 200, 2, false},
        {"two lines, unframed", 0, 10, 200, 2, false},
        {"eleven lines that all fit, framed", WS_BORDER, 298, 900, 11, false},
        {"five lines where four fit, framed", WS_BORDER, 10, 20 + 4 * 18 + 2 + 2, 5, true},
        {"five lines where four fit, unframed", 0, 10, 20 + 4 * 18 + 2, 5, true},
        {"twenty lines above the screen's bottom, framed", WS_BORDER, 298, 900, 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case reuses id 9 and the same place; the DestroyWindow and pump at the end keep
        // cases from seeing each other's combo.
        HWND combo = Make(u"COMBOBOX", u"", CBS_DROPDOWNLIST | c.style, 9, 5, c.y, 160, c.height);
        for (int i = 0; i < c.lines; ++i) {
            const std::u16string line = u"Line " + std::u16string(1, char16_t(u'A' + i));
            SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
        }
        SendMessage(combo, CB_SETCURSEL, 0, 0);
        RECT field;
        GetWindowRect(combo, &field);
        // Ten pixels below the top is inside the field, which opens the list.
        QueueTap(40, c.y + 10);
        PumpMessages();
        ASSERT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
        RECT dropped;
        GetWindowRect(combo, &dropped);
        EXPECT_EQ(StripPixels(dropped, field) > 0, c.strip);
        if (!c.strip) {
            // Every line shows: a tap at the right end of the last one takes it.
            const bool up = dropped.top < field.top;
            // Opening upwards, the last line sits just above the field: 4 pixels of gap, then half
            // of an 18-pixel line. Opening downwards, it sits 2 frame pixels and half a line above
            // the bottom. Tapping 4 pixels from the right edge lands where a strip would stand.
            const int lastY = up ? field.top - 4 - 9 : dropped.bottom - 2 - 9;
            QueueTap(dropped.right - 4, lastY);
            PumpMessages();
            EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), c.lines - 1);
        }
        DestroyWindow(combo);
        PumpMessages();
    }
}

// What SetScrollInfo is given (min, max, page, pos) and the page and position GetScrollInfo must
// return.
struct ScrollCase {
    int min, max;
    UINT page;
    int pos;
    UINT wantPage;
    int wantPos;
};

TEST_F(WindowControlsTest, ScrollBarClampsPageAndPosition) {
    HWND bar = Make(u"SCROLLBAR", u"", SBS_VERT, 30, 222, 28, 13, 257);
    // The highest position is max - page + 1: 19 - 12 + 1 = 8, so 50 clamps to 8 and -4 to 0. A
    // page of 12 on the six units 0 to 5 shrinks to 6, which leaves position 0. A page of 0 allows
    // 19. In range 5 to 10 with page 2, 10 clamps to 9.
    const ScrollCase cases[] = {
        {0, 19, 12, 3, 12, 3}, {0, 19, 12, 50, 12, 8}, {0, 19, 12, -4, 12, 0}, {0, 5, 12, 3, 6, 0},
        {0, 19, 0, 19, 0, 19}, {0, 19, 20, 1, 20, 0},  {5, 10, 2, 10, 2, 9},
    };
    for (const ScrollCase& c : cases) {
        SCROLLINFO si{
            sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, c.min, c.max, c.page, c.pos, 0};
        SetScrollInfo(bar, SB_CTL, &si, TRUE);
        SCROLLINFO out{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        GetScrollInfo(bar, SB_CTL, &out);
        EXPECT_EQ(out.nPage, c.wantPage) << c.max << "/" << c.page << "/" << c.pos;
        EXPECT_EQ(out.nPos, c.wantPos) << c.max << "/" << c.page << "/" << c.pos;
    }
}

TEST_F(WindowControlsTest, ScrollBarReportsThePenToItsParent) {
    // The bar spans y = 28 to 284 at x = 222 to 234, with its thumb at the top since the position
    // is 0.
    HWND bar = Make(u"SCROLLBAR", u"", SBS_VERT, 30, 222, 28, 13, 257);
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 19, 12, 0, 0};
    SetScrollInfo(bar, SB_CTL, &si, TRUE);
    std::vector<int> codes;
    std::vector<int> positions;
    WindowHook() = [&](HWND, UINT m, WPARAM wp, LPARAM lp) -> std::optional<LRESULT> {
        if (m == WM_VSCROLL) {
            EXPECT_EQ(reinterpret_cast<HWND>(lp), bar);
            codes.push_back(LOWORD(wp));
            if (LOWORD(wp) == SB_THUMBTRACK)
                positions.push_back(HIWORD(wp));
        }
        return std::nullopt;
    };
    // Each tap must give its own scroll code followed by SB_ENDSCROLL.
    QueueTap(228, 30);  // up arrow
    QueueTap(228, 282); // down arrow
    QueueTap(228, 250); // below the thumb
    PumpMessages();
    EXPECT_EQ(codes, (std::vector<int>{SB_LINEUP, SB_ENDSCROLL, SB_LINEDOWN, SB_ENDSCROLL,
                                       SB_PAGEDOWN, SB_ENDSCROLL}));
    codes.clear();
    QueuePenDown(228, 50); // on the thumb at the top
    // The drag ends far below the bar, so the thumb is held at its last allowed position.
    QueuePenMove(228, 400);
    QueuePenUp(228, 400);
    PumpMessages();
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions.back(), 8);          // the last position a page of 12 allows
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0); // the parent moves the bar itself
}

TEST_F(WindowControlsTest, ALongSingleLineTextKeepsTheCaretInView) {
    HWND edit = Make(u"EDIT", u"", 0, 40, 0, 0, 40, 18);
    QueueTap(5, 5);
    QueueChars(u"abcdefghijkl"); // 84 pixels in a box of 36
    PumpMessages();
    // The caret is a full-height black line at the right of the box.
    int column = -1;
    // Takes the leftmost column whose rows 1 to 14 are all black; the loop stops at the first one
    // found.
    for (int x = 0; x < 40 && column < 0; ++x) {
        bool full = true;
        for (int y = 1; y < 15; ++y)
            full = full && ScreenPixel(x, y) == RGB(0, 0, 0);
        if (full)
            column = x;
    }
    EXPECT_GE(column, 30) << "caret not found at the right edge";
    (void)edit;
}

TEST_F(WindowControlsTest, AFramedListBoxHoldsWholeLinesOfItsHeight) {
    HWND list = Make(u"LISTBOX", u"v", WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_EXTENDEDSEL, 5, 0,
                     0, 150, 4 * 18);
    for (LPCWSTR t : {u"Select", u"Susceptible", u"Intermediate", u"Resistant"})
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
    RECT client;
    GetClientRect(list, &client);
    // The frame takes none of the 72 rows, so the client area still holds four whole lines.
    EXPECT_EQ(client.bottom, 72);
    QueueTap(20, 3 * 18 + 9);
    PumpMessages();
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 3);
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 0);
    EXPECT_EQ(ScreenPixel(0, 30), RGB(0, 0, 0)); // its frame
}

// A box a pixel shorter than a line (a closed drop-down of a list) shows its
// one line without a scroll strip; a second line is hidden and gets one.
TEST_F(WindowControlsTest, AListBoxShorterThanALineShowsItsOneLineWithoutAStrip) {
    HWND list = Make(u"LISTBOX", u"v", WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_EXTENDEDSEL, 5, 0,
                     0, 150, 17);
    // Ink where the strip would stand, inside the frame.
    auto stripInk = [] {
        PumpMessages();
        int ink = 0;
        for (int x = 150 - 13; x < 149; ++x)
            for (int y = 1; y < 16; ++y)
                ink += ScreenPixel(x, y) != RGB(255, 255, 255) ? 1 : 0;
        return ink;
    };
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Select"));
    InvalidateRect(list, nullptr, TRUE);
    EXPECT_EQ(stripInk(), 0);
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Susceptible"));
    InvalidateRect(list, nullptr, TRUE);
    EXPECT_GT(stripInk(), 0);
}

} // namespace

// The programs narrow every typed text to Latin-1 bytes: a box takes the
// characters that survive that and leaves out the ones that would become
// another character ("ł" would read as "B", "中" as "-").
TEST_F(WindowControlsTest, AnEditTakesLatin1CharactersOnly) {
    HWND edit = Make(u"EDIT", u"", 0, 41, 0, 0, 200, 18);
    QueueTap(5, 5);
    // Of these characters, ü and ° are kept and the three between the spaces are dropped, so the
    // two spaces end up next to each other.
    QueueChars(u"M\u00fcller \u0142\u4e2d\u0151 \u00b0C");
    PumpMessages();
    char16_t text[32] = {};
    GetWindowText(edit, text, 32);
    EXPECT_EQ(std::u16string(text), u"M\u00fcller  \u00b0C");
}

TEST_F(WindowControlsTest, AnEditTakesNoMoreThanItsLimit) {
    HWND edit = Make(u"EDIT", u"", 0, 42, 0, 0, 200, 18);
    // The limit is 5 characters; typed characters past it are dropped, and the first five stay.
    SendMessage(edit, EM_LIMITTEXT, 5, 0);
    QueueTap(5, 5);
    QueueChars(u"abcdefgh");
    PumpMessages();
    char16_t text[32] = {};
    GetWindowText(edit, text, 32);
    EXPECT_EQ(std::u16string(text), u"abcde");
}
