#pragma once
// In-process peers on 127.0.0.1 and ephemeral ports for the HTTP tests.
#include <httplib.h>

#include <functional>
#include <string>
#include <thread>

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
// a client waits for data until its read time-out.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    std::string url(const std::string& path) const;

private:
    int socket_ = -1;
    int port_ = -1;
};

// Answers each connection with the given raw bytes, then closes it: for
// answers no well-behaved server gives (a body cut short, a broken header).
class RawServer {
public:
    explicit RawServer(std::string reply);
    ~RawServer();
    RawServer(const RawServer&) = delete;
    RawServer& operator=(const RawServer&) = delete;
    std::string url(const std::string& path) const;

private:
    int socket_ = -1;
    int port_ = -1;
    std::string reply_;
    std::thread thread_;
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
