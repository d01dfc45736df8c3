/*
 * Builds and sends the query for one settlement's invoice data. The address is derived from the
 * configured trade address, the body is assembled from fixed JSON pieces around five escaped
 * values, and PostForm sends the body there and supplies both the result and the answer text.
 */
#include "invoice/invoice_query.h"

#include "backend/http_post.h"
#include "core/settings.h"
#include "json/writer.h"
#include "platform/gbk_text.h"

namespace vusk::invoice {
namespace {

constexpr std::string_view kServiceDescriptionPart = "/RemoteFacedeBean/RemoteFacedeBeanService?WSDL";
constexpr std::string_view kServicePath = "/qorvanweb/action/execute.do";

// `head` must end with the opening quote of the value. The closing quote is added here; the
// closing brace comes from the next head or, after the last value, from the tail of the body.
void appendParameter(std::string& body, std::string_view head, std::string_view value) {
    body += head;
    body += json::escapeForTemplate(value);
    body += '"';
}

}  // namespace

std::string invoiceServiceAddress(std::string_view tradeAddress) {
    // An address without the description part is kept as it is and still gets the path appended.
    return platform::gbk::ireplaceAll(tradeAddress, kServiceDescriptionPart, "") + std::string(kServicePath);
}

std::string invoiceQueryBody(std::string_view akb020, std::string_view akc190, std::string_view akc191,
                             std::string_view bka135, std::string_view ver) {
    std::string body =
        R"({"serviceName": "com.qorvan.frontendsettle.service.medical.fpdy.InvoiceInfoService", "methodName": "queryInvoiceInfoByAkc190", "params": [ )";
    // Each paramIndex is part of the fixed text, so adding or moving a parameter means renumbering
    // the heads by hand.
    appendParameter(body, R"({"paramName": "akb020", "paramType": "String", "paramIndex": "0", "paramValue":")", akb020);
    appendParameter(body, R"(},{"paramName": "akc190", "paramType": "String", "paramIndex": "1", "paramValue":")", akc190);
    appendParameter(body, R"(},{"paramName": "akc191", "paramType": "String", "paramIndex": "2", "paramValue":")", akc191);
    appendParameter(body, R"(},{"paramName": "bka135", "paramType": "String", "paramIndex": "3", "paramValue":")", bka135);
    appendParameter(body, R"(},{"paramName": "ver", "paramType": "String", "paramIndex": "4", "paramValue":")", ver);
    body += "} ] }";
    return body;
}

bool QueryInvoiceInfo(std::string_view akb020, std::string_view akc190, std::string_view akc191,
                      std::string_view bka135, std::string_view ver, std::string& answer) {
    return backend::PostForm(invoiceServiceAddress(core::settings().TradeAddress),
                             invoiceQueryBody(akb020, akc190, akc191, bka135, ver), answer);
}

}  // namespace vusk::invoice
