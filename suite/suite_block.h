// An owning box over SuiteAlloc: a zero-filled block of plain values, freed
// with its owner; empty when the allocation failed.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "suite/allocation.h"

struct SuiteFreeDeleter {
    void operator()(void* block) const { SuiteFree(block); }
};

template <typename T> class SuiteBlock {
    static_assert(std::is_trivial_v<T>, "the block's zero bytes are its values");

  public:
    SuiteBlock() = default;
    static SuiteBlock Allocate(std::size_t count) {
        SuiteBlock block;
        block.block_.reset(static_cast<T*>(SuiteAlloc(count * sizeof(T))));
        return block;
    }

    T* get() const { return block_.get(); }
    T& operator[](std::size_t i) const { return block_[i]; }
    explicit operator bool() const { return block_ != nullptr; }
    void reset() { block_.reset(); }

  private:
    std::unique_ptr<T[], SuiteFreeDeleter> block_;
};
