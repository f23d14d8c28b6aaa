#pragma once
// A game-server stand-in on 127.0.0.1 at a port the system chooses: a server thread accepts one
// connection and collects what it receives; the test sends, waits for bytes and closes. Every
// wait is bounded.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace lktest {

// A socket listening on 127.0.0.1 at a port the system chose, which lands in `port`.
inline int ListenOnLoopback(int backlog, int& port) {
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(s, backlog);
    socklen_t len = sizeof addr;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return s;
}

class TcpPeer {
public:
    using Bytes = std::vector<uint8_t>;

    TcpPeer() {
        listen_ = ListenOnLoopback(1, port_);
        server_ = std::thread([this] { Serve(); });
    }
    ~TcpPeer() {
        Close();
        ::shutdown(listen_, SHUT_RDWR);
        if (server_.joinable()) server_.join();
        if (sender_.joinable()) sender_.join();
        ::close(listen_);
        if (client_ >= 0) ::close(client_);
    }

    int port() const { return port_; }

    bool WaitAccepted() {
        std::unique_lock<std::mutex> lock(mutex_);
        return cv_.wait_for(lock, std::chrono::seconds(5), [this] { return client_ >= 0; });
    }
    // Waits until `n` bytes have arrived and returns them all.
    Bytes WaitForBytes(size_t n) {
        std::unique_lock<std::mutex> lock(mutex_);
        cv_.wait_for(lock, std::chrono::seconds(5), [&] { return received_.size() >= n || peerClosed_; });
        return received_;
    }
    void Send(const Bytes& b) {
        if (!WaitAccepted()) return;
        for (size_t at = 0; at < b.size();) {
            ssize_t n = ::send(client_, b.data() + at, b.size() - at, MSG_NOSIGNAL);
            if (n <= 0) return;
            at += static_cast<size_t>(n);
        }
    }
    // For more than the client's rings hold: the send waits for the client to read.
    void SendInBackground(Bytes b) {
        sender_ = std::thread([this, b = std::move(b)] { Send(b); });
    }
    void Close() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (client_ >= 0) ::shutdown(client_, SHUT_RDWR);
        closedByUs_ = true;
    }

private:
    void Serve() {
        int c = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0) return;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            client_ = c;
            if (closedByUs_) ::shutdown(c, SHUT_RDWR);
        }
        cv_.notify_all();
        uint8_t buf[4096];
        for (;;) {
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            std::lock_guard<std::mutex> lock(mutex_);
            if (n <= 0) {
                peerClosed_ = true;
                cv_.notify_all();
                return;
            }
            received_.insert(received_.end(), buf, buf + n);
            cv_.notify_all();
        }
    }

    int listen_ = -1;
    int client_ = -1;
    int port_ = 0;
    bool peerClosed_ = false;
    bool closedByUs_ = false;
    Bytes received_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::thread server_;
    std::thread sender_;
};

// A loopback server that never completes a handshake: it listens with the smallest backlog and
// never accepts, and one finished connection fills that backlog, so Linux drops every further
// handshake and a client's connect waits until its own time-out.
class SilentServer {
public:
    SilentServer() {
        listen_ = ListenOnLoopback(0, port_);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(port_));
        filler_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        filled_ = ::connect(filler_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    ~SilentServer() {
        ::close(filler_);
        ::close(listen_);
    }
    int port() const { return port_; }
    bool filled() const { return filled_; }

private:
    int listen_ = -1;
    int filler_ = -1;
    int port_ = 0;
    bool filled_ = false;
};

// A loopback port with nothing listening on it.
inline int RefusingPort() {
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(s);
    return ntohs(addr.sin_port);
}

}  // namespace lktest
