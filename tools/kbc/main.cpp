// kbc SOURCE_DIR OUTPUT.pdb: compiles the readable knowledge-base sources.
#include <cstdio>
#include <ctime>

#include "tools/kbc/kb_compiler.h"

// Exits with 2 on a wrong argument count, with 1 and "kbc: file:line: reason" when compiling
// fails, and with 0 on success; the creation date is the current time.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kbc SOURCE_DIR OUTPUT.pdb\n");
        return 2;
    }
    KbcError error;
    if (!CompileKnowledgeBase(argv[1], argv[2], static_cast<std::int64_t>(std::time(nullptr)),
                              &error)) {
        std::fprintf(stderr, "kbc: %s\n", error.Text().c_str());
        return 1;
    }
    return 0;
}
