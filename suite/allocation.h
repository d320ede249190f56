// Every allocation of the suite goes through here, zero-filled, so that tests
// can make one fail and check that the caller survives it.
#pragma once

#include <cstddef>
#include <cstdint>

void* SuiteAlloc(std::size_t size);
void SuiteFree(void* block);

// How many allocations have failed since the program started; it only grows.
std::uint64_t FailedAllocationCount();

// The sticky failure flag of one piece of work: once any allocation fails
// after the watch was made, Failed() stays true, however the code in between
// coped with the null it got.
class AllocationFailureWatch {
  public:
    AllocationFailureWatch() : start_(FailedAllocationCount()) {}
    bool Failed() const { return FailedAllocationCount() != start_; }

  private:
    std::uint64_t start_;
};

// Test hook: after `successes` more successful allocations every one fails,
// until a negative count switches failures off again.
void FailAllocationAfter(int successes);
// Test hook: after `successes` more successful allocations the next one
// fails, and the ones after it succeed again.
void FailOneAllocationAfter(int successes);
// Test hook: how many allocations have succeeded since the program started.
std::uint64_t SuccessfulAllocationCount();
