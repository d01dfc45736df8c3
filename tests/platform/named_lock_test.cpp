/*
 * Checks that a NamedLock shuts out a second holder of the same name, both inside one process and
 * between two. Each lock is backed by a file in the locks folder of the TempRoot. The constructor
 * does the waiting, up to the limit passed to it, and acquired() then tells how it ended.
 */
#include "platform/named_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "support/temp_root.h"

namespace vusk::platform {
namespace {
namespace fs = std::filesystem;
using test::TempRoot;

TEST(NamedLock, SecondHolderTimesOutUntilTheFirstReleases) {
    TempRoot root;
    NamedLock first("saveLog", 0);
    ASSERT_TRUE(first.acquired());
    EXPECT_TRUE(fs::exists(root.native("locks/saveLog.lock")));
    {
        // Refused although it is in the same process and thread, so the lock belongs to the object
        // and not to the process.
        NamedLock second("saveLog", 50);
        EXPECT_FALSE(second.acquired());
        NamedLock other("otherName", 0);  // another name is another lock
        EXPECT_TRUE(other.acquired());
    }
    std::thread releaser([&first] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        first.release();
    });
    NamedLock waiter("saveLog", 10000);
    // Joined before first is touched again, so that the two release() calls cannot overlap.
    releaser.join();
    EXPECT_TRUE(waiter.acquired());
    first.release();  // a second release is harmless
}

TEST(NamedLock, NameCannotLeaveTheLocksFolder) {
    TempRoot root;
    NamedLock lock("../x/y", 0);
    EXPECT_TRUE(lock.acquired());
    // Dots and slashes are escaped as % and two hex digits, which keeps the name a single file
    // name.
    EXPECT_TRUE(fs::exists(root.native("locks/%2E%2E%2Fx%2Fy.lock")));
}

TEST(NamedLock, LongNamesStillLockAndStayDistinct) {
    // An INI file deep in a folder of Chinese names: every byte is escaped.
    TempRoot root;
    // At three characters for each escaped byte this would be over 900, beyond the usual 255 byte
    // limit of a file name, so the lock needs a shorter name that still differs for "a" and "b".
    const std::string deep(300, '\xD6');
    NamedLock first(deep + "a", 0);
    ASSERT_TRUE(first.acquired());
    NamedLock same(deep + "a", 0);
    EXPECT_FALSE(same.acquired());
    NamedLock other(deep + "b", 0);
    EXPECT_TRUE(other.acquired());
}

TEST(NamedLock, DeadHolderInAnotherProcessFreesIt) {
    TempRoot root;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        NamedLock held("saveLog", 0);
        char ok = held.acquired() ? '1' : '0';
        if (write(ready[1], &ok, 1) != 1) _exit(2);
        // The child never leaves this loop by itself. SIGKILL runs no destructor, so the lock has
        // to be freed by the system.
        for (;;) pause();
    }
    // With the parent's write end closed, read() returns 0 instead of blocking if the child dies
    // early.
    close(ready[1]);
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    close(ready[0]);
    ASSERT_EQ(ok, '1');
    EXPECT_FALSE(NamedLock("saveLog", 50).acquired());
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(NamedLock("saveLog", 10000).acquired());
}

}  // namespace
}  // namespace vusk::platform
