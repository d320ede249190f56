#include "infection_control/category_list_screen.h"

#include "infection_control/alphabetical_list.h"
#include "infection_control/back_history.h"
#include "infection_control/sanivor_frame.h"
#include "infection_control/topic_screen.h"
#include "infection_control/topic_screen_registry.h"
#include "infection_control/topic_screens.h"

std::string NothingFoundText(const std::string& searched) {
    return "No topic holds \"" + searched + "\".";
}

TopicRows CategoryRows(int category, const TopicTables& tables, const SearchResult* results,
                       TopicDbRecord** walk, const std::string& foundNothing) {
    TopicRowBuilder rows;
    switch (category) {
    case kCategoryInfections: {
        int previous = -1;
        for (const GroupEntry& entry : tables.groups) {
            if (entry.group == previous) {
                continue;
            }
            previous = entry.group;
            rows.Add(TopicRowKind::Link, GetGroupName(entry.group), 5, 10, false, entry.group);
            rows.NextLine();
        }
        break;
    }
    case kCategorySearch:
        rows.Add(TopicRowKind::SearchBox, kSearchBoxText, -1, -1, false, kSearchBoxValue).key =
            kSearchBoxKey;
        rows.Add(TopicRowKind::SearchButton, kSearchButtonText, -1, -1);
        rows.NextLine();
        if (results == nullptr && !foundNothing.empty()) {
            rows.Add(TopicRowKind::Text, NothingFoundText(foundNothing), 5, 10);
            rows.NextLine();
        }
        for (const SearchResult* r = results; r != nullptr; r = r->next) {
            const char* name = tables.names.At(r->nameOffset);
            rows.Add(TopicRowKind::Link, name != nullptr ? name : "", 0, 7, false, r->topicId);
            rows.NextLine();
        }
        break;
    case kCategoryAlphabetical:
        break; // the alphabetical list is a popup of its own
    default:
        ReadTopicWhere(tables, walk, [&](const TopicView& topic) {
            if (topic.category == category) {
                rows.Add(TopicRowKind::Link, topic.name, 5, 10, false, topic.topicId);
                rows.NextLine();
            }
            return false;
        });
        break;
    }
    return rows.Take();
}

