#include "main_program/navigation.h"

#include "suite/launch_records.h"

namespace {

constexpr std::int8_t kNoReturnBit = static_cast<std::int8_t>(0x80);

bool NoReturn(LaunchRecordRef record) {
    return record && (LaunchRecordReturnTo(record) & kNoReturnBit) != 0;
}

} // namespace

ScreenId SkipTarget(ScreenId screen, bool travelForward) {
    const ScreenRow* row = FindScreen(screen);
    if (row == nullptr)
        return kNoTarget;
    return travelForward ? row->emptyForward : row->emptyBack;
}

MonographReturn DecideMonographReturn(const MonographReturnState& s) {
    const bool noReturn = NoReturn(s.callerRecord) || NoReturn(s.monographRecord);
    if (s.openedFrom == kScreenSummary || noReturn) {
        // Without a knowledge base there is no report to go back to.
        if (!s.knowledgeBaseLoaded)
            return MonographReturn::kEndOnly;
        return MonographReturn::kShowReport;
    }
    if (s.monographShown && s.monographKey != 0)
        return MonographReturn::kShowIndex;
    const LaunchRecordRef record = s.callerRecord ? s.callerRecord : s.monographRecord;
    const std::int8_t returnTo = LaunchRecordReturnTo(record);
    switch (returnTo) {
    case 0:
    case 2:
        return MonographReturn::kStartLauncher;
    case 1:
        return MonographReturn::kStartSusceptra;
    case 3:
        return MonographReturn::kStartSanivor;
    case 4:
        return MonographReturn::kStartDosivar;
    default:
        return MonographReturn::kEndOnly;
    }
}

LaunchRecordRef RecordHandedBack(MonographReturn action, LaunchRecordRef secondRecord) {
    LaunchRecordType wanted = 0;
    switch (action) {
    case MonographReturn::kStartSusceptra:
        wanted = kLaunchSusceptra;
        break;
    case MonographReturn::kStartSanivor:
        wanted = kLaunchSanivor;
        break;
    case MonographReturn::kStartDosivar:
        wanted = kLaunchDosivar;
        break;
    default:
        return nullptr;
    }
    if (LaunchRecordTypeOf(secondRecord) != wanted)
        return nullptr;
    return secondRecord;
}
