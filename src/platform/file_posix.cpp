#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/encoding.h"
#include "platform/winpath.h"

namespace vusk::platform {
namespace {

std::atomic<int> failCountdown{0};
std::atomic<int> failError{0};

// True when the armed hook makes this operation fail; the error is then in errno.
bool injectedFailure() {
    int remaining = failCountdown.load();
    while (remaining > 0) {
        if (failCountdown.compare_exchange_weak(remaining, remaining - 1)) {
            if (remaining != 1) return false;
            errno = failError.load();
            return true;
        }
    }
    return false;
}

std::string quoted(std::string_view path) { return "\"" + std::string(path) + "\". "; }

[[noreturn]] void fail(const char* what, std::string_view path, int error) {
    throw FileError(std::string(what) + quoted(path) + systemErrorText(error), error);
}

std::string nativeOf(std::string_view path) { return toNativePath(path).string(); }

// strerror_r comes in two forms: XSI returns 0 and fills the buffer, GNU
// returns the text. Whichever the C library declares is picked.
[[maybe_unused]] std::string errorText(int result, const char* buffer, int error) {
    return result == 0 ? std::string(buffer) : "Unknown error " + std::to_string(error);
}
[[maybe_unused]] std::string errorText(const char* text, const char*, int) { return text; }

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now and reports the close's own failure (data a full disk refused).
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

int openForAppend(const std::string& native) {
    int fd;
    do {
        fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

}  // namespace

std::string systemErrorText(int error) {
    char buffer[256] = {};
    return utf8ToGbk(errorText(strerror_r(error, buffer, sizeof buffer), buffer, error));
}

void failNthFileOperation(int n, int error) {
    failError.store(error);
    failCountdown.store(n > 0 ? n : 0);
}

[[noreturn]] void notRegular(std::string_view path) {
    throw FileError("Cannot open file " + quoted(path) + "Not a regular file", EINVAL);
}

std::string readFile(std::string_view path, std::size_t maxBytes) {
    const std::string native = nativeOf(path);
    const bool injected = injectedFailure();
    const int injectedError = errno;
    // Only regular files are read: a FIFO would block a plain open until a
    // writer came (not this one: it does not wait) and a device never ends.
    int fd;
    do {
        fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) fail("Cannot open file ", path, errno);
    Descriptor file(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) fail("Cannot read file ", path, errno);
    if (S_ISDIR(info.st_mode)) fail("Cannot open file ", path, EISDIR);
    if (!S_ISREG(info.st_mode)) notRegular(path);
    if (injected) fail("Cannot read file ", path, injectedError);
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) fail("Cannot read file ", path, EFBIG);

    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail("Cannot read file ", path, errno);
        if (n == 0) break;
        if (static_cast<std::size_t>(n) > maxBytes - bytes.size()) fail("Cannot read file ", path, EFBIG);
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    return bytes;
}

void appendFile(std::string_view path, std::string_view bytes) {
    if (injectedFailure()) fail("Write error on ", path, errno);
    Descriptor file(openForAppend(nativeOf(path)));
    if (file.get() < 0) fail("Cannot create file ", path, errno);
    struct stat before {};
    const bool sized = ::fstat(file.get(), &before) == 0;
    if (!writeAll(file.get(), bytes)) {
        const int error = errno;
        // A torn record would spoil the records after it: the file goes back
        // to its length before this one, unless another writer appended
        // since (its bytes stand after ours and must stay).
        struct stat after {};
        if (sized && ::fstat(file.get(), &after) == 0 && after.st_size > before.st_size &&
            after.st_size - before.st_size <= static_cast<off_t>(bytes.size()))
            static_cast<void>(::ftruncate(file.get(), before.st_size));
        fail("Write error on ", path, error);
    }
    if (!file.close()) fail("Write error on ", path, errno);
}

AppendFile::AppendFile(std::string_view path) : path_(path) {
    if (injectedFailure()) fail("Cannot create file ", path_, errno);
    fd_ = openForAppend(nativeOf(path_));
    if (fd_ < 0) fail("Cannot create file ", path_, errno);
}

AppendFile::~AppendFile() {
    if (fd_ >= 0) ::close(fd_);
}

AppendFile::AppendFile(AppendFile&& other) noexcept
    : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)) {}

AppendFile& AppendFile::operator=(AppendFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        path_ = std::move(other.path_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

void AppendFile::append(std::string_view bytes) {
    if (injectedFailure()) fail("Write error on ", path_, errno);
    if (!writeAll(fd_, bytes)) fail("Write error on ", path_, errno);
}

void replaceFile(std::string_view path, std::string_view bytes) {
    // A symbolic link stays one: the file it names is the one replaced.
    std::filesystem::path native = toNativePath(path);
    std::error_code ec;
    if (std::filesystem::is_symlink(native, ec)) {
        const std::filesystem::path target = std::filesystem::weakly_canonical(native, ec);
        if (!ec) native = target;
    }
    const bool injected = injectedFailure();
    const int injectedError = errno;
    std::string temporary = (native.parent_path() / ("." + native.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) fail("Cannot create file ", path, errno);
    Descriptor file(fd);
    struct stat existing {};
    ::fchmod(fd, ::stat(native.c_str(), &existing) == 0 ? existing.st_mode & 07777 : 0644);

    int error = injected ? injectedError : 0;
    if (!error && !writeAll(fd, bytes)) error = errno;
    if (!file.close() && !error) error = errno;
    if (!error && std::rename(temporary.c_str(), native.c_str()) != 0) error = errno;
    if (!error) return;
    ::unlink(temporary.c_str());
    fail("Write error on ", path, error);
}

}  // namespace vusk::platform