namespace {

// While the list is built or a search runs, the search box's change
// notifications are not the user's typing.
bool listBuilding = false;

struct ListBuilding {
    ListBuilding() { listBuilding = true; }
    ~ListBuilding() { listBuilding = false; }
    ListBuilding(const ListBuilding&) = delete;
    ListBuilding& operator=(const ListBuilding&) = delete;
};

// The category drop-down in the bottom row, made once, in place of the
// section drop-down.
void ShowCategoryCombo() {
    TopicShellGlobals* s = Shell();
    if (s->categoryCombo == nullptr) {
        s->categoryCombo = CreateWindowEx(
            0, u"COMBOBOX", u"HIGH LIST", WS_CHILD | WS_VISIBLE | WS_BORDER | CBS_DROPDOWNLIST, 5,
            s->screenHeight - 22, 160, 90, s->mainWindow,
            reinterpret_cast<HMENU>(static_cast<std::intptr_t>(kIdCombo)), s->instance, nullptr);
        for (const char16_t* name : kCategoryEntryNames) {
            SendMessage(s->categoryCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
        }
        SendMessage(s->categoryCombo, CB_SETCURSEL, static_cast<WPARAM>(Context()->comboSelection),
                    0);
    }
    ShowWindow(s->categoryCombo, SW_SHOW);
    if (s->sectionCombo != nullptr) {
        ShowWindow(s->sectionCombo, SW_HIDE);
    }
}

HWND SearchBox() {
    const FormItem* box = FormListFindByKey(&Shell()->mainList, kSearchBoxKey);
    return box != nullptr && box->pieces != nullptr ? box->pieces->window : nullptr;
}

void FillCategoryList(HWND) {
    TopicShellGlobals* shell = Shell();
    TopicContext* context = Context();
    const ListBuilding building;
    ShowInputPanelButton(false);
    if (shell->categoryCombo != nullptr) {
        SendMessage(shell->categoryCombo, CB_SETCURSEL,
                    static_cast<WPARAM>(context->comboSelection), 0);
    }
    ShowCategoryCombo();
    CreateScreenControls();
    if (context->category == kCategoryAlphabetical) {
        ChangeScreen(kStateAlphabeticalList);
        return;
    }
    if (context->category == kCategorySearch) {
        ShowInputPanelButton(true);
    }
    AddFormRows(&shell->mainList, CategoryRows(context->category, context->tables, SearchResults(),
                                               &context->currentTopic, SearchFoundNothing()));
    ShowMainList();
    if (context->category == kCategorySearch) {
        if (HWND box = SearchBox()) {
            SetWindowText(box, u"");
            SetFocus(box);
        }
        if (SearchResults() != nullptr) {
            ShowInputPanelButton(true);
        }
    }
}

// A tap: the list's item says what was tapped and stands for what. The
// screen to show next: the same again unless the tap leaves it.
std::int8_t OnTap(const FormItem* item, HWND control) {
    TopicContext* context = Context();
    const int value = ItemValue(item);
    std::int8_t next = context->screenState;
    DestroyScreenControls(false);
    switch (context->category) {
    case kCategoryInfections:
        PushCurrentState();
        SetGroup(*context, static_cast<std::uint8_t>(value));
        SetTitleText(GetGroupName(value));
        next = kStateGroupList;
        break;
    case kCategorySearch:
        if (item->kind == kFormPushButton) {
            {
                const ListBuilding building;
                RunSearch(true);
            }
            SetFocus(control);
        } else if (item->kind == kFormStaticText && value != 0) {
            PushCurrentState();
            if (ReadTopicById(context->tables, value, &context->currentTopic)) {
                ChooseTopicCategory(*context, CurrentTopicView()->category);
            }
            next = kStateTopic;
            ShowFirstSection();
        }
        break;
    default: {
        PushCurrentState();
        const int category = context->category;
        ReadTopicById(context->tables, value, &context->currentTopic,
                      [&](const TopicView& t) { return t.category == category; });
        next = kStateTopic;
        ShowFirstSection();
        break;
    }
    }
    ShowInputPanelButton(false);
    return next;
}

int OnCategoryListCommand(HWND, UINT, WPARAM wParam, LPARAM lParam) {
    TopicShellGlobals* shell = Shell();
    TopicContext* context = Context();
    const HWND control = reinterpret_cast<HWND>(lParam);
    const int code = HIWORD(wParam);
    if (control != nullptr && control == shell->categoryCombo) {
        if (code == CBN_SELCHANGE) {
            const auto entry = static_cast<int>(SendMessage(control, CB_GETCURSEL, 0, 0));
            if (entry >= 0 && entry < kCategoryEntryCount && entry != context->comboSelection) {
                RewindAlphabeticalList();
                shell->mainList.firstLine = 0;
                DestroyScreenControls(false);
                ChooseCategoryEntry(*context, entry);
                ChangeScreen(kStateCategoryList);
            }
        } else if (code == CBN_CLOSEUP) {
            InvalidateRect(shell->mainWindow, nullptr, FALSE);
        }
        return 1;
    }
    const FormItem* item = FormListFindByWindow(&shell->mainList, control);
    if (item == nullptr) {
        return 0;
    }
    const bool searchBox = item->key == kSearchBoxKey && item->kind == kFormTextBox;
    if (searchBox && code == EN_SETFOCUS) {
        ShowInputPanelButton(true, true);
        return 1;
    }
    // Typing only keeps the text; the list is rebuilt by a tap alone, so the
    // box and what is being typed into it stay.
    if (searchBox && code == EN_UPDATE) {
        if (context->category == kCategorySearch && !listBuilding) {
            TakeSearchText(control);
        }
        return 1;
    }
    if (code != BN_CLICKED || searchBox) {
        return 0;
    }
    ChangeScreen(OnTap(item, control));
    return 1;
}

// Enter in the search box searches, as a tap on " Search " does.
bool SearchOnEnter(const MSG& msg) {
    TopicShellGlobals* shell = Shell();
    TopicContext* context = Context();
    if (msg.wParam != VK_RETURN || shell == nullptr || context == nullptr ||
        context->category != kCategorySearch || msg.hwnd == nullptr || msg.hwnd != SearchBox()) {
        return false;
    }
    for (const FormItem* item = shell->mainList.head; item != nullptr; item = item->next) {
        if (item->kind != kFormPushButton || item->pieces == nullptr ||
            item->pieces->window == nullptr) {
            continue;
        }
        HWND button = item->pieces->window;
        SendMessage(GetParent(button), WM_COMMAND,
                    MAKEWPARAM(static_cast<unsigned>(GetDlgCtrlID(button)), BN_CLICKED),
                    reinterpret_cast<LPARAM>(button));
        return true;
    }
    return false;
}

} // namespace

void RegisterCategoryListScreen() {
    RegisterTopicScreenRow({.id = kStateCategoryList,
                            .listScreen = true,
                            .build = FillCategoryList,
                            .command = OnCategoryListCommand,
                            .key = SearchOnEnter});
}
