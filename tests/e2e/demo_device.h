// The main program in a fresh device folder with the compiled demonstration
// data, run headless on a fixed clock.
//
//   DemoDevice device;                                   // knowledge base, dated today
//   DemoDevice device({.monographs = true, .dated = "2026-06-21"});
//   const ProgramRun run = device.Run("dump\nclick 1045\n");
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/e2e/program_run.h"

// The clock of every run, and its day.
inline const std::string kDemoNow = "2026-07-01 12:00:00";
inline const std::string kDemoToday = "2026-07-01";

// Taps on the keys of the Patient Data keypad while it is the topmost dialog.
inline std::string KeypadKeys(const std::string& digits) {
    std::string script;
    for (char c : digits) {
        const int id = c == '0' ? 1052 : c == '.' ? 1053 : 1043 + (c - '1');
        script += "click " + std::to_string(id) + "\n";
    }
    return script;
}
inline const std::string kCloseKeypad = "click 1061\n";

// What goes into the device folder besides the program.
struct DemoData {
    // Changes a copy of the knowledge base's sources before it is compiled;
    // none: the demonstration sources as they are.
    std::function<void(const std::filesystem::path& sources)> editKnowledgeBase = {};
    bool monographs = false; // the compiled monograph file too
    // Changes a copy of the monograph sources before they are compiled.
    std::function<void(const std::filesystem::path& sources)> editMonographs = {};
    std::string dated = kDemoToday;
};

class DemoDevice {
  public:
    explicit DemoDevice(const DemoData& data = {}) {
        namespace fs = std::filesystem;
        const fs::path demo = fs::path(CLINAXIS_SOURCE_DIR) / "data";
        const fs::path sources = EditedCopy(demo / "kb", data.editKnowledgeBase);
        EXPECT_EQ(RunTool({CLINAXIS_KBC_PATH, sources.string(), KnowledgeBase().string()}), 0);
        if (data.monographs) {
            const fs::path monographs = EditedCopy(demo / "monographs", data.editMonographs);
            EXPECT_EQ(RunTool({CLINAXIS_MONOGRAPHC_PATH, monographs.string(),
                               (device_.Programs() / "CEMonographDB-ClnX.pdb").string()}),
                      0);
        }
        DataDated(data.dated);
    }

    // Dates the knowledge base (YYYY-MM-DD).
    void DataDated(const std::string& date) const {
        EXPECT_EQ(RunTool({CLINAXIS_TIMESTAMP_PATH, Timestamp().string(), date}), 0);
    }

    // Installs a stand-in for another program of the suite.
    void Install(const std::string& name) const { device_.Install(name); }

    // `display`: "headless", or "window" (the SDL backend on its off-screen driver).
    ProgramRun Run(const std::string& script, const std::string& commandLine = "",
                   const std::string& display = "headless") const {
        return device_.Run(CLINAXIS_GERMIVEX_PATH, script, true, display, commandLine,
                           {"CLINAXIS_NOW=" + kDemoNow});
    }

    std::filesystem::path Device() const { return device_.Device(); }
    std::filesystem::path Programs() const { return device_.Programs(); }
    // Where the runs' screenshots go.
    std::filesystem::path Shots() const { return device_.Shots(); }
    std::filesystem::path KnowledgeBase() const {
        return device_.Programs() / "CEGermivexDB-Clnx.pdb";
    }
    std::filesystem::path Timestamp() const {
        return device_.Programs() / "CEGermivexTimestamp.pdb";
    }

    void LimitFileSize(std::optional<rlim_t> bytes) { device_.LimitFileSize(bytes); }

  private:
    // The demo's sources as they stand, or a copy of them in the run's folder
    // changed by `edit`.
    std::filesystem::path
    EditedCopy(const std::filesystem::path& sources,
               const std::function<void(const std::filesystem::path&)>& edit) {
        if (!edit)
            return sources;
        const std::filesystem::path copy = device_.Shots() / sources.filename();
        std::filesystem::copy(sources, copy, std::filesystem::copy_options::recursive);
        edit(copy);
        return copy;
    }

    DeviceFolder device_;
};
