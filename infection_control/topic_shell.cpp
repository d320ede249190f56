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

std::optional<TopicView> CurrentTopicView() {
    const TopicContext* c = Context();
    return c != nullptr ? ReadTopicView(c->currentTopic, c->tables.names) : std::nullopt;
}
