// topicc SOURCE_DIR OUTPUT.pdb: compiles the readable topic sources.
#include <cstdio>
#include <ctime>

#include "tools/topicc/topic_compiler.h"

// Compiles the topic sources of SOURCE_DIR into OUTPUT.pdb, using the current time as the creation
// time; exits 2 on wrong arguments, 1 with the error text on failure, and 0 on success.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: topicc SOURCE_DIR OUTPUT.pdb\n");
        return 2;
    }
    KbcError error;
    if (!CompileTopics(argv[1], argv[2], static_cast<std::int64_t>(std::time(nullptr)), &error)) {
        std::fprintf(stderr, "topicc: %s\n", error.Text().c_str());
        return 1;
    }
    return 0;
}
