#pragma once
// vusk-sim: every outside service of the library on 127.0.0.1, for tests (in
// process) and for demo runs (the vusk-sim program).
//
//   GET  .../RemoteFacedeBean/RemoteFacedeBeanService?WSDL   service description
//   POST .../RemoteFacedeBean/RemoteFacedeBeanService        sbiz (SOAP 1.1)
//   POST /upload                                             file upload of J10
//   GET  /files/NAME                                         a stored upload
//   POST /his/realcheck/audit                                monitoring audit, {"code":0}
//   any path with an answer set by setAnswer/setAnswers      that answer
//
// A new service is one addRoute call. Every request is recorded.
// REQUIRES: start() before use; the object outlives every client call.
#include <memory>
#include <string>
#include <vector>

#include "sbiz_back_end.h"
#include "sim_types.h"
#include "upload_store.h"

namespace vusk::sim {

struct SimOptions {
    int port = 0;  // 0: an ephemeral port, see port()
    std::string serviceNamespace = "http://facade.frontendsettle.qorvan.com/";
    std::string soapAction;    // the sbiz action named by the description
    std::string replyFolder;   // "<CODE>.xml" (GBK- or UTF-8-declared) and "<CODE>.fault" (UTF-8)
    std::string uploadFolder;  // uploads are also written here when set
    std::string recordFile;    // every request appended as one JSON line when set
    bool checkBussid = true;
};

class Simulator {
public:
    explicit Simulator(SimOptions options = {});
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Binds 127.0.0.1 and serves on a thread of its own; throws
    // std::runtime_error when the port cannot be bound.
    void start();
    void stop();
    int port() const;
    std::string baseUrl() const;  // "http://127.0.0.1:PORT"
    // The description address the library is configured with.
    std::string wsdlUrl() const;  // baseUrl() + "/RemoteFacedeBean/RemoteFacedeBeanService?WSDL"

    // `pathPattern` is a regular expression matched against the whole path;
    // routes are tried in the order they were added, after the set answers.
    void addRoute(const std::string& method, const std::string& pathPattern, RouteHandler handler);

    // The back end's answer for a transaction code (arg1).
    void setSbizReply(const std::string& code, const std::string& gbkMessageXml);
    void setSbizFault(const std::string& code, const std::string& utf8FaultString);
    void setSbizReturn(const std::string& code, const std::string& returnText);
    void clearSbizAnswer(const std::string& code);
    std::vector<SbizCall> sbizCalls() const;

    // A fixed answer for a path, any method. With several answers the calls
    // get them in turn and the last one repeats.
    void setAnswer(const std::string& path, SimResponse answer);
    void setAnswers(const std::string& path, std::vector<SimResponse> answers);
    void clearAnswer(const std::string& path);

    std::vector<SimRequest> requests() const;
    std::vector<SimRequest> requestsTo(const std::string& path) const;
    void clearRequests();
    std::vector<StoredUpload> uploads() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace vusk::sim
