#include "services/net/TcpSocket.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace Pellnet {

namespace {
[[noreturn]] void ThrowErrno(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}
}  // namespace

TcpSocket::TcpSocket(int family) : family_(family) {
    fd_ = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd_ < 0) ThrowErrno("socket");
    int size = kBufferSize;
    int on = 1;
    if (::setsockopt(fd_, SOL_SOCKET, SO_SNDBUF, &size, sizeof size) != 0 ||
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &size, sizeof size) != 0 ||
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) != 0) {
        int err = errno;
        ::close(fd_);
        errno = err;
        ThrowErrno("setsockopt");
    }
}

TcpSocket::~TcpSocket() {
    if (fd_ >= 0) ::close(fd_);
}

void TcpSocket::Connect(const std::string& address, int port) {
    addrinfo hints{};
    hints.ai_family = family_;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    std::string service = std::to_string(port);
    if (int rc = ::getaddrinfo(address.c_str(), service.c_str(), &hints, &found); rc != 0)
        throw std::runtime_error("cannot resolve '" + address + "': " + ::gai_strerror(rc));
    int rc = ::connect(fd_, found->ai_addr, found->ai_addrlen);
    int err = errno;
    ::freeaddrinfo(found);
    if (rc != 0) {
        errno = err;
        ThrowErrno("connect to " + address + ":" + service);
    }
    remote_ = (family_ == AF_INET6 ? "[" + address + "]" : address) + ":" + service;
    connected_ = true;
}

size_t TcpSocket::Receive(void* buffer, size_t size) {
    for (;;) {
        ssize_t n = ::recv(fd_, buffer, size, 0);
        if (n >= 0) return static_cast<size_t>(n);
        if (errno != EINTR) ThrowErrno("recv");
    }
}

size_t TcpSocket::Send(const void* data, size_t size) {
    for (;;) {
        ssize_t n = ::send(fd_, data, size, MSG_NOSIGNAL);
        if (n >= 0) return static_cast<size_t>(n);
        if (errno != EINTR) ThrowErrno("send");
    }
}

void TcpSocket::Close() {
    if (closed_.exchange(true)) return;
    ::shutdown(fd_, SHUT_RDWR);
}

}  // namespace Pellnet
