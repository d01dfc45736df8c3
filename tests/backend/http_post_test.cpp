#include "backend/http_post.h"

#include <gtest/gtest.h>

#include <atomic>

#include "backend/day_file_log.h"
#include "backend/loopback_server.h"
#include "backend/secret_mask.h"
#include "platform/encoding.h"
#include "platform/size_limits.h"
#include "support/temp_root.h"

namespace vusk::backend {
namespace {

using namespace std::chrono_literals;
using test::LoopbackServer;

const std::string kPrefix = platform::utf8ToGbk("调用接口错误:");
const std::string kMonitorPrefix = platform::utf8ToGbk("医保监控请求失败:");

// Records what arrived and answers with a status and body per path.
struct Recorder {
    std::string body, contentType;
    std::atomic<int> requests{0};
};

std::function<void(httplib::Server&)> answering(Recorder& seen) {
    return [&seen](httplib::Server& s) {
        const auto answer = [&seen](int status, std::string body) {
            return [&seen, status, body](const httplib::Request& req, httplib::Response& res) {
                ++seen.requests;
                seen.body = req.body;
                seen.contentType = req.get_header_value("Content-Type");
                res.status = status;
                res.set_content(body, "application/json; charset=utf-8");
            };
        };
        s.Post("/ok", answer(200, "{\"msg\":\"成功\"}"));
        s.Post("/created", answer(201, "{\"msg\":\"created\"}"));
        s.Post("/empty", answer(204, ""));
        s.Post("/missing", answer(404, "not here"));
        s.Post("/broken", answer(500, "{\"msg\":\"broken\"}"));
        s.Post("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.status = 307;
            res.set_header("Location", "/ok");
        });
        s.Post("/away", [](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", "ftp://127.0.0.1/x");
        });
    };
}

TEST(PostText, SendsTrimmedUtf8AndReturnsGbk) {
    Recorder seen;
    LoopbackServer server(answering(seen));
    struct Case {
        std::string body;
        std::string sent;
    } cases[] = {
        {platform::utf8ToGbk(" \t\r\n{\"name\":\"张三\"}\r\n "), "{\"name\":\"张三\"}"},
        {" \x01\t\r\n ", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        std::string answer = "before";
        EXPECT_TRUE(PostJson(server.url("/ok"), c.body, answer));
        EXPECT_EQ(seen.body, c.sent);
        EXPECT_EQ(seen.contentType, "application/json");
        EXPECT_EQ(answer, platform::utf8ToGbk("{\"msg\":\"成功\"}"));
    }
}

TEST(PostText, ContentTypeOfEachForm) {
    Recorder seen;
    LoopbackServer server(answering(seen));
    std::string answer;
    EXPECT_TRUE(PostForm(server.url("/ok"), "a=1&b=2", answer));
    EXPECT_EQ(seen.contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(seen.body, "a=1&b=2");
    EXPECT_TRUE(PostText(server.url("/ok"), "x", "", answer));
    EXPECT_EQ(seen.contentType, "application/x-www-form-urlencoded");
    EXPECT_TRUE(PostText(server.url("/ok"), "x", "text/xml", answer));
    EXPECT_EQ(seen.contentType, "text/xml");
}

TEST(PostText, OnlyAComplete200IsSuccess) {
    Recorder seen;
    LoopbackServer server(answering(seen));
    test::RefusingPort refusing;
    test::SilentServer silent;
    test::RawServer truncated("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"msg\":");
    struct Case {
        const char* what;
        std::string url;
        std::string exactAnswer;  // empty: the prefix and some error text
    } cases[] = {
        {"201", server.url("/created"), kPrefix},
        {"204", server.url("/empty"), kPrefix},
        {"404", server.url("/missing"), kPrefix + "HTTP/1.1 404 Not Found"},
        {"500", server.url("/broken"), kPrefix + "HTTP/1.1 500 Internal Server Error"},
        {"redirect to ftp", server.url("/away"), ""},
        {"refused", refusing.url("/x"), ""},
        {"silent", silent.url("/x"), ""},
        {"200 cut short", truncated.url("/x"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string answer = "before";
        EXPECT_FALSE(PostJson(c.url, "{}", answer, 1000ms));
        if (!c.exactAnswer.empty()) {
            EXPECT_EQ(answer, c.exactAnswer);
        } else {
            EXPECT_TRUE(answer.starts_with(kPrefix)) << answer;
            EXPECT_GT(answer.size(), kPrefix.size()) << "the transport's error text follows the colon";
        }
    }
}

TEST(PostText, FollowsRedirects) {
    Recorder seen;
    LoopbackServer server(answering(seen));
    std::string answer;
    EXPECT_TRUE(PostJson(server.url("/moved"), "{\"a\":1}", answer));
    EXPECT_EQ(seen.body, "{\"a\":1}");
    EXPECT_EQ(answer, platform::utf8ToGbk("{\"msg\":\"成功\"}"));
}

// The monitoring post logs into the day file; the logger gets a host folder of its own.
class PostJsonMonitorTest : public ::testing::Test {
protected:
    std::vector<std::string> logLines() const { return dayLog_.lines(); }
    test::TempRoot root_;
    test::DayFileLog dayLog_{root_.path() / "host"};
};

const std::string kAuditBody = "{\"visit\":\"张三\",\"auth_token\":\"s3cret\",\"n\":1}";

TEST_F(PostJsonMonitorTest, SuccessLogsBodyWithTokenMaskedAndAnswer) {
    Recorder seen;
    LoopbackServer server(answering(seen));
    std::string answer;
    EXPECT_TRUE(PostJsonMonitor(server.url("/ok"), platform::utf8ToGbk(" " + kAuditBody + "\n"), answer));
    EXPECT_EQ(seen.body, kAuditBody);  // the service gets the token
    EXPECT_EQ(seen.contentType, "application/json");
    EXPECT_EQ(answer, platform::utf8ToGbk("{\"msg\":\"成功\"}"));
    const auto lines = logLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "error:\t{\"visit\":\"张三\",\"auth_token\":\"***\",\"n\":1}\r");
    EXPECT_EQ(lines[1], "error:\t" + answer + "\r");
}

TEST_F(PostJsonMonitorTest, FailuresAnswerTrueWithTheReasonAndASerialLine) {
    Recorder seen;
    LoopbackServer server(answering(seen));
    test::RefusingPort refusing;
    struct Case {
        const char* what;
        std::string url;
        std::string reason;  // empty: any transport text
        size_t lines;
    } cases[] = {
        {"refused", refusing.url("/x"), "", 2},
        {"500", server.url("/broken"), "HTTP/1.1 500 Internal Server Error", 2},
        {"201", server.url("/created"), "", 3},  // the answer line, then the serial line with no text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dayLog_.clear();
        std::string answer;
        EXPECT_TRUE(PostJsonMonitor(c.url, kAuditBody, answer, 1000ms));
        ASSERT_TRUE(answer.starts_with(kMonitorPrefix)) << answer;
        const std::string reason = answer.substr(kMonitorPrefix.size());
        if (!c.reason.empty()) {
            EXPECT_EQ(reason, c.reason);
        }
        if (std::string(c.what) == "refused") {
            EXPECT_FALSE(reason.empty());
        }
        const auto lines = logLines();
        ASSERT_EQ(lines.size(), c.lines);
        EXPECT_EQ(lines.front().find("s3cret"), std::string::npos);
        // "error:" + SerialNo (20 digits) + tab + the reason
        const std::string& serialLine = lines.back();
        EXPECT_EQ(serialLine.substr(0, 6), "error:");
        EXPECT_EQ(serialLine.find_first_not_of("0123456789", 6), 26u);
        EXPECT_EQ(serialLine.substr(26), "\t" + reason + "\r");
    }
}

TEST(SecretMask, MasksTheNamedMemberOnly) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {R"({"auth_token":"abc","a":"b"})", R"({"auth_token":"***","a":"b"})"},
        {R"({"a":{"auth_token" : 12345},"b":1})", R"({"a":{"auth_token" : "***"},"b":1})"},
        {R"({"auth_token":{"k":"}"},"z":2})", R"({"auth_token":"***","z":2})"},
        {R"({"auth_token":"a\"b","c":1})", R"({"auth_token":"***","c":1})"},
        {R"({"note":"auth_token","x_auth_token":"keep"})", R"({"note":"auth_token","x_auth_token":"keep"})"},
        {R"({"auth_token":"unterminated)", R"({"auth_token":"***")"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(maskJsonMembers(c.in, "auth_token"), c.out) << c.in;

    // A GBK name ending in the trail byte "\" closes its string; read as
    // UTF-8 it would escape the quote and the token after it would leak.
    const std::string gbk = "{\"userName\":\"\x95\\\",\"ecToken\":\"s3cret\"}";
    EXPECT_EQ(maskJsonMembers(gbk, "ecToken", JsonTextEncoding::Gbk),
              "{\"userName\":\"\x95\\\",\"ecToken\":\"***\"}");
    EXPECT_NE(maskJsonMembers(gbk, "ecToken").find("s3cret"), std::string::npos);
}

// The upload service: records both form parts.
struct UploadRecorder {
    std::atomic<int> requests{0};
    httplib::MultipartFormData fileName, file;
    std::string contentLength, transferEncoding, expect;
};

TEST(PostFile, UploadsBothPartsAndReturnsTheAnswerAsReceived) {
    test::TempRoot root;
    const std::string content("\x89PNG\r\n\x1a\n\x00\xff binary", 17);
    test::writeFile(root.native("d/photos/face.PNG"), content);
    UploadRecorder seen;
    LoopbackServer server([&](httplib::Server& s) {
        s.Post("/upload", [&](const httplib::Request& req, httplib::Response& res) {
            ++seen.requests;
            seen.contentLength = req.get_header_value("Content-Length");
            seen.transferEncoding = req.get_header_value("Transfer-Encoding");
            seen.expect = req.get_header_value("Expect");
            if (req.has_file("fileName")) seen.fileName = req.get_file_value("fileName");
            if (req.has_file("file")) seen.file = req.get_file_value("file");
            res.set_content("{\"code\":\"200\",\"data\":\"http://x/中.png\"}", "application/json");
        });
        s.Post("/refuse", [&](const httplib::Request&, httplib::Response& res) {
            ++seen.requests;
            res.status = 500;
        });
    });

    std::string answer;
    ASSERT_TRUE(PostFile(server.url("/upload"), "D:\\photos\\face.PNG", platform::utf8ToGbk("中.png"), answer))
        << answer;
    EXPECT_EQ(answer, "{\"code\":\"200\",\"data\":\"http://x/中.png\"}");  // UTF-8 as received
    EXPECT_EQ(seen.fileName.content, "=E4=B8=AD.png");                    // quoted-printable UTF-8
    EXPECT_EQ(seen.fileName.filename, "");
    EXPECT_EQ(seen.file.filename, "face.PNG");
    EXPECT_EQ(seen.file.content_type, "image/png");
    EXPECT_EQ(seen.file.content, content);
    // Sent whole with its length: services behind older servers refuse a chunked body.
    EXPECT_EQ(seen.transferEncoding, "");
    EXPECT_EQ(seen.expect, "");
    EXPECT_GT(std::atoi(seen.contentLength.c_str()), static_cast<int>(content.size())) << seen.contentLength;

    EXPECT_FALSE(PostFile(server.url("/refuse"), "D:\\photos\\face.PNG", "x", answer));
    EXPECT_EQ(answer, "HTTP/1.1 500 Internal Server Error");
    EXPECT_EQ(seen.requests, 2);

    EXPECT_FALSE(PostFile(server.url("/upload"), "D:\\photos\\none.png", "x", answer));
    EXPECT_NE(answer.find("D:\\photos\\none.png"), std::string::npos) << answer;
    EXPECT_FALSE(PostFile(server.url("/upload"), "D:\\photos", "x", answer));  // a folder is no file
    EXPECT_EQ(seen.requests, 2) << "nothing is sent for a file that cannot be read";
}

TEST(PostFile, FileAboveTheCapSendsNothing) {
    test::TempRoot root;
    test::writeFile(root.native("d/big.bin"), "");
    std::filesystem::resize_file(root.native("d/big.bin"), limits::kUploadFileBytes + 1);  // sparse
    test::RefusingPort refusing;  // never reached
    std::string answer;
    EXPECT_FALSE(PostFile(refusing.url("/upload"), "D:\\big.bin", "big", answer));
    EXPECT_EQ(answer, "Cannot read file \"D:\\big.bin\". File too large (the upload takes 67108864 bytes at most)");
}

TEST(PostFile, UnreachableServiceGivesTheBareErrorText) {
    test::TempRoot root;
    test::writeFile(root.native("c/a.txt"), "x");
    test::RefusingPort refusing;
    std::string answer;
    EXPECT_FALSE(PostFile(refusing.url("/upload"), "C:\\a.txt", "a", answer));
    EXPECT_FALSE(answer.empty());
    EXPECT_FALSE(answer.starts_with(kPrefix));
}

TEST(PostFile, ContentTypeByExtension) {
    EXPECT_EQ(uploadContentType("A.JPG"), "image/jpeg");
    EXPECT_EQ(uploadContentType("scan.pdf"), "application/pdf");
    EXPECT_EQ(uploadContentType("noext"), "application/octet-stream");
    EXPECT_EQ(uploadContentType("x.jpg.exe"), "application/octet-stream");
}

TEST(Utf8ToWide, ConvertsAndKeepsEmpty) {
    EXPECT_EQ(Utf8ToWide(""), u"");
    EXPECT_EQ(Utf8ToWide("a中"), u"a中");
}

}  // namespace
}  // namespace vusk::backend
