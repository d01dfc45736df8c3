#pragma once
// The monitoring store's two tables, KC21 (one row per registration) and
// KC22 (one row per fee-detail line), each described once by a table of its
// columns. The rows drive the create statement, the insert with its
// bindings, the select and the load back into the record. Table names carry
// a fixed suffix, so "KC21" is stored as table KC2120170405.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "messages/records.h"

namespace vusk::interceptor {

inline constexpr std::string_view InterceptorTableSuffix = "20170405";

std::string InterceptorTableName(std::string_view baseName);

// One column, in table order. Its value comes from exactly one of the member
// pointers; the pointer's kind is the value's stored form (value_forms.h):
// a text as it stands, a date as its day through datetime(?), a number as
// "0.#####", a whole number as its decimal text. `key` takes it from the
// record of the transaction's keys (the D1 reply, the E1 request head)
// instead of the row's record; a column with no pointer (ADD_DATE) keeps its
// default and is neither inserted nor selected.
template <typename Record, typename Keys>
struct StoreColumn {
    std::string_view name;
    std::string_view type;           // declared type and constraint, as the create statement has them
    bool bracketed = false;          // written [NAME] in the create statement
    bool insertedFirst = false;      // listed before the table order in the insert and select
    bool blankInSelect = false;      // preceded by a blank in the select (the select has always read so)
    std::string Keys::*key = nullptr;
    std::string Record::*text = nullptr;
    platform::TDateTime Record::*date = nullptr;
    double Record::*number = nullptr;
    std::int32_t Record::*whole = nullptr;

    bool stored() const { return key || text || date || number || whole; }
};

// KC21: from the D1 request head, the key YBLSH from the D1 reply's head.
using Kc21Column = StoreColumn<messages::TD1InHead, messages::TD1OutHead>;
// KC22: from one E1 detail line, the keys YBLSH and YYLSH from the E1 request head.
using Kc22Column = StoreColumn<messages::TE1InDetail, messages::TE1InHead>;

std::span<const Kc21Column> kc21Columns();
std::span<const Kc22Column> kc22Columns();

// The stored columns in insert order: those inserted first, then the rest in
// table order. The select lists the same columns in the same order.
template <typename Column>
std::vector<const Column*> insertOrder(std::span<const Column> columns) {
    std::vector<const Column*> order;
    for (const Column& column : columns)
        if (column.stored() && column.insertedFirst) order.push_back(&column);
    for (const Column& column : columns)
        if (column.stored() && !column.insertedFirst) order.push_back(&column);
    return order;
}

std::string Kc21CreateSql(std::string_view tableName);
std::string Kc22CreateSql(std::string_view tableName);
// Index of KC21 on ADD_DATE and of KC22 on YBLSH, named IDX_ + table name.
std::string Kc21IndexSql(std::string_view tableName);
std::string Kc22IndexSql(std::string_view tableName);
// "insert into T (...) Values (?,...)" with one parameter per stored column.
std::string Kc21InsertSql(std::string_view tableName);
std::string Kc22InsertSql(std::string_view tableName);
// "select ... from T where yblsh = ?".
std::string Kc21SelectSql(std::string_view tableName);
std::string Kc22SelectSql(std::string_view tableName);

}  // namespace vusk::interceptor
