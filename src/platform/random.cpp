#include "platform/random.h"

#include <chrono>
#include <mutex>
#include <random>

namespace vusk::platform {
namespace {

// The process generator, as the original platform keeps one.
struct ProcessGenerator {
    std::mutex mutex;
    std::mt19937_64 engine{std::random_device{}()};
};

ProcessGenerator& generator() {
    static ProcessGenerator instance;
    return instance;
}

}  // namespace

void randomize() {
    // The low 32 bits of the high-resolution clock, as the system seeds it.
    auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    ProcessGenerator& g = generator();
    std::lock_guard<std::mutex> lock(g.mutex);
    g.engine.seed(static_cast<std::uint32_t>(ticks));
}

std::int64_t randomBelow(std::int64_t range) {
    if (range <= 0) return 0;
    ProcessGenerator& g = generator();
    std::lock_guard<std::mutex> lock(g.mutex);
    return std::uniform_int_distribution<std::int64_t>(0, range - 1)(g.engine);
}

}  // namespace vusk::platform
