#pragma once
// A cross-process named lock: an advisory lock on a lock file under the
// emulated root (it frees itself when a holder dies). Acquiring waits at most
// the given time; `acquired()` tells whether the wait succeeded.
// The lock file is "<root>/locks/<name>.lock" with every byte of the name
// other than a letter, a digit, "-" or "_" written as "%XX". Two locks of one
// name exclude each other within one process as well. A negative time-out
// waits without end (INFINITE); 0 tries once.
#include <string>

namespace vusk::platform {

class NamedLock {
public:
    NamedLock(const std::string& name, int timeoutMs);
    ~NamedLock();
    NamedLock(const NamedLock&) = delete;
    NamedLock& operator=(const NamedLock&) = delete;

    bool acquired() const { return acquired_; }
    void release();  // frees the lock (when held) and closes the file; idempotent

private:
    int fd_ = -1;
    bool acquired_ = false;
};

}  // namespace vusk::platform
