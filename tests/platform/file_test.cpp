/*
 * Checks reading, appending and replacing through Windows paths that map into a temporary root,
 * and the exact text of the errors. Results are read back with the test helper on native paths, so
 * the code under test does not vouch for itself. A countdown hook, shared by the file operations,
 * makes a chosen one fail with a given system error; it has to be armed right before the calls it
 * should count.
 */
#include "platform/file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "support/temp_root.h"

namespace vusk::platform {
namespace {
namespace fs = std::filesystem;
using test::TempRoot;

// Returns the error text for comparison. Exceptions other than FileError pass through and fail the
// test, and the text for success matches no expected message.
std::string failureOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const FileError& e) {
        return e.what();
    }
    return "(no failure)";
}

TEST(File, ReadsAppendsAndReplacesThroughWindowsPaths) {
    TempRoot root;
    fs::create_directories(root.native("d/data"));
    appendFile("D:\\Data\\log.txt", "one\r\n");
    appendFile("d:\\data\\LOG.TXT", "two\r\n");  // names found without regard to case
    EXPECT_EQ(readFile("d:\\data\\log.txt", 10), "one\r\ntwo\r\n");
    EXPECT_EQ(readFile(root.native("d/data/log.txt").string(), 10), "one\r\ntwo\r\n");  // a native path

    // 0600 differs from the 0644 that a new file gets below, so a replacement that merely creates
    // a new file would be noticed.
    chmod(root.native("d/data/log.txt").c_str(), 0600);
    replaceFile("d:\\data\\log.txt", "new");
    EXPECT_EQ(test::readFile(root.native("d/data/log.txt")), "new");
    struct stat info {};
    ASSERT_EQ(stat(root.native("d/data/log.txt").c_str(), &info), 0);
    // The mask strips the file type bits that st_mode also carries.
    EXPECT_EQ(info.st_mode & 0777, 0600u);  // the file's own permissions stay
    replaceFile("d:\\data\\fresh.txt", "x");
    ASSERT_EQ(stat(root.native("d/data/fresh.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
    // Just log.txt and fresh.txt. The count has to come before kept.txt is created.
    EXPECT_EQ(std::distance(fs::directory_iterator(root.native("d/data")), fs::directory_iterator()), 2)
        << "no temporary file is left behind";

    // The object is still open when the file is read back, so the bytes must have reached the file
    // by the time append returns.
    AppendFile kept("d:\\data\\kept.txt");
    kept.append("a");
    kept.append("b");
    EXPECT_EQ(test::readFile(root.native("d/data/kept.txt")), "ab");  // nothing waits in a buffer
}

TEST(File, FailuresNameThePathAndTheSystemsReason) {
    TempRoot root;
    fs::create_directories(root.native("d/data"));
    test::writeFile(root.native("d/data/ten.txt"), "0123456789");
    EXPECT_EQ(readFile("d:\\data\\ten.txt", 10), "0123456789");  // exactly at the cap
    // The message quotes the path as the caller gave it, not the native one. Opening to write says
    // "Cannot create" even when the target is an existing folder. The cap of 9 is one below the
    // file's ten bytes; the cap of 10 above still reads it.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[] { readFile("d:\\data\\none.txt", 10); }, "Cannot open file \"d:\\data\\none.txt\". No such file or directory"},
        {[] { readFile("d:\\data", 10); }, "Cannot open file \"d:\\data\". Is a directory"},
        {[] { readFile("d:\\data\\ten.txt", 9); }, "Cannot read file \"d:\\data\\ten.txt\". File too large"},
        {[] { appendFile("d:\\missing\\a.txt", "x"); },
         "Cannot create file \"d:\\missing\\a.txt\". No such file or directory"},
        {[] { AppendFile("d:\\data"); }, "Cannot create file \"d:\\data\". Is a directory"},
        {[] { replaceFile("d:\\missing\\a.txt", "x"); },
         "Cannot create file \"d:\\missing\\a.txt\". No such file or directory"},
    };
    for (const auto& [operation, expected] : cases) EXPECT_EQ(failureOf(operation), expected);
    EXPECT_EQ(systemErrorText(ENOSPC), "No space left on device");
}

// The n-th operation fails, the ones before it do not, the file stays as it
// was, and the hook is spent afterwards.
TEST(File, CountDownHookFailsTheNthOperationOnly) {
    TempRoot root;
    fs::create_directories(root.native("d/data"));
    const auto file = root.native("d/data/f.txt");
    struct Case {
        const char* name;
        std::function<void()> operation;
        std::string expected;
    };
    // The wording tells which step failed: reading, writing, or opening an AppendFile.
    const Case cases[] = {
        {"read", [] { readFile("d:\\data\\f.txt", 100); },
         "Cannot read file \"d:\\data\\f.txt\". No space left on device"},
        {"append", [] { appendFile("d:\\data\\f.txt", "more"); },
         "Write error on \"d:\\data\\f.txt\". No space left on device"},
        {"replace", [] { replaceFile("d:\\data\\f.txt", "other"); },
         "Write error on \"d:\\data\\f.txt\". No space left on device"},
        {"open to append", [] { AppendFile("d:\\data\\f.txt"); },
         "Cannot create file \"d:\\data\\f.txt\". No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew each round, because the last call of a round succeeds and may change the
        // file, for example to "keptmore".
        test::writeFile(file, "kept");
        // The count is 2: the read below uses up the first, the operation under test is the second
        // and fails, and its repetition finds the hook spent. Each call counts as one operation,
        // however many system calls it makes.
        failNthFileOperation(2, ENOSPC);
        EXPECT_NO_THROW(readFile("d:\\data\\f.txt", 100));  // the first operation passes
        EXPECT_EQ(failureOf(c.operation), c.expected);
        EXPECT_EQ(test::readFile(file), "kept");
        EXPECT_NO_THROW(c.operation());  // spent
    }
    test::writeFile(file, "kept");
    failNthFileOperation(1, EIO);
    // Zero cancels the failure armed on the line before; otherwise the append below would throw.
    failNthFileOperation(0, EIO);  // disarmed
    EXPECT_NO_THROW(appendFile("d:\\data\\f.txt", "!"));
    EXPECT_EQ(test::readFile(file), "kept!");

    // Here the target does not exist yet, so failing at the write must also leave no empty file
    // behind.
    failNthFileOperation(1, ENOSPC);
    EXPECT_EQ(failureOf([] { appendFile("d:\\data\\new.txt", "x"); }),
              "Write error on \"d:\\data\\new.txt\". No space left on device");
    EXPECT_FALSE(fs::exists(root.native("d/data/new.txt"))) << "a failed append creates nothing";
}

}  // namespace
}  // namespace vusk::platform
