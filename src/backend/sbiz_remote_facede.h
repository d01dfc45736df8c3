#pragma once
// The SOAP binding of the back end's interface RemoteFacede: the service
// description names the endpoint and the action of `sbiz` for service
// RemoteFacedeBeanService, port RemoteFacedeBean, and its schema says whether
// the arguments are namespace-qualified; the call is a SOAP 1.1
// document/literal POST there. Both exchanges use the process-wide time-outs
// of sbiz_timeouts.h.
#include <array>
#include <string>
#include <string_view>

#include "backend/sbiz_request.h"

namespace vusk::backend {

// How the elements arg0..arg4 are written: the schema's elementFormDefault, or
// a form attribute on the element, decides. A qualified argument is in the
// target namespace of the schema that declares it.
struct ArgumentForms {
    std::array<bool, 5> qualified{};  // all unqualified: the usual description
    std::string targetNamespace;
};

// What the call takes from a service description.
struct ServiceDescription {
    std::string endpoint;
    std::string soapAction;
    ArgumentForms arguments;
};

// Reads a description's text; `address` only names it in errors. Throws
// vusk::Error when it is no WSDL document or lacks the service, port, address
// or operation. A schema that does not declare the request element `sbiz`
// leaves every argument unqualified.
ServiceDescription parseServiceDescription(std::string_view xml, const std::string& address);

class RemoteFacede {
public:
    RemoteFacede(std::string descriptionAddress, ServiceDescription description);

    // The content of the answer's `return` element (GBK). Throws vusk::Error
    // with the transport's text, the fault text of a SOAP fault, or the HTTP
    // status. Any failure drops the kept description of this address, since the
    // endpoint may have moved: the next call reads it again.
    std::string sbiz(const backend::sbiz& request) const;

    const std::string& endpoint() const { return description_.endpoint; }
    const std::string& soapAction() const { return description_.soapAction; }

private:
    std::string exchange(const backend::sbiz& request) const;

    std::string descriptionAddress_;
    ServiceDescription description_;
};

// Reads the service description at `address` (a "...?WSDL" address), or takes
// it from the process-wide cache, which keeps one description per address.
// Throws vusk::Error when it cannot be fetched or parsed.
RemoteFacede GetRemoteFacede(const std::string& address);

// The cache is on by default; off, every call fetches the description.
void setServiceDescriptionCaching(bool enabled);
void clearServiceDescriptionCache();

// The SOAP 1.1 envelope of one sbiz call, UTF-8, arguments XML-escaped; the
// arguments unqualified unless `arguments` says otherwise.
std::string buildSbizEnvelope(const std::string& serviceNamespace, const backend::sbiz& request,
                              const ArgumentForms& arguments = {});

}  // namespace vusk::backend
