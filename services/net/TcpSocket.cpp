/*
 * Wraps one TCP socket with a timed connect, blocking receive and send, and a close that another
 * thread may call. The constructor makes the socket and an event descriptor, and a pending connect
 * polls both, so that Close can end it. Close only marks, shuts down and signals; the destructor
 * releases the descriptors. System errors leave as std::runtime_error with the text of errno.
 */
#include "services/net/TcpSocket.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace Pellnet {

namespace {
// Reads errno on entry, so nothing that could change it may run between the failed call and this
// one.
[[noreturn]] void ThrowErrno(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}
}  // namespace

// The destructor does not run for an object whose constructor throws, so a failure below has to
// release the socket itself.
TcpSocket::TcpSocket(int family) : family_(family) {
    fd_ = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd_ < 0) ThrowErrno("socket");
    int size = kBufferSize;
    int on = 1;
    // The chain stops at the first failure and makes the event descriptor last, so the socket is
    // the only thing to release. The buffer sizes are set before connecting because TCP settles
    // its window scaling during the handshake.
    if (::setsockopt(fd_, SOL_SOCKET, SO_SNDBUF, &size, sizeof size) != 0 ||
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &size, sizeof size) != 0 ||
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) != 0 ||
        // A server that vanishes without a word (a phone leaving the network) is found out.
        ::setsockopt(fd_, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on) != 0 ||
        (wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) < 0) {
        // Closing may overwrite errno, so the cause is saved and put back for the message.
        int err = errno;
        ::close(fd_);
        errno = err;
        ThrowErrno("setsockopt");
    }
}

TcpSocket::~TcpSocket() {
    if (fd_ >= 0) ::close(fd_);
    if (wake_ >= 0) ::close(wake_);
}

// A failed query counts as off.
bool TcpSocket::KeepAlive() const {
    int on = 0;
    socklen_t len = sizeof on;
    return ::getsockopt(fd_, SOL_SOCKET, SO_KEEPALIVE, &on, &len) == 0 && on != 0;
}

void TcpSocket::Connect(const std::string& address, int port, int timeoutMs) {
    addrinfo hints{};
    // Asking for the socket's own family ensures that the address found fits the descriptor. A
    // name with no address of that family fails at the lookup.
    hints.ai_family = family_;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    std::string service = std::to_string(port);
    if (int rc = ::getaddrinfo(address.c_str(), service.c_str(), &hints, &found); rc != 0)
        throw std::runtime_error("cannot resolve '" + address + "': " + ::gai_strerror(rc));
    const std::string target = "connect to " + address + ":" + service;
    // Non-blocking, so a server that never completes the handshake costs the time-out at most
    // and a newer connect can call this one off.
    int flags = ::fcntl(fd_, F_GETFL);
    ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
    int rc = ::connect(fd_, found->ai_addr, found->ai_addrlen);
    // Saved at once, since freeing the address list may change errno.
    int err = errno;
    ::freeaddrinfo(found);
    // A result of 0 means connected already, and the wait is skipped. EINPROGRESS means the
    // handshake is running and WaitConnected decides. Any other error is final.
    if (rc != 0 && err != EINPROGRESS) {
        errno = err;
        ThrowErrno(target);
    }
    if (rc != 0) WaitConnected(target, timeoutMs);
    ::fcntl(fd_, F_SETFL, flags);
    // An IPv6 address has colons of its own, so brackets set the port apart. The text is written
    // before connected_ is set, so a thread that sees the flag also sees the finished text.
    remote_ = (family_ == AF_INET6 ? "[" + address + "]" : address) + ":" + service;
    connected_ = true;
}

void TcpSocket::WaitConnected(const std::string& target, int timeoutMs) {
    // A connecting socket becomes writable when the handshake ends, well or badly. The second
    // entry becomes readable once Close has signalled.
    pollfd fds[2] = {{fd_, POLLOUT, 0}, {wake_, POLLIN, 0}};
    int rc;
    do {
        rc = ::poll(fds, 2, timeoutMs);
    } while (rc < 0 && errno == EINTR);
    if (rc < 0) ThrowErrno(target);
    // Cancellation is tested first because Close's shutdown can make the socket ready too, and the
    // reason should still read as cancelled. The flag also covers a Close that has not yet reached
    // its signal.
    if (closed_ || fds[1].revents != 0) throw std::runtime_error(target + ": cancelled");
    if (rc == 0) throw std::runtime_error(target + ": timed out after " + std::to_string(timeoutMs) + " ms");
    // Being writable does not prove success. The outcome is held in SO_ERROR, for example
    // ECONNREFUSED, and goes into errno so that ThrowErrno can name it.
    int soError = 0;
    socklen_t len = sizeof soError;
    if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &soError, &len) != 0) ThrowErrno(target);
    if (soError != 0) {
        errno = soError;
        ThrowErrno(target);
    }
}

// May return fewer bytes than asked for, as TCP keeps no message borders. A call interrupted by a
// signal is repeated.
size_t TcpSocket::Receive(void* buffer, size_t size) {
    for (;;) {
        ssize_t n = ::recv(fd_, buffer, size, 0);
        if (n >= 0) return static_cast<size_t>(n);
        if (errno != EINTR) ThrowErrno("recv");
    }
}

// May accept only part of the data, so the caller goes on from the returned count. A connection
// that is gone gives an error here instead of a signal that would end the process.
size_t TcpSocket::Send(const void* data, size_t size) {
    for (;;) {
        ssize_t n = ::send(fd_, data, size, MSG_NOSIGNAL);
        if (n >= 0) return static_cast<size_t>(n);
        if (errno != EINTR) ThrowErrno("send");
    }
}

void TcpSocket::Close() {
    // Only the first call goes on. The flag is set before the shutdown, so a thread woken by it
    // already finds Connected() false.
    if (closed_.exchange(true)) return;
    ::shutdown(fd_, SHUT_RDWR);
    // An event descriptor takes an eight-byte integer. Nothing reads it back, so it stays
    // signalled, and a connect that reaches its poll after this still ends at once.
    uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(wake_, &one, sizeof one);
}

}  // namespace Pellnet
