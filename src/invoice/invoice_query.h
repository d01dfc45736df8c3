#pragma once
// The invoice-information service: a JSON body posted as a form to the trade
// address's host.
#include <string>
#include <string_view>

namespace vusk::invoice {

// The version text every invoice query sends.
inline constexpr char kInvoiceQueryVersion[] = "20180605.01";

// The trade address without its service-description part (every occurrence,
// any letter case) and with "/qorvanweb/action/execute.do" appended.
std::string invoiceServiceAddress(std::string_view tradeAddress);

// The request body: the service and method names and the five parameters in
// the order akb020, akc190, akc191, bka135, ver, each value escaped as JSON
// string contents.
std::string invoiceQueryBody(std::string_view akb020, std::string_view akc190, std::string_view akc191,
                             std::string_view bka135, std::string_view ver);

// Posts the query to the service at the settings' trade address. The result
// and `answer` are PostForm's: true for status 200 with the GBK answer, else
// false with "调用接口错误:" and the transport's error text.
bool QueryInvoiceInfo(std::string_view akb020, std::string_view akc190, std::string_view akc191,
                      std::string_view bka135, std::string_view ver, std::string& answer);

}  // namespace vusk::invoice
