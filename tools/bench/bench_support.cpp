/*
 * Keeps one temporary device folder per process: Folder() makes it on first use, points
 * CLINAXIS_ROOT at its "device" subfolder, and its static destructor removes it at exit. The
 * demonstration knowledge base is compiled into that folder's program folder at most once, and
 * later calls reuse the stored result or reason. WriteProgramFile and the compile both write into
 * the same folder, so each reports failure when the folder could not be made.
 */
#include "tools/bench/bench_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tools/kbc/kb_compiler.h"

namespace {

namespace fs = std::filesystem;

// A temporary device folder for the run, removed at exit.
class DeviceFolder {
  public:
    // mkdtemp rewrites the trailing XXXXXX in place, so it needs a writable, null-terminated copy
    // of the pattern; when it fails, base_ stays empty, Made() is false and CLINAXIS_ROOT is left
    // unset.
    DeviceFolder() {
        std::string pattern = (fs::temp_directory_path() / "clinaxis-bench-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data()) == nullptr) {
            return;
        }
        base_ = name.data();
        std::error_code ignored;
        fs::create_directories(ProgramFolder(), ignored);
        // The root is base/device, the folder above "Program Files/Clinaxis", where the knowledge
        // base and program files are written.
        setenv("CLINAXIS_ROOT", (base_ / "device").c_str(), 1);
    }
    ~DeviceFolder() {
        if (!base_.empty()) {
            std::error_code ignored;
            fs::remove_all(base_, ignored);
        }
    }
    DeviceFolder(const DeviceFolder&) = delete;
    DeviceFolder& operator=(const DeviceFolder&) = delete;

    bool Made() const { return !base_.empty(); }
    fs::path ProgramFolder() const { return base_ / "device" / "Program Files" / "Clinaxis"; }

  private:
    fs::path base_;
};

// A function-local static: made on the first call from any function here, destroyed at exit, which
// removes the folder.
DeviceFolder& Folder() {
    static DeviceFolder folder;
    return folder;
}

} // namespace

bool PrepareDeviceFolder() {
    return Folder().Made();
}

bool DemoKnowledgeBaseReady(std::string* error) {
    // tried limits the compile to one attempt per run; a failed compile is not retried, and its
    // reason is kept in failure for every later caller.
    static bool compiled = false;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        if (!Folder().Made()) {
            failure = "no temporary device folder";
        } else {
            KbcError kbcError;
            const fs::path output = Folder().ProgramFolder() / "CEGermivexDB-Clnx.pdb";
            compiled =
                CompileKnowledgeBase(CLINAXIS_SOURCE_DIR "/data/kb", output.string(), 0, &kbcError);
            failure = kbcError.Text();
        }
    }
    // The reason is copied out only on failure and only when the caller asked for it.
    if (!compiled && error != nullptr) {
        *error = failure;
    }
    return compiled;
}

bool WriteProgramFile(const std::string& name, const writer::Bytes& bytes) {
    if (!Folder().Made()) {
        return false;
    }
    // trunc replaces any earlier contents; the stream's state after the write tells whether the
    // whole write succeeded.
    std::ofstream out(Folder().ProgramFolder() / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool RequireKnowledgeBase(benchmark::State& state) {
    std::string error;
    if (DemoKnowledgeBaseReady(&error)) {
        return true;
    }
    // The benchmark is marked failed with the compiler's reason instead of timing against a
    // missing knowledge base.
    state.SkipWithError(("knowledge base: " + error).c_str());
    return false;
}

const std::string& ClinicalText() {
    static const std::string text =
        "Recommended regimen is active against common pathogens (Staphylococcus sp, "
        "Streptococcus sp, Pasteurella multocida, EF-4, Capnocytophaga canimorsus). "
        "If clinical deterioration or no clinical improvement occurs within 48-72 hours, "
        "reassess the diagnosis and obtain cultures/imaging; consider an Infectious Disease "
        "consultation. IV/IM antibiotics should be switched to PO antibiotics when the patient "
        "is afebrile and able to take oral medication.\n";
    return text;
}

std::string ClinicalTextOfSize(std::size_t bytes) {
    std::string text;
    // One extra copy is reserved because the last append can overshoot: for 1000 bytes and a
    // 400-byte text, three copies give 1200. A request of 0 returns an empty string.
    text.reserve(bytes + ClinicalText().size());
    while (text.size() < bytes) {
        text += ClinicalText();
    }
    return text;
}
