#include "backend/http_transport.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "backend/loopback_server.h"

namespace vusk::backend {
namespace {

using test::LoopbackServer;

TEST(HttpTransport, PostsBodyAndHeadersAndReturnsTheAnswer) {
    // Filled by the handler on the server's thread and read here after performHttp has returned.
    // They are declared before the server, so they outlive the handler that refers to them.
    std::string seenBody, seenType, seenProbe;
    LoopbackServer server([&](httplib::Server& s) {
        s.Post("/echo", [&](const httplib::Request& req, httplib::Response& res) {
            seenBody = req.body;
            seenType = req.get_header_value("Content-Type");
            seenProbe = req.get_header_value("X-Probe");
            res.status = 500;
            res.set_content("failed here", "text/plain");
        });
    });
    HttpRequest request;
    request.url = server.url("/echo");
    request.headers = {"Content-Type: application/json", "X-Probe: 1"};
    // The explicit length 10 matters: built from the literal alone, the string would end at the
    // NUL after 5 bytes.
    request.body = std::string("{\"a\":\0\"b\"}", 10);  // bytes as they are, NUL included
    const HttpResponse response = performHttp(request);

    // A 500 still counts as a completed exchange; the caller has to look at status to see the
    // refusal.
    EXPECT_TRUE(response.completed()) << response.error;
    EXPECT_TRUE(response.responded);
    EXPECT_EQ(response.status, 500);
    EXPECT_EQ(response.statusLine, "HTTP/1.1 500 Internal Server Error");
    EXPECT_EQ(response.body, "failed here");
    EXPECT_EQ(seenBody, request.body);
    EXPECT_EQ(seenType, "application/json");
    EXPECT_EQ(seenProbe, "1");
}

TEST(HttpTransport, FailuresBeforeAnyAnswer) {
    test::RefusingPort refusing;
    test::SilentServer silent;
    struct Case {
        const char* what;
        std::string url;
    } cases[] = {
        {"refused", refusing.url("/x")},
        {"silent server", silent.url("/x")},
        {"scheme other than http(s)", "file:///etc/hostname"},
        {"malformed address", "http://"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HttpRequest request;
        request.url = c.url;
        // Bounds the silent server case to about a second; that peer takes the connection and
        // sends nothing.
        request.timeouts.receiveMs = 1000;
        const HttpResponse response = performHttp(request);
        EXPECT_FALSE(response.completed());
        EXPECT_FALSE(response.error.empty());
        EXPECT_FALSE(response.responded);
        EXPECT_EQ(response.status, 0);
        EXPECT_TRUE(response.body.empty());
    }
}

// The request is reused with a new url for each step, so the body "x" goes out every time. A 307
// must repeat the POST with its body, a redirect to a file address must fail without yielding
// content, and a route that redirects to itself must end in an error instead of running for ever.
TEST(HttpTransport, FollowsRedirectsOnlyToHttp) {
    LoopbackServer server([](httplib::Server& s) {
        s.Post("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.status = 307;  // keeps the method and the body
            res.set_header("Location", "/target");
        });
        s.Post("/target", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("got " + req.body, "text/plain");
        });
        s.Post("/elsewhere", [](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", "file:///etc/passwd");
        });
        s.Post("/loop", [](const httplib::Request&, httplib::Response& res) {
            res.status = 307;
            res.set_header("Location", "/loop");
        });
    });
    HttpRequest request;
    request.body = "x";

    request.url = server.url("/moved");
    HttpResponse response = performHttp(request);
    EXPECT_TRUE(response.completed()) << response.error;
    EXPECT_EQ(response.status, 200);
    // The target route is registered for POST alone and echoes the body, so this text proves that
    // both survived the redirect.
    EXPECT_EQ(response.body, "got x");

    request.url = server.url("/elsewhere");
    response = performHttp(request);
    EXPECT_FALSE(response.completed());
    EXPECT_TRUE(response.body.empty());

    request.url = server.url("/loop");
    response = performHttp(request);
    EXPECT_FALSE(response.completed());
}

TEST(HttpTransport, MultipartPartsArriveWithNamesTypesAndBytes) {
    httplib::MultipartFormDataItems received;
    LoopbackServer server([&](httplib::Server& s) {
        s.Post("/upload", [&](const httplib::Request& req, httplib::Response& res) {
            for (const auto& [name, item] : req.files) received.push_back(item);
            res.set_content("ok", "text/plain");
        });
    });
    // Seven bytes with a NUL, a non-ASCII byte and a line break followed by two dashes, which is
    // how a multipart delimiter begins; the part must not be cut there.
    const std::string binary("\x00\x01\xff\r\n--", 7);
    HttpRequest request;
    request.url = server.url("/upload");
    request.form = {{"fileName", "name.txt", "", "text/plain", "quoted-printable"},
                    {"file", binary, "photo.jpg", "image/jpeg", "binary"}};
    const HttpResponse response = performHttp(request);
    ASSERT_TRUE(response.completed()) << response.error;
    ASSERT_EQ(received.size(), 2u);
    // Makes the indexes below independent of arrival order: "file" sorts before "fileName" because
    // it is a prefix of it.
    std::sort(received.begin(), received.end(), [](auto& a, auto& b) { return a.name < b.name; });
    EXPECT_EQ(received[0].name, "file");
    EXPECT_EQ(received[0].filename, "photo.jpg");
    EXPECT_EQ(received[0].content_type, "image/jpeg");
    EXPECT_EQ(received[0].content, binary);
    EXPECT_EQ(received[1].name, "fileName");
    EXPECT_EQ(received[1].content, "name.txt");
}

TEST(HttpTransport, AnswerLargerThanTheLimitIsAnError) {
    LoopbackServer server([](httplib::Server& s) {
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(100000, 'z'), "text/plain");
        });
    });
    HttpRequest request;
    // Set here because the route is a GET; the requests above leave the method alone and reach
    // POST routes.
    request.method = HttpMethod::Get;
    request.url = server.url("/big");
    request.maxBodyBytes = 1000;
    const HttpResponse response = performHttp(request);
    EXPECT_FALSE(response.completed());
    // The error names the limit that was exceeded, and the body kept may be partial but not longer
    // than that limit.
    EXPECT_NE(response.error.find("1000"), std::string::npos) << response.error;
    EXPECT_LE(response.body.size(), 1000u);
}

}  // namespace
}  // namespace vusk::backend
