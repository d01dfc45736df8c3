#pragma once
// In-process peers on 127.0.0.1 and ephemeral ports for the HTTP tests.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace vusk::test {

// A cpp-httplib server whose routes are set up before it starts listening.
class LoopbackServer {
public:
    explicit LoopbackServer(const std::function<void(httplib::Server&)>& setup);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path) const;

private:
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
};

// Listens and lets the kernel accept connections, but never reads or answers:
// a client waits for data until its read time-out. A small receive buffer
// (bytes) makes a large upload stall once the kernel's buffers are full.
class SilentServer {
public:
    explicit SilentServer(int receiveBufferBytes = 0);
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    std::string url(const std::string& path) const;

private:
    int socket_ = -1;
    int port_ = -1;
};

// One accepted connection of a ScriptedServer, as its script sees it.
class PeerConnection {
public:
    explicit PeerConnection(int fd, const std::atomic<bool>& stopping) : fd_(fd), stopping_(stopping) {}
    // False once the client has gone.
    bool send(std::string_view bytes);
    // Waits, waking early when the server stops; false then.
    bool pause(std::chrono::milliseconds duration);

private:
    int fd_;
    const std::atomic<bool>& stopping_;
};

// Serves each connection on a thread of its own: reads the request head and
// its Content-Length body, then runs the script with the request text; the
// connection closes when the script returns. For peers no well-behaved server
// is: answers cut short, dripping bytes, silence after reading.
class ScriptedServer {
public:
    using Script = std::function<void(const std::string& request, PeerConnection& connection)>;
    explicit ScriptedServer(Script script);
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;
    std::string url(const std::string& path) const;

private:
    int socket_ = -1;
    int port_ = -1;
    Script script_;
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

// Answers each connection with the given raw bytes, then closes it: for
// answers no well-behaved server gives (a body cut short, a broken header).
class RawServer {
public:
    explicit RawServer(std::string reply);
    std::string url(const std::string& path) const { return server_.url(path); }

private:
    ScriptedServer server_;
};

// A loopback port held bound but never listening: connections are refused.
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    std::string url(const std::string& path) const;

private:
    int socket_ = -1;
    int port_ = -1;
};

}  // namespace vusk::test
