#pragma once
// One TCP socket shared by the connection's threads. Closing shuts the socket down, which wakes
// a thread blocked in it (a connect in progress included); the descriptor itself is released
// only when the last thread lets go, so a number reused by the system never reaches an old thread.
#include <sys/socket.h>

#include <atomic>
#include <cstddef>
#include <string>

namespace Pellnet {

class TcpSocket {
public:
    static constexpr int kBufferSize = 16384;

    // A stream socket of that family with 16384-byte buffers, no-delay and keep-alive; throws on
    // failure.
    explicit TcpSocket(int family);
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // Blocks until connected, `timeoutMs` passed or Close() was called; throws
    // std::runtime_error with the reason.
    void Connect(const std::string& address, int port, int timeoutMs);
    // Bytes received (0: the peer closed); throws on a socket error.
    size_t Receive(void* buffer, size_t size);
    // Bytes sent; throws on a socket error (never raises SIGPIPE).
    size_t Send(const void* data, size_t size);
    void Close();

    bool Connected() const { return connected_ && !closed_; }
    bool KeepAlive() const;
    int Family() const { return family_; }
    const std::string& RemoteEndPoint() const { return remote_; }

private:
    void WaitConnected(const std::string& target, int timeoutMs);

    int fd_ = -1;
    int wake_ = -1;  // an event descriptor that Close() signals, so a pending connect ends
    int family_;
    std::atomic<bool> connected_{false};
    std::atomic<bool> closed_{false};
    std::string remote_;
};

}  // namespace Pellnet
