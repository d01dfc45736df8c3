#include "interceptor/monitoring_store.h"

#include <charconv>
#include <exception>

#include "core/helpers.h"
#include "interceptor/store_schema.h"
#include "interceptor/value_forms.h"
#include "platform/encoding.h"
#include "platform/winpath.h"

namespace vusk::interceptor {

namespace {

// The text an insert binds for `column`: the keys' or the record's text as
// it stands (no copy), or the value formatted into `scratch`, which must
// outlive the run.
template <typename Record, typename Keys>
std::string_view storedValue(const StoreColumn<Record, Keys>& column, const Record& record, const Keys& keys,
                             std::string& scratch) {
    if (column.key) return keys.*column.key;
    if (column.text) return record.*column.text;
    // A date goes in as its "yyyy-mm-dd" text, which datetime(?) turns into
    // the day at midnight; a number as its "0.#####" text, which the NUMBER
    // column's numeric affinity stores as an integer or a real exactly as
    // the unquoted literal would.
    if (column.date) return scratch = formatStoredDay(record.*column.date);
    if (column.number) return scratch = formatStoredNumber(record.*column.number);
    return scratch = std::to_string(record.*column.whole);
}

// A whole decimal number with an optional sign; anything else gives 0.
int storedInteger(const std::string& text) {
    int value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || first == last) return 0;
    return value;
}

template <typename Record, typename Keys>
void loadValue(const StoreColumn<Record, Keys>& column, const SqliteTable& row, Record& record) {
    if (column.key) return;  // the record has no field for the key
    const std::string& stored = row.fieldAsString(column.name);
    if (column.text) record.*column.text = stored;
    else if (column.date) record.*column.date = ParseStoredDateTime(stored);
    else if (column.whole) record.*column.whole = storedInteger(stored);
}

}  // namespace

std::string InterceptorDbPath() { return core::GetSystemDir() + "\\ybjkInterceptor.db"; }

SqliteDatabase openInterceptorDb() {
    // The system folder always exists on Windows; an emulated root may not have it yet.
    platform::makeDirectories(core::GetSystemDir());
    return SqliteDatabase(platform::toNativePath(InterceptorDbPath()));
}

int InsertRegistration(SqliteDatabase& db, std::string_view table, const messages::TD1InBean& request,
                       const messages::TD1OutBean& reply, std::string& message) {
    try {
        SqliteStatement insert = db.prepare(Kc21InsertSql(table));
        std::string scratch;
        int index = 1;
        for (const Kc21Column* column : insertOrder(kc21Columns()))
            insert.bindText(index++, storedValue(*column, request.MSG.HEAD, reply.MSG.HEAD, scratch));
        insert.execute();
        return 1;
    } catch (const std::exception& e) {
        message = e.what();
        return -1;
    }
}

int InsertFeeDetails(SqliteDatabase& db, std::string_view table, const messages::TE1InBean& request) {
    // One statement for the whole request: the keys from the head are bound
    // once, the line's values for each line. Texts of the request are bound
    // without a copy (the request outlives every run); the formatted dates
    // and numbers live in `formatted` until the line has been stored.
    const std::vector<const Kc22Column*> columns = insertOrder(kc22Columns());
    SqliteStatement insert = db.prepare(Kc22InsertSql(table));
    std::vector<std::string> formatted(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i]->key) insert.bindTextNoCopy(static_cast<int>(i + 1), request.MSG.HEAD.*columns[i]->key);
    for (const auto& line : request.MSG.DETAIL) {
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (!columns[i]->key)
                insert.bindTextNoCopy(static_cast<int>(i + 1), storedValue(*columns[i], line, request.MSG.HEAD, formatted[i]));
        insert.execute();
    }
    return 1;
}

void LoadRegistration(SqliteDatabase& db, std::string_view table, std::string_view yblsh,
                      messages::TD1InBean& registration) {
    SqliteStatement select = db.prepare(Kc21SelectSql(table));
    select.bindText(1, yblsh);
    SqliteTable rows = select.queryAll();
    if (rows.eof()) {
        registration.HEAD.ErrCode = "-1";
        registration.HEAD.ErrDetail = VUSK_GBK("未查询到登记信息");
        return;
    }
    for (const Kc21Column& column : kc21Columns())
        if (column.stored()) loadValue(column, rows, registration.MSG.HEAD);
    registration.HEAD.ErrCode = "0";
}

}  // namespace vusk::interceptor
