// The stable figures of the speed goals, counted from outside the program:
// it runs one measured region, whose instructions callgrind counts (the
// region is the function ClinaxisMeasuredRegion) and whose system calls
// strace counts (the region lies between two writes to no file that carry
// the marks below). tools/bench/stable_figures.sh runs both.
//
//   bench_figures open            the first opening of the knowledge base
//   bench_figures case NAME [N]   N recommendations of a demonstration case
//                                 whose syndrome records are loaded
//   bench_figures cases           the names of the demonstration cases
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <malloc.h>
#include <unistd.h>

#include "engine/knowledge_base.h"
#include "engine/regimen_pipeline.h"
#include "suite/allocation.h"
#include "tools/bench/bench_support.h"
#include "tools/demo_cases/demo_cases.h"

namespace {

constexpr char kBeginMark[] = "clinaxis-measure-begin";
constexpr char kEndMark[] = "clinaxis-measure-end";

// A write that fails at once, so that strace shows where the region lies.
void Mark(const char* mark) {
    ssize_t ignored = write(-1, mark, std::strlen(mark));
    (void)ignored;
}

struct Region {
    EngineContext* ctx;
    int repeat;
    int failures;
};

void OpenOnce(void* work) {
    auto* region = static_cast<Region*>(work);
    char error[kKnowledgeBaseErrorSize];
    if (OpenKnowledgeBase(region->ctx, 0, 1, error) != 1) {
        ++region->failures;
    }
}

void ComputeRepeatedly(void* work) {
    auto* region = static_cast<Region*>(work);
    EngineContext* ctx = region->ctx;
    for (int i = 0; i < region->repeat; ++i) {
        int success = -1;
        RegimenGroup* groups = nullptr;
        {
            const CaseLoan loan(ctx, ctx->selections);
            groups = ComputeRecommendations(ctx, ctx->selections, &success);
        }
        if (groups == nullptr) {
            ++region->failures;
        }
        FreeRegimenGroups(&groups);
    }
}

} // namespace

// The function callgrind counts; never inlined, so that it stays one.
extern "C" __attribute__((noinline)) void ClinaxisMeasuredRegion(void (*run)(void*), void* work) {
    Mark(kBeginMark);
    run(work);
    Mark(kEndMark);
}

namespace {

const DemoCaseInput* FindCase(const char* name) {
    for (const DemoCaseInput& demo : DemoCaseInputs()) {
        if (std::strcmp(demo.name, name) == 0) {
            return &demo;
        }
    }
    return nullptr;
}

int Usage() {
    std::fprintf(stderr, "usage: bench_figures open | case NAME [REPEAT] | cases\n");
    return 2;
}

int Run(int argc, char** argv) {
    if (argc < 2) {
        return Usage();
    }
    const std::string mode = argv[1];
    if (mode == "cases") {
        for (const DemoCaseInput& demo : DemoCaseInputs()) {
            std::printf("%s\n", demo.name);
        }
        return 0;
    }
    const DemoCaseInput* demo = nullptr;
    int repeat = 1;
    if (mode == "case") {
        demo = argc >= 3 ? FindCase(argv[2]) : nullptr;
        if (demo == nullptr) {
            return Usage();
        }
        repeat = argc >= 4 ? std::atoi(argv[3]) : 10;
    } else if (mode != "open") {
        return Usage();
    }
    std::string error;
    if (!PrepareDeviceFolder() || !DemoKnowledgeBaseReady(&error)) {
        std::fprintf(stderr, "bench_figures: no knowledge base: %s\n", error.c_str());
        return 1;
    }
    auto* ctx = static_cast<EngineContext*>(SuiteAlloc(sizeof(EngineContext)));
    if (ctx == nullptr) {
        return 1;
    }
    Region region{ctx, repeat, 0};
    // Compiling the knowledge base left the heap full of freed blocks, which
    // a program's start has not: they are merged now, not in the region.
    malloc_trim(0);
    if (demo == nullptr) {
        ClinaxisMeasuredRegion(OpenOnce, &region);
    } else {
        OpenOnce(&region);
        if (EnterDemoCase(ctx, *demo) != 1) {
            ++region.failures;
        }
        // The first computation settles the heap; the region counts the others.
        region.repeat = 1;
        ComputeRepeatedly(&region);
        region.repeat = repeat;
        ClinaxisMeasuredRegion(ComputeRepeatedly, &region);
    }
    CloseKnowledgeBase(ctx);
    SuiteFree(ctx);
    if (region.failures != 0) {
        std::fprintf(stderr, "bench_figures: the measured work failed\n");
        return 1;
    }
    std::printf("repeat %d\n", repeat);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return Run(argc, argv);
}
