#pragma once
// The narrow HTTP client of the library: one synchronous exchange per call,
// each with a connection of its own (nothing is kept or reused). The only
// code that includes curl; a Win32 implementation can take its place later.
//
// Only http and https are spoken, for the first address and for every
// redirect. TLS peers are verified. No exception leaves performHttp: every
// failure comes back in HttpResponse::error.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/size_limits.h"

namespace vusk::backend {

enum class HttpMethod { Get, Post };

// The client's own connect time-out, for callers that set none.
inline constexpr long kDefaultConnectTimeoutMs = 30000;

// The waits of one exchange. Send and receive are "no data for this long",
// never an average: the send time-out ends the exchange when no request byte
// has gone out for that long while the request is being sent, the receive
// time-out when no answer byte (header or body) has come in for that long
// once it has been sent. Beside them the whole exchange, redirects included,
// has a deadline of connect + send + receive, so a peer that drips its answer
// cannot hold the caller as long as it likes.
struct HttpTimeouts {
    long connectMs = kDefaultConnectTimeoutMs;
    long sendMs = 30000;
    long receiveMs = 30000;

    long deadlineMs() const { return connectMs + sendMs + receiveMs; }
};

// One part of a multipart/form-data body. A part with a file name is sent as a
// file (Content-Disposition filename) holding `data`.
struct HttpFormPart {
    std::string name;
    std::string data;              // bytes as they are
    std::string fileName;          // empty: a plain field
    std::string contentType;       // empty: curl's default for the part
    std::string transferEncoding;  // "binary", "8bit", "7bit", "base64", "quoted-printable" or empty
};

struct HttpRequest {
    HttpMethod method = HttpMethod::Post;
    std::string url;
    std::vector<std::string> headers;  // whole header lines, "Name: value"
    std::string body;                  // POST body when `form` is empty
    std::vector<HttpFormPart> form;    // non-empty: a multipart/form-data POST, sent with its Content-Length
    HttpTimeouts timeouts;
    bool followRedirects = true;
    long maxRedirects = 10;
    // A larger answer ends the exchange with an error rather than growing without bound.
    std::size_t maxBodyBytes = limits::kHttpAnswerBytes;
};

struct HttpResponse {
    bool responded = false;  // a status line arrived
    long status = 0;         // status of the last response (after redirects)
    std::string statusLine;  // that response's first line without CR LF, e.g. "HTTP/1.1 500 Internal Server Error"
    std::string body;        // bytes as received
    std::string error;       // empty when the exchange completed; the transport's text otherwise (ASCII)

    bool completed() const { return error.empty(); }
};

HttpResponse performHttp(const HttpRequest& request);

}  // namespace vusk::backend
