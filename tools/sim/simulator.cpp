/*
 * Runs an HTTP server on the loopback address and sends each request through one path: the httplib
 * handler gathers the body, serve() turns it into a SimRequest, record() keeps it and answer()
 * picks the reply. A set answer for the path comes first, then the first matching route, then a
 * 404. The constructor creates the State before it adds the services, because each service
 * installs its routes into that State. Server threads and test threads share the routes, set
 * answers and recorded requests under one mutex, while the port is fixed in start() before the
 * server thread exists.
 */
#include "simulator.h"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <regex>
#include <stdexcept>
#include <thread>

#include "wire_text.h"

namespace vusk::sim {
namespace {

struct Route {
    std::string method;
    std::regex pattern;
    RouteHandler handler;
};

struct CannedAnswers {
    std::vector<SimResponse> answers;
    // Index of the answer to give next; it stops at answers.size(), and from then on the last
    // answer repeats.
    size_t next = 0;
};

bool isValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the number of continuation bytes; 9 marks a byte that cannot start a
        // character.
        size_t extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 9;
        // Catches a character cut off at the end: for E4 B8, extra is 2 and only 2 bytes remain,
        // so the text is refused before s[i + k] could read past it.
        if (extra == 9 || s.size() - i <= extra) return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

// httplib files the peer's and its own address among the headers.
bool isServerNote(const std::string& header) {
    return header == "REMOTE_ADDR" || header == "REMOTE_PORT" || header == "LOCAL_ADDR" || header == "LOCAL_PORT";
}

// Builds one JSON object ending in a line feed, so the record file can be read line by line. Of a
// multipart part only the size is written, not the content.
std::string recordLine(const SimRequest& r) {
    std::string line = "{\"method\":\"" + jsonEscape(r.method) + "\",\"path\":\"" + jsonEscape(r.path) +
                       "\",\"query\":\"" + jsonEscape(r.query) + "\",\"headers\":{";
    for (size_t i = 0; i < r.headers.size(); ++i)
        line += (i ? "," : "") + std::string("\"") + jsonEscape(r.headers[i].first) + "\":\"" +
                jsonEscape(r.headers[i].second) + "\"";
    line += "},";
    // JSON text has to be valid Unicode, so a body with other bytes goes out as Base64 under a key
    // of its own.
    if (isValidUtf8(r.body)) line += "\"body\":\"" + jsonEscape(r.body) + "\"";
    else line += "\"bodyBase64\":\"" + base64Encode(r.body) + "\"";
    line += ",\"parts\":[";
    for (size_t i = 0; i < r.parts.size(); ++i) {
        const FormPart& p = r.parts[i];
        line += (i ? "," : "") + std::string("{\"name\":\"") + jsonEscape(p.name) + "\",\"filename\":\"" +
                jsonEscape(p.filename) + "\",\"contentType\":\"" + jsonEscape(p.contentType) +
                "\",\"size\":" + std::to_string(p.content.size()) + "}";
    }
    return line + "]}\n";
}

}  // namespace

std::string SimRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (iequalsAscii(key, name)) return value;
    return {};
}

// The pointer leads into `parts`, so it holds only as long as the request lives and its parts are
// unchanged; null when no part has that name.
const FormPart* SimRequest::part(std::string_view name) const {
    for (const FormPart& p : parts)
        if (p.name == name) return &p;
    return nullptr;
}

// Lives on the heap at a fixed address, which the httplib handlers and the server thread keep as a
// plain pointer.
struct Simulator::State {
    explicit State(SimOptions o) : options(std::move(o)) {}

    SimOptions options;
    httplib::Server server;
    std::thread thread;
    int port = 0;

    // Guards routes, canned, recorded and recordFile. It is not recursive, so no handler may run
    // while it is held.
    mutable std::mutex mutex;
    std::vector<Route> routes;
    std::map<std::string, CannedAnswers> canned;
    std::vector<SimRequest> recorded;
    std::ofstream recordFile;

    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port); }

    void record(const SimRequest& request) {
        std::lock_guard lock(mutex);
        recorded.push_back(request);
        if (recordFile.is_open()) {
            recordFile << recordLine(request);
            // Flushed per request, so the file can be followed while the simulator runs.
            recordFile.flush();
        }
    }

    void answer(const SimRequest& request, SimResponse& response) {
        // The handler is copied under the lock and run after its release, so it may itself call
        // addRoute(), setAnswer() or requests() without a deadlock.
        RouteHandler handler;
        {
            std::lock_guard lock(mutex);
            auto it = canned.find(request.path);
            // An empty list of set answers counts as none, and the routes get their turn.
            if (it != canned.end() && !it->second.answers.empty()) {
                CannedAnswers& c = it->second;
                // With two answers, next runs 0, 1, 2 and the index 0, 1, 1: the third call gets
                // the second answer again.
                response = c.answers[std::min(c.next, c.answers.size() - 1)];
                if (c.next < c.answers.size()) ++c.next;
                return;
            }
            for (const Route& route : routes) {
                if (route.method == request.method && std::regex_match(request.path, route.pattern)) {
                    handler = route.handler;
                    break;
                }
            }
        }
        if (!handler) {
            response = {404, "text/plain", "no service at " + request.path};
            return;
        }
        try {
            // An exception from a service becomes a 500 with its text, so a test sees the cause in
            // the reply.
            handler(request, response);
        } catch (const std::exception& e) {
            response = {500, "text/plain", std::string("simulator failure: ") + e.what()};
        }
    }

    // `request` arrives with only its body or parts filled in, since how these are read depends on
    // the method.
    void serve(const httplib::Request& in, httplib::Response& out, SimRequest request) {
        request.method = in.method;
        request.path = in.path;
        // The query is cut from the raw target, so its percent escapes are still there for the
        // services to decode.
        size_t question = in.target.find('?');
        if (question != std::string::npos) request.query = in.target.substr(question + 1);
        for (const auto& [key, value] : in.headers)
            if (!isServerNote(key)) request.headers.emplace_back(key, value);
        // Recorded before the answer is chosen, so requests that end in a 404 or a 500 are kept
        // too.
        record(request);
        SimResponse response;
        answer(request, response);
        out.status = response.status;
        out.set_content(response.body, response.contentType.c_str());
    }
};

