// The frame's start-up as WinMain runs it, up to a failure: what shut-down
// then writes back to the general preference file.
#include <gtest/gtest.h>

#include <string>

#include "main_program/app_globals.h"
#include "main_program/frame.h"
#include "platform/driving/window_testing.h"
#include "suite/allocation.h"
#include "suite/launch_records.h"
#include "suite_controls/program_frame.h"
#include "tests/support/kb_fixture.h"

namespace {

TEST(FrameStart, AFailedStartKeepsTheSavedSettings) {
    const std::string saved("\x9C\x01\x01\x00", 4); // institution 412, "Hide Non-Formulary"
    struct Case {
        const char* name;
        bool failAllocation;
        bool withoutPriceLists;
        const char* message;
    };
    const Case cases[] = {
        {"the text buffers cannot be allocated", true, false,
         "Unable to allocate memory, try closing down other applications."},
        {"no price list at all, not even that of none", false, true,
         "Could not find record: Other Record, try re-installing Clinaxis."},
    };
    for (const Case& c : cases) {
        ResetWindowSystem();
        KbFixture kb;
        if (c.withoutPriceLists)
            kb.Drop("prices");
        ASSERT_TRUE(kb.Install()) << c.name;
        kb.folder().WriteDeviceFile("GeneralPref-Clnx", saved);

        // Allocated as WinMain allocates them: shut-down frees both.
        auto* app = NewRecord<AppGlobals>();
        SetApp(app);
        SetEngine(NewRecord<EngineContext>());
        SetLaunchPathBuffer(&app->launchPath);
        int boxes = 0;
        SetIdleHandler([&boxes] {
            if (TopMessageBox() == nullptr)
                return false;
            ++boxes;
            return AnswerMessageBox(u"OK");
        });
        if (c.failAllocation)
            FailAllocationAfter(0);
        EXPECT_FALSE(InitApplication(true)) << c.name;
        FailAllocationAfter(-1);
        ShutdownApplication();
        SetIdleHandler({});

        EXPECT_EQ(App(), nullptr);
        EXPECT_EQ(boxes, 1) << c.name;
        std::string transcript;
        for (const std::string& line : kb.folder().TranscriptLines())
            transcript += line + "\n";
        EXPECT_NE(transcript.find(c.message), std::string::npos) << c.name << "\n" << transcript;
        EXPECT_EQ(TempDeviceFolder::ReadHostFile(kb.folder().DeviceRoot() + "/GeneralPref-Clnx"),
                  saved)
            << c.name;
        ResetWindowSystem();
    }
}

// Memory that runs out while the knowledge base opens is said alone, never
// run together with the missing-file advice.
TEST(FrameStart, MemoryLostWhileTheKnowledgeBaseOpensIsSaidAlone) {
    bool startedAtLast = false;
    for (int n = 0; n < 2000 && !startedAtLast; ++n) {
        ResetWindowSystem();
        KbFixture kb;
        ASSERT_TRUE(kb.Install());
        auto* app = NewRecord<AppGlobals>();
        SetApp(app);
        SetEngine(NewRecord<EngineContext>());
        SetLaunchPathBuffer(&app->launchPath);
        SetIdleHandler([] { return TopMessageBox() != nullptr && AnswerMessageBox(u"OK"); });
        FailOneAllocationAfter(n);
        const bool started = InitApplication(true);
        FailAllocationAfter(-1);
        ShutdownApplication();
        SetIdleHandler({});
        std::string transcript;
        for (const std::string& line : kb.folder().TranscriptLines())
            transcript += line + "\n";
        if (started) {
            // Every allocation of the start was failed once: the sweep is done.
            startedAtLast = true;
            ResetWindowSystem();
            break;
        }
        EXPECT_EQ(transcript.find("re-installing"), std::string::npos) << n << "\n" << transcript;
        EXPECT_NE(
            transcript.find("Unable to allocate memory, try closing down other applications."),
            std::string::npos)
            << n << "\n"
            << transcript;
        ResetWindowSystem();
    }
    EXPECT_TRUE(startedAtLast);
}

} // namespace
