// The program's two records, kept apart from the frame that allocates them so
// that reading them depends on nothing else.
#include "infection_control/topic_shell.h"

namespace {

TopicShellGlobals* shellRecord = nullptr;
TopicContext* contextRecord = nullptr;

} // namespace

TopicShellGlobals* Shell() {
    return shellRecord;
}
TopicContext* Context() {
    return contextRecord;
}
void SetShell(TopicShellGlobals* shell) {
    shellRecord = shell;
}
void SetContext(TopicContext* context) {
    contextRecord = context;
}
TopicShellGlobals*& ShellRecordSlot() {
    return shellRecord;
}
TopicContext*& ContextRecordSlot() {
    return contextRecord;
}

void SetScreenState(TopicContext& context, std::int8_t state) {
    context.screenState = state;
}

void SetCategory(TopicContext& context, std::uint8_t category, std::int16_t comboSelection) {
    context.category = category;
    context.comboSelection = comboSelection;
}

void ChooseCategoryEntry(TopicContext& context, int entry) {
    SetCategory(context, kCategoryOfEntry[entry], static_cast<std::int16_t>(entry));
}

void ChooseTopicCategory(TopicContext& context, std::uint8_t category) {
    SetCategory(context, category, context.comboSelection);
}

void SetGroup(TopicContext& context, std::uint8_t group) {
    context.group = group;
}

std::optional<TopicView> CurrentTopicView() {
    const TopicContext* c = Context();
    return c != nullptr ? ReadTopicView(c->currentTopic, c->tables.names) : std::nullopt;
}
