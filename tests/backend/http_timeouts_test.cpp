// The transport's waits against peers that are slow on purpose. Each wait is
// "no data for this long" (watched about once a second), and the deadline of
// connect + send + receive ends any exchange, so the bounds below allow for
// that resolution.
#include <gtest/gtest.h>

#include <chrono>

#include "backend/http_transport.h"
#include "backend/loopback_server.h"

namespace vusk::backend {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct Timed {
    HttpResponse response;
    double seconds;
};

Timed timed(const HttpRequest& request) {
    const Clock::time_point start = Clock::now();
    HttpResponse response = performHttp(request);
    return {std::move(response), std::chrono::duration<double>(Clock::now() - start).count()};
}

// Answers 200 with `count` body bytes, one every `interval`, then closes.
test::ScriptedServer::Script dripping(int count, std::chrono::milliseconds interval) {
    return [count, interval](const std::string&, test::PeerConnection& connection) {
        std::string head = "HTTP/1.1 200 OK\r\nContent-Length: " +
                           std::to_string(count < 0 ? 1000000 : count) + "\r\n\r\n";
        if (!connection.send(head)) return;
        for (int sent = 0; count < 0 || sent < count; ++sent) {
            if (sent > 0 && !connection.pause(interval)) return;
            if (!connection.send("x")) return;
        }
    };
}

TEST(HttpTimeouts, ReceiveTimeOutCountsFromTheLastAnswerByteNotAnAverage) {
    // Bytes just uploaded do not stretch the wait for the answer.
    test::SilentServer silent;
    HttpRequest afterBody;
    afterBody.url = silent.url("/x");
    afterBody.body = std::string(600, 'a');
    afterBody.timeouts.receiveMs = 2000;
    const Timed cut = timed(afterBody);
    EXPECT_EQ(cut.response.error, "Receive timed out: no answer byte came in for 2000 ms");
    EXPECT_GE(cut.seconds, 2.0);
    EXPECT_LT(cut.seconds, 3.5);

    // One byte every two seconds never leaves three seconds without data.
    test::ScriptedServer slow(dripping(5, 2000ms));
    HttpRequest trickle;
    trickle.method = HttpMethod::Get;
    trickle.url = slow.url("/x");
    trickle.timeouts.receiveMs = 3000;
    const Timed whole = timed(trickle);
    EXPECT_TRUE(whole.response.completed()) << whole.response.error;
    EXPECT_EQ(whole.response.body, "xxxxx");
}

TEST(HttpTimeouts, SendTimeOutEndsAnUploadThePeerStopsTakingIn) {
    test::SilentServer notReading(4096);
    HttpRequest request;
    request.url = notReading.url("/x");
    request.body = std::string(16u << 20, 'a');  // far more than the socket buffers hold
    request.timeouts = {1000, 1000, 60000};
    const Timed stalled = timed(request);
    EXPECT_EQ(stalled.response.error, "Send timed out: no request byte went out for 1000 ms");
    EXPECT_LT(stalled.seconds, 3.5);
}

TEST(HttpTimeouts, ADrippingPeerIsCutOffAtTheDeadline) {
    test::ScriptedServer drip(dripping(-1, 300ms));  // never stops, never idle for long
    HttpRequest request;
    request.method = HttpMethod::Get;
    request.url = drip.url("/x");
    request.timeouts = {500, 500, 1000};
    const Timed cut = timed(request);
    EXPECT_EQ(cut.response.error, "The exchange ran past its deadline of 2000 ms");
    EXPECT_FALSE(cut.response.body.empty());
    EXPECT_GE(cut.seconds, 1.9);
    EXPECT_LT(cut.seconds, 3.0);
}

}  // namespace
}  // namespace vusk::backend
