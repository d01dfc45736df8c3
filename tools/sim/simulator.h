#pragma once
// vusk-sim: every outside service of the library on 127.0.0.1, for tests (in
// process) and for demo runs (the vusk-sim program).
//
// The simulator is an HTTP server with a route table and a record of every
// request; each outside service is a Service object (service.h) that installs
// its routes on it and keeps what it was sent. The standard services, made by
// the constructor from SimOptions:
//
//   SbizBackEnd        .../RemoteFacedeBean/RemoteFacedeBeanService (?WSDL and sbiz)
//   UploadService      POST /upload, GET /files/NAME
//   MonitoringService  POST /his/realcheck/audit
//   ClaimPageService   GET / and /claim...: the claim page of the treatment dialog
//   FaceService        POST /webSocket/appiminterface/sendMessage, /queryFaceDetectionResult,
//                      /faceDetection, /updateFaceDetectionResult
//   TokenService       POST /1.0.0/hsa-mbs-ReadCardAuthService-setReadType
//   AuthSystemService  POST /pelm_mis_outland/outland/biz (card authentication)
//   InvoiceService     POST /qorvanweb/action/execute.do
//
// Reach one with service<T>() (sim.service<SbizBackEnd>().setReply(...)); any
// path can also be given fixed answers (setAnswer), which win over routes.
// REQUIRES: start() before use; the object outlives every client call.
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "auth_system_service.h"
#include "claim_page_service.h"
#include "face_service.h"
#include "invoice_service.h"
#include "monitoring_service.h"
#include "sbiz_back_end.h"
#include "service.h"
#include "sim_types.h"
#include "token_service.h"
#include "upload_service.h"

namespace vusk::sim {

struct SimOptions {
    int port = 0;  // 0: an ephemeral port, see port()
    std::string serviceNamespace = "http://facade.frontendsettle.qorvan.com/";
    std::string soapAction;    // the sbiz action named by the description
    std::string replyFolder;   // "<CODE>.xml" (GBK- or UTF-8-declared) and "<CODE>.fault" (UTF-8)
    std::string uploadFolder;  // uploads are also written here when set
    std::string recordFile;    // every request appended as one JSON line when set
    std::string invoiceFolder; // "<akc190>.json": the invoice service's answer for that settlement
    bool checkBussid = true;
    ArgumentForm argumentForm = ArgumentForm::Unqualified;  // how the description declares arg0..arg4
    FaceOptions face;          // the face services' verdicts and detection answer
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

    // Adds a service, which installs its routes (after those already there).
    template <class S, class... Args>
    S& add(Args&&... args) {
        auto owned = std::make_unique<S>(std::forward<Args>(args)...);
        S& service = *owned;
        services_.push_back(std::move(owned));
        service.install(*this);
        return service;
    }

    // The first service of type S; throws std::logic_error when there is none.
    template <class S>
    S& service() const {
        for (const auto& s : services_)
            if (auto* found = dynamic_cast<S*>(s.get())) return *found;
        throw std::logic_error("the simulator has no such service");
    }

    // A fixed answer for a path, any method. With several answers the calls
    // get them in turn and the last one repeats.
    void setAnswer(const std::string& path, SimResponse answer);
    void setAnswers(const std::string& path, std::vector<SimResponse> answers);
    void clearAnswer(const std::string& path);

    // Every request, in the order it came.
    std::vector<SimRequest> requests() const;
    std::vector<SimRequest> requestsTo(const std::string& path) const;
    void clearRequests();

private:
    struct State;
    // Services outlive the server state whose routes call them.
    std::vector<std::unique_ptr<Service>> services_;
    std::unique_ptr<State> state_;
};

}  // namespace vusk::sim
