// The program's two records, kept apart from the frame that allocates them so
// that reading them depends on nothing else.
#include "main_program/app_globals.h"

namespace {

AppGlobals* appRecord = nullptr;
EngineContext* engineRecord = nullptr;

} // namespace

AppGlobals* App() {
    return appRecord;
}
EngineContext* Engine() {
    return engineRecord;
}
void SetApp(AppGlobals* app) {
    appRecord = app;
}
void SetEngine(EngineContext* ctx) {
    engineRecord = ctx;
}
AppGlobals*& AppRecordSlot() {
    return appRecord;
}
EngineContext*& EngineRecordSlot() {
    return engineRecord;
}
