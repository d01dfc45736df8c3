#include "backend/sbiz_remote_facede.h"

#include <pugixml.hpp>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <string_view>

#include "backend/http_transport.h"
#include "backend/sbiz_timeouts.h"
#include "core/settings.h"
#include "platform/encoding.h"
#include "platform/error.h"

namespace vusk::backend {
namespace {

constexpr char kService[] = "RemoteFacedeBeanService";
constexpr char kPort[] = "RemoteFacedeBean";
constexpr char kOperation[] = "sbiz";
constexpr char kDefaultNamespace[] = "http://facade.frontendsettle.qorvan.com/";

struct DescriptionCache {
    std::atomic<bool> enabled{true};
    std::mutex mutex;
    std::map<std::string, ServiceDescription> byAddress;
};

DescriptionCache& cache() {
    static DescriptionCache instance;
    return instance;
}

std::string_view localName(std::string_view qualified) {
    size_t colon = qualified.find(':');
    return colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
}

pugi::xml_node childNamed(pugi::xml_node parent, std::string_view local, const char* nameAttribute = nullptr) {
    for (pugi::xml_node child : parent.children()) {
        if (child.type() != pugi::node_element || localName(child.name()) != local) continue;
        if (!nameAttribute || std::string_view(child.attribute("name").value()) == nameAttribute) return child;
    }
    return {};
}

// All character data directly inside an element (text and CDATA pieces).
std::string textInside(pugi::xml_node element) {
    std::string text;
    for (pugi::xml_node child : element.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    return text;
}

HttpRequest withTimeouts(HttpRequest request) {
    const InternetTimeouts t = internetTimeouts();
    request.timeouts = {t.connectMs, t.sendMs, t.receiveMs};
    return request;
}

std::string statusText(const HttpResponse& response) {
    return response.statusLine.empty() ? "HTTP status " + std::to_string(response.status) : response.statusLine;
}

// The complex type that gives the request element `sbiz` its content, and
// the schema declaring it; empty when the description's schemas lack it.
struct RequestType {
    pugi::xml_node complexType;
    pugi::xml_node schema;
};

RequestType findRequestType(pugi::xml_node definitions) {
    pugi::xml_node types = childNamed(definitions, "types");
    for (pugi::xml_node schema : types.children()) {
        if (localName(schema.name()) != "schema") continue;
        pugi::xml_node element = childNamed(schema, "element", kOperation);
        if (!element) continue;
        if (pugi::xml_node inline_ = childNamed(element, "complexType")) return {inline_, schema};
        const std::string typeName(localName(element.attribute("type").value()));
        for (pugi::xml_node other : types.children()) {
            if (localName(other.name()) != "schema") continue;
            if (pugi::xml_node named = childNamed(other, "complexType", typeName.c_str())) return {named, other};
        }
    }
    return {};
}

ArgumentForms readArgumentForms(pugi::xml_node definitions) {
    ArgumentForms forms;
    const RequestType request = findRequestType(definitions);
    if (!request.complexType) return forms;
    forms.targetNamespace = request.schema.attribute("targetNamespace").value();
    if (forms.targetNamespace.empty()) return forms;  // qualified in no namespace is unqualified
    const bool qualifiedByDefault =
        std::string_view(request.schema.attribute("elementFormDefault").value()) == "qualified";
    for (size_t i = 0; i < forms.qualified.size(); ++i) {
        const std::string name = "arg" + std::to_string(i);
        const pugi::xml_node element = request.complexType.find_node([&](pugi::xml_node n) {
            return localName(n.name()) == "element" && name == n.attribute("name").value();
        });
        const pugi::xml_attribute form = element.attribute("form");
        forms.qualified[i] = form ? std::string_view(form.value()) == "qualified" : qualifiedByDefault;
    }
    return forms;
}

ServiceDescription fetchDescription(const std::string& address) {
    HttpRequest request;
    request.method = HttpMethod::Get;
    request.url = address;
    HttpResponse response = performHttp(withTimeouts(std::move(request)));
    if (!response.completed()) throw Error(response.error);
    if (response.status != 200) throw Error(statusText(response));
    return parseServiceDescription(response.body, address);
}

void forgetDescription(const std::string& address) {
    std::lock_guard lock(cache().mutex);
    cache().byAddress.erase(address);
}

void appendEscaped(std::string& out, std::string_view utf8) {
    for (char c : utf8) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            case '\r': out += "&#13;"; break;  // a bare CR would be read back as LF
            default: out += c;
        }
    }
}

}  // namespace

