// Test helper: writes the arguments it was started with to the file named by
// ARGV_RECORDER_OUT, each followed by a zero byte, so that a test can see
// exactly what arrived.
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    const char* out = std::getenv("ARGV_RECORDER_OUT");
    if (out == nullptr) {
        return 2;
    }
    std::FILE* file = std::fopen(out, "wb");
    if (file == nullptr) {
        return 3;
    }
    for (int i = 0; i < argc; ++i) {
        std::fwrite(argv[i], 1, std::strlen(argv[i]) + 1, file);
    }
    std::fclose(file);
    const char* code = std::getenv("ARGV_RECORDER_EXIT");
    return code == nullptr ? 0 : std::atoi(code);
}
