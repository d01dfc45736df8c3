// Four processes making their first D1 (or E1) on one store at the same
// moment: every row is stored, none is lost to a table another process was
// creating at that instant.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "interceptor/intercept.h"
#include "interceptor/interceptor_fixtures.h"
#include "interceptor/monitoring_store.h"
#include "interceptor/sqlite_db.h"
#include "interceptor/store_schema.h"
#include "support/temp_root.h"

namespace vusk::interceptor {
namespace {

using namespace interceptor::test;

constexpr int kProcesses = 4;
constexpr int kRounds = 20;

// Forks `kProcesses` children that wait at one barrier (a pipe the parent
// closes) and then run `work(child)`; each exits 0 when its result was 1.
void raceChildren(const std::function<int(int child)>& work) {
    int barrier[2];
    ASSERT_EQ(pipe(barrier), 0);
    pid_t children[kProcesses];
    for (int child = 0; child < kProcesses; ++child) {
        children[child] = fork();
        ASSERT_GE(children[child], 0);
        if (children[child] == 0) {
            close(barrier[1]);
            char ignored;
            while (read(barrier[0], &ignored, 1) > 0) {
            }
            int result = -1;
            try {
                result = work(child);
            } catch (...) {
            }
            _exit(result == 1 ? 0 : 1);
        }
    }
    close(barrier[0]);
    close(barrier[1]);  // every child wakes at once
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a child's transaction failed";
    }
}

size_t rowCount(const std::string& table) {
    SqliteDatabase db = openInterceptorDb();
    return db.prepare("select * from " + table).queryAll().rowCount();
}

int intercept(const std::string& biztype, const std::string& request, std::string reply) {
    std::string message;
    return Intercept("H0001", biztype, "10.0.0.1", request, reply, message);
}

TEST(StoreConcurrency, FirstRegistrationsOfFourProcessesAreAllStored) {
    vusk::test::TempRoot root;
    switchMonitoringOn();
    size_t stored = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::filesystem::remove(storeFile());
        raceChildren([&](int child) {
            const std::string yblsh = "R" + std::to_string(round) + "P" + std::to_string(child);
            return intercept("D1", d1Request(), d1Reply(yblsh));
        });
        stored += rowCount(InterceptorTableName("KC21"));
    }
    EXPECT_EQ(stored, size_t{kProcesses * kRounds});
}

TEST(StoreConcurrency, FirstFeeDetailsOfFourProcessesAreAllStored) {
    vusk::test::TempRoot root;
    switchMonitoringOn();
    size_t stored = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::filesystem::remove(storeFile());
        ASSERT_EQ(intercept("D1", d1Request(), d1Reply("V1")), 1);
        raceChildren([&](int child) {
            return intercept("E1", e1Request("V1", {feeLine("M" + std::to_string(child))}), e1Reply());
        });
        stored += rowCount(InterceptorTableName("KC22"));
    }
    EXPECT_EQ(stored, size_t{kProcesses * kRounds});
}

}  // namespace
}  // namespace vusk::interceptor
