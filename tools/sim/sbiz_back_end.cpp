#include "sbiz_back_end.h"

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/client_authenticity.h"
#include "platform/datetime.h"
#include "platform/encoding.h"
#include "simulator.h"
#include "wire_text.h"

namespace vusk::sim {
namespace {

const char kGbkDeclaration[] = "<?xml version=\"1.0\" encoding=\"GBK\"?>";

std::string_view localName(std::string_view qualified) {
    size_t colon = qualified.find(':');
    return colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
}

// The namespace URI an element's name is bound to, from the xmlns attributes
// on it and its ancestors.
std::string namespaceOf(pugi::xml_node element) {
    std::string_view name = element.name();
    size_t colon = name.find(':');
    std::string attribute = colon == std::string_view::npos
                                ? std::string("xmlns")
                                : "xmlns:" + std::string(name.substr(0, colon));
    for (pugi::xml_node n = element; n; n = n.parent())
        if (pugi::xml_attribute a = n.attribute(attribute.c_str())) return a.value();
    return {};
}

pugi::xml_node childByLocalName(pugi::xml_node parent, std::string_view name) {
    for (pugi::xml_node child : parent.children())
        if (child.type() == pugi::node_element && localName(child.name()) == name) return child;
    return {};
}

std::string todayYmd() { return platform::formatDateTime("yyyymmdd", platform::localNow()); }

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void soapEnvelope(SimResponse& response, int status, const std::string& bodyContent) {
    response.status = status;
    response.contentType = "text/xml; charset=utf-8";
    response.body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                    "<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body>" +
                    bodyContent + "</S:Body></S:Envelope>";
}

void soapFault(SimResponse& response, const std::string& utf8FaultString) {
    soapEnvelope(response, 500,
                 "<S:Fault><faultcode>S:Server</faultcode><faultstring>" + xmlEscape(utf8FaultString) +
                     "</faultstring></S:Fault>");
}

// The I1 answer served when no reply is configured: a treatment record for the
// person named in the request, so a demo run needs no files. It exercises the
// treatment dialog: a resident type, then an employee type (the one chosen at
// first), "14^门诊大病" with several diseases, visit information with an
// additional text, "-", and lines of category "99" and of single categories.
std::string defaultI1Reply(const SbizCall& call) {
    pugi::xml_document request;
    request.load_buffer(call.arg3.data(), call.arg3.size(), pugi::parse_default, pugi::encoding_utf8);
    pugi::xml_node head = request.child("DATA").child("MSG").child("HEAD");
    auto field = [&](const char* name, const char* fallback) {
        std::string value = head.child(name).text().as_string();
        return xmlEscape(value.empty() ? fallback : value);
    };
    std::string sfzh = field("SFZH", "110101198001010011");
    std::string utf8 =
        std::string("<DATA><HEAD><VER>01.01</VER><APP>I1</APP><WorkDate>") + todayYmd() +
        "</WorkDate><ErrCode>0</ErrCode><ErrDetail>成功</ErrDetail></HEAD><MSG><HEAD><YLJGDM>" +
        field("YLJGDM", "00000001") + "</YLJGDM><SHBZH>" + sfzh + "</SHBZH><SBKH>" + field("SBKH", "A00000001") +
        "</SBKH><SFZH>" + sfzh + "</SFZH><RYXM>" + field("RYXM", "张三") +
        "</RYXM><RYXB>1</RYXB><RYMZ>01</RYMZ><CSRQ>19800101</CSRQ><RYZW>职员</RYZW><ICKZT>正常</ICKZT>"
        "<YHDM>工商银行</YHDM><YHKH>6222020000000001</YHKH></HEAD>"
        "<DETAIL><JBJGDM>330100</JBJGDM><XZDM>390^城乡居民基本医疗保险</XZDM><CBRQ>20150301</CBRQ>"
        "<CBZT>参保缴费</CBZT><DWDM>1002</DWDM><DWMC>示例街道</DWMC><GRZHYE>0</GRZHYE><DYLB>居民</DYLB>"
        "<YBSF>普通居民</YBSF><JYXK>1允许就医</JYXK><JSJGDM>330100</JSJGDM><YLLB>11^普通门诊$14^门诊大病</YLLB>"
        "<JBMC>11|J00^感冒$14|M01^高血压$14|M02^糖尿病</JBMC>"
        "<YBXX>居民年度信息-99|本年度已就诊3次$14|门诊大病起付线已达</YBXX></DETAIL>"
        "<DETAIL><JBJGDM>330100</JBJGDM><XZDM>310^职工基本医疗保险</XZDM><CBRQ>20100101</CBRQ><CBZT>参保缴费</CBZT>"
        "<DWDM>1001</DWDM><DWMC>示例单位</DWMC><KHYH>工商银行</KHYH><YHZH>6222020000000002</YHZH>"
        "<GRZHYE>1000.00</GRZHYE><DYLB>在职</DYLB><YBSF>职工</YBSF><JYXK>1允许就医</JYXK><JSJGDM>330100</JSJGDM>"
        "<YLLB>11^普通门诊$13^门诊特定病种$14^门诊大病</YLLB>"
        "<JBMC>11|J00^感冒$11|J01^咽炎$13|T01^肾透析$14|M01^高血压$14|M03^冠心病</JBMC>"
        "<YBXX>职工附加信息-99|个人账户可用$11|普通门诊每次限额200元$14|门诊大病年度限额50000元</YBXX>"
        "</DETAIL></MSG></DATA>";
    return kGbkDeclaration + platform::utf8ToGbk(utf8);
}

}  // namespace

std::string replyFileToGbk(const std::string& bytes) {
    std::string_view text = bytes;
    size_t declarationEnd = text.starts_with("<?xml") ? text.find("?>") : std::string_view::npos;
    if (declarationEnd != std::string_view::npos) {
        std::string declaration(text.substr(0, declarationEnd));
        for (char& c : declaration) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (declaration.find("ENCODING=\"GBK\"") != std::string::npos ||
            declaration.find("ENCODING='GBK'") != std::string::npos)
            return bytes;
    }
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (text.starts_with("<?xml")) {
        size_t end = text.find("?>");
        if (end != std::string_view::npos) return kGbkDeclaration + platform::utf8ToGbk(text.substr(end + 2));
    }
    return platform::utf8ToGbk(text);
}

SbizBackEnd::SbizBackEnd(SbizOptions options) : options_(std::move(options)) {}

void SbizBackEnd::install(Simulator& sim) {
    const std::string servicePattern = std::string(".*") + kServicePath;
    sim.addRoute("GET", servicePattern, [this, &sim](const SimRequest& r, SimResponse& out) {
        if (!iequalsAscii(r.query, "wsdl")) {
            out = {404, "text/plain", "ask for ?WSDL"};
            return;
        }
        std::string endpoint;
        {
            std::lock_guard lock(mutex_);
            endpoint = movedTo_.empty() ? r.path : movedTo_;
        }
        describe(sim.baseUrl() + endpoint, out);
    });
    sim.addRoute("POST", servicePattern, [this](const SimRequest& r, SimResponse& out) {
        {
            std::lock_guard lock(mutex_);
            if (!movedTo_.empty() && r.path != movedTo_) {
                out = {404, "text/plain", "no service at " + r.path};
                return;
            }
        }
        call(r, out);
    });
}

void SbizBackEnd::moveEndpoint(const std::string& path) {
    std::lock_guard lock(mutex_);
    movedTo_ = path;
}

void SbizBackEnd::setReply(const std::string& code, const std::string& gbkMessageXml) {
    std::lock_guard lock(mutex_);
    answers_[code] = {AnswerKind::Reply, gbkMessageXml};
}

void SbizBackEnd::setFault(const std::string& code, const std::string& utf8FaultString) {
    std::lock_guard lock(mutex_);
    answers_[code] = {AnswerKind::Fault, utf8FaultString};
}

void SbizBackEnd::setReturn(const std::string& code, const std::string& returnText) {
    std::lock_guard lock(mutex_);
    answers_[code] = {AnswerKind::Return, returnText};
}

void SbizBackEnd::clearAnswer(const std::string& code) {
    std::lock_guard lock(mutex_);
    answers_.erase(code);
}

std::vector<SbizCall> SbizBackEnd::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

void SbizBackEnd::describe(const std::string& endpoint, SimResponse& response) const {
    const std::string ns = xmlEscape(options_.serviceNamespace);
    const bool formAttribute = options_.argumentForm == ArgumentForm::QualifiedByFormAttribute;
    std::string args;
    for (int i = 0; i < 5; ++i)
        args += "<xsd:element name=\"arg" + std::to_string(i) + "\" type=\"xsd:string\" minOccurs=\"0\"" +
                (formAttribute ? " form=\"qualified\"" : "") + "/>";
    const char* formDefault = "";  // a form attribute on each element instead
    if (options_.argumentForm == ArgumentForm::Unqualified) formDefault = " elementFormDefault=\"unqualified\"";
    if (options_.argumentForm == ArgumentForm::QualifiedBySchema) formDefault = " elementFormDefault=\"qualified\"";
    response.status = 200;
    response.contentType = "text/xml; charset=utf-8";
    response.body =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<definitions xmlns=\"http://schemas.xmlsoap.org/wsdl/\" xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\""
        " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:tns=\"" + ns + "\" targetNamespace=\"" + ns +
        "\" name=\"RemoteFacedeBeanService\">\n"
        " <types><xsd:schema targetNamespace=\"" + ns + "\"" + formDefault + ">"
        "<xsd:element name=\"sbiz\" type=\"tns:sbiz\"/><xsd:element name=\"sbizResponse\" type=\"tns:sbizResponse\"/>"
        "<xsd:complexType name=\"sbiz\"><xsd:sequence>" + args + "</xsd:sequence></xsd:complexType>"
        "<xsd:complexType name=\"sbizResponse\"><xsd:sequence>"
        "<xsd:element name=\"return\" type=\"xsd:string\" minOccurs=\"0\"/></xsd:sequence></xsd:complexType>"
        "</xsd:schema></types>\n"
        " <message name=\"sbiz\"><part name=\"parameters\" element=\"tns:sbiz\"/></message>\n"
        " <message name=\"sbizResponse\"><part name=\"parameters\" element=\"tns:sbizResponse\"/></message>\n"
        " <portType name=\"RemoteFacede\"><operation name=\"sbiz\"><input message=\"tns:sbiz\"/>"
        "<output message=\"tns:sbizResponse\"/></operation></portType>\n"
        " <binding name=\"RemoteFacedeBeanBinding\" type=\"tns:RemoteFacede\">"
        "<soap:binding transport=\"http://schemas.xmlsoap.org/soap/http\" style=\"document\"/>"
        "<operation name=\"sbiz\"><soap:operation soapAction=\"" + xmlEscape(options_.soapAction) + "\"/>"
        "<input><soap:body use=\"literal\"/></input><output><soap:body use=\"literal\"/></output></operation>"
        "</binding>\n"
        " <service name=\"RemoteFacedeBeanService\"><port name=\"RemoteFacedeBean\" binding=\"tns:RemoteFacedeBeanBinding\">"
        "<soap:address location=\"" + xmlEscape(endpoint) + "\"/></port></service>\n"
        "</definitions>\n";
}

std::optional<std::string> SbizBackEnd::checkClientInfo(const std::string& clientInfo) const {
    auto members = readFlatJsonObject(clientInfo);
    if (!members) return "ClientInfo is not a JSON object";
    if (!options_.checkBussid) return std::nullopt;
    auto seed = members->find("seed");
    auto version = members->find("dllver");
    auto bussid = members->find("bussid");
    if (seed == members->end() || version == members->end() || bussid == members->end())
        return "ClientInfo lacks seed, dllver or bussid";
    if (bussid->second != core::computeBussid(seed->second, version->second, todayYmd()))
        return "client authenticity check failed: bad bussid";
    return std::nullopt;
}

std::optional<SbizBackEnd::Answer> SbizBackEnd::answerFor(const SbizCall& call) const {
    {
        std::lock_guard lock(mutex_);
        auto it = answers_.find(call.arg1);
        if (it != answers_.end()) return it->second;
    }
    // Only plain codes name files: a code never reaches outside the folder.
    bool plainCode = !call.arg1.empty() && safeFileName(call.arg1) == call.arg1 && call.arg1.find('.') == std::string::npos;
    if (!options_.replyFolder.empty() && plainCode) {
        std::filesystem::path folder = options_.replyFolder;
        if (auto fault = readWholeFile(folder / (call.arg1 + ".fault"))) {
            while (!fault->empty() && (fault->back() == '\n' || fault->back() == '\r')) fault->pop_back();
            return Answer{AnswerKind::Fault, *fault};
        }
        if (auto reply = readWholeFile(folder / (call.arg1 + ".xml")))
            return Answer{AnswerKind::Reply, replyFileToGbk(*reply)};
    }
    if (call.arg1 == "I1") return Answer{AnswerKind::Reply, defaultI1Reply(call)};
    return std::nullopt;
}

void SbizBackEnd::call(const SimRequest& request, SimResponse& response) {
    pugi::xml_document envelope;
    if (!envelope.load_buffer(request.body.data(), request.body.size(), pugi::parse_default, pugi::encoding_utf8))
        return soapFault(response, "malformed SOAP envelope");
    pugi::xml_node root = envelope.document_element();
    pugi::xml_node body = childByLocalName(root, "Body");
    if (localName(root.name()) != "Envelope" || !body) return soapFault(response, "malformed SOAP envelope");
    pugi::xml_node operation = childByLocalName(body, "sbiz");
    if (!operation || namespaceOf(operation) != options_.serviceNamespace)
        return soapFault(response, "unknown operation: no sbiz element in " + options_.serviceNamespace);

    // As strict as a schema-validating stack: each argument in the namespace
    // its description declares.
    const std::string argumentNamespace =
        options_.argumentForm == ArgumentForm::Unqualified ? std::string() : options_.serviceNamespace;
    SbizCall call;
    std::string* args[] = {&call.arg0, &call.arg1, &call.arg2, &call.arg3, &call.arg4};
    for (int i = 0; i < 5; ++i) {
        std::string name = "arg" + std::to_string(i);
        pugi::xml_node arg = childByLocalName(operation, name);
        if (!arg) return soapFault(response, "missing argument " + name);
        if (namespaceOf(arg) != argumentNamespace)
            return soapFault(response, "argument " + name + " is not in namespace \"" + argumentNamespace + "\"");
        *args[i] = arg.text().as_string();
    }
    {
        std::lock_guard lock(mutex_);
        calls_.push_back(call);
    }
    if (auto problem = checkClientInfo(call.arg4)) return soapFault(response, *problem);

    std::optional<Answer> answer = answerFor(call);
    if (!answer) return soapFault(response, "no reply configured for transaction " + call.arg1);
    std::string returnText;
    switch (answer->kind) {
        case AnswerKind::Fault: return soapFault(response, answer->text);
        case AnswerKind::Return: returnText = answer->text; break;
        case AnswerKind::Reply: returnText = base64Encode(zlibCompress(answer->text)); break;
    }
    soapEnvelope(response, 200,
                 "<ns2:sbizResponse xmlns:ns2=\"" + xmlEscape(options_.serviceNamespace) + "\"><return>" +
                     xmlEscape(returnText) + "</return></ns2:sbizResponse>");
}

}  // namespace vusk::sim
