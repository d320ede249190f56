// Every allocation of the suite goes through here, zero-filled, so that tests
// can make one fail and check that the caller survives it.
#pragma once

#include <cstddef>

void* SuiteAlloc(std::size_t size);
void SuiteFree(void* block);

// Test hook: after `successes` more successful allocations every one fails,
// until a negative count switches failures off again.
void FailAllocationAfter(int successes);
