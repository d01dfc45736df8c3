#pragma once
// Names and create statements of the monitoring store's two tables: KC21 (one
// row per registration) and KC22 (one row per fee-detail line). Table names
// carry a fixed suffix, so "KC21" is stored as table KC2120170405.
#include <string>
#include <string_view>

namespace vusk::interceptor {

inline constexpr std::string_view InterceptorTableSuffix = "20170405";

std::string InterceptorTableName(std::string_view baseName);

std::string Kc21CreateSql(std::string_view tableName);
std::string Kc22CreateSql(std::string_view tableName);
// Index of KC21 on ADD_DATE and of KC22 on YBLSH, named IDX_ + table name.
std::string Kc21IndexSql(std::string_view tableName);
std::string Kc22IndexSql(std::string_view tableName);

}  // namespace vusk::interceptor
