#pragma once
// The invoice-information service of J9: POST /qorvanweb/action/execute.do
// with a JSON body (sent as a form) naming the service, the method and five
// parameters. Answers the settlement's invoice data as the back end does:
// DIR/<akc190>.json when a folder is given and holds it, else the built-in
// samples MZ0001 (outpatient) and ZY0001 (inpatient), else the refusal
// {"result_code":"101","result_exception":"未找到结算信息"}. A set answer on
// the path (Simulator::setAnswer) wins over all of them.
#include <mutex>
#include <string>
#include <vector>

#include "service.h"
#include "sim_types.h"

namespace vusk::sim {

// One invoice query as it arrived; the parameter values UTF-8.
struct InvoiceQuery {
    std::string contentType;
    std::string body;
    std::string serviceName, methodName;
    std::string akb020, akc190, akc191, bka135, ver;
};

class InvoiceService : public Service {
public:
    static constexpr char kPath[] = "/qorvanweb/action/execute.do";
    static constexpr char kServiceName[] = "com.qorvan.frontendsettle.service.medical.fpdy.InvoiceInfoService";
    static constexpr char kMethodName[] = "queryInvoiceInfoByAkc190";

    explicit InvoiceService(std::string folder);

    void install(Simulator& sim) override;
    std::vector<InvoiceQuery> queries() const;

    // The built-in answers (UTF-8 JSON), by settlement serial number.
    static const char* sampleAnswer(const std::string& akc190);

private:
    void answer(const SimRequest& request, SimResponse& response);

    std::string folder_;
    mutable std::mutex mutex_;
    std::vector<InvoiceQuery> queries_;
};

}  // namespace vusk::sim
