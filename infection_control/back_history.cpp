#include "infection_control/back_history.h"

#include "infection_control/topic_screen.h"
#include "infection_control/topic_shell.h"
#include "suite/allocation.h"

int PushHistory(HistoryEntry** stack, const HistoryEntry& entry) {
    auto* node = static_cast<HistoryEntry*>(SuiteAlloc(sizeof(HistoryEntry)));
    if (stack == nullptr || node == nullptr) {
        SuiteFree(node);
        return 0;
    }
    *node = entry;
    node->next = *stack;
    *stack = node;
    return 1;
}

void ClearHistoryEntry(HistoryEntry* entry) {
    *entry = HistoryEntry{-1, -1, 255, 255, 255, 0, 0, nullptr};
}

int PopHistory(HistoryEntry** stack, HistoryEntry* entry, TopicContext* context) {
    if (stack == nullptr || *stack == nullptr) {
        const std::int32_t firstLine = entry->firstLine;
        const std::int32_t sectionIndex = entry->sectionIndex;
        ClearHistoryEntry(entry);
        entry->firstLine = firstLine;
        entry->sectionIndex = sectionIndex;
        return 0;
    }
    HistoryEntry* top = *stack;
    *entry = *top;
    *stack = top->next;
    SuiteFree(top);
    const std::int16_t wanted = entry->topicId;
    if (wanted < 0) {
        FreeTopicDbRecord(&context->currentTopic);
    } else if (!ReadTopicById(context->tables, wanted, &context->currentTopic)) {
        FreeTopicDbRecord(&context->currentTopic);
    }
    return 1;
}

void ClearHistory(HistoryEntry** stack) {
    while (stack != nullptr && *stack != nullptr) {
        HistoryEntry* next = (*stack)->next;
        SuiteFree(*stack);
        *stack = next;
    }
}

void SnapshotState(const TopicContext& context, FormList* list, int sectionIndex,
                   HistoryEntry* entry) {
    entry->state = context.screenState;
    const std::optional<TopicView> topic =
        ReadTopicView(context.currentTopic, context.tables.names);
    entry->topicId = topic ? topic->topicId : std::int16_t{-1};
    entry->category = context.category;
    entry->comboSelection = static_cast<std::uint8_t>(context.comboSelection & 0xFF);
    entry->group = context.group;
    entry->firstLine = list->firstLine;
    list->firstLine = 0;
    entry->sectionIndex = sectionIndex;
    entry->next = nullptr;
}

void RestoreState(TopicContext* context, FormList* list, std::uint16_t* sectionIndex,
                  HistoryEntry* entry) {
    SetScreenState(*context, static_cast<std::int8_t>(entry->state & 0xFF));
    SetCategory(*context, entry->category, entry->comboSelection);
    SetGroup(*context, entry->group);
    list->firstLine = static_cast<std::uint16_t>(entry->firstLine);
    *sectionIndex = static_cast<std::uint16_t>(entry->sectionIndex);
    entry->next = nullptr;
}

int PushCurrentState() {
    TopicShellGlobals* shell = Shell();
    TopicContext* context = Context();
    if (shell == nullptr || context == nullptr) {
        return 0;
    }
    HistoryEntry entry{};
    SnapshotState(*context, &shell->mainList, ShownSection(), &entry);
    return PushHistory(&shell->history, entry);
}

int PopCurrentState() {
    TopicShellGlobals* shell = Shell();
    TopicContext* context = Context();
    if (shell == nullptr || context == nullptr) {
        return 0;
    }
    HistoryEntry entry{};
    ClearHistoryEntry(&entry);
    if (PopHistory(&shell->history, &entry, context) == 0) {
        return 0;
    }
    std::uint16_t section = 0;
    RestoreState(context, &shell->mainList, &section, &entry);
    SetShownSection(section);
    return 1;
}
