// A FormList shown in a test dialog of the window system: the dialog plays
// the owning screen (scroll bar 1017, drop-down opening and picking) and
// records every command that reaches it.
#pragma once

#include <string>
#include <vector>

#include "suite_controls/form_list.h"
#include "tests/platform/window_test_support.h"

inline constexpr WORD kPageDialogId = 700;
inline constexpr WORD kPageScrollBarId = 1017;

// A font for a page: `face`, `height` pixels high, `width` wide (0: the
// face's own).
HFONT MakePageFont(const char16_t* face, int height, int weight, bool underline, int width = 0);

struct PageCommand {
    int id;
    int code;
    HWND control;
    FormItem* item;
};

class PageTest : public WindowTest {
  protected:
    ListHost host;
    FormList list;
    HWND dialog = nullptr;
    HWND scrollBar = nullptr;
    HFONT plainFont = nullptr;
    HFONT boldFont = nullptr;
    HFONT underlinedFont = nullptr;
    std::vector<PageCommand> commands;
    int line = 0;

    static PageTest*& Current() {
        static PageTest* current = nullptr;
        return current;
    }

    void SetUp() override;
    void TearDown() override;

    // The dialog, and the list's geometry: 12 lines a page from y 28.
    void OpenDialog();
    // `checked` gives the item its kind's own flag (a tick, a tap, a read-only box).
    FormItem* Add(int kind, const char* text, int atLine, int x = -1, int contX = -1,
                  std::uint64_t key = 0, int controlId = 0, bool checked = false,
                  bool underlined = false);
    int Show(int delta = 0, bool relayout = true);

    // The control's rectangle in the dialog's client coordinates.
    RECT ControlRect(HWND control) const;
    std::u16string Text(HWND control) const;
    void Tap(HWND control);

    static INT_PTR DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};
