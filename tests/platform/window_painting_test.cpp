// What shows where windows overlap: group boxes and the controls inside them,
// message boxes and their buttons; the colours a parent gives its controls;
// the size of an open drop-down list.
#include "platform/driving/script.h"
#include "tests/platform/window_test_support.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);

const DialogItemTemplate kGroupItems[] = {
    {100, u"BUTTON", BS_GROUPBOX | WS_VISIBLE, u"Allergies", 5, 5, 130, 60},
    {101, u"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, u"Penicillin", 10, 18, 80, 10},
    {102, u"BUTTON", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, u"Clear", 10, 40, 40, 14},
};
const DialogTemplate kGroup{WS_POPUP | WS_VISIBLE, u"Group", 0, 0, 140, 184, kGroupItems};
const ResourceDialog kDialogs[] = {{101, &kGroup}};
const ProgramResources kResources{kDialogs, {}, {}, {}, {}};

class WindowPaintingTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        RegisterProgramResources(&kResources);
    }
};

RECT RectOf(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

POINT Centre(const RECT& r) {
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

TEST_F(WindowPaintingTest, AGroupBoxShowsOnlyItsFrameAndCaptionOverTheControlsInIt) {
    HWND dialog = CreateDialog(nullptr, MAKEINTRESOURCE(101), nullptr, TestDialogProc);
    ASSERT_NE(dialog, nullptr);
    PumpMessages();
    const RECT group = RectOf(GetDlgItem(dialog, 100));
    const RECT check = RectOf(GetDlgItem(dialog, 101));
    HWND clear = GetDlgItem(dialog, 102);
    const RECT button = RectOf(clear);
    // The controls inside show, frames and all, and take the pen.
    EXPECT_EQ(ScreenPixel(button.left, Centre(button).y), kBlack);
    EXPECT_EQ(ScreenPixel(Centre(button).x, button.bottom - 1), kBlack);
    EXPECT_EQ(ScreenPixel(check.left + 1, Centre(check).y), kBlack); // the box of the mark
    EXPECT_EQ(WindowFromPoint(Centre(button)), clear);
    // The group box: its frame, its caption, and the dialog's background inside.
    EXPECT_EQ(ScreenPixel(group.left, Centre(group).y), kGrey);
    EXPECT_EQ(ScreenPixel(group.right - 1, Centre(group).y), kGrey);
    EXPECT_EQ(ScreenPixel(group.left + 3, group.top + 8), kGrey);
    EXPECT_NE(ScreenPixel(group.left + 12, group.top + 8), kGrey); // under the caption
    EXPECT_EQ(ScreenPixel(group.right - 5, Centre(group).y), kWhite);
    // A repaint of the group box alone leaves them be.
    InvalidateRect(GetDlgItem(dialog, 100), nullptr, TRUE);
    PumpMessages();
    EXPECT_EQ(ScreenPixel(button.left, Centre(button).y), kBlack);
}

std::u16string Lines(int count) {
    std::u16string text;
    for (int i = 1; i <= count; ++i)
        text += u"Line " + std::u16string(1, char16_t(u'0' + i % 10)) + u" of the dose table.\n";
    return text;
}

TEST_F(WindowPaintingTest, AMessageBoxFitsItsTextAndNeverCoversItsButtons) {
    struct Case {
        std::u16string text;
        UINT type;
        std::vector<int> buttons;
        bool scrolls;
    };
    const Case cases[] = {
        {u"Saved.", MB_OK, {IDOK}, false},
        {u"The serum creatinine is older than the weight. Recalculate the creatinine clearance "
         u"before the doses are shown?",
         MB_YESNO | MB_ICONQUESTION,
         {IDYES, IDNO},
         false},
        {Lines(60), MB_OKCANCEL | MB_ICONEXCLAMATION, {IDOK, IDCANCEL}, true},
    };
    int narrowest = 1000, widest = 0;
    for (const Case& c : cases) {
        int step = 0;
        SetIdleHandler([&] {
            HWND box = TopMessageBox();
            EXPECT_NE(box, nullptr);
            if (box == nullptr)
                return false;
            const RECT frame = RectOf(box);
            HWND text = GetWindow(box, GW_CHILD);
            if (step == 0) {
                EXPECT_GE(frame.left, 0);
                EXPECT_GE(frame.top, 0);
                EXPECT_LE(frame.right, 240);
                EXPECT_LE(frame.bottom, 320);
                narrowest = std::min<int>(narrowest, frame.right - frame.left);
                widest = std::max<int>(widest, frame.right - frame.left);
                const RECT textRect = RectOf(text);
                for (int id : c.buttons) {
                    HWND b = GetDlgItem(box, id);
                    const RECT r = RectOf(b);
                    RECT overlap{};
                    EXPECT_FALSE(IntersectRect(&overlap, &r, &textRect));
                    EXPECT_EQ(WindowFromPoint(Centre(r)), b);
                    EXPECT_EQ(ScreenPixel(r.left, Centre(r).y), kBlack); // its frame shows
                }
                // A text longer than the screen scrolls in a box of its own.
                const LRESULT lines = SendMessage(text, EM_GETLINECOUNT, 0, 0);
                EXPECT_EQ(lines > 1, c.scrolls);
                if (c.scrolls) {
                    const RECT t = RectOf(text);
                    QueueTap(t.right - 5, t.bottom - 5); // the strip's down arrow
                    ++step;
                    return true;
                }
            } else {
                EXPECT_EQ(SendMessage(text, EM_GETFIRSTVISIBLELINE, 0, 0), 1);
            }
            return AnswerMessageBox(c.type & MB_YESNO ? u"No" : u"OK");
        });
        MessageBox(nullptr, c.text.c_str(), u"Dose", c.type);
    }
    EXPECT_LT(narrowest, 150); // a short text gets a narrow box
    EXPECT_EQ(widest, 228);    // a long one the screen less a margin
}

TEST_F(WindowPaintingTest, AParentColoursButtonsDroppedListsAndScrollBars) {
    const COLORREF red = RGB(200, 0, 0);
    HBRUSH brush = CreateSolidBrush(red);
    UINT asked = 0;
    WindowHook() = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == asked)
            return reinterpret_cast<LRESULT>(brush);
        return std::nullopt;
    };
    HWND parent = MakeTestWindow();
    auto make = [&](LPCWSTR cls, DWORD style, int x, int y, int w, int h) {
        return CreateWindowEx(0, cls, u"Go", WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                              nullptr, nullptr, nullptr);
    };
    struct Case {
        UINT message;
        POINT probe;
    };
    HWND button = make(u"BUTTON", BS_PUSHBUTTON, 10, 10, 60, 20);
    HWND combo = make(u"COMBOBOX", CBS_DROPDOWNLIST, 10, 50, 100, 100);
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Rx"));
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Summary"));
    HWND bar = make(u"SCROLLBAR", SBS_VERT, 200, 10, 13, 150);
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
    SetScrollInfo(bar, SB_CTL, &si, TRUE);
    const Case cases[] = {
        {WM_CTLCOLORBTN, POINT{15, 13}},         // the button's face
        {WM_CTLCOLORLISTBOX, POINT{100, 75}},    // the dropped list right of its lines
        {WM_CTLCOLORSCROLLBAR, POINT{206, 120}}, // the track below the thumb
    };
    QueueTap(20, 55); // drops the list
    PumpMessages();
    for (const Case& c : cases) {
        asked = 0;
        InvalidateRect(nullptr, nullptr, TRUE);
        PumpMessages();
        EXPECT_NE(ScreenPixel(c.probe.x, c.probe.y), red) << c.message;
        asked = c.message;
        InvalidateRect(nullptr, nullptr, TRUE);
        PumpMessages();
        EXPECT_EQ(ScreenPixel(c.probe.x, c.probe.y), red) << c.message;
    }
    (void)button;
    WindowHook() = nullptr;
    DeleteObject(brush);
}

