#include <cstdlib>

#include "tools/bench/bench_support.h"

// The programs measure text in the headless window system: no window opens,
// and characters are measured with the real fonts.
int main(int argc, char** argv) {
    setenv("CLINAXIS_DISPLAY", "headless", 1);
    unsetenv("CLINAXIS_FIXED_METRICS");
    setenv("CLINAXIS_SPAWN", "record", 1);
    PrepareDeviceFolder();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
