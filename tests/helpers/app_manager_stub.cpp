// Test helper standing in for the desktop's application manager: writes the
// arguments it was started with to the file named by APP_MANAGER_STUB_OUT,
// each followed by a zero byte, runs on for APP_MANAGER_STUB_MS milliseconds,
// then writes "<out>.ended" and exits with APP_MANAGER_STUB_EXIT (default 0).
// A test that finds the ".ended" file once its program has finished knows
// that the program waited for this one.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    return std::fclose(file) == 0;
}

long Number(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text == nullptr ? fallback : std::strtol(text, nullptr, 10);
}

} // namespace

int main(int argc, char** argv) {
    const char* out = std::getenv("APP_MANAGER_STUB_OUT");
    if (out == nullptr)
        return 2;
    std::string arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(argv[i]);
        arguments.push_back('\0');
    }
    if (!WriteFile(out, arguments))
        return 3;
    std::this_thread::sleep_for(std::chrono::milliseconds(Number("APP_MANAGER_STUB_MS", 0)));
    if (!WriteFile(std::string(out) + ".ended", "ended"))
        return 3;
    return static_cast<int>(Number("APP_MANAGER_STUB_EXIT", 0));
}
