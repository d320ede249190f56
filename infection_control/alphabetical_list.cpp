#include "infection_control/alphabetical_list.h"

#include <optional>

#include "infection_control/back_history.h"
#include "infection_control/sanivor_frame.h"
#include "infection_control/sanivor_resources.h"
#include "infection_control/topic_screen.h"
#include "infection_control/topic_screen_registry.h"
#include "infection_control/topic_screens.h"
#include "infection_control/topic_search.h"

namespace {

constexpr int kListTopY = 78;
constexpr int kListBottomY = 300;
constexpr int kListX = 5;
constexpr int kListWidthPx = 200;

// The list's own state, kept from one showing to the next (the letter and
// the line it was left at): made when the list is first shown, freed by the
// screen's release at shut-down.
struct AlphaListState {
    FormList list;
    char letter = 0; // 0 until the list is first shown
};
std::optional<AlphaListState> alphaState;

AlphaListState& Alpha() {
    if (!alphaState) {
        alphaState.emplace();
    }
    return *alphaState;
}

void ReleaseAlphaList() {
    if (alphaState) {
        FormListClear(&alphaState->list, false);
        alphaState.reset();
    }
}

} // namespace

TopicRows AlphaRows(const TopicTables& tables, char letter) {
    TopicRowBuilder rows;
    bool matched = false;
    for (const AlphaEntry& entry : tables.alphaIndex) {
        if (entry.name[0] != letter) {
            if (matched) {
                break;
            }
            continue;
        }
        matched = true;
        rows.Add(TopicRowKind::IndexField, entry.name, 0, 5, false, entry.kind).key =
            static_cast<std::uint64_t>(static_cast<std::uint16_t>(entry.topicId));
        rows.NextLine();
    }
    if (!matched) {
        std::string notice = "No Brevariums Beginning with Letter  ";
        notice.back() = letter;
        rows.Add(TopicRowKind::NoticeField, notice, 0, 5);
        rows.NextLine();
    }
    return rows.Take();
}

int CategoryOfIndexKind(int kind) {
    switch (kind) {
    case 1:
    case 4:
    case 6:
        return kCategoryInfections;
    case 2:
        return kCategoryGuidelines;
    case 3:
        return kCategoryIsolation;
    case 5:
        return 0;
    default:
        return -1;
    }
}

