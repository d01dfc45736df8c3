#include "invoice_service.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>

#include "simulator.h"
#include "wire_text.h"

namespace vusk::sim {
namespace {

constexpr char kOutpatientSample[] = R"({"result_code":"100","result_exception":"","result_data":{
  "aae601":"0","akb020":"H4401060001","akb021":"模拟市第一人民医院","akc190":"MZ0001","akc191":"20240307001",
  "ake010":"2024-03-07 09:30:00","aae072":"1234567","aae011":"门诊收费员","aac003":"张三",
  "akc264":236.5,"akc087":300,"ake306":80,"ake307":156.5,"ake300":12.5,
  "fygclist":[{"gclb":"11^西药","gcze":120},{"gclb":"21^检查费","gcze":60.5},{"gclb":"25^化验费","gcze":30},
              {"gclb":"31^治疗费","gcze":18},{"gclb":"92^挂号费","gcze":8}]}})";

constexpr char kInpatientSample[] = R"({"result_code":"100","result_exception":"","result_data":{
  "aae601":"1","akb020":"H4401060001","akb021":"模拟市第一人民医院","akc190":"ZY0001","akc191":"Z20240301",
  "aab034":"440106","ake010":"2024-03-07 10:00:00","aae140":"310^城镇职工基本医疗保险","aka130":"21^普通住院",
  "aae135":"YB440106001","aac003":"李四","aac004":"2","bkc190":"ZY20240301","bkc192":"2024-03-01 08:00:00",
  "bkc194":"2024-03-07 10:00:00","bke001":"6","akf002":"内科","akc264":"3530.5","ake309":"800",
  "ake308":"30","ake305":"420.5","ake306":"200","ake307":"1250.5","ake300":"1860","yjze":"1000",
  "aae011":"住院收费员",
  "fygclist":[{"gclb":"34^床位费","gcze":300},{"gclb":"11^西药","gcze":1800},{"gclb":"12^中成药","gcze":230.5},
              {"gclb":"21^检查费","gcze":400},{"gclb":"25^化验费","gcze":350},{"gclb":"33^护理费","gcze":150},
              {"gclb":"24^手术费","gcze":300}],
  "kc62list":[{"bka157":"23103^基本统筹","aae019":1500},{"bka157":"23203^大额补助","aae019":260},
              {"bka157":"23303^公务员补助","aae019":100},{"bka157":"12101^医疗机构","aae019":20}]}})";

constexpr char kNotFound[] = R"({"result_code":"101","result_exception":"未找到结算信息"})";

// A JSON string token: a quote, anything but an unescaped quote, a quote.
const std::string kString = R"re(("(?:[^"\\]|\\.)*"))re";

std::optional<std::string> member(const std::string& body, const std::string& name) {
    std::smatch m;
    if (!std::regex_search(body, m, std::regex("\"" + name + "\"\\s*:\\s*" + kString))) return std::nullopt;
    return readJsonString(m[1].str());
}

// The query's fields, or nothing when the body is not the query's shape.
std::optional<InvoiceQuery> readQuery(const SimRequest& request) {
    InvoiceQuery q;
    q.contentType = request.header("Content-Type");
    q.body = request.body;
    const auto service = member(request.body, "serviceName");
    const auto method = member(request.body, "methodName");
    if (!service || !method) return std::nullopt;
    q.serviceName = *service;
    q.methodName = *method;
    static const std::regex parameter("\\{\\s*\"paramName\"\\s*:\\s*" + kString + "[^{}]*?\"paramValue\"\\s*:\\s*" + kString);
    for (auto it = std::sregex_iterator(request.body.begin(), request.body.end(), parameter);
         it != std::sregex_iterator(); ++it) {
        const auto name = readJsonString((*it)[1].str());
        const auto value = readJsonString((*it)[2].str());
        if (!name || !value) return std::nullopt;
        if (*name == "akb020") q.akb020 = *value;
        else if (*name == "akc190") q.akc190 = *value;
        else if (*name == "akc191") q.akc191 = *value;
        else if (*name == "bka135") q.bka135 = *value;
        else if (*name == "ver") q.ver = *value;
    }
    return q;
}

std::optional<std::string> fileAnswer(const std::string& folder, const std::string& akc190) {
    if (folder.empty() || akc190.empty()) return std::nullopt;
    std::ifstream in(std::filesystem::path(folder) / (safeFileName(akc190) + ".json"), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

InvoiceService::InvoiceService(std::string folder) : folder_(std::move(folder)) {}

const char* InvoiceService::sampleAnswer(const std::string& akc190) {
    if (akc190 == "MZ0001") return kOutpatientSample;
    if (akc190 == "ZY0001") return kInpatientSample;
    return nullptr;
}

void InvoiceService::install(Simulator& sim) {
    sim.addRoute("POST", kPath, [this](const SimRequest& r, SimResponse& out) { answer(r, out); });
}

void InvoiceService::answer(const SimRequest& request, SimResponse& response) {
    const std::optional<InvoiceQuery> query = readQuery(request);
    if (!query) {
        response = {400, "text/plain", "not an invoice query"};
        return;
    }
    {
        std::lock_guard lock(mutex_);
        queries_.push_back(*query);
    }
    const std::string json = "application/json; charset=UTF-8";
    if (query->serviceName != kServiceName || query->methodName != kMethodName) {
        response = {200, json,
                    R"({"result_code":"102","result_exception":"没有服务 )" + jsonEscape(query->serviceName) + "." +
                        jsonEscape(query->methodName) + "\"}"};
        return;
    }
    if (const auto file = fileAnswer(folder_, query->akc190)) {
        response = {200, json, *file};
    } else if (const char* sample = sampleAnswer(query->akc190)) {
        response = {200, json, sample};
    } else {
        response = {200, json, kNotFound};
    }
}

std::vector<InvoiceQuery> InvoiceService::queries() const {
    std::lock_guard lock(mutex_);
    return queries_;
}

}  // namespace vusk::sim
