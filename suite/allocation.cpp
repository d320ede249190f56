#include "suite/allocation.h"

#include <cstdlib>

namespace {
int successesLeft = -1;
bool failOnlyOne = false;
std::uint64_t failures = 0;
std::uint64_t successes = 0;
} // namespace

void* SuiteAlloc(std::size_t size) {
    if (successesLeft == 0) {
        ++failures;
        if (failOnlyOne) {
            successesLeft = -1;
        }
        return nullptr;
    }
    void* block = std::calloc(1, size == 0 ? 1 : size);
    if (block == nullptr) {
        ++failures;
        return nullptr;
    }
    if (successesLeft > 0) {
        --successesLeft;
    }
    ++successes;
    return block;
}

void SuiteFree(void* block) {
    std::free(block);
}

std::uint64_t FailedAllocationCount() {
    return failures;
}

void FailAllocationAfter(int successesAllowed) {
    successesLeft = successesAllowed;
    failOnlyOne = false;
}

void FailOneAllocationAfter(int successesAllowed) {
    successesLeft = successesAllowed;
    failOnlyOne = true;
}

std::uint64_t SuccessfulAllocationCount() {
    return successes;
}
