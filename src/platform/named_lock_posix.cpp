#include "platform/named_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>

#include "platform/fnv1a.h"
#include "platform/winpath.h"

namespace vusk::platform {
namespace {

// Letters, digits, "-" and "_" stay; every other byte becomes "%XX", so the
// name can never leave the locks folder and distinct names stay distinct. A
// name too long for one file name (255 bytes) keeps its start and gains the
// 64-bit FNV-1a hash of the whole name.
std::string lockFileName(const std::string& name) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : name) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_';
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0xF]);
        }
    }
    constexpr size_t kMaxStem = 200;
    if (out.size() > kMaxStem) {
        char tail[24];
        std::snprintf(tail, sizeof tail, "~%016llx", static_cast<unsigned long long>(fnv1a64(name)));
        out = out.substr(0, kMaxStem) + tail;
    }
    return out + ".lock";
}

}  // namespace

NamedLock::NamedLock(const std::string& name, int timeoutMs) {
    std::filesystem::path folder = winRoot() / "locks";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    fd_ = ::open((folder / lockFileName(name)).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) return;
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            acquired_ = true;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) break;
        auto now = Clock::now();
        if (timeoutMs >= 0 && now >= deadline) break;
        auto pause = std::chrono::milliseconds(5);
        if (timeoutMs >= 0 && deadline - now < pause)
            pause = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now) + std::chrono::milliseconds(1);
        std::this_thread::sleep_for(pause);
    }
}

NamedLock::~NamedLock() { release(); }

void NamedLock::release() {
    if (fd_ < 0) return;
    if (acquired_) ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
    acquired_ = false;
}

}  // namespace vusk::platform