Simulator::Simulator(SimOptions options) : state_(std::make_unique<State>(std::move(options))) {
    if (!state_->options.recordFile.empty()) {
        state_->recordFile.open(state_->options.recordFile, std::ios::binary | std::ios::app);
        if (!state_->recordFile) throw std::runtime_error("cannot open the record file " + state_->options.recordFile);
    }
    // `options` was moved into the State above, so the settings are read from there.
    const SimOptions& o = state_->options;
    add<SbizBackEnd>(SbizOptions{o.serviceNamespace, o.soapAction, o.replyFolder, o.checkBussid, o.argumentForm});
    add<UploadService>(o.uploadFolder);
    add<MonitoringService>();
    add<ClaimPageService>();
    add<FaceService>(o.face);
    add<TokenService>();
    add<AuthSystemService>();
    add<InvoiceService>(o.invoiceFolder);

    State* s = state_.get();
    s->server.Get(".*", [s](const httplib::Request& in, httplib::Response& out) { s->serve(in, out, {}); });
    s->server.Delete(".*", [s](const httplib::Request& in, httplib::Response& out) {
        SimRequest r;
        r.body = in.body;
        s->serve(in, out, std::move(r));
    });
    // With a content reader httplib leaves in.body unfilled; the body has to be pulled here,
    // before serve().
    auto withBody = [s](const httplib::Request& in, httplib::Response& out, const httplib::ContentReader& reader) {
        SimRequest r;
        if (in.is_multipart_form_data()) {
            reader(
                [&r](const httplib::MultipartFormData& part) {
                    r.parts.push_back({part.name, part.filename, part.content_type, {}});
                    return true;
                },
                [&r](const char* data, size_t length) {
                    // Content may come in several pieces, each belonging to the part announced
                    // last.
                    r.parts.back().content.append(data, length);
                    return true;
                });
        } else {
            reader([&r](const char* data, size_t length) {
                r.body.append(data, length);
                return true;
            });
        }
        s->serve(in, out, std::move(r));
    };
    s->server.Post(".*", withBody);
    s->server.Put(".*", withBody);
}

// Destroying a thread that is still joinable would end the program, so the server is stopped and
// joined first.
Simulator::~Simulator() { stop(); }

void Simulator::start() {
    State& s = *state_;
    // A second start() while the server runs changes nothing.
    if (s.thread.joinable()) return;
    if (s.options.port == 0) {
        s.port = s.server.bind_to_any_port("127.0.0.1");
        if (s.port <= 0) throw std::runtime_error("cannot bind 127.0.0.1");
    } else {
        if (!s.server.bind_to_port("127.0.0.1", s.options.port))
            throw std::runtime_error("cannot bind 127.0.0.1:" + std::to_string(s.options.port));
        s.port = s.options.port;
    }
    s.thread = std::thread([&s] { s.server.listen_after_bind(); });
    // stop() only reaches a running loop: wait until it runs.
    while (!s.server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void Simulator::stop() {
    if (!state_ || !state_->thread.joinable()) return;
    // stop() makes listen_after_bind() return; only then can join() finish.
    state_->server.stop();
    state_->thread.join();
}

// 0 until start() has bound the port, so baseUrl() and wsdlUrl() are usable only after it.
int Simulator::port() const { return state_->port; }
std::string Simulator::baseUrl() const { return state_->baseUrl(); }
std::string Simulator::wsdlUrl() const { return baseUrl() + SbizBackEnd::kServicePath + "?WSDL"; }

void Simulator::addRoute(const std::string& method, const std::string& pathPattern, RouteHandler handler) {
    std::lock_guard lock(state_->mutex);
    // A malformed pattern throws std::regex_error here, not at the first request.
    state_->routes.push_back({method, std::regex(pathPattern), std::move(handler)});
}

void Simulator::setAnswer(const std::string& path, SimResponse answer) { setAnswers(path, {std::move(answer)}); }

void Simulator::setAnswers(const std::string& path, std::vector<SimResponse> answers) {
    std::lock_guard lock(state_->mutex);
    // Replaces earlier answers for the path and starts again from the first.
    state_->canned[path] = {std::move(answers), 0};
}

void Simulator::clearAnswer(const std::string& path) {
    std::lock_guard lock(state_->mutex);
    state_->canned.erase(path);
}

// Returns a copy, which stays unchanged while the server goes on recording.
std::vector<SimRequest> Simulator::requests() const {
    std::lock_guard lock(state_->mutex);
    return state_->recorded;
}

std::vector<SimRequest> Simulator::requestsTo(const std::string& path) const {
    std::lock_guard lock(state_->mutex);
    std::vector<SimRequest> matching;
    for (const SimRequest& r : state_->recorded)
        if (r.path == path) matching.push_back(r);
    return matching;
}

// Clears only this list; the record file and the services' own records stay.
void Simulator::clearRequests() {
    std::lock_guard lock(state_->mutex);
    state_->recorded.clear();
}

}  // namespace vusk::sim
