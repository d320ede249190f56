// The headless demo of `./clinaxis run`, on the programs of this build: it
// runs on a copy of the device folder, so that the syndromes it counts never
// reach the "Top 5" of a later session in a window on the same folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/program_run.h"

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

TEST(HeadlessDemo, RunsOnACopyOfTheDeviceFolderAndLeavesItsUsageFileAsFound) {
    DeviceFolder folder;
    const fs::path build = fs::path(CLINAXIS_GERMIVEX_PATH).parent_path().parent_path();
    const fs::path shots = folder.Shots() / "demo-shots";
    const fs::path usage = folder.Programs() / "syndrome.bsl";
    // The demo twice: the first on a folder without a usage file, the second
    // on one that a session in a window has written meanwhile.
    for (const bool written : {false, true}) {
        SCOPED_TRACE(written ? "a usage file written" : "no usage file");
        std::string before;
        if (written) {
            before = Contents(shots / "device" / "Program Files" / "Clinaxis" / "syndrome.bsl");
            before[20] = 1; // as if a later session had ticked and counted otherwise
            std::ofstream(usage, std::ios::binary) << before;
        }
        ASSERT_EQ(RunTool({"/bin/bash", std::string(CLINAXIS_SOURCE_DIR) + "/clinaxis", "demo",
                           build.string(), folder.Device().string(), shots.string()}),
                  0);
        EXPECT_EQ(fs::exists(usage), written);
        if (written) {
            EXPECT_EQ(Contents(usage), before);
        }
        // The demo ran, and counted its syndromes in its copy.
        const fs::path counted = shots / "device" / "Program Files" / "Clinaxis" / "syndrome.bsl";
        EXPECT_TRUE(fs::exists(counted));
        EXPECT_NE(Contents(counted), before);
        EXPECT_NE(Contents(shots / "transcript.txt").find("dump"), std::string::npos);
    }
}

} // namespace
