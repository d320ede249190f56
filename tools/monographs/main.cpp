// monographc SOURCE_DIR OUTPUT: builds the monograph file from the readable
// monograph sources.
#include <cstdio>
#include <ctime>

#include "tools/monographs/monograph_source.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: monographc SOURCE_DIR OUTPUT\n");
        return 2;
    }
    KbcError error;
    if (!CompileMonographs(argv[1], argv[2], static_cast<std::int64_t>(std::time(nullptr)),
                           &error)) {
        std::fprintf(stderr, "monographc: %s\n", error.Text().c_str());
        return 1;
    }
    return 0;
}
