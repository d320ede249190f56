#include <string>
#include <vector>

#include "tests/suite_controls/page_fixture.h"

namespace {

HWND FirstWindow(const FormItem* item) {
    return item->pieces ? item->pieces->window : nullptr;
}

LONG_PTR Style(HWND window) {
    return GetWindowLong(window, GWL_STYLE);
}

SCROLLINFO ScrollInfo(HWND bar) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    GetScrollInfo(bar, SB_CTL, &info);
    return info;
}

int LineCount(HWND listBox) {
    return static_cast<int>(SendMessage(listBox, LB_GETCOUNT, 0, 0));
}

std::u16string LineText(HWND listBox, int index) {
    char16_t buffer[128] = {};
    SendMessage(listBox, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

const char* const kLineTexts[] = {"Line 0",  "Line 1",  "Line 2",  "Line 3",  "Line 4",
                                  "Line 5",  "Line 6",  "Line 7",  "Line 8",  "Line 9",
                                  "Line 10", "Line 11", "Line 12", "Line 13", "Line 14",
                                  "Line 15", "Line 16", "Line 17", "Line 18", "Line 19"};

using FormListPage = PageTest;

TEST_F(FormListPage, ListThatFitsHasNoScrollBarAndNothingBelow) {
    OpenDialog();
    for (int i = 0; i < 12; ++i) {
        Add(kFormStaticText, kLineTexts[i], i, 0);
    }
    EXPECT_EQ(Show(), 0);
    EXPECT_EQ(FormListUpdateScrollBar(scrollBar, &list), 0);
    EXPECT_FALSE(IsWindowVisible(scrollBar));
    const RECT r = ControlRect(FirstWindow(list.head));
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.top, 28);
    EXPECT_EQ(r.right - r.left, 6 * 6 + 2); // piece width + 2
    EXPECT_EQ(r.bottom - r.top, 15);
    EXPECT_EQ(Text(FirstWindow(list.head)), u"Line 0");

    Add(kFormStaticText, kLineTexts[12], 12, 0); // one more line needs the bar
    EXPECT_EQ(Show(), 1);
    EXPECT_TRUE(IsWindowVisible(scrollBar));
}

TEST_F(FormListPage, ScrollsByLinePageAndThumb) {
    OpenDialog();
    std::vector<FormItem*> items;
    for (int i = 0; i < 20; ++i) {
        items.push_back(Add(kFormStaticText, kLineTexts[i], i, 0));
    }
    EXPECT_EQ(Show(), 1);
    SCROLLINFO info = ScrollInfo(scrollBar);
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, 19);
    EXPECT_EQ(info.nPage, 12u);
    EXPECT_EQ(info.nPos, 0);
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(FirstWindow(items[i]) != nullptr, i < 12);
        if (i < 12) {
            EXPECT_EQ(ControlRect(FirstWindow(items[i])).top, 28 + 18 * i);
        }
    }

    RECT bar{};
    GetWindowRect(scrollBar, &bar);
    const int barX = (bar.left + bar.right) / 2;
    const int arrow = bar.right - bar.left;
    HWND leaving = FirstWindow(items[0]);

    // Line down: every line moves up by one line height, the top one goes.
    QueueTap(barX, bar.bottom - 2);
    PumpMessages();
    EXPECT_EQ(list.firstLine, 1);
    EXPECT_FALSE(IsWindow(leaving));
    EXPECT_EQ(FirstWindow(items[0]), nullptr);
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(FirstWindow(items[i]), nullptr);
        EXPECT_EQ(ControlRect(FirstWindow(items[i])).top, 28 + 18 * (i - 1));
    }
    EXPECT_EQ(ScrollInfo(scrollBar).nPos, 1);

    // Page down near the end moves only to the last full page.
    QueueTap(barX, bar.bottom - arrow - 3);
    PumpMessages();
    EXPECT_EQ(list.firstLine, 8);
    EXPECT_EQ(ControlRect(FirstWindow(items[19])).top, 28 + 18 * 11);

    // Line down on the last page does nothing.
    QueueTap(barX, bar.bottom - 2);
    PumpMessages();
    EXPECT_EQ(list.firstLine, 8);

    // The thumb (at the bottom of its track) dragged to the top.
    QueuePenDown(barX, bar.bottom - arrow - 5);
    QueuePenMove(barX, bar.top + arrow + 40);
    QueuePenMove(barX, bar.top);
    QueuePenUp(barX, bar.top);
    PumpMessages();
    EXPECT_EQ(list.firstLine, 0);
    EXPECT_EQ(ScrollInfo(scrollBar).nPos, 0);
    EXPECT_EQ(ControlRect(FirstWindow(items[0])).top, 28);

    // Line up at the top and page up do nothing more.
    QueueTap(barX, bar.top + 2);
    PumpMessages();
    EXPECT_EQ(list.firstLine, 0);
}

