/*
 * Implements the peers the HTTP tests talk to, each on a loopback port chosen by the kernel.
 * LoopbackServer runs a cpp-httplib server on one thread. SilentServer and RefusingPort are bare
 * sockets without a thread. ScriptedServer accepts on one thread and serves each connection on
 * another, which reads the request, runs the script and closes; RawServer is a fixed script on top
 * of it. Destructors that own threads first signal the end and then join.
 */
#include "backend/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace vusk::test {
namespace {

// A socket bound to 127.0.0.1 on an ephemeral port; returns the port.
int bindLoopback(int fd) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname below reads back which one it was.
    address.sin_port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("bind failed");
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

}  // namespace

LoopbackServer::LoopbackServer(const std::function<void(httplib::Server&)>& setup) {
    // Routes are registered before the listening thread exists, so no request can meet a
    // half-filled server.
    setup(server_);
    port_ = server_.bind_to_any_port("127.0.0.1");  // listening from here on
    if (port_ <= 0) throw std::runtime_error("test server could not bind");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() is lost on a server whose loop has not started yet, and the
    // destructor would then wait for it for ever.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
    // The order matters: stop ends the loop in listen_after_bind, and without that the join would
    // not return.
    server_.stop();
    thread_.join();
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

SilentServer::SilentServer(int receiveBufferBytes) {
    socket_ = socket(AF_INET, SOCK_STREAM, 0);
    if (socket_ < 0) throw std::runtime_error("socket failed");
    // Accepted connections inherit the buffer size of the listening socket.
    if (receiveBufferBytes > 0)
        setsockopt(socket_, SOL_SOCKET, SO_RCVBUF, &receiveBufferBytes, sizeof receiveBufferBytes);
    port_ = bindLoopback(socket_);
    // The kernel completes handshakes for a listening socket by itself, so clients connect
    // although nothing here calls accept.
    if (listen(socket_, 16) != 0) throw std::runtime_error("listen failed");
}

SilentServer::~SilentServer() { close(socket_); }

std::string SilentServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

bool PeerConnection::send(std::string_view bytes) {
    while (!bytes.empty()) {
        // One call may take only part of the bytes, so the loop drops what was sent and goes on.
        // MSG_NOSIGNAL turns a vanished client into an error return; the signal would otherwise
        // end the test process.
        const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
}

bool PeerConnection::pause(std::chrono::milliseconds duration) {
    const auto until = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < until) {
        if (stopping_) return false;
        // Sleeps in slices of at most 20 ms so that a stop is noticed soon; the last slice is
        // shortened to meet the deadline.
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
            std::chrono::milliseconds(20), until - std::chrono::steady_clock::now()));
    }
    return !stopping_;
}

namespace {

// The request head and as much of the body as its Content-Length names.
// Gives up when the server stops (the socket wakes every 100 ms to look).
std::string readRequest(int client, const std::atomic<bool>& stopping) {
    timeval wake{0, 100000};
    setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &wake, sizeof wake);
    std::string request;
    char buffer[4096];
    // Unknown until the head is complete; the largest value keeps the loop reading.
    size_t needed = std::string::npos;
    while (request.size() < needed && !stopping) {
        const ssize_t got = recv(client, buffer, sizeof buffer, 0);
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) continue;
        // Zero means the client closed its side. What has arrived so far is returned, even if
        // incomplete.
        if (got <= 0) break;
        request.append(buffer, static_cast<size_t>(got));
        const size_t headEnd = request.find("\r\n\r\n");
        if (headEnd == std::string::npos) continue;
        size_t length = 0;
        std::string head = request.substr(0, headEnd);
        // Header names may come in any case. Only this copy is lowered; the script gets the
        // request as sent.
        for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const size_t at = head.find("\r\ncontent-length:");
        // 17 is the length of the search text, line break included. A head of 100 bytes announcing
        // 20 gives needed = 100 + 4 + 20 = 124; without the header the request ends at the blank
        // line.
        if (at != std::string::npos) length = std::strtoul(head.c_str() + at + 17, nullptr, 10);
        needed = headEnd + 4 + length;
    }
    return request;
}

}  // namespace

ScriptedServer::ScriptedServer(Script script) : script_(std::move(script)) {
    socket_ = socket(AF_INET, SOCK_STREAM, 0);
    if (socket_ < 0) throw std::runtime_error("socket failed");
    port_ = bindLoopback(socket_);
    if (listen(socket_, 16) != 0) throw std::runtime_error("listen failed");
    acceptor_ = std::thread([this] {
        for (;;) {
            const int client = accept(socket_, nullptr, nullptr);
            if (client < 0) return;  // the listening socket was shut down
            // The vector is changed on the accepting thread alone. Scripts of several connections
            // may run at the same time and share the one script_ object.
            connections_.emplace_back([this, client] {
                const std::string request = readRequest(client, stopping_);
                PeerConnection connection(client, stopping_);
                script_(request, connection);
                shutdown(client, SHUT_RDWR);
                close(client);
            });
        }
    });
}

ScriptedServer::~ScriptedServer() {
    // Set first, so that reads and pauses give up. The acceptor is joined before the vector is
    // walked because it may still add to it, and the socket is closed once no thread uses it. A
    // script that ignores a false pause and keeps looping would block here.
    stopping_ = true;
    shutdown(socket_, SHUT_RDWR);  // wakes the accept
    acceptor_.join();
    for (std::thread& connection : connections_) connection.join();
    close(socket_);
}

std::string ScriptedServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

RawServer::RawServer(std::string reply)
    : server_([reply = std::move(reply)](const std::string&, PeerConnection& connection) {
          connection.send(reply);
      }) {}

RefusingPort::RefusingPort() {
    socket_ = socket(AF_INET, SOCK_STREAM, 0);
    if (socket_ < 0) throw std::runtime_error("socket failed");
    // Holding the bound socket keeps the port from being given to another listener while the test
    // runs.
    port_ = bindLoopback(socket_);
}

RefusingPort::~RefusingPort() { close(socket_); }

std::string RefusingPort::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace vusk::test
