/*
 * Sends each wait through one process-wide function slot. A function set there receives every
 * request, zero and negative ones included; while the slot is empty, the thread really sleeps.
 */
#include "platform/sleep.h"

#include <chrono>
#include <thread>

namespace vusk::platform {
namespace {

SleepFunction& testSleep() {
    static SleepFunction sleep;
    return sleep;
}

}  // namespace

void sleepMilliseconds(int milliseconds) {
    if (const SleepFunction& sleep = testSleep()) {
        sleep(milliseconds);
        return;
    }
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void setSleepForTesting(SleepFunction sleep) { testSleep() = std::move(sleep); }

}  // namespace vusk::platform
