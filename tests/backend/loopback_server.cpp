#include "backend/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace vusk::test {
namespace {

// A socket bound to 127.0.0.1 on an ephemeral port; returns the port.
int bindLoopback(int fd) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("bind failed");
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

}  // namespace

LoopbackServer::LoopbackServer(const std::function<void(httplib::Server&)>& setup) {
    setup(server_);
    port_ = server_.bind_to_any_port("127.0.0.1");  // listening from here on
    if (port_ <= 0) throw std::runtime_error("test server could not bind");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() is lost on a server whose loop has not started yet, and the
    // destructor would then wait for it for ever.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
    server_.stop();
    thread_.join();
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

SilentServer::SilentServer() {
    socket_ = socket(AF_INET, SOCK_STREAM, 0);
    if (socket_ < 0) throw std::runtime_error("socket failed");
    port_ = bindLoopback(socket_);
    if (listen(socket_, 16) != 0) throw std::runtime_error("listen failed");
}

SilentServer::~SilentServer() { close(socket_); }

std::string SilentServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

RawServer::RawServer(std::string reply) : reply_(std::move(reply)) {
    socket_ = socket(AF_INET, SOCK_STREAM, 0);
    if (socket_ < 0) throw std::runtime_error("socket failed");
    port_ = bindLoopback(socket_);
    if (listen(socket_, 16) != 0) throw std::runtime_error("listen failed");
    thread_ = std::thread([this] {
        for (;;) {
            const int client = accept(socket_, nullptr, nullptr);
            if (client < 0) return;  // the listening socket was shut down
            std::string request;
            char buffer[4096];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t got = recv(client, buffer, sizeof buffer, 0);
                if (got <= 0) break;
                request.append(buffer, static_cast<size_t>(got));
            }
            send(client, reply_.data(), reply_.size(), MSG_NOSIGNAL);
            shutdown(client, SHUT_RDWR);
            close(client);
        }
    });
}

RawServer::~RawServer() {
    shutdown(socket_, SHUT_RDWR);  // wakes the accept
    thread_.join();
    close(socket_);
}

std::string RawServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

RefusingPort::RefusingPort() {
    socket_ = socket(AF_INET, SOCK_STREAM, 0);
    if (socket_ < 0) throw std::runtime_error("socket failed");
    port_ = bindLoopback(socket_);
}

RefusingPort::~RefusingPort() { close(socket_); }

std::string RefusingPort::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace vusk::test
