#include "interceptor/sqlite_db.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/error.h"
#include "support/temp_root.h"

namespace vusk::interceptor {
namespace {

class SqliteDbTest : public ::testing::Test {
protected:
    test::TempRoot root;
    std::filesystem::path file = root.path() / "store.db";
};

TEST_F(SqliteDbTest, OpenCreatesTheFileAndFailsWithSqliteMessage) {
    { SqliteDatabase db(file); }
    EXPECT_TRUE(std::filesystem::exists(file));
    try {
        SqliteDatabase missingFolder(root.path() / "no" / "such" / "store.db");
        FAIL() << "opened a file in a missing folder";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "unable to open database file");
    }
}

TEST_F(SqliteDbTest, BoundValuesKeepTheirTypesAndReadBackAsText) {
    SqliteDatabase db(file);
    db.execute("create table t (a VARCHAR(20), n NUMBER, d DATE)");
    SqliteStatement insert = db.prepare("insert into t values (?, ?, ?)");
    insert.bindText(1, "O'Neil \x81\x7C");  // a quote and a GBK character with an ASCII trail byte
    insert.bindText(2, "12.5");
    insert.bindText(3, "2024-03-05 00:00:00");
    insert.execute();
    insert.bindText(1, "");
    insert.bindInteger(2, 3);
    insert.bindNull(3);
    insert.execute();
    insert.bindNull(1);
    insert.bindDouble(2, 0.25);
    insert.bindText(3, "2024-03-05");
    insert.execute();

    SqliteTable rows = db.query("select a, typeof(a), n, typeof(n), d, typeof(d) from t order by rowid");
    ASSERT_EQ(rows.rowCount(), 3u);
    const char* expected[3][6] = {
        {"O'Neil \x81\x7C", "text", "12.5", "real", "2024-03-05 00:00:00", "text"},
        {"", "text", "3", "integer", "", "null"},
        {"", "null", "0.25", "real", "2024-03-05", "text"},
    };
    for (const auto& row : expected) {
        ASSERT_FALSE(rows.eof());
        for (size_t c = 0; c < 6; ++c) EXPECT_EQ(rows.fieldAsString(c), row[c]) << "column " << c;
        rows.next();
    }
    EXPECT_TRUE(rows.eof());
    EXPECT_THROW(rows.fieldAsString(0), Error);
}

TEST_F(SqliteDbTest, ColumnLookupIgnoresCaseAndUnknownColumnFails) {
    SqliteDatabase db(file);
    SqliteTable rows = db.query("select 1 as YBLSH");
    EXPECT_EQ(rows.fieldIndex("yblsh"), 0u);
    EXPECT_EQ(rows.fieldAsString("YbLsH"), "1");
    EXPECT_THROW(rows.fieldIndex("YYLSH"), Error);
}

TEST_F(SqliteDbTest, FailuresCarrySqliteMessages) {
    SqliteDatabase db(file);
    db.execute("create table t (k VARCHAR(20) PRIMARY KEY)");
    db.execute("insert into t values ('a')");
    const struct {
        std::string sql;
        std::string message;
    } cases[] = {
        {"insert into t values ('a')", "UNIQUE constraint failed: t.k"},
        {"select * from missing", "no such table: missing"},
        {"selec 1", "near \"selec\": syntax error"},
    };
    for (const auto& c : cases) {
        try {
            db.prepare(c.sql).execute();
            ADD_FAILURE() << c.sql;
        } catch (const Error& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

TEST_F(SqliteDbTest, TransactionsCommitAndAnOpenOneRollsBackAtClose) {
    {
        SqliteDatabase db(file);
        db.execute("create table t (v)");
        db.beginTransaction();
        EXPECT_THROW(db.beginTransaction(), Error);
        db.execute("insert into t values (1)");
        db.commit();
        db.beginTransaction();
        db.execute("insert into t values (2)");
    }
    SqliteDatabase db(file);
    SqliteTable rows = db.query("select group_concat(v) from t");
    EXPECT_EQ(rows.fieldAsString(0), "1");
    EXPECT_FALSE(db.inTransaction());
}

TEST_F(SqliteDbTest, TableExistsIgnoresCaseAndSkipsIndexes) {
    SqliteDatabase db(file);
    db.execute("create table KC2120170405 (a); create index IDX_X on KC2120170405(a)");
    EXPECT_TRUE(db.tableExists("kc2120170405"));
    EXPECT_TRUE(db.tableExists("KC2120170405"));
    EXPECT_FALSE(db.tableExists("IDX_X"));
    EXPECT_FALSE(db.tableExists("KC22"));
}

// A second process writing while the first holds the write lock waits for it
// instead of failing with "database is locked".
TEST_F(SqliteDbTest, WriterInAnotherProcessWaitsForTheLock) {
    { SqliteDatabase(file).execute("create table t (who)"); }
    int lockHeld[2];
    ASSERT_EQ(pipe(lockHeld), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(lockHeld[1]);
        char signal;
        int code = 2;
        if (read(lockHeld[0], &signal, 1) == 1) {
            try {
                SqliteDatabase db(file);
                db.execute("insert into t values ('child')");
                code = 0;
            } catch (...) {
                code = 1;
            }
        }
        _exit(code);
    }
    close(lockHeld[0]);
    {
        SqliteDatabase db(file);
        db.beginTransaction();
        db.execute("insert into t values ('parent')");
        ASSERT_EQ(write(lockHeld[1], "x", 1), 1);
        // Keep the lock long enough for the child to run into it.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        db.commit();
    }
    close(lockHeld[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's insert failed";
    SqliteTable rows = SqliteDatabase(file).query("select group_concat(who) from t");
    EXPECT_EQ(rows.fieldAsString(0), "parent,child");
}

}  // namespace
}  // namespace vusk::interceptor
