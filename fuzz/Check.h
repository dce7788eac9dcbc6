#pragma once
// A fuzz target's own assertion: a condition that does not hold stops the fuzzer with a finding.

namespace fuzz {

inline void Check(bool condition) {
    if (!condition)
        __builtin_trap();
}

} // namespace fuzz