TEST_F(WindowPaintingTest, ADroppedListShowsWholeLinesAndItsLongestLine) {
    HWND parent = MakeTestWindow();
    struct Case {
        int x, width, height, lines;
        int wantLines; // shown at once
    };
    const Case cases[] = {
        {10, 60, 100, 3, 3}, {10, 60, 77, 10, 3},  {10, 60, 171, 10, 8},
        {10, 60, 50, 10, 1}, {170, 60, 100, 3, 3}, {170, 60, 2000, 30, 16},
    };
    const std::u16string longest = u"Trimethoprim-sulfamethoxazole"; // 29 characters
    for (const Case& c : cases) {
        HWND combo = CreateWindowEx(0, u"COMBOBOX", u"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST,
                                    c.x, 10, c.width, c.height, parent, nullptr, nullptr, nullptr);
        for (int i = 0; i < c.lines; ++i)
            SendMessage(combo, CB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(i == 1 ? longest.c_str() : u"Rx"));
        SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
        PumpMessages();
        const RECT r = RectOf(combo);
        const int list = r.bottom - r.top - 20 - 2; // less the field and the list's frame
        EXPECT_EQ(list, c.wantLines * 18) << c.x << "/" << c.height << "/" << c.lines;
        EXPECT_GE(r.right - r.left, 29 * 7 + 6) << c.x; // the longest line shows whole
        EXPECT_GE(r.left, 0);
        EXPECT_LE(r.right, 240); // within its parent
        // The field stays where it was.
        EXPECT_EQ(WindowFromPoint(POINT{c.x + 5, 15}), combo);
        if (c.wantLines > 1) {
            QueueTap(c.x + 5, 10 + 20 + 1 + 18 + 9); // the second line
            PumpMessages();
            EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
        }
        DestroyWindow(combo);
    }
}

TEST_F(WindowPaintingTest, WindowsWithoutADisplayNeverLoadTheWindowLibrary) {
    // The test program links no window library: it would be loaded from the start.
    HWND w = MakeTestWindow();
    PumpMessages();
    DestroyWindow(w);
    EXPECT_FALSE(WindowLibraryLoaded());
}

} // namespace
