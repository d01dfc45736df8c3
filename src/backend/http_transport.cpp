#include "backend/http_transport.h"

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string_view>

#include "backend/quoted_printable.h"

namespace vusk::backend {
namespace {

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct MimeDeleter {
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
using HeaderList = std::unique_ptr<curl_slist, SlistDeleter>;
using MimeForm = std::unique_ptr<curl_mime, MimeDeleter>;

const char kAllowedProtocols[] = "http,https";

bool globalInit() {
    static std::once_flag once;
    static CURLcode result = CURLE_FAILED_INIT;
    std::call_once(once, [] { result = curl_global_init(CURL_GLOBAL_DEFAULT); });
    return result == CURLE_OK;
}

// Every answer byte, header or body, counts as data for the receive time-out.
struct Collector {
    HttpResponse* response;
    std::size_t limit;
    bool overflow = false;
    curl_off_t answerBytes = 0;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* collector = static_cast<Collector*>(user);
    const size_t bytes = size * count;
    std::string& body = collector->response->body;
    collector->answerBytes += static_cast<curl_off_t>(bytes);
    if (bytes > collector->limit - body.size()) {
        collector->overflow = true;
        return 0;  // ends the exchange with CURLE_WRITE_ERROR
    }
    body.append(data, bytes);
    return bytes;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* collector = static_cast<Collector*>(user);
    HttpResponse* response = collector->response;
    const size_t bytes = size * count;
    collector->answerBytes += static_cast<curl_off_t>(bytes);
    std::string_view line(data, bytes);
    if (line.starts_with("HTTP/")) {  // each response (interim, redirect, final) starts one
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
        response->statusLine.assign(line);
        response->responded = true;
    }
    return bytes;
}

// Watches the upload and download counters for "no data for this long". Each
// request (the first and every redirect) starts sending once its connection
// stands; the connect time-out governs until then. The request is being sent
// while its body has not all gone out and no answer byte has come; from then
// on the receive time-out counts from the last byte that moved either way.
class IdleWatch {
public:
    using Clock = std::chrono::steady_clock;

    IdleWatch(const HttpTimeouts& timeouts, const Collector& collector)
        : timeouts_(timeouts), collector_(collector) {}

    void requestStarts() {
        started_ = true;
        lastUpload_ = -1;
        answerAtStart_ = collector_.answerBytes;
        lastAnswer_ = collector_.answerBytes;
        lastData_ = Clock::now();
    }

    // False when the exchange must end; failure() then says why.
    bool keepGoing(curl_off_t uploadTotal, curl_off_t uploaded) {
        if (!started_) return true;
        const Clock::time_point now = Clock::now();
        if (uploaded != lastUpload_ || collector_.answerBytes != lastAnswer_) {
            lastUpload_ = uploaded;
            lastAnswer_ = collector_.answerBytes;
            lastData_ = now;
            return true;
        }
        const bool sending = uploaded < uploadTotal && collector_.answerBytes == answerAtStart_;
        const long limit = sending ? timeouts_.sendMs : timeouts_.receiveMs;
        if (now - lastData_ < std::chrono::milliseconds(limit)) return true;
        failure_ = std::string(sending ? "Send timed out: no request byte went out for "
                                       : "Receive timed out: no answer byte came in for ") +
                   std::to_string(limit) + " ms";
        return false;
    }

    const std::string& failure() const { return failure_; }

private:
    const HttpTimeouts& timeouts_;
    const Collector& collector_;
    bool started_ = false;
    curl_off_t lastUpload_ = -1;
    curl_off_t answerAtStart_ = 0;
    curl_off_t lastAnswer_ = 0;
    Clock::time_point lastData_;
    std::string failure_;
};

int onRequestStart(void* user, char*, char*, int, int) {
    static_cast<IdleWatch*>(user)->requestStarts();
    return CURL_PREREQFUNC_OK;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t uploadTotal, curl_off_t uploaded) {
    return static_cast<IdleWatch*>(user)->keepGoing(uploadTotal, uploaded) ? 0 : 1;
}

// Whether a time-out struck before a connection stood (the connect time-out's
// own text then says more than the deadline's).
bool connectTimedOut(CURL* h) {
    curl_off_t connected = 0;
    return curl_easy_getinfo(h, CURLINFO_CONNECT_TIME_T, &connected) != CURLE_OK || connected == 0;
}

// Builds the multipart body; false when curl refuses a part. Every part has a
// known length (quoted-printable is encoded here, as curl's own encoder leaves
// the length open), so the body goes out with its Content-Length, not chunked.
bool buildForm(CURL* easy, const std::vector<HttpFormPart>& parts, MimeForm& mime) {
    mime.reset(curl_mime_init(easy));
    if (!mime) return false;
    for (const HttpFormPart& part : parts) {
        curl_mimepart* field = curl_mime_addpart(mime.get());
        if (!field) return false;
        if (curl_mime_name(field, part.name.c_str()) != CURLE_OK) return false;
        const bool quotedPrintable = part.transferEncoding == "quoted-printable";
        const std::string encoded = quotedPrintable ? encodeQuotedPrintable(part.data) : std::string();
        const std::string& data = quotedPrintable ? encoded : part.data;
        if (curl_mime_data(field, data.data(), data.size()) != CURLE_OK) return false;
        if (!part.fileName.empty() && curl_mime_filename(field, part.fileName.c_str()) != CURLE_OK)
            return false;
        if (!part.contentType.empty() && curl_mime_type(field, part.contentType.c_str()) != CURLE_OK)
            return false;
        if (quotedPrintable) {
            // The part takes the list over (last argument 1) and frees it with the form.
            curl_slist* header = curl_slist_append(nullptr, "Content-Transfer-Encoding: quoted-printable");
            if (!header || curl_mime_headers(field, header, 1) != CURLE_OK) {
                curl_slist_free_all(header);
                return false;
            }
        } else if (!part.transferEncoding.empty() &&
                   curl_mime_encoder(field, part.transferEncoding.c_str()) != CURLE_OK) {
            return false;
        }
    }
    return true;
}

HttpResponse perform(const HttpRequest& request) {
    HttpResponse response;
    if (!globalInit()) {
        response.error = "HTTP client could not be initialised";
        return response;
    }
    EasyHandle easy(curl_easy_init());
    if (!easy) {
        response.error = "HTTP client could not be created";
        return response;
    }
    CURL* h = easy.get();
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Collector collector{&response, request.maxBodyBytes};
    IdleWatch watch(request.timeouts, collector);

    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
    // Direct connections only, as the system's client makes them: no proxy
    // picked up from the environment.
    curl_easy_setopt(h, CURLOPT_PROXY, "");
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, request.maxRedirects);
    curl_easy_setopt(h, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &collector);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &collector);
    const HttpTimeouts& t = request.timeouts;
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, t.connectMs);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, t.deadlineMs());
    curl_easy_setopt(h, CURLOPT_PREREQFUNCTION, onRequestStart);
    curl_easy_setopt(h, CURLOPT_PREREQDATA, &watch);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &watch);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);

    // "Expect: 100-continue" would add a round trip servers need not honour.
    HeaderList headers(curl_slist_append(nullptr, "Expect:"));
    for (const std::string& line : request.headers) {
        if (!headers) break;
        curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
        if (!grown) headers.reset();
    }
    if (!headers) {
        response.error = "out of memory building the request headers";
        return response;
    }
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());

    MimeForm mime(nullptr);
    if (request.method == HttpMethod::Get) {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    } else if (!request.form.empty()) {
        if (!buildForm(h, request.form, mime)) {
            response.error = "the multipart form could not be built";
            return response;
        }
        curl_easy_setopt(h, CURLOPT_MIMEPOST, mime.get());
    } else {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.data());
    }

    const CURLcode code = curl_easy_perform(h);
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    response.status = status;
    if (status == 0) response.responded = false;
    if (code != CURLE_OK) {
        if (collector.overflow)
            response.error = "the answer exceeds " + std::to_string(request.maxBodyBytes) + " bytes";
        else if (code == CURLE_ABORTED_BY_CALLBACK && !watch.failure().empty())
            response.error = watch.failure();
        else if (code == CURLE_OPERATION_TIMEDOUT && !connectTimedOut(h))
            response.error = "The exchange ran past its deadline of " + std::to_string(t.deadlineMs()) + " ms";
        else if (errorBuffer[0] != '\0')
            response.error = errorBuffer;
        else
            response.error = curl_easy_strerror(code);
        while (!response.error.empty() && (response.error.back() == '\n' || response.error.back() == '\r'))
            response.error.pop_back();
    }
    return response;
}

}  // namespace

HttpResponse performHttp(const HttpRequest& request) {
    try {
        return perform(request);
    } catch (const std::exception& e) {  // allocation failures; nothing else throws here
        HttpResponse response;
        response.error = e.what();
        return response;
    }
}

}  // namespace vusk::backend
