#pragma once
// A thin RAII layer over the SQLite 3 C API for the monitoring store. This
// header keeps sqlite3.h out of its users. Texts go in and come out as the
// bytes given (the store holds GBK text unchanged); every failure is a
// vusk::Error carrying SQLite's own message.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vusk::interceptor {

// How long a connection waits for a lock held by another connection or
// process before a statement fails with "database is locked".
inline constexpr int kBusyTimeoutMs = 5000;

// All rows of one query, held in memory, with a cursor over them.
class SqliteTable {
public:
    SqliteTable(std::vector<std::string> columns, std::vector<std::vector<std::string>> rows);

    size_t rowCount() const { return rows_.size(); }
    size_t columnCount() const { return columns_.size(); }
    const std::vector<std::string>& columnNames() const { return columns_; }
    bool eof() const { return current_ >= rows_.size(); }
    void next();

    // Index of a column, names compared without regard to ASCII case.
    // REQUIRES: the column exists (otherwise vusk::Error).
    size_t fieldIndex(std::string_view name) const;
    // Value of the current row as text; NULL reads as "".
    // REQUIRES: !eof() (otherwise vusk::Error).
    const std::string& fieldAsString(size_t index) const;
    const std::string& fieldAsString(std::string_view name) const { return fieldAsString(fieldIndex(name)); }

private:
    std::vector<std::string> columns_;
    std::vector<std::vector<std::string>> rows_;
    size_t current_ = 0;
};

// One prepared statement. Parameters are numbered from 1; bindings stay until
// replaced, so a statement can be run again with only some values changed.
class SqliteStatement {
public:
    SqliteStatement(SqliteStatement&&) noexcept;
    SqliteStatement& operator=(SqliteStatement&&) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement();

    int parameterCount() const;
    void bindText(int index, std::string_view value);
    // Binds without copying. REQUIRES: the bytes stay valid and unchanged
    // until the statement has run and the parameter is bound anew.
    void bindTextNoCopy(int index, std::string_view value);
    void bindInteger(int index, std::int64_t value);
    void bindDouble(int index, double value);
    void bindNull(int index);

    // Runs the statement to its end, discarding rows, and readies it for the next run.
    void execute();
    // Runs the statement and returns every row it gives.
    SqliteTable queryAll();

private:
    friend class SqliteDatabase;
    SqliteStatement(sqlite3* db, sqlite3_stmt* statement) : db_(db), statement_(statement) {}
    void check(int rc) const;
    void finishRun();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
};

// One connection. Closing it with a transaction still open rolls that
// transaction back.
class SqliteDatabase {
public:
    // Opens the file, creating it when missing (its folder must exist).
    explicit SqliteDatabase(const std::filesystem::path& nativePath);
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;
    ~SqliteDatabase();

    // Runs one or more statements without parameters.
    void execute(const std::string& sql);
    SqliteStatement prepare(std::string_view sql);
    SqliteTable query(std::string_view sql) { return prepare(sql).queryAll(); }

    // Takes the write lock at once (BEGIN IMMEDIATE), so a concurrent writer
    // waits here under the busy time-out instead of failing midway.
    // Fails when a transaction is already open.
    void beginTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;

    // True when sqlite_master holds a table whose name equals `name` without
    // regard to case.
    bool tableExists(std::string_view name);

private:
    [[noreturn]] void fail() const;

    sqlite3* db_ = nullptr;
};

}  // namespace vusk::interceptor
