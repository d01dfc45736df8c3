#include "backend/http_post.h"

#include <cerrno>

#include "backend/http_transport.h"
#include "backend/log4me.h"
#include "backend/secret_mask.h"
#include "core/helpers.h"
#include "core/settings.h"
#include "platform/encoding.h"
#include "platform/error.h"
#include "platform/file.h"
#include "platform/gbk_text.h"
#include "platform/winpath.h"

namespace vusk::backend {
namespace {

const char kFormContentType[] = "application/x-www-form-urlencoded";

// The body as it goes out: UTF-8, trimmed of bytes <= 32 at both ends.
std::string outgoingBody(const std::string& gbkBody) {
    return platform::gbk::trim(platform::gbkToUtf8(gbkBody));
}

// The read time-out bounds each wait for the server's data; a request the
// server stops taking in is bounded by the same wait.
HttpRequest postRequest(const std::string& address, std::chrono::milliseconds readTimeout) {
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = address;
    request.followRedirects = true;
    request.timeouts.sendMs = static_cast<long>(readTimeout.count());
    request.timeouts.receiveMs = static_cast<long>(readTimeout.count());
    return request;
}

// What the HTTP layer reports as the failure of an exchange: its own error,
// or the status line of an error status (400 and above); empty otherwise.
std::string exchangeError(const HttpResponse& response) {
    if (!response.error.empty()) return response.error;
    if (response.status >= 400) return response.statusLine;
    return {};
}

bool fullyAnswered200(const HttpResponse& response) { return response.status == 200 && response.completed(); }

}  // namespace

std::u16string Utf8ToWide(std::string_view utf8) {
    if (utf8.empty()) return {};
    return platform::utf8ToUtf16(utf8);
}

bool PostText(const std::string& address, const std::string& body, const std::string& contentType,
              std::string& answer, std::chrono::milliseconds readTimeout) {
    try {
        HttpRequest request = postRequest(address, readTimeout);
        request.timeouts.connectMs = static_cast<long>(kConnectTimeout.count());
        request.headers.push_back(std::string("Content-Type: ") +
                                  (contentType.empty() ? kFormContentType : contentType.c_str()));
        request.body = outgoingBody(body);
        const HttpResponse response = performHttp(request);
        // A 200 whose answer broke off is a failure too, not a success with a stale answer.
        if (fullyAnswered200(response)) {
            answer = platform::utf16ToGbk(Utf8ToWide(response.body));
            return true;
        }
        answer = VUSK_GBK("调用接口错误:") + exchangeError(response);
        return false;
    } catch (const std::exception& e) {
        answer = VUSK_GBK("调用接口错误:") + e.what();
        return false;
    }
}

bool PostJson(const std::string& address, const std::string& body, std::string& answer,
              std::chrono::milliseconds readTimeout) {
    return PostText(address, body, "application/json", answer, readTimeout);
}

bool PostForm(const std::string& address, const std::string& body, std::string& answer,
              std::chrono::milliseconds readTimeout) {
    return PostText(address, body, kFormContentType, answer, readTimeout);
}

bool PostJsonMonitor(const std::string& address, const std::string& body, std::string& answer,
                     std::chrono::milliseconds readTimeout) {
    HttpResponse response;
    std::string errorText;
    try {
        HttpRequest request = postRequest(address, readTimeout);
        request.headers.push_back("Content-Type: application/json");
        request.body = outgoingBody(body);
        // The audit body carries the monitoring access token: never log it in clear.
        LogError("\t" + maskJsonMembers(request.body, "auth_token"));
        response = performHttp(request);
        errorText = exchangeError(response);
        if (errorText.empty()) {
            answer = platform::utf16ToGbk(Utf8ToWide(response.body));
            LogError("\t" + answer);
        }
    } catch (const std::exception& e) {
        errorText = e.what();
    }
    if (!fullyAnswered200(response)) {
        answer = VUSK_GBK("医保监控请求失败:") + errorText;
        LogError(core::MakeSerialNo() + "\t" + errorText);  // a logger failure here leaves the helper
    }
    return true;
}

bool PostFile(const std::string& address, const std::string& filePath, const std::string& fileNameText,
              std::string& answer, std::chrono::milliseconds readTimeout) {
    try {
        // A file that cannot be read, is no regular file (a FIFO would hang,
        // a device never ends) or is larger than the setting allows sends nothing.
        const std::size_t maxBytes = core::settings().UploadFileMaxBytes;
        std::string bytes;
        try {
            bytes = platform::readFile(filePath, maxBytes);
        } catch (const platform::FileError& e) {
            answer = e.what();
            if (e.systemError() == EFBIG) answer += " (the upload takes " + std::to_string(maxBytes) + " bytes at most)";
            return false;
        }
        const std::string fileName(platform::splitLastComponent(filePath).name);
        HttpRequest request = postRequest(address, readTimeout);
        request.form.push_back({"fileName", platform::gbkToUtf8(fileNameText), "", "text/plain; charset=UTF-8",
                                "quoted-printable"});
        request.form.push_back(
            {"file", std::move(bytes), platform::gbkToUtf8(fileName), uploadContentType(fileName), "binary"});
        const HttpResponse response = performHttp(request);
        const std::string error = exchangeError(response);
        if (!error.empty()) {
            answer = error;
            return false;
        }
        answer = response.body;
        return true;
    } catch (const std::exception& e) {
        answer = e.what();
        return false;
    }
}

std::string uploadContentType(std::string_view fileName) {
    struct Entry {
        const char* extension;
        const char* type;
    };
    static const Entry kTypes[] = {
        {".jpg", "image/jpeg"},       {".jpeg", "image/jpeg"},       {".png", "image/png"},
        {".gif", "image/gif"},        {".bmp", "image/bmp"},         {".tif", "image/tiff"},
        {".tiff", "image/tiff"},      {".pdf", "application/pdf"},   {".txt", "text/plain"},
        {".xml", "text/xml"},         {".json", "application/json"}, {".htm", "text/html"},
        {".html", "text/html"},       {".zip", "application/zip"},   {".doc", "application/msword"},
        {".xls", "application/vnd.ms-excel"},
    };
    const std::string lower = platform::gbk::toLowerAscii(fileName);
    for (const Entry& entry : kTypes)
        if (lower.ends_with(entry.extension)) return entry.type;
    return "application/octet-stream";
}

}  // namespace vusk::backend
