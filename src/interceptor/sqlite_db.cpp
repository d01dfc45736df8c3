#include "interceptor/sqlite_db.h"

#include <sqlite3.h>

#include <utility>

#include "platform/error.h"
#include "platform/gbk_text.h"

namespace vusk::interceptor {

namespace {

[[noreturn]] void throwSqlite(sqlite3* db, int rc) {
    // With no connection (a failed open may leave none) only the code's text is known.
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    throw Error(message ? message : sqlite3_errstr(rc));
}

}  // namespace

// ---------------------------------------------------------------- SqliteTable

SqliteTable::SqliteTable(std::vector<std::string> columns, std::vector<std::vector<std::string>> rows)
    : columns_(std::move(columns)), rows_(std::move(rows)) {}

void SqliteTable::next() {
    if (!eof()) ++current_;
}

size_t SqliteTable::fieldIndex(std::string_view name) const {
    for (size_t i = 0; i < columns_.size(); ++i)
        if (platform::gbk::iequals(columns_[i], name)) return i;
    throw Error("Field not found in dataset: " + std::string(name));
}

const std::string& SqliteTable::fieldAsString(size_t index) const {
    if (eof()) throw Error("Table is at End of File");
    if (index >= columns_.size()) throw Error("Field index out of range");
    return rows_[current_][index];
}

// ------------------------------------------------------------ SqliteStatement

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), statement_(std::exchange(other.statement_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(statement_);
        db_ = std::exchange(other.db_, nullptr);
        statement_ = std::exchange(other.statement_, nullptr);
    }
    return *this;
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

void SqliteStatement::check(int rc) const {
    if (rc != SQLITE_OK) throwSqlite(db_, rc);
}

int SqliteStatement::parameterCount() const { return sqlite3_bind_parameter_count(statement_); }

namespace {
// A non-null pointer even for an empty text, so "" binds as '' and not NULL.
const char* textPointer(std::string_view value) {
    static const char empty = '\0';
    return value.empty() ? &empty : value.data();
}
}  // namespace

void SqliteStatement::bindText(int index, std::string_view value) {
    check(sqlite3_bind_text64(statement_, index, textPointer(value), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void SqliteStatement::bindTextNoCopy(int index, std::string_view value) {
    check(sqlite3_bind_text64(statement_, index, textPointer(value), value.size(), SQLITE_STATIC, SQLITE_UTF8));
}

void SqliteStatement::bindInteger(int index, std::int64_t value) {
    check(sqlite3_bind_int64(statement_, index, value));
}

void SqliteStatement::bindDouble(int index, double value) { check(sqlite3_bind_double(statement_, index, value)); }

void SqliteStatement::bindNull(int index) { check(sqlite3_bind_null(statement_, index)); }

void SqliteStatement::finishRun() { sqlite3_reset(statement_); }

void SqliteStatement::execute() {
    int rc;
    while ((rc = sqlite3_step(statement_)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        // The connection's message belongs to this failure; read it before reset.
        std::string message = sqlite3_errmsg(db_);
        finishRun();
        throw Error(message);
    }
    finishRun();
}

SqliteTable SqliteStatement::queryAll() {
    const int columnCount = sqlite3_column_count(statement_);
    std::vector<std::string> columns;
    columns.reserve(columnCount);
    for (int i = 0; i < columnCount; ++i) {
        const char* name = sqlite3_column_name(statement_, i);
        columns.emplace_back(name ? name : "");
    }
    std::vector<std::vector<std::string>> rows;
    int rc;
    while ((rc = sqlite3_step(statement_)) == SQLITE_ROW) {
        std::vector<std::string>& row = rows.emplace_back();
        row.reserve(columnCount);
        for (int i = 0; i < columnCount; ++i) {
            const unsigned char* text = sqlite3_column_text(statement_, i);
            const int size = sqlite3_column_bytes(statement_, i);
            if (text) row.emplace_back(reinterpret_cast<const char*>(text), static_cast<size_t>(size));
            else row.emplace_back();
        }
    }
    if (rc != SQLITE_DONE) {
        std::string message = sqlite3_errmsg(db_);
        finishRun();
        throw Error(message);
    }
    finishRun();
    return SqliteTable(std::move(columns), std::move(rows));
}

// ------------------------------------------------------------- SqliteDatabase

SqliteDatabase::SqliteDatabase(const std::filesystem::path& nativePath) {
    const int rc = sqlite3_open_v2(nativePath.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw Error(message);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
}

SqliteDatabase::~SqliteDatabase() {
    if (!db_) return;
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // close_v2 defers the close until statements still alive are finalized.
    sqlite3_close_v2(db_);
}

void SqliteDatabase::fail() const { throw Error(sqlite3_errmsg(db_)); }

void SqliteDatabase::execute(const std::string& sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        throw Error(message);
    }
}

SqliteStatement SqliteDatabase::prepare(std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(statement);
        fail();
    }
    if (!statement) throw Error("empty SQL statement");
    return SqliteStatement(db_, statement);
}

void SqliteDatabase::beginTransaction() {
    if (inTransaction()) throw Error("cannot start a transaction within a transaction");
    execute("BEGIN IMMEDIATE");
}

void SqliteDatabase::commit() { execute("COMMIT"); }

void SqliteDatabase::rollback() { execute("ROLLBACK"); }

bool SqliteDatabase::inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

bool SqliteDatabase::tableExists(std::string_view name) {
    SqliteStatement statement =
        prepare("select count(*) from sqlite_master where type = 'table' and lower(name) = lower(?)");
    statement.bindText(1, name);
    SqliteTable result = statement.queryAll();
    return !result.eof() && result.fieldAsString(0) != "0";
}

}  // namespace vusk::interceptor
