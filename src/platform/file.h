#pragma once
// The library's one way to move a file's bytes. Paths are Windows paths
// (mapped as winpath.h says) or native absolute ones ("/..."). Every failure
// is a FileError (a vusk::Error) whose GBK message names the path as the caller gave it:
//   "Cannot open file \"<path>\". <system text>"    (readFile: open)
//   "Cannot read file \"<path>\". <system text>"    (readFile: read, too large)
//   "Cannot create file \"<path>\". <system text>"  (appendFile, AppendFile, replaceFile: open)
//   "Write error on \"<path>\". <system text>"      (appendFile, AppendFile, replaceFile: write, close, rename)
// The system text is systemErrorText() of the failure ("Not a regular file"
// for what readFile refuses to open).
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/error.h"

namespace vusk::platform {

// What every function here throws: the message above and the errno value.
class FileError : public Error {
public:
    FileError(const std::string& gbkMessage, int systemError) : Error(gbkMessage), systemError_(systemError) {}
    int systemError() const { return systemError_; }

private:
    int systemError_;
};

// The whole file. A folder fails to open ("Is a directory"), and so does
// anything else that is not a regular file ("Not a regular file": a FIFO
// would hang a plain open, a device never ends), before a byte is read; a file of
// more than `maxBytes` bytes fails to read ("File too large") before any is
// read. A symbolic link is followed.
std::string readFile(std::string_view path, std::size_t maxBytes);

// Appends at the file's current end (also when another program writes to
// it), creating the file when it is missing; its folder must exist. All or
// nothing: a write that fails part-way (a full disk) cuts the file back to
// its length before the call, unless another writer appended meanwhile.
void appendFile(std::string_view path, std::string_view bytes);

// Writes a temporary file beside the target and renames it over the target,
// so a crash leaves the old file or the new one, never half of one. An
// existing file's permission bits are kept; a new file gets rw-r--r--. A
// symbolic link is written through: the file it names is replaced, the link
// stays.
// On failure the target is left as it was.
void replaceFile(std::string_view path, std::string_view bytes);

// A file kept open for appending, for a writer that adds line after line
// (the day-file logger). Opening creates the file when it is missing.
class AppendFile {
public:
    explicit AppendFile(std::string_view path);
    ~AppendFile();
    AppendFile(AppendFile&& other) noexcept;
    AppendFile& operator=(AppendFile&& other) noexcept;
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    // Every byte reaches the file before the call returns (no buffering here).
    void append(std::string_view bytes);

private:
    std::string path_;
    int fd_ = -1;
};

// The system's text for an errno value (strerror in the current locale), as GBK.
std::string systemErrorText(int error);

// Test hook, so that a log or store failure can be tested without a full
// disk: the n-th file operation from now (1 = the next) fails with `error`
// as if the system had refused it. Operations are the calls of readFile,
// appendFile, replaceFile, the opening of an AppendFile and each of its
// appends. A failing read gives "Cannot read file", a failing opening
// "Cannot create file", a failing append or replacement "Write error on";
// none of them changes the file (a missing one is not created). n <= 0
// disarms the hook; it disarms itself once it has fired. Process-wide.
void failNthFileOperation(int n, int error);

}  // namespace vusk::platform
