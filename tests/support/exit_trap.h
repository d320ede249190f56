// ExitProcess in a test: the hook throws, so the test goes on after the call
// and reads the code the program ended with.
#pragma once

#include <stdexcept>

#include "platform/services/process.h"

struct ExitTrapped : std::runtime_error {
    UINT code;
    explicit ExitTrapped(UINT c) : std::runtime_error("exit"), code(c) {}
};

inline void ThrowOnExit(UINT code) {
    throw ExitTrapped(code);
}
