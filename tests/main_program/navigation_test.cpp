#include <gtest/gtest.h>

#include <vector>

#include "main_program/app_globals.h"
#include "main_program/navigation.h"
#include "main_program/screen_registry.h"
#include "suite/launch_records.h"

namespace {

// The screens' own rows, as the program registers them.
class RegisteredNavigation : public ::testing::Test {
  protected:
    void SetUp() override {
        SetApp(&app_);
        ClearScreenRegistry();
        RegisterAllScreens();
    }
    void TearDown() override {
        ClearScreenRegistry();
        SetApp(nullptr);
    }
    AppGlobals app_;
};

TEST_F(RegisteredNavigation, EmptyScreensSkipInTheDirectionOfTravel) {
    struct Case {
        ScreenId screen;
        bool forward;
        bool scoreReturns;
        ScreenId target;
    };
    const Case cases[] = {
        {kScreenAllergies, true, false, kScreenClassification},
        {kScreenAllergies, false, false, kScreenPatientData},
        {kScreenOtherAllergies, true, false, kScreenClassification},
        {kScreenOtherAllergies, false, false, kScreenAllergies},
        {kScreenClassification, true, false, kScreenScorePage1},
        {kScreenClassification, false, false, kScreenAllergies},
        {kScreenScorePage1, true, false, kScreenScorePage2},
        {kScreenScorePage1, false, false, kScreenClassification},
        {kScreenScorePage2, true, false, kScreenEtiology},
        {kScreenScorePage2, true, true, kScreenClassification},
        {kScreenScorePage2, false, true, kScreenScorePage1},
        {kScreenEtiology, true, false, kScreenSusceptibility},
        {kScreenEtiology, false, false, kScreenClassification},
        {kScreenSusceptibility, true, false, kScreenMitigatingFactors},
        {kScreenSusceptibility, false, false, kScreenEtiology},
        {kScreenMitigatingFactors, true, false, kScreenSummary},
        {kScreenMitigatingFactors, false, false, kScreenSusceptibility},
        // Always shown, whatever their builders found.
        {kScreenSyndrome, true, false, kNoTarget},
        {kScreenSyndrome, false, false, kNoTarget},
        {kScreenSummary, true, false, kNoTarget},
        {kScreenSummary, false, false, kNoTarget},
        {kScreenMonograph, true, false, kNoTarget},
        {kScreenMonograph, false, false, kNoTarget},
        {kScreenPatientData, true, false, kNoTarget},
        {kScreenPreferences, true, false, kNoTarget},
        {kScreenExit, true, false, kNoTarget},
    };
    for (const Case& c : cases) {
        app_.scoreReturnsToClassification = c.scoreReturns ? 1 : 0;
        EXPECT_EQ(SkipTarget(c.screen, c.forward), c.target)
            << c.screen << (c.forward ? " forward" : " back");
    }
}

// Every screen that an empty screen or Next and Back lead to is registered,
// and the case's screens are reached from the Syndrome screen by Next.
TEST_F(RegisteredNavigation, EveryTargetIsAScreenAndNextReachesTheSummary) {
    auto known = [](ScreenId id) {
        return id == kNoTarget || id == kScreenLauncher || FindScreen(id) != nullptr;
    };
    for (const ScreenRow& row : RegisteredScreens()) {
        for (ScreenId target : {row.next, row.back, row.emptyForward, row.emptyBack})
            EXPECT_TRUE(known(target)) << row.id << " leads to " << target;
    }
    std::vector<ScreenId> order;
    for (ScreenId id = kScreenSyndrome; id != kNoTarget && order.size() < 20;) {
        order.push_back(id);
        const ScreenRow* row = FindScreen(id);
        ASSERT_NE(row, nullptr) << id;
        // Next on the classification and the score pages is decided by their
        // hooks: past the pages, the case goes on where an empty page would.
        id = row->onNext != nullptr && row->next <= id ? row->emptyForward : row->next;
    }
    const std::vector<ScreenId> expected = {
        kScreenSyndrome,          kScreenPatientData, kScreenAllergies, kScreenClassification,
        kScreenScorePage1,        kScreenScorePage2,  kScreenEtiology,  kScreenSusceptibility,
        kScreenMitigatingFactors, kScreenSummary};
    EXPECT_EQ(order, expected);
    // Back retraces Next between neighbours of that order.
    for (std::size_t i = 1; i < expected.size(); ++i)
        EXPECT_EQ(FindScreen(expected[i])->back, expected[i - 1]) << expected[i];
    EXPECT_EQ(FindScreen(kScreenSyndrome)->back, kScreenLauncher);
    EXPECT_EQ(FindScreen(kScreenSummary)->next, kNoTarget);
    EXPECT_EQ(FindScreen(kScreenMonograph)->back, kNoTarget);
}

TEST(Navigation, ReturnFromTheMonographViewer) {
    IdLaunchRecord fromDosivar{kLaunchMonograph, 42, 4, 0};
    IdLaunchRecord noReturn{kLaunchMonograph, 42, static_cast<std::int8_t>(0x80), 0};
    IdLaunchRecord toSanivor{kLaunchSanivor, 7, 3, 0};
    MainLaunchRecord caller{kLaunchGermivex, 1, 0};
    IdLaunchRecord fromLauncher{kLaunchMonograph, 0, 0, 0};
    IdLaunchRecord returnTo9{kLaunchMonograph, 0, 9, 0};
    struct Case {
        const char* name;
        MonographReturnState state;
        MonographReturn action;
    };
    const Case cases[] = {
        {"opened from the report",
         {kScreenSummary, true, true, 42, nullptr, nullptr},
         MonographReturn::kShowReport},
        {"opened from the report, on the index",
         {kScreenSummary, true, false, 0, nullptr, nullptr},
         MonographReturn::kShowReport},
        {"no-return record with a knowledge base",
         {kScreenFailedStart, true, true, 42, nullptr, &noReturn},
         MonographReturn::kShowReport},
        {"no-return record on a monograph-only start",
         {kScreenFailedStart, false, true, 42, nullptr, &noReturn},
         MonographReturn::kEndOnly},
        {"a monograph goes back to the index",
         {kScreenFailedStart, false, true, 42, nullptr, &fromDosivar},
         MonographReturn::kShowIndex},
        {"the index goes back to Dosivar",
         {kScreenFailedStart, false, false, 0, nullptr, &fromDosivar},
         MonographReturn::kStartDosivar},
        {"the caller's record decides",
         {kScreenFailedStart, false, false, 0, &caller, nullptr},
         MonographReturn::kStartSusceptra},
        {"a Sanivor caller",
         {kScreenFailedStart, false, false, 0, &toSanivor, nullptr},
         MonographReturn::kStartSanivor},
        {"the launcher",
         {kScreenFailedStart, false, false, 0, nullptr, &fromLauncher},
         MonographReturn::kStartLauncher},
        {"no record at all",
         {kScreenFailedStart, true, false, 0, nullptr, nullptr},
         MonographReturn::kStartLauncher},
        {"an unknown caller",
         {kScreenFailedStart, false, false, 0, nullptr, &returnTo9},
         MonographReturn::kEndOnly},
        {"the title menu's screens do not count",
         {kScreenPreferences, true, false, 0, nullptr, &fromLauncher},
         MonographReturn::kStartLauncher},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecideMonographReturn(c.state), c.action) << c.name;
}

TEST(Navigation, OnlyARecordOfTheStartedProgramsTypeIsHandedBack) {
    DoseLaunchRecord dose{};
    dose.type = kLaunchDosivar;
    IdLaunchRecord sanivor{kLaunchSanivor, 5, 0, 0};
    IdLaunchRecord susceptra{kLaunchSusceptra, 5, 0, 0};
    struct Case {
        MonographReturn action;
        const void* second;
        const void* handed;
    };
    const Case cases[] = {
        {MonographReturn::kStartDosivar, &dose, &dose},
        {MonographReturn::kStartDosivar, &sanivor, nullptr},
        {MonographReturn::kStartSanivor, &sanivor, &sanivor},
        {MonographReturn::kStartSanivor, &dose, nullptr},
        {MonographReturn::kStartSusceptra, &susceptra, &susceptra},
        {MonographReturn::kStartSusceptra, nullptr, nullptr},
        {MonographReturn::kStartLauncher, &dose, nullptr},
        {MonographReturn::kShowIndex, &dose, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecordHandedBack(c.action, c.second), c.handed);
}

} // namespace
