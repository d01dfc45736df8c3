#pragma once
// The SOAP binding of the back end's interface RemoteFacede: the service
// description names the endpoint and the action of `sbiz` for service
// RemoteFacedeBeanService, port RemoteFacedeBean; the call is a SOAP 1.1
// document/literal POST there. Both exchanges use the process-wide
// time-outs of sbiz_timeouts.h.
#include <string>

#include "backend/sbiz_request.h"

namespace vusk::backend {

class RemoteFacede {
public:
    RemoteFacede(std::string descriptionAddress, std::string endpoint, std::string soapAction);

    // The content of the answer's `return` element (GBK). Throws vusk::Error
    // with the transport's text, or with the fault text of a SOAP fault.
    std::string sbiz(const backend::sbiz& request) const;

    const std::string& endpoint() const { return endpoint_; }
    const std::string& soapAction() const { return soapAction_; }

private:
    std::string descriptionAddress_;
    std::string endpoint_;
    std::string soapAction_;
};

// Reads the service description at `address` (a "...?WSDL" address), or takes
// it from the process-wide cache, which keeps one description per address.
// Throws vusk::Error when it cannot be fetched or lacks the service, port or
// operation.
RemoteFacede GetRemoteFacede(const std::string& address);

// The cache is on by default; off, every call fetches the description.
void setServiceDescriptionCaching(bool enabled);
void clearServiceDescriptionCache();

// The SOAP 1.1 envelope of one sbiz call, UTF-8, arguments XML-escaped.
std::string buildSbizEnvelope(const std::string& serviceNamespace, const backend::sbiz& request);

}  // namespace vusk::backend