TEST(FormListScroll, DeltaStaysWithinTheList) {
    FormList list;
    list.top = 28;
    list.bottom = 28 + 12 * 18;
    list.lineHeight = 18;
    list.totalLines = 20;
    struct Case {
        int first;
        int code;
        int thumb;
        int delta;
    };
    const Case cases[] = {
        {0, SB_LINEUP, 0, 0},    {3, SB_LINEUP, 0, -1},    {7, SB_LINEDOWN, 0, 1},
        {8, SB_LINEDOWN, 0, 0},  {5, SB_PAGEUP, 0, -5},    {0, SB_PAGEDOWN, 0, 8},
        {8, SB_PAGEDOWN, 0, 0},  {4, SB_THUMBTRACK, 6, 2}, {4, SB_ENDSCROLL, 0, 0},
        {14, SB_PAGEUP, 0, -12},
    };
    for (const Case& c : cases) {
        list.firstLine = static_cast<std::uint16_t>(c.first);
        EXPECT_EQ(FormListScrollDelta(&list, c.code, c.thumb), c.delta)
            << "first " << c.first << " code " << c.code;
    }
    list.lineHeight = 0; // a list without geometry does not divide by zero
    EXPECT_EQ(FormListLinesPerPage(&list), 0);
}

TEST_F(FormListPage, TappedCheckBoxNotifiesTheDialogWithAnIdOfItsOwn) {
    OpenDialog();
    FormItem* first = Add(kFormCheckBox, "Penicillin", 0, 5, 22, 101, 7);
    FormItem* second = Add(kFormCheckBox, "Sulfa", 1, 5, 22, 102, 8, true);
    Show();
    HWND firstBox = FirstWindow(first);
    HWND secondBox = FirstWindow(second);
    EXPECT_EQ(SendMessage(secondBox, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_NE(GetDlgCtrlID(firstBox), GetDlgCtrlID(secondBox));
    EXPECT_TRUE(IsFormListControlId(GetDlgCtrlID(firstBox)));
    EXPECT_EQ(ControlRect(firstBox).bottom - ControlRect(firstBox).top, 16);

    Tap(firstBox);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].id, GetDlgCtrlID(firstBox));
    EXPECT_EQ(commands[0].code, static_cast<int>(BN_CLICKED));
    ASSERT_EQ(commands[0].item, first);
    EXPECT_EQ(commands[0].item->key, 101u);
    EXPECT_EQ(commands[0].item->controlId, 7);
    // The box toggled itself; the item follows only when the owner says so.
    EXPECT_EQ(SendMessage(firstBox, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_FALSE(first->flags & kFormChecked);

    FormListUncheck(&list, 102);
    EXPECT_EQ(SendMessage(secondBox, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(FormListSyncChecks(&list)); // both boxes follow their items
    EXPECT_EQ(SendMessage(secondBox, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessage(firstBox, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_FALSE(FormListSyncChecks(&list));
}

TEST_F(FormListPage, ADataValueNeverActsAsADialogButton) {
    OpenDialog();
    // A builder's value equal to Next (1030) or "X" (1045) stays in the item.
    FormItem* next = Add(kFormStaticText, "Next-valued", 0, 0, -1, 1030, 1030, true);
    FormItem* close = Add(kFormPushButton, " Select ", 1, 2, 2, 1045, 1045);
    Show();
    Tap(FirstWindow(next));
    Tap(FirstWindow(close));
    ASSERT_EQ(commands.size(), 2u);
    for (const PageCommand& c : commands) {
        EXPECT_TRUE(IsFormListControlId(c.id)) << c.id;
        EXPECT_NE(c.id, 1030);
        EXPECT_NE(c.id, 1045);
    }
    EXPECT_EQ(commands[0].item, next);
    EXPECT_EQ(commands[0].code, static_cast<int>(STN_CLICKED));
    EXPECT_EQ(commands[1].item->controlId, 1045);
}

TEST_F(FormListPage, LinkIsAReadOnlyEditThatNotifiesOnATap) {
    OpenDialog();
    FormItem* link = Add(kFormTextBox, "Cefazolin", 0, 2, 2, 4242, 0, true, true);
    FormItem* search = Add(kFormTextBox, "Enter your Search Here   ", 1, 0, -1, 5, 4, true);
    FormItem* field = Add(kFormTextBox, "70", 2, 0);
    Show();
    HWND linkEdit = FirstWindow(link);
    EXPECT_TRUE(Style(linkEdit) & ES_READONLY);
    EXPECT_FALSE(Style(linkEdit) & WS_BORDER);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessage(linkEdit, WM_GETFONT, 0, 0)), underlinedFont);
    EXPECT_TRUE(Style(FirstWindow(search)) & WS_BORDER);
    EXPECT_TRUE(Style(FirstWindow(field)) & WS_BORDER);
    EXPECT_FALSE(Style(FirstWindow(field)) & ES_READONLY);

    Tap(linkEdit);
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands[0].code, static_cast<int>(EN_SETFOCUS));
    EXPECT_EQ(commands[0].item, link);
    EXPECT_EQ(commands[0].item->key, 4242u);
}

TEST_F(FormListPage, ABoxKeepsWhatTheUserTypedWhenItScrollsAwayAndBack) {
    OpenDialog();
    FormItem* search = Add(kFormTextBox, "Enter your Search Here   ", 0, -1, -1, 5, 4);
    FormItem* field = Add(kFormTextBox, "70", 1, 0);
    FormItem* shownPrompt = Add(kFormTextBox, "Enter your Search Here   ", 2, 0, -1, 0, 0, true);
    for (int i = 3; i < 20; ++i) {
        Add(kFormStaticText, kLineTexts[i], i, 0);
    }
    Show();
    // The prompt only sizes the search box, which starts empty and bordered;
    // a read-only box has nothing to type and shows its text.
    EXPECT_EQ(Text(FirstWindow(search)), u"");
    EXPECT_TRUE(Style(FirstWindow(search)) & WS_BORDER);
    EXPECT_EQ(Text(FirstWindow(field)), u"70");
    EXPECT_EQ(Text(FirstWindow(shownPrompt)), u"Enter your Search Here   ");

    Tap(FirstWindow(search));
    QueueChars(u"cough");
    PumpMessages();
    ASSERT_EQ(Text(FirstWindow(search)), u"cough");
    Tap(FirstWindow(field));
    SendMessage(FirstWindow(field), EM_SETSEL, 0, -1);
    QueueChars(u"95");
    PumpMessages();
    ASSERT_EQ(Text(FirstWindow(field)), u"95");

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Show(3, false);
        EXPECT_EQ(FirstWindow(search), nullptr);
        Show(-3, false);
        EXPECT_EQ(Text(FirstWindow(search)), u"cough");
        EXPECT_TRUE(Style(FirstWindow(search)) & WS_BORDER);
        EXPECT_EQ(Text(FirstWindow(field)), u"95");
        EXPECT_EQ(Text(FirstWindow(shownPrompt)), u"Enter your Search Here   ");
    }

    // Emptied by the user, the box comes back empty, not with its prompt.
    SetWindowText(FirstWindow(search), u"");
    Show(3, false);
    Show(-3, false);
    EXPECT_EQ(Text(FirstWindow(search)), u"");
    // A new text for the item is shown from the next layout on.
    FormItemSetText(field, "40", true);
    Show(0, true);
    EXPECT_EQ(Text(FirstWindow(field)), u"40");
}

class FormListDropDowns : public PageTest {
  protected:
    FormItem* AddDropDown(const std::vector<const char*>& options, int group, int atLine = 0) {
        line = atLine;
        FormItem* item = FormListAddItem(
            &list, {.kind = kFormDropDown, .line = line, .group = group, .x = 5, .contX = 5});
        for (std::size_t i = 0; i < options.size(); ++i) {
            FormItemAddOption(item, options[i], i + 1, static_cast<int>(i), true);
        }
        return item;
    }
    int Height(HWND window) const {
        const RECT r = ControlRect(window);
        return r.bottom - r.top;
    }
};

TEST_F(FormListDropDowns, OpensOverTheLinesBelowAndAppliesThePick) {
    OpenDialog();
    FormItem* item = AddDropDown({"Select", "Susceptible", "Intermediate", "Resistant"}, 2);
    Add(kFormStaticText, "below", 1, 0);
    Show();
    HWND listBox = item->pieces->window;
    HWND arrow = item->pieces->window2;
    ASSERT_NE(listBox, nullptr);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(LineCount(listBox), 1);
    EXPECT_EQ(LineText(listBox, 0), u"Intermediate");
    EXPECT_EQ(SendMessage(listBox, LB_GETCURSEL, 0, 0), LB_ERR);
    const RECT box = ControlRect(listBox);
    EXPECT_EQ(box.right - box.left, 12 * 6 + 10); // widest option + 10
    // A pixel short of its line, as its arrow: the box of a drop-down on the
    // next line does not touch it.
    EXPECT_EQ(Height(listBox), 17);
    EXPECT_EQ(ControlRect(arrow).left, box.right);
    EXPECT_EQ(Height(arrow), 17);

    Tap(arrow);
    EXPECT_FALSE(IsWindowVisible(arrow));
    EXPECT_EQ(LineCount(listBox), 4);
    EXPECT_EQ(Height(listBox), 72);
    EXPECT_EQ(SendMessage(listBox, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(host.openDropDown, item);
    EXPECT_EQ(host.dropDownMap, (std::vector<std::uint16_t>{0, 1, 2, 3}));

    // The open list covers the line below, so the pick lands on the list.
    QueueTap(ControlRect(listBox).left + 10, ControlRect(listBox).top + 3 * 18 + 9);
    PumpMessages();
    EXPECT_EQ(item->group, 3);
    EXPECT_EQ(host.openDropDown, nullptr);
    EXPECT_EQ(LineCount(listBox), 1);
    EXPECT_EQ(LineText(listBox, 0), u"Resistant");
    EXPECT_EQ(Height(listBox), 17);
    EXPECT_TRUE(IsWindowVisible(arrow));
    bool arrowClicked = false;
    bool lineChosen = false;
    for (const PageCommand& c : commands) {
        EXPECT_EQ(c.item, item);
        arrowClicked |= c.control == arrow && c.code == static_cast<int>(BN_CLICKED);
        lineChosen |= c.control == listBox && c.code == static_cast<int>(LBN_SELCHANGE);
    }
    EXPECT_TRUE(arrowClicked);
    EXPECT_TRUE(lineChosen);

    Show(0, true);
    EXPECT_EQ(LineText(item->pieces->window, 0), u"Resistant");
}

// Scrolling the list while an option list is open closes it without a pick:
// the answer stays, and the next tap on the drop-down opens it again.
TEST_F(FormListDropDowns, AScrollClosesAnOpenListAndKeepsTheAnswer) {
    OpenDialog();
    FormItem* item = AddDropDown({"Select", "Susceptible", "Intermediate", "Resistant"}, 3);
    for (int i = 0; i < 14; ++i) {
        Add(kFormStaticText, kLineTexts[i], 1 + i, 0);
    }
    Show();
    Tap(item->pieces->window2);
    ASSERT_EQ(host.openDropDown, item);

    FormListShowPage(&list, 1, false, false);
    FormListShowPage(&list, -1, false, false);
    EXPECT_EQ(host.openDropDown, nullptr);
    EXPECT_EQ(item->group, 3);
    HWND listBox = item->pieces->window;
    ASSERT_NE(listBox, nullptr);
    EXPECT_EQ(LineCount(listBox), 1);
    EXPECT_EQ(LineText(listBox, 0), u"Resistant");

    Tap(item->pieces->window2);
    EXPECT_EQ(host.openDropDown, item);
    EXPECT_EQ(item->group, 3);
    EXPECT_EQ(LineCount(listBox), 4);
}

TEST_F(FormListDropDowns, TwelveLinesOpenTo200Pixels) {
    OpenDialog();
    FormItem* item = AddDropDown({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"}, -1);
    Show();
    EXPECT_EQ(LineText(item->pieces->window, 0), u"a");
    const FormOption* chosen = nullptr;
    FormListDropDown(item, &chosen, nullptr, kDropDownOpen, &host);
    EXPECT_EQ(chosen, item->options);
    EXPECT_EQ(LineCount(item->pieces->window), 12);
    EXPECT_EQ(Height(item->pieces->window), 200);
}

TEST_F(FormListDropDowns, WrappedOptionTakesTwoLinesAndEitherPicksIt) {
    const char* const longOption = "abcdefghi abcdefghi abcdefghi abcdefghi abcdefghi";
    for (int picked : {1, 2}) {
        SCOPED_TRACE(picked);
        OpenDialog();
        FormItem* item = AddDropDown({"Short", longOption}, 0);
        Show();
        HWND listBox = item->pieces->window;
        // Widest option capped at 215 - 10 - 17, plus 10.
        EXPECT_EQ(ControlRect(listBox).right - ControlRect(listBox).left, 198);
        Tap(item->pieces->window2);
        ASSERT_EQ(LineCount(listBox), 3);
        EXPECT_EQ(LineText(listBox, 1), u"abcdefghi abcdefghi abcdefghi");
        EXPECT_EQ(LineText(listBox, 2), u"   abcdefghi abcdefghi");
        EXPECT_EQ(host.dropDownMap, (std::vector<std::uint16_t>{0, 1, 1}));

        QueueTap(ControlRect(listBox).left + 10, ControlRect(listBox).top + picked * 18 + 9);
        PumpMessages();
        EXPECT_EQ(item->group, 1);
        EXPECT_EQ(LineCount(listBox), 2);
        EXPECT_EQ(Height(listBox), 2 * 18 - 1);
        FormListClear(&list, true);
        DestroyWindow(dialog);
        commands.clear();
    }
}

// The keys of an open option list walk it an option at a time, a wrapped
// option by its first line, and tell nobody; Enter picks as a tap does.
TEST_F(FormListDropDowns, TheKeysWalkAnOpenListByOptionAndEnterPicksAsATapDoes) {
    OpenDialog();
    const char* const longOption = "abcdefghi abcdefghi abcdefghi abcdefghi abcdefghi";
    FormItem* item = AddDropDown({"Short", longOption, "Last"}, 0);
    Show();
    HWND listBox = item->pieces->window;
    EXPECT_FALSE(FormListDropDownKey(&list, VK_DOWN)); // closed: the key is the focus's
    Tap(item->pieces->window2);
    ASSERT_EQ(host.dropDownMap, (std::vector<std::uint16_t>{0, 1, 1, 2}));
    commands.clear();
    const struct {
        int key;
        int line;
    } walk[] = {{VK_DOWN, 1}, {VK_DOWN, 3}, {VK_DOWN, 3}, {VK_UP, 1},
                {VK_UP, 0},   {VK_UP, 0},   {VK_DOWN, 1}};
    for (const auto& step : walk) {
        EXPECT_TRUE(FormListDropDownKey(&list, step.key));
        EXPECT_EQ(SendMessage(listBox, LB_GETCURSEL, 0, 0), step.line);
    }
    EXPECT_FALSE(FormListDropDownKey(&list, VK_TAB));
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(item->group, 0);
    EXPECT_EQ(host.openDropDown, item);

    // Another list of the same host has no option list open.
    FormList other;
    other.host = &host;
    EXPECT_FALSE(FormListDropDownKey(&other, VK_RETURN));

    EXPECT_TRUE(FormListDropDownKey(&list, VK_RETURN));
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].control, listBox);
    EXPECT_EQ(commands[0].code, static_cast<int>(LBN_SELCHANGE));
    EXPECT_EQ(item->group, 1);
    EXPECT_EQ(host.openDropDown, nullptr);
    EXPECT_EQ(LineCount(listBox), 2);
    EXPECT_FALSE(FormListDropDownKey(&list, VK_RETURN));
}

TEST_F(FormListDropDowns, APickWithoutAnOpenListChangesNothing) {
    OpenDialog();
    FormItem* item = AddDropDown({"one", "two"}, 1);
    Show();
    const FormOption* applied = item->options;
    host.dropDownMap = {0, 0};
    SendMessage(item->pieces->window, LB_SETCURSEL, 0, 0);
    FormListDropDown(item, nullptr, &applied, kDropDownApply, &host);
    EXPECT_EQ(applied, nullptr);
    EXPECT_EQ(item->group, 1);
}

TEST_F(FormListDropDowns, ContinuationMakesTheListBoxWhenTheFirstLineIsAbove) {
    OpenDialog();
    FormItem* item = AddDropDown({"abcdefghi abcdefghi abcdefghi abcdefghi abcdefghi abcdefghi "
                                  "abcdefghi abcdefghi abcdefghi abcdefghi"},
                                 0);
    for (int i = 0; i < 14; ++i) {
        Add(kFormStaticText, kLineTexts[i], 3 + i, 0);
    }
    Show(1, true);
    ASSERT_GE(CountLinePieces(item->pieces), 3);
    HWND listBox = item->pieces->window;
    ASSERT_NE(listBox, nullptr);
    EXPECT_EQ(item->pieces->window2, nullptr);
    EXPECT_EQ(ControlRect(listBox).top, 28);
    EXPECT_EQ(LineCount(listBox), CountLinePieces(item->pieces) - 1);
    EXPECT_EQ(Height(listBox), 18 * LineCount(listBox) - 1);
    EXPECT_EQ(FormListFindByWindow(&list, listBox), item);

    // Shown again over the kept controls: nothing is made or added twice.
    const int lines = LineCount(listBox);
    HWND firstText = list.head->next->pieces->window;
    EXPECT_EQ(FormListShowPage(&list, 0, false, true), 1);
    EXPECT_EQ(item->pieces->window, listBox);
    EXPECT_EQ(LineCount(listBox), lines);
    EXPECT_EQ(list.head->next->pieces->window, firstText);
}

TEST_F(FormListPage, HiddenItemsLinesCloseUpWithoutRelayout) {
    OpenDialog();
    Add(kFormStaticText, "zero", 0, 0, -1, 10);
    Add(kFormStaticText, "one", 1, 0, -1, 11);
    FormItem* two = Add(kFormStaticText, "two", 2, 0, -1, 12);
    Show();
    EXPECT_EQ(ControlRect(FirstWindow(two)).top, 28 + 36);
    FormListHideItem(&list, 11);
    Show(0, false);
    EXPECT_EQ(FormListFindByKey(&list, 11)->pieces->window, nullptr);
    EXPECT_EQ(ControlRect(FirstWindow(two)).top, 28 + 18);
    FormListShowItem(&list, 11);
    Show(0, true);
    EXPECT_EQ(ControlRect(FirstWindow(two)).top, 28 + 36);
}

TEST_F(FormListPage, AnItemsMarkReachesItsBoxAtTheNextSync) {
    OpenDialog();
    FormItem* box = Add(kFormCheckBox, "Sulfa", 0, 5, 22, 1);
    Show();
    const auto shown = [&] { return SendMessage(FirstWindow(box), BM_GETCHECK, 0, 0); };
    FormItemSetChecked(box, true);
    EXPECT_TRUE(box->flags & kFormChecked);
    EXPECT_EQ(shown(), BST_UNCHECKED);
    EXPECT_TRUE(FormListSyncChecks(&list));
    EXPECT_EQ(shown(), BST_CHECKED);
    FormItemSetChecked(box, true); // again: nothing changes
    EXPECT_FALSE(FormListSyncChecks(&list));
    FormItemSetChecked(box, false);
    EXPECT_FALSE(box->flags & kFormChecked);
    EXPECT_TRUE(box->flags & kFormVisible); // the other flags stay
    EXPECT_TRUE(FormListSyncChecks(&list));
    EXPECT_EQ(shown(), BST_UNCHECKED);
}

TEST_F(FormListPage, FindersAndOfferedOperations) {
    OpenDialog();
    FormItem* a = Add(kFormStaticText, "a", 0, 0, -1, 1, 30);
    FormItem* b = Add(kFormStaticText, "b", 0, -1, -1, 2, 31);
    FormItem* c = Add(kFormCheckBox, "c", 1, 0, -1, 3, 31);
    b->group = 4;
    c->group = 4;
    Show();
    EXPECT_EQ(FormListFindByKey(&list, 2), b);
    EXPECT_EQ(FormListFindByKey(&list, 99), nullptr);
    EXPECT_EQ(FormListFindById(&list, 31), b);
    EXPECT_EQ(FormListFindByGroup(&list, 4), b);
    EXPECT_EQ(FormListFindByWindow(&list, FirstWindow(c)), c);
    EXPECT_EQ(FormListFindByWindow(&list, nullptr), nullptr);
    EXPECT_EQ(FormListCountGroup(&list, 4), 2);
    EXPECT_TRUE(StartsOnPreviousLine(list.head, b));
    EXPECT_FALSE(StartsOnPreviousLine(list.head, c));
    EXPECT_FALSE(StartsOnPreviousLine(list.head, a));
    EXPECT_EQ(CountLinePieces(a->pieces), 1);
    EXPECT_EQ(CountFollowingPieces(a->pieces), 0);

    FormListHideById(&list, 31);
    EXPECT_FALSE(b->flags & kFormVisible);
    EXPECT_FALSE(c->flags & kFormVisible);
    FormListShowById(&list, 31);
    EXPECT_TRUE(b->flags & kFormVisible);
    EXPECT_FALSE(c->flags & kFormVisible);
    FormListShowAll(&list);
    EXPECT_TRUE(c->flags & kFormVisible);
    FormListCheck(&list, 1);
    FormListCheck(&list, 3);
    FormListUncheckAll(&list);
    EXPECT_FALSE((a->flags | c->flags) & kFormChecked);

    FormItemSetText(a, "changed", true);
    EXPECT_STREQ(a->text, "changed");
    EXPECT_EQ(a->pieces->start, a->text);

    FormListDestroyWindows(&list);
    EXPECT_EQ(FirstWindow(c), nullptr);
}

} // namespace
