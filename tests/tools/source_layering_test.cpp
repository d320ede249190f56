// The libraries link one way: programs stand on the list controls, the
// engine and its modules on the suite library, everything on the platform,
// and the desktop installer on the platform alone. This test reads the
// includes of every source file and fails on one that reaches a folder its
// own folder must not use.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// The folders each folder's sources may include from (its own included).
const std::map<std::string, std::set<std::string>>& Layers() {
    static const std::map<std::string, std::set<std::string>> layers = {
        {"platform", {"platform"}},
        {"suite", {"suite", "platform"}},
        {"engine", {"engine", "modules", "suite", "platform"}},
        {"modules", {"modules", "engine", "suite", "platform"}},
        {"suite_controls", {"suite_controls", "suite", "platform"}},
        {"main_program",
         {"main_program", "suite_controls", "engine", "modules", "suite", "platform"}},
        {"infection_control", {"infection_control", "suite_controls", "suite", "platform"}},
        {"launcher", {"launcher", "suite_controls", "suite", "platform"}},
        {"desktop_installer", {"desktop_installer", "platform"}},
        // The data builders share the file layouts with the programs' readers,
        // and the benchmarks time the programs' own code.
        {"tools",
         {"tools", "main_program", "infection_control", "engine", "modules", "suite",
          "suite_controls", "platform"}},
    };
    return layers;
}

// The project header a line includes ("suite/concept_list.h" of
// `#include "suite/concept_list.h"`); empty when it includes none.
std::string QuotedInclude(const std::string& line) {
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') {
        return "";
    }
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) {
        return "";
    }
    const std::size_t open = line.find('"', at + 7);
    const std::size_t close = open == std::string::npos ? open : line.find('"', open + 1);
    if (close == std::string::npos) {
        return "";
    }
    return line.substr(open + 1, close - open - 1);
}

// Whether a source of `folder` may include the project header `included`
// (a path such as "suite/concept_list.h"). Tests may include anything.
bool IncludeAllowed(const std::string& folder, const std::string& included) {
    if (folder == "tests") {
        return true;
    }
    const auto layer = Layers().find(folder);
    const std::size_t slash = included.find('/');
    if (layer == Layers().end() || slash == std::string::npos) {
        return false;
    }
    return layer->second.count(included.substr(0, slash)) != 0;
}

TEST(SourceLayering, RulesFollowTheLibraries) {
    const struct {
        const char* folder;
        const char* included;
        bool allowed;
    } cases[] = {
        {"engine", "suite/concept_list.h", true},
        {"modules", "engine/module_kit.h", true},
        {"engine", "modules/dispatch.h", true},
        {"engine", "suite_controls/form_list.h", false},
        {"engine", "main_program/report_screen.h", false},
        {"suite", "engine/engine_context.h", false},
        {"suite", "platform/services/files.h", true},
        {"platform", "suite/allocation.h", false},
        {"suite_controls", "engine/engine_context.h", false},
        {"main_program", "suite_controls/form_list.h", true},
        {"main_program", "engine/regimen_pipeline.h", true},
        {"main_program", "infection_control/topic_file.h", false},
        {"infection_control", "engine/engine_context.h", false},
        {"launcher", "main_program/frame.h", false},
        {"desktop_installer", "platform/services/files.h", true},
        {"desktop_installer", "suite/pdb_file.h", false},
        {"tools", "engine/kb_entries.h", true},
        {"tools", "tests/support/kb_fixture.h", false},
        {"tools", "main_program/monograph_layout.h", true},
        {"engine", "kb_entries.h", false}, // always by its path from the root
        {"tests", "main_program/frame.h", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IncludeAllowed(c.folder, c.included), c.allowed)
            << c.folder << " includes " << c.included;
    }
}

TEST(SourceLayering, ReadsQuotedIncludesOnly) {
    EXPECT_EQ(QuotedInclude("#include \"suite/allocation.h\""), "suite/allocation.h");
    EXPECT_EQ(QuotedInclude("  #  include \"a/b.h\" // why"), "a/b.h");
    EXPECT_EQ(QuotedInclude("#include <vector>"), "");
    EXPECT_EQ(QuotedInclude("// #include \"engine/x.h\""), "");
    EXPECT_EQ(QuotedInclude("#define include \"x\""), "");
}

TEST(SourceLayering, NoSourceIncludesAFolderItMustNot) {
    const fs::path root = CLINAXIS_SOURCE_DIR;
    std::vector<std::string> violations;
    int sources = 0;
    for (const auto& [folder, allowed] : Layers()) {
        if (!fs::is_directory(root / folder)) {
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) {
                continue;
            }
            ++sources;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                const std::string included = QuotedInclude(line);
                if (!included.empty() && !IncludeAllowed(folder, included)) {
                    violations.push_back(fs::relative(entry.path(), root).string() + ":" +
                                         std::to_string(number) + ": includes " + included);
                }
            }
        }
    }
    EXPECT_GT(sources, 100);
    std::string report;
    for (const std::string& violation : violations) {
        report += violation + "\n";
    }
    EXPECT_TRUE(violations.empty()) << report;
}

// The platform's own layers, bottom first: a platform source includes from
// its own layer and the ones below. Files directly in platform/ (windows.h, the
// programs' header, and its 8-bit calls) stand over services, window and gdi.
int PlatformLayer(const std::string& path) {
    static const std::vector<std::string> layers = {
        "platform/services/", "platform/window/",  "platform/gdi/",      "platform/",
        "platform/controls/", "platform/dialogs/", "platform/backends/", "platform/driving/",
        "platform/entry/",    "platform/embed/"};
    int found = -1;
    for (int i = 0; i < static_cast<int>(layers.size()); ++i) {
        const std::string& folder = layers[static_cast<std::size_t>(i)];
        const bool inFolder = path.compare(0, folder.size(), folder) == 0;
        const bool direct = path.find('/', folder.size()) == std::string::npos;
        if (inFolder && direct)
            found = i;
    }
    return found;
}

TEST(SourceLayering, PlatformLayersIncludeDownwardOnly) {
    EXPECT_EQ(PlatformLayer("platform/windows.h"), 3);
    EXPECT_EQ(PlatformLayer("platform/gdi/gdi.h"), 2);
    EXPECT_EQ(PlatformLayer("platform/backends/backend_sdl.cpp"), 6);
    EXPECT_EQ(PlatformLayer("suite/files.h"), -1);

    const fs::path root = CLINAXIS_SOURCE_DIR;
    std::vector<std::string> violations;
    int sources = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root / "platform")) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
            continue;
        ++sources;
        const std::string path = fs::relative(entry.path(), root).generic_string();
        const int own = PlatformLayer(path);
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string included = QuotedInclude(line);
            if (included.rfind("platform/", 0) == 0 && PlatformLayer(included) > own)
                violations.push_back(path + ":" + std::to_string(number) + ": includes " +
                                     included);
        }
    }
    EXPECT_GT(sources, 40);
    std::string report;
    for (const std::string& violation : violations)
        report += violation + "\n";
    EXPECT_TRUE(violations.empty()) << report;
}

} // namespace
