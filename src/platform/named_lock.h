#pragma once
// A cross-process named lock: an advisory lock on a lock file under the
// emulated root (it frees itself when a holder dies). Acquiring waits at most
// the given time; `acquired()` tells whether the wait succeeded.
#include <string>

namespace vusk::platform {

class NamedLock {
public:
    NamedLock(const std::string& name, int timeoutMs);
    ~NamedLock();
    NamedLock(const NamedLock&) = delete;
    NamedLock& operator=(const NamedLock&) = delete;

    bool acquired() const { return acquired_; }
    void release();

private:
    int fd_ = -1;
    bool acquired_ = false;
};

}  // namespace vusk::platform