ServiceDescription parseServiceDescription(std::string_view xml, const std::string& address) {
    auto invalid = [&](const std::string& what) { return Error("service description " + address + ": " + what); };
    pugi::xml_document document;
    if (!document.load_buffer(xml.data(), xml.size())) throw invalid("not an XML document");
    pugi::xml_node definitions = document.document_element();
    if (localName(definitions.name()) != "definitions") throw invalid("not a WSDL document");
    pugi::xml_node port = childNamed(childNamed(definitions, "service", kService), "port", kPort);
    if (!port) throw invalid(std::string("no port ") + kPort + " of service " + kService);
    ServiceDescription description;
    description.endpoint = childNamed(port, "address").attribute("location").value();
    if (description.endpoint.empty()) throw invalid(std::string("no address for port ") + kPort);
    std::string bindingName(localName(port.attribute("binding").value()));
    pugi::xml_node operation =
        childNamed(childNamed(definitions, "binding", bindingName.c_str()), "operation", kOperation);
    if (!operation) throw invalid(std::string("no operation ") + kOperation + " in binding " + bindingName);
    description.soapAction = childNamed(operation, "operation").attribute("soapAction").value();
    description.arguments = readArgumentForms(definitions);
    return description;
}

RemoteFacede::RemoteFacede(std::string descriptionAddress, ServiceDescription description)
    : descriptionAddress_(std::move(descriptionAddress)), description_(std::move(description)) {}

RemoteFacede GetRemoteFacede(const std::string& address) {
    DescriptionCache& c = cache();
    if (c.enabled) {
        std::lock_guard lock(c.mutex);
        auto it = c.byAddress.find(address);
        if (it != c.byAddress.end()) return {address, it->second};
    }
    ServiceDescription description = fetchDescription(address);
    if (c.enabled) {
        std::lock_guard lock(c.mutex);
        c.byAddress[address] = description;
    }
    return {address, std::move(description)};
}

void setServiceDescriptionCaching(bool enabled) {
    cache().enabled = enabled;
    if (!enabled) clearServiceDescriptionCache();
}

void clearServiceDescriptionCache() {
    std::lock_guard lock(cache().mutex);
    cache().byAddress.clear();
}

std::string buildSbizEnvelope(const std::string& serviceNamespace, const backend::sbiz& request,
                              const ArgumentForms& arguments) {
    std::string body;
    body.reserve(512 + request.arg3.size() * 2 + request.arg4.size());
    body += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
            "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
            "<SOAP-ENV:Body><ns:sbiz xmlns:ns=\"";
    appendEscaped(body, serviceNamespace);
    body += "\"";
    // Qualified arguments in the wrapper's own namespace share its prefix;
    // those of another target namespace get one of their own.
    const bool ownPrefix = arguments.targetNamespace != serviceNamespace;
    const bool anyQualified =
        std::find(arguments.qualified.begin(), arguments.qualified.end(), true) != arguments.qualified.end();
    if (anyQualified && ownPrefix) {
        body += " xmlns:arg=\"";
        appendEscaped(body, arguments.targetNamespace);
        body += "\"";
    }
    body += ">";
    const std::string* args[] = {&request.arg0, &request.arg1, &request.arg2, &request.arg3, &request.arg4};
    for (size_t i = 0; i < 5; ++i) {
        const std::string prefix = !arguments.qualified[i] ? "" : ownPrefix ? "arg:" : "ns:";
        const std::string tag = prefix + "arg" + std::to_string(i);
        body += "<" + tag + ">";
        appendEscaped(body, platform::gbkToUtf8(*args[i]));
        body += "</" + tag + ">";
    }
    body += "</ns:sbiz></SOAP-ENV:Body></SOAP-ENV:Envelope>";
    return body;
}

std::string RemoteFacede::sbiz(const backend::sbiz& request) const {
    try {
        return exchange(request);
    } catch (...) {
        // A moved endpoint shows as any failure (no answer, a 404, a fault):
        // the next call reads the description again.
        forgetDescription(descriptionAddress_);
        throw;
    }
}

std::string RemoteFacede::exchange(const backend::sbiz& request) const {
    std::string serviceNamespace = core::settings().ServiceNamespace;
    if (serviceNamespace.empty()) serviceNamespace = kDefaultNamespace;

    HttpRequest post;
    post.method = HttpMethod::Post;
    post.url = description_.endpoint;
    post.headers = {"Content-Type: text/xml; charset=\"utf-8\"", "SOAPAction: \"" + description_.soapAction + "\"",
                    "Expect:"};  // no 100-continue round trip before the body
    post.body = buildSbizEnvelope(serviceNamespace, request, description_.arguments);
    HttpResponse response = performHttp(withTimeouts(std::move(post)));
    if (!response.completed()) throw Error(response.error);

    pugi::xml_document document;
    pugi::xml_node body;
    if (document.load_buffer(response.body.data(), response.body.size(), pugi::parse_default, pugi::encoding_utf8)) {
        pugi::xml_node envelope = document.document_element();
        if (localName(envelope.name()) == "Envelope") body = childNamed(envelope, "Body");
    }
    if (pugi::xml_node fault = childNamed(body, "Fault"))
        throw Error(platform::utf8ToGbk(textInside(childNamed(fault, "faultstring"))));
    if (response.status != 200) throw Error(statusText(response));
    if (!body) throw Error("the sbiz answer is not a SOAP envelope");
    for (pugi::xml_node element : body.children()) {
        if (element.type() != pugi::node_element) continue;
        if (pugi::xml_node answer = childNamed(element, "return")) return platform::utf8ToGbk(textInside(answer));
    }
    throw Error("the sbiz answer holds no return element");
}

}  // namespace vusk::backend
