#include "infection_control/group_list_screen.h"

#include "infection_control/back_history.h"
#include "infection_control/sanivor_frame.h"
#include "infection_control/topic_screen.h"
#include "infection_control/topic_screen_registry.h"
#include "infection_control/topic_screens.h"

TopicRows GroupRows(const TopicTables& tables, int group) {
    TopicRowBuilder rows;
    for (const GroupEntry& entry : tables.groups) {
        if (entry.group != group) {
            continue;
        }
        rows.Add(TopicRowKind::Link, entry.name, 5, 10, false, entry.topicId).key =
            static_cast<std::uint64_t>(group);
        rows.NextLine();
    }
    return rows.Take();
}

namespace {

void FillGroupList(HWND) {
    TopicShellGlobals* shell = Shell();
    TopicContext* context = Context();
    SetTitleText(GetGroupName(context->group));
    CreateScreenControls();
    AddFormRows(&shell->mainList, GroupRows(context->tables, context->group));
    ShowMainList();
    for (HWND combo : {shell->categoryCombo, shell->sectionCombo}) {
        if (combo != nullptr) {
            ShowWindow(combo, SW_HIDE);
        }
    }
}

int OnGroupListCommand(HWND, UINT, WPARAM wParam, LPARAM lParam) {
    TopicShellGlobals* shell = Shell();
    TopicContext* context = Context();
    const int code = HIWORD(wParam);
    if (code == CBN_CLOSEUP) {
        InvalidateRect(shell->mainWindow, nullptr, FALSE);
        return 1;
    }
    const FormItem* item = FormListFindByWindow(&shell->mainList, reinterpret_cast<HWND>(lParam));
    if (item == nullptr || code != STN_CLICKED) {
        return 0;
    }
    const int topicId = ItemValue(item);
    PushCurrentState();
    bool listed = false;
    for (const GroupEntry& entry : context->tables.groups) {
        listed = listed || (entry.group == context->group && entry.topicId == topicId);
    }
    if (listed) {
        if (ReadTopicById(context->tables, topicId, &context->currentTopic)) {
            SetTitleText(CurrentTopicView()->name);
        }
        ShowFirstSection();
    }
    DestroyScreenControls(true);
    ChangeScreen(listed ? kStateTopic : kStateMissingEntry);
    return 1;
}

} // namespace

void RegisterGroupListScreen() {
    RegisterTopicScreenRow({.id = kStateGroupList,
                            .listScreen = true,
                            .build = FillGroupList,
                            .command = OnGroupListCommand});
}
