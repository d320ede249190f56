// A fresh handheld folder, desktop folder and transcript for one test; the
// environment that points at them is restored afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// Makes a unique temporary tree holding a handheld folder (with its program folder), a desktop
// folder and a transcript path, and points three environment variables at them. Destroying it
// restores those variables and deletes the tree. Copying is disabled, since two copies would each
// restore the variables and remove the same tree.
class TempDeviceFolder {
  public:
    TempDeviceFolder() {
        // mkdtemp replaces the trailing XXXXXX in place, so it needs a writable, null-terminated
        // buffer rather than the string's own storage.
        std::string pattern = (std::filesystem::temp_directory_path() / "clinaxis-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        base_ = mkdtemp(name.data());
        std::filesystem::create_directories(DeviceRoot() + "/Program Files/Clinaxis");
        std::filesystem::create_directories(DesktopRoot());
        SetEnvironment("CLINAXIS_ROOT", DeviceRoot());
        SetEnvironment("CLINAXIS_DESKTOP_ROOT", DesktopRoot());
        SetEnvironment("CLINAXIS_TRANSCRIPT", TranscriptPath());
    }

    ~TempDeviceFolder() {
        // Each variable set through SetEnvironment gets back the value it had before the first
        // set, or is unset if it had none.
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        std::error_code ignored;
        // The error_code overload stops a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(base_, ignored);
    }

    TempDeviceFolder(const TempDeviceFolder&) = delete;
    TempDeviceFolder& operator=(const TempDeviceFolder&) = delete;

    // Sets a variable for the life of the folder (null value: unset).
    void SetEnvironment(const std::string& name, const std::optional<std::string>& value) {
        // Only the first set of a name records the old value, so later sets still restore the
        // value from before the folder existed.
        if (saved_.find(name) == saved_.end()) {
            const char* old = std::getenv(name.c_str());
            saved_[name] = old == nullptr ? std::nullopt : std::optional<std::string>(old);
        }
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }

    std::string Base() const { return base_.string(); }
    std::string DeviceRoot() const { return (base_ / "device").string(); }
    std::string DesktopRoot() const { return (base_ / "desktop").string(); }
    std::string TranscriptPath() const { return (base_ / "transcript.txt").string(); }
    std::string ProgramFolder() const { return DeviceRoot() + "/Program Files/Clinaxis"; }

    // Writes a host file below the handheld folder ("Program Files/Clinaxis/X").
    void WriteDeviceFile(const std::string& relative, const std::string& bytes) const {
        WriteHostFile(DeviceRoot() + "/" + relative, bytes);
    }

    static void WriteHostFile(const std::string& path, const std::string& bytes) {
        // Missing parent folders are created first; trunc replaces any earlier content of the
        // file.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    static std::string ReadHostFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // A file that cannot be opened reads as an empty string.
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::vector<std::string> TranscriptLines() const {
        std::istringstream in(ReadHostFile(TranscriptPath()));
        std::vector<std::string> lines;
        // Splits on '\n' only, so lines from CRLF text keep their '\r'; a last line without a
        // newline is still returned.
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

  private:
    std::filesystem::path base_;
    // Maps each variable name to its value before the first set; nullopt means it was unset.
    std::map<std::string, std::optional<std::string>> saved_;
};
