#pragma once
// The insurance back end as the library sees it: the service description of
// RemoteFacedeBeanService and the document/literal operation `sbiz`, whose
// answer is Base64 of a zlib stream of a GBK reply MessageXml.
//
//   GET  .../RemoteFacedeBean/RemoteFacedeBeanService?WSDL   service description
//   POST .../RemoteFacedeBean/RemoteFacedeBeanService        sbiz (SOAP 1.1)
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "service.h"
#include "sim_types.h"

namespace vusk::sim {

// The five arguments of one sbiz call, UTF-8 as they arrived.
struct SbizCall {
    std::string arg0, arg1, arg2, arg3, arg4;
};

// How the description's schema declares arg0..arg4, which the back end then
// requires of every call.
enum class ArgumentForm {
    Unqualified,               // elementFormDefault="unqualified", the usual description
    QualifiedBySchema,         // elementFormDefault="qualified"
    QualifiedByFormAttribute,  // form="qualified" on each element, the schema's default left out
};

struct SbizOptions {
    std::string serviceNamespace = "http://facade.frontendsettle.qorvan.com/";
    std::string soapAction;   // the action the description names for sbiz
    std::string replyFolder;  // "<CODE>.xml" replies and "<CODE>.fault" fault texts
    bool checkBussid = true;
    ArgumentForm argumentForm = ArgumentForm::Unqualified;
};

class SbizBackEnd : public Service {
public:
    static constexpr char kServicePath[] = "/RemoteFacedeBean/RemoteFacedeBeanService";

    explicit SbizBackEnd(SbizOptions options);

    void install(Simulator& sim) override;

    // Answers per transaction code; the last one set for a code wins.
    void setReply(const std::string& code, const std::string& gbkMessageXml);
    void setFault(const std::string& code, const std::string& utf8FaultString);
    void setReturn(const std::string& code, const std::string& returnText);  // raw <return> content
    void clearAnswer(const std::string& code);

    // From now on the description names `path` as the endpoint and a POST to
    // any other path answers 404, as a back end whose endpoint moved. `path`
    // must end with kServicePath.
    void moveEndpoint(const std::string& path);

    std::vector<SbizCall> calls() const;

    // `endpoint` is the absolute address the description sends callers to.
    void describe(const std::string& endpoint, SimResponse& response) const;
    void call(const SimRequest& request, SimResponse& response);

private:
    enum class AnswerKind { Reply, Fault, Return };
    struct Answer {
        AnswerKind kind;
        std::string text;
    };
    std::optional<Answer> answerFor(const SbizCall& call) const;
    std::optional<std::string> checkClientInfo(const std::string& clientInfo) const;

    SbizOptions options_;
    mutable std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::vector<SbizCall> calls_;
    std::string movedTo_;  // the endpoint's path once moved
};

// The GBK form of a reply file's bytes: kept as it is when its declaration
// names GBK, otherwise read as UTF-8 (an optional BOM dropped) and converted,
// with its XML declaration replaced by the GBK one.
std::string replyFileToGbk(const std::string& bytes);

}  // namespace vusk::sim
