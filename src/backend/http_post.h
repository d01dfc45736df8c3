#pragma once
// The posting helpers behind every JSON service, form service, file upload
// and monitoring post. Each call is one synchronous POST over a connection of
// its own. Texts in and out are GBK; bodies travel as UTF-8 with bytes of
// code 32 and below trimmed from both ends. Errors of the exchange never leave
// a helper: the result says whether it worked and `answer` carries the answer
// or the error text.
#include <chrono>
#include <string>
#include <string_view>

namespace vusk::backend {

// The longest wait for data from the server, shared by the helpers: no answer
// byte for this long ends the exchange, and so does no request byte going out
// for this long. Tests pass a shorter one. Every post also ends at its
// deadline of connect + 2 x read time-out (http_transport.h).
inline constexpr std::chrono::milliseconds kReadTimeout{30000};
// PostText (so PostJson and PostForm) only; the others keep the client's
// default (kDefaultConnectTimeoutMs).
inline constexpr std::chrono::milliseconds kConnectTimeout{6000};

// True only for status 200 with the whole answer received; `answer` is then the
// answer as GBK. Otherwise false and `answer` is "调用接口错误:" and the
// transport's error text (nothing after the colon when the transport reported
// no error, e.g. for a 201 or 204). An empty `contentType` means
// "application/x-www-form-urlencoded".
bool PostText(const std::string& address, const std::string& body, const std::string& contentType,
              std::string& answer, std::chrono::milliseconds readTimeout = kReadTimeout);
bool PostJson(const std::string& address, const std::string& body, std::string& answer,
              std::chrono::milliseconds readTimeout = kReadTimeout);
bool PostForm(const std::string& address, const std::string& body, std::string& answer,
              std::chrono::milliseconds readTimeout = kReadTimeout);

// Always true; the outcome shows in `answer` (the GBK answer, or
// "医保监控请求失败:" and the error text) and in day-file error lines: the body
// (with the value of "auth_token" masked), the answer, and on failure a
// serial number with the error text.
// Throws vusk::Error only when the day-file logger fails at the serial line.
bool PostJsonMonitor(const std::string& address, const std::string& body, std::string& answer,
                     std::chrono::milliseconds readTimeout = kReadTimeout);

// Uploads the file at `filePath` (a Windows path) as a multipart form: the
// text part "fileName" holding `fileNameText`, then the part "file" holding
// the file's bytes under its own name. True when the exchange completed
// without an error status; `answer` is then the answer as received (no
// conversion). Otherwise false and `answer` is the error text; a file that
// cannot be read, is no regular file or is larger than
// TSettings.UploadFileMaxBytes sends nothing.
bool PostFile(const std::string& address, const std::string& filePath, const std::string& fileNameText,
              std::string& answer, std::chrono::milliseconds readTimeout = kReadTimeout);

std::u16string Utf8ToWide(std::string_view utf8);

// The content type the upload gives a file name by its extension
// ("application/octet-stream" for any other).
std::string uploadContentType(std::string_view fileName);

}  // namespace vusk::backend