namespace {

void UpdateScrollBar(HWND dialog) {
    FormList& list = Alpha().list;
    HWND bar = GetDlgItem(dialog, kAlphaScrollBar);
    if (list.totalLines > FormListLinesPerPage(&list) || list.firstLine != 0) {
        FormListUpdateScrollBar(bar, &list);
        ShowWindow(bar, SW_SHOW);
    } else {
        ShowWindow(bar, SW_HIDE);
    }
}

void FillAlphaList(HWND dialog) {
    AlphaListState& alpha = Alpha();
    AddFormRows(&alpha.list, AlphaRows(Context()->tables, alpha.letter));
    FormListShowPage(&alpha.list, 0, true, false);
    UpdateScrollBar(dialog);
}

void InitAlphaList(HWND dialog) {
    TopicShellGlobals* shell = Shell();
    TopicContext* context = Context();
    SetWindowPos(dialog, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    ShowInputPanelButton(false);
    SHFullScreen(dialog, SHFS_HIDETASKBAR);
    HWND combo = GetDlgItem(dialog, kAlphaCategoryCombo);
    for (const char16_t* name : kCategoryEntryNames) {
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    }
    SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(context->comboSelection), 0);
    AlphaListState& alpha = Alpha();
    if (alpha.letter == 0) {
        alpha.letter = 'A';
    }
    FormList& list = alpha.list;
    FormListClear(&list, true);
    list.instance = shell->instance;
    list.parent = dialog;
    list.left = kListX;
    list.top = kListTopY;
    list.bottom = kListBottomY;
    list.width = kListWidthPx;
    list.lineHeight = kListLineHeight;
    list.indent = kListGap;
    UseListFonts(list, shell->listFonts);
    list.host = &shell->listHost;
}

void EndWith(HWND dialog, std::int8_t state) {
    EndDialog(dialog, IDOK);
    ChangeScreen(state);
}

void OnEntry(HWND dialog, const FormItem* item) {
    TopicContext* context = Context();
    const int category = CategoryOfIndexKind(ItemValue(item));
    if (category < 0) {
        return;
    }
    PushCurrentState();
    const auto topicId = static_cast<std::int16_t>(item->key);
    ReadTopicById(context->tables, topicId, &context->currentTopic);
    if (category != 0) {
        ChooseTopicCategory(*context, static_cast<std::uint8_t>(category));
    }
    ShowFirstSection();
    EndWith(dialog, kStateTopic);
}

void OnCategoryChosen(HWND dialog, HWND combo) {
    TopicShellGlobals* shell = Shell();
    TopicContext* context = Context();
    const auto entry = static_cast<int>(SendMessage(combo, CB_GETCURSEL, 0, 0));
    if (entry < 0 || entry >= kCategoryEntryCount || entry == context->comboSelection) {
        return;
    }
    RewindAlphabeticalList();
    shell->mainList.firstLine = 0;
    ShowFirstSection();
    ChooseCategoryEntry(*context, entry);
    if (context->category == kCategorySearch) {
        RunSearch(true);
    }
    EndWith(dialog, context->category == kCategoryAlphabetical ? kStateAlphabeticalList
                                                               : kStateCategoryList);
}

void OnCommand(HWND dialog, WPARAM wParam, LPARAM lParam) {
    TopicContext* context = Context();
    AlphaListState& alpha = Alpha();
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    const FormItem* item = FormListFindByWindow(&alpha.list, reinterpret_cast<HWND>(lParam));
    if (item != nullptr) {
        if (context->screenState == kStateAlphabeticalList &&
            (code == EN_SETFOCUS || code == STN_CLICKED)) {
            OnEntry(dialog, item);
        }
        return;
    }
    const char letter = alpha.letter;
    if (id >= kAlphaFirstLetter && id < kAlphaFirstLetter + 26 && code == BN_CLICKED) {
        alpha.letter = static_cast<char>('A' + (id - kAlphaFirstLetter));
    } else if (id == kAlphaHome && code == STN_CLICKED) {
        EndWith(dialog, kStateLeave);
        return;
    } else if (id == kAlphaCategoryCombo && code == CBN_SELCHANGE) {
        OnCategoryChosen(dialog, reinterpret_cast<HWND>(lParam));
        return;
    } else if (id == kAlphaBack && code == BN_CLICKED) {
        EndWith(dialog, kStateMainMenu);
        return;
    } else if (id == kAlphaClose && code == BN_CLICKED) {
        LeaveProgram(false);
        return;
    }
    if (alpha.letter != letter) {
        FormListClear(&alpha.list, true);
        alpha.list.firstLine = 0;
        FillAlphaList(dialog);
    }
    if (code == CBN_CLOSEUP) {
        InvalidateRect(dialog, nullptr, FALSE);
    }
}

void OnScroll(HWND dialog, WPARAM wParam) {
    FormList& list = Alpha().list;
    const int delta =
        FormListScrollDelta(&list, LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
    if (delta != 0) {
        FormListShowPage(&list, delta, false, false);
        SetScrollPos(GetDlgItem(dialog, kAlphaScrollBar), SB_CTL, list.firstLine, TRUE);
    }
}

void Paint(HWND dialog) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(dialog, &ps);
    MoveToEx(dc, 0, 76, nullptr);
    LineTo(dc, 300, 76);
    MoveToEx(dc, 0, 294, nullptr);
    LineTo(dc, 300, 294);
    EndPaint(dialog, &ps);
}

// The popup, run modally; the main window may be gone when it returns.
void RunAlphabeticalList(HWND mainWindow) {
    DialogBox(Shell()->instance, MAKEINTRESOURCE(kDialogAlphaList), mainWindow, AlphaListDlgProc);
    if (!IsWindow(mainWindow) || Shell() == nullptr) {
        return;
    }
    FormListClear(&Alpha().list, true);
}

} // namespace

INT_PTR AlphaListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (Shell() == nullptr || Context() == nullptr) {
        return FALSE;
    }
    switch (message) {
    case WM_INITDIALOG:
        InitAlphaList(dialog);
        FillAlphaList(dialog);
        InvalidateRect(dialog, nullptr, TRUE);
        return TRUE;
    case WM_PAINT:
        Paint(dialog);
        return TRUE;
    case WM_CTLCOLORSTATIC:
        if (reinterpret_cast<HWND>(lParam) == GetDlgItem(dialog, kAlphaTitle)) {
            return reinterpret_cast<INT_PTR>(
                TitleStripColours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
        }
        return FALSE;
    case WM_COMMAND:
        OnCommand(dialog, wParam, lParam);
        return TRUE;
    case WM_VSCROLL:
        OnScroll(dialog, wParam);
        return TRUE;
    case WM_DESTROY:
        // The list's controls go with the dialog.
        FormListClear(&Alpha().list, false);
        return TRUE;
    default:
        return FALSE;
    }
}

void RegisterAlphabeticalListScreen() {
    RegisterTopicScreenRow({.id = kStateAlphabeticalList,
                            .listScreen = true,
                            .build = RunAlphabeticalList,
                            .release = ReleaseAlphaList});
}

void RewindAlphabeticalList() {
    if (alphaState) {
        alphaState->list.firstLine = 0;
    }
}
