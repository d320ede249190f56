#include "main_program/navigation.h"

#include "suite/launch_records.h"

namespace {

constexpr NavigationRow kRows[] = {
    {kScreenSyndrome, kScreenPatientData, kScreenLauncher, kScreenPatientData, kNoTarget},
    {kScreenPatientData, kScreenAllergies, kScreenSyndrome, kNoTarget, kNoTarget},
    {kScreenAllergies, kScreenClassification, kScreenPatientData, kScreenClassification,
     kScreenPatientData},
    {kScreenOtherAllergies, kScreenClassification, kScreenAllergies, kScreenClassification,
     kScreenAllergies},
    {kScreenClassification, kScreenClassification, kScreenAllergies, kScreenScorePage1,
     kScreenAllergies},
    {kScreenScorePage1, kScreenScorePage2, kScreenClassification, kScreenScorePage2,
     kScreenClassification},
    {kScreenScorePage2, kScreenClassification, kScreenScorePage1, kScreenEtiology,
     kScreenScorePage1},
    {kScreenEtiology, kScreenSusceptibility, kScreenScorePage2, kScreenSusceptibility,
     kScreenClassification},
    {kScreenSusceptibility, kScreenMitigatingFactors, kScreenEtiology, kScreenMitigatingFactors,
     kScreenEtiology},
    {kScreenMitigatingFactors, kScreenSummary, kScreenSusceptibility, kScreenSummary,
     kScreenSusceptibility},
    {kScreenSummary, kNoTarget, kScreenMitigatingFactors, kNoTarget, kScreenMitigatingFactors},
    {kScreenMonograph, kNoTarget, kNoTarget, kNoTarget, kNoTarget},
};

constexpr std::int8_t kNoReturnBit = static_cast<std::int8_t>(0x80);

bool NoReturn(const void* record) {
    return record != nullptr && (LaunchRecordReturnTo(record) & kNoReturnBit) != 0;
}

} // namespace

const NavigationRow* FindNavigation(ScreenId screen) {
    for (const NavigationRow& row : kRows)
        if (row.screen == screen)
            return &row;
    return nullptr;
}

ScreenId SkipTarget(ScreenId screen, bool travelForward, bool scoreReturnsToClassification) {
    if (screen == kScreenSyndrome || screen == kScreenSummary || screen == kScreenMonograph)
        return kNoTarget;
    const NavigationRow* row = FindNavigation(screen);
    if (row == nullptr)
        return kNoTarget;
    if (!travelForward)
        return row->emptyBack;
    if (screen == kScreenScorePage2 && scoreReturnsToClassification)
        return kScreenClassification;
    return row->emptyForward;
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
    const void* record = s.callerRecord != nullptr ? s.callerRecord : s.monographRecord;
    const std::int8_t returnTo = record != nullptr ? LaunchRecordReturnTo(record) : 0;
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

const void* RecordHandedBack(MonographReturn action, const void* secondRecord) {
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
    if (secondRecord == nullptr || LaunchRecordTypeOf(secondRecord) != wanted)
        return nullptr;
    return secondRecord;
}
