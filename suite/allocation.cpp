#include "suite/allocation.h"

#include <cstdlib>

namespace {
int successesLeft = -1;
}

void* SuiteAlloc(std::size_t size) {
    if (successesLeft == 0) {
        return nullptr;
    }
    if (successesLeft > 0) {
        --successesLeft;
    }
    return std::calloc(1, size == 0 ? 1 : size);
}

void SuiteFree(void* block) {
    std::free(block);
}

void FailAllocationAfter(int successes) {
    successesLeft = successes;
}
