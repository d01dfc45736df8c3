#pragma once
// Pseudo-random integers as the original draws them: a generator seeded
// afresh from the clock where the system says so. Before the first
// randomize() the generator starts from an unpredictable seed. Thread-safe.
#include <cstdint>

namespace vusk::platform {

// Seeds the process generator from the high-resolution clock.
void randomize();
// Uniform integer in [0, range) from the process generator (0 for range <= 0).
std::int64_t randomBelow(std::int64_t range);

}  // namespace vusk::platform
