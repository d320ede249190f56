// timestamp OUTPUT.pdb [YYYY-MM-DD]: the file whose header carries the date
// of the knowledge-base data (today when no date is given).
#include <cstdio>
#include <ctime>
#include <string>

#include "tools/kbc/pdb_output.h"
#include "tools/kbc/timestamp_date.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: timestamp OUTPUT.pdb [YYYY-MM-DD]\n");
        return 2;
    }
    std::int64_t date = static_cast<std::int64_t>(std::time(nullptr));
    if (argc == 3 && !ParseDataDate(argv[2], &date)) {
        std::fprintf(stderr, "timestamp: bad date '%s' (YYYY-MM-DD)\n", argv[2]);
        return 1;
    }
    KbcError error;
    if (!WriteFileAtomically(argv[1], *PdbFileBytes("CEGermivexTimestamp", {}, date), &error)) {
        std::fprintf(stderr, "timestamp: %s\n", error.Text().c_str());
        return 1;
    }
    return 0;
}
