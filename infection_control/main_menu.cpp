// The main menu (state 5): a modal popup with the search box and the ways
// into the topics.
#include "infection_control/back_history.h"
#include "infection_control/sanivor_frame.h"
#include "infection_control/sanivor_resources.h"
#include "infection_control/topic_screen.h"
#include "infection_control/topic_screen_registry.h"
#include "infection_control/topic_screens.h"
#include "infection_control/topic_search.h"

namespace {

void InitMainMenu(HWND dialog) {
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

void Choose(std::int8_t state, std::uint8_t category, std::int16_t entry) {
    TopicContext* context = Context();
    context->screenState = state;
    context->category = category;
    context->comboSelection = entry;
}

bool OnClick(HWND dialog, int id) {
    TopicShellGlobals* shell = Shell();
    switch (id) {
    case kMenuInfections:
        Choose(kStateCategoryList, kCategoryInfections, 0);
        break;
    case kMenuIsolation:
        Choose(kStateCategoryList, kCategoryIsolation, 1);
        break;
    case kMenuGuidelines:
        Choose(kStateCategoryList, kCategoryGuidelines, 2);
        break;
    case kMenuAlphabetical:
        Choose(kStateAlphabeticalList, kCategoryAlphabetical, 4);
        break;
    case kMenuSearch:
        if (TakeSearchText(GetDlgItem(dialog, kMenuSearchText))) {
            Choose(kStateCategoryList, kCategorySearch, 3);
            RunSearch(true);
        }
        break;
    case kMenuHome:
        Context()->screenState = kStateLeave;
        break;
    default:
        return false;
    }
    ShowFirstSection();
    // A screen chosen here starts at its top.
    shell->mainList.firstLine = 0;
    return true;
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
        if (HIWORD(wParam) == BN_CLICKED && OnClick(dialog, LOWORD(wParam))) {
            EndDialog(dialog, IDOK);
            PostShowScreen();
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
