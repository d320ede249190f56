// The main menu (state 5): a modal popup with the search box and the ways
// into the topics.
#include <optional>

#include "infection_control/back_history.h"
#include "infection_control/sanivor_frame.h"
#include "infection_control/sanivor_resources.h"
#include "infection_control/topic_screen.h"
#include "infection_control/topic_screen_registry.h"
#include "infection_control/topic_screens.h"
#include "infection_control/topic_search.h"

namespace {

void InitMainMenu(HWND dialog) {
    SendDlgItemMessage(dialog, kMenuSearchText, EM_LIMITTEXT, kSearchTextMax, 0);
    SetFocus(GetDlgItem(dialog, kMenuSearchText));
    SetWindowPos(dialog, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    SHFullScreen(dialog, SHFS_HIDETASKBAR);
    ShowInputPanelButton(true, true);
    InvalidateRect(dialog, nullptr, TRUE);
}

void Paint(HWND dialog) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(dialog, &ps);
    MoveToEx(dc, 0, 120, nullptr);
    LineTo(dc, 300, 120);
    EndPaint(dialog, &ps);
}

// The screen a click asks for: the same again when the click chose nothing
// (a search without text), none when it was on no button.
std::optional<std::int8_t> OnClick(HWND dialog, int id) {
    TopicShellGlobals* shell = Shell();
    TopicContext* context = Context();
    std::int8_t next = context->screenState;
    switch (id) {
    case kMenuInfections:
        ChooseCategoryEntry(*context, kEntryInfections);
        next = kStateCategoryList;
        break;
    case kMenuIsolation:
        ChooseCategoryEntry(*context, kEntryIsolation);
        next = kStateCategoryList;
        break;
    case kMenuGuidelines:
        ChooseCategoryEntry(*context, kEntryGuidelines);
        next = kStateCategoryList;
        break;
    case kMenuAlphabetical:
        ChooseCategoryEntry(*context, kEntryAlphabetical);
        next = kStateAlphabeticalList;
        break;
    case kMenuSearch:
        if (TakeSearchText(GetDlgItem(dialog, kMenuSearchText))) {
            ChooseCategoryEntry(*context, kEntrySearch);
            next = kStateCategoryList;
            RunSearch(true);
        }
        break;
    case kMenuHome:
        next = kStateLeave;
        break;
    default:
        return std::nullopt;
    }
    ShowFirstSection();
    // A screen chosen here starts at its top.
    shell->mainList.firstLine = 0;
    return next;
}

INT_PTR MainMenuDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (Shell() == nullptr || Context() == nullptr) {
        return FALSE;
    }
    switch (message) {
    case WM_INITDIALOG:
        InitMainMenu(dialog);
        return FALSE; // the focus was given to the search box
    case WM_PAINT:
        Paint(dialog);
        return TRUE;
    case WM_COMMAND:
        if (HIWORD(wParam) != BN_CLICKED) {
            return TRUE;
        }
        if (const std::optional<std::int8_t> next = OnClick(dialog, LOWORD(wParam))) {
            EndDialog(dialog, IDOK);
            ChangeScreen(*next);
        }
        return TRUE;
    default:
        return FALSE;
    }
}

void RunMainMenu(HWND mainWindow) {
    DialogBox(Shell()->instance, MAKEINTRESOURCE(kDialogMainMenu), mainWindow, MainMenuDlgProc);
    // Nothing of the main window is touched after the menu: the screen it
    // asked for comes with the next WM_SHOW_SCREEN.
}

} // namespace

void RegisterMainMenuScreen() {
    RegisterTopicScreenRow({.id = kStateMainMenu, .build = RunMainMenu});
}
