#pragma once
// Blocking the calling thread for a while (the remote face check waits
// between its polls). Tests put a recorder in its place, so they can count
// and check the waits without spending them.
#include <functional>

namespace vusk::platform {

// Blocks the calling thread for `milliseconds` (nothing for 0 or less), or
// calls the test's function with it instead.
void sleepMilliseconds(int milliseconds);

using SleepFunction = std::function<void(int milliseconds)>;
// An empty function restores the real sleep.
void setSleepForTesting(SleepFunction sleep);

}  // namespace vusk::platform
