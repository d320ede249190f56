// Where Next and Back lead through a case, past the screens with nothing to
// show, and where Return leaves the Monograph Viewer for.
#include "main_program/navigation.h"

#include <gtest/gtest.h>

#include <vector>

#include "main_program/app_globals.h"
#include "main_program/resource_ids.h"
#include "main_program/screen_registry.h"
#include "suite/concept_ids.h"
#include "suite/launch_records.h"
#include "tests/main_program/list_screen_fixture.h"

using namespace concepts;

namespace {

// The case screens as the frame shows them: each screen change the shown
// screen asks for is shown in turn, so a test sees where a case's Next or
// Back leads, past every screen that has nothing to show.
class CaseRoute : public ListScreenTest {
  protected:
    // Where showing `screen` (reached by Next, or by Back) leads.
    std::vector<ScreenId> RouteFrom(ScreenId screen, bool forward) {
        const std::size_t before = Posted().size();
        Show(screen, forward);
        return Follow(before);
    }
    // Where a tap on the shown screen's Next (or Back) leads.
    std::vector<ScreenId> RouteOfTap(int button) {
        const std::size_t before = Posted().size();
        TapControl(screen_, button);
        return Follow(before);
    }
    void AddEtiology() {
        kb_.Add("etiology", {{"syndrome", kSyndromeMeningitis},
                             {"organism", 10},
                             {"rank", 1},
                             {"text", "organism 10"}});
    }
    void AddClassification() {
        kb_.Add("classification",
                {{"syndrome", kSyndromeMeningitis}, {"concept", 101}, {"kind", 4}})
            .Add("classification", {{"syndrome", kSyndromeMeningitis},
                                    {"concept", 111},
                                    {"kind", 5},
                                    {"style", 3},
                                    {"text", "Fever"}});
    }

  private:
    // Shows each posted screen until one stays or the route leaves the list
    // screens (the patient data, the syndrome list and the report are hosted
    // elsewhere).
    std::vector<ScreenId> Follow(std::size_t from) {
        std::vector<ScreenId> route;
        for (std::size_t i = from; i < Posted().size() && route.size() < 20; ++i) {
            const ScreenId next = Posted()[i];
            route.push_back(next);
            if (next == kScreenPatientData || next == kScreenSyndrome || next == kScreenSummary ||
                next == kScreenLauncher)
                break;
            app_->screenId = next;
            ShowPosted();
        }
        return route;
    }
};

using Route = std::vector<ScreenId>;

TEST_F(CaseRoute, AnEmptyCaseSkipsEveryEmptyScreenInTheDirectionOfTravel) {
    struct Case {
        const char* name;
        ScreenId screen;
        bool forward;
        Route route; // up to the allergies and the mitigating factors, never empty
    };
    const Case cases[] = {
        {"the other allergies, forward",
         kScreenOtherAllergies,
         true,
         {kScreenClassification, kScreenScorePage1, kScreenScorePage2, kScreenEtiology,
          kScreenSusceptibility, kScreenMitigatingFactors}},
        {"the other allergies, back", kScreenOtherAllergies, false, {kScreenAllergies}},
        // Back past the etiologies goes to the classification, not the score pages.
        {"Back from the mitigating factors",
         kScreenSusceptibility,
         false,
         {kScreenEtiology, kScreenClassification, kScreenAllergies}},
        {"Back from the etiologies",
         kScreenScorePage2,
         false,
         {kScreenScorePage1, kScreenClassification, kScreenAllergies}},
    };
    OpenCase(kSyndromeMeningitis);
    for (const Case& c : cases)
        EXPECT_EQ(RouteFrom(c.screen, c.forward), c.route) << c.name;
}

TEST_F(CaseRoute, AScorePageThatAskedSendsTheSecondPageBackToTheClassification) {
    AddClassification();
    OpenCase(kSyndromeMeningitis);
    app_->scoreReturnsToClassification = 1;
    EXPECT_EQ(RouteFrom(kScreenScorePage2, true), Route{kScreenClassification});
    app_->scoreReturnsToClassification = 0;
    EXPECT_EQ(RouteFrom(kScreenScorePage2, true),
              (Route{kScreenEtiology, kScreenSusceptibility, kScreenMitigatingFactors}));
}

TEST_F(CaseRoute, NextAndBackLeadToTheNeighboursThatHaveSomethingToShow) {
    AddClassification();
    AddEtiology();
    OpenCase(kSyndromeMeningitis);

    ASSERT_NE(Show(kScreenEtiology), nullptr);
    EXPECT_EQ(RouteOfTap(kIdNext), (Route{kScreenSusceptibility, kScreenMitigatingFactors}));
    ASSERT_NE(Show(kScreenEtiology), nullptr);
    // The empty score pages are passed on the way back.
    EXPECT_EQ(RouteOfTap(kIdBack),
              (Route{kScreenScorePage2, kScreenScorePage1, kScreenClassification}));

    ASSERT_NE(Show(kScreenClassification), nullptr);
    EXPECT_EQ(RouteOfTap(kIdBack), Route{kScreenAllergies});
    // Next asks for the next classification page first; there is none.
    ASSERT_NE(Show(kScreenClassification), nullptr);
    EXPECT_EQ(RouteOfTap(kIdNext), (Route{kScreenClassification, kScreenScorePage1,
                                          kScreenScorePage2, kScreenEtiology}));
}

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

// The screens that are shown whatever their builders found never skip.
TEST_F(RegisteredNavigation, ScreensThatAlwaysShowNeverSkip) {
    for (ScreenId screen : {kScreenSyndrome, kScreenPatientData, kScreenSummary, kScreenMonograph,
                            kScreenPreferences, kScreenExit})
        for (bool forward : {true, false})
            EXPECT_EQ(SkipTarget(screen, forward), kNoTarget)
                << screen << (forward ? " forward" : " back");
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
        LaunchRecordRef second;
        LaunchRecordRef handed;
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
