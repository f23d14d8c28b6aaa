/*
 * Resolves host names and rewrites an IPv4 server address for a network that offers only IPv6.
 * ParseIP leads: it looks up the well-known host, takes the family of the first address as the
 * network's, finds the server's IPv4 address and has MapIntoIPv6 join the two. ContainsIPv4 and
 * SystemSupportsIPv6 are separate checks that ParseIP does not use.
 */
#include "services/net/Util.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <exception>
#include <regex>
#include <stdexcept>

namespace Pellnet {

namespace {
// Any family but IPv6 is read as IPv4, so callers must pass one of these two, as Lookup's filter
// does. The buffer has room for the longer IPv6 text and so for both.
std::string AddressText(const sockaddr* sa) {
    char text[INET6_ADDRSTRLEN] = {};
    const void* raw = sa->sa_family == AF_INET6 ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(sa)->sin6_addr)
                                                : static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(sa)->sin_addr);
    if (!::inet_ntop(sa->sa_family, raw, text, sizeof text)) throw std::runtime_error("inet_ntop failed");
    return text;
}
}  // namespace

// Keeps the resolver's order, which matters because ParseIP takes the first entry.
std::vector<std::string> Util::Lookup(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Naming one socket type keeps an address from being listed once for each type.
    hints.ai_socktype = SOCK_STREAM;
    // Leaves out a family for which the device has no address configured.
    hints.ai_flags = AI_ADDRCONFIG;
    addrinfo* found = nullptr;
    if (int rc = ::getaddrinfo(host.c_str(), nullptr, &hints, &found); rc != 0)
        throw std::runtime_error("cannot resolve '" + host + "': " + ::gai_strerror(rc));
    std::vector<std::string> out;
    for (addrinfo* a = found; a; a = a->ai_next)
        if (a->ai_family == AF_INET || a->ai_family == AF_INET6) out.push_back(AddressText(a->ai_addr));
    ::freeaddrinfo(found);
    // A returned list therefore has at least one entry, and ParseIP can take its front unchecked.
    if (out.empty()) throw std::runtime_error("no address for '" + host + "'");
    return out;
}

bool Util::ContainsIPv4(const std::string& text) {
    static const std::regex quad(
        R"((^|[^0-9])((25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])\.){3}(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])([^0-9]|$))");
    return std::regex_search(text, quad);
}

bool Util::SystemSupportsIPv6() {
    // Creating a socket shows that the system knows the family, not that an IPv6 route exists.
    int fd = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// The 12 bytes are a 96-bit prefix and the server fills the last 32 bits. Server bytes 10, 0, 0, 1
// become the final groups a00 and 1.
std::string Util::MapIntoIPv6(const std::array<uint8_t, 16>& local, const std::array<uint8_t, 4>& server) {
    in6_addr mapped{};
    std::memcpy(mapped.s6_addr, local.data(), 12);
    std::memcpy(mapped.s6_addr + 12, server.data(), 4);
    char text[INET6_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET6, &mapped, text, sizeof text);
    return text;
}

// Can make two name lookups, each of which may block the calling thread.
std::string Util::ParseIP(const std::string& ip) {
    try {
        std::string local = Lookup(wellKnownHost).front();
        in6_addr local6{};
        // The first address is not IPv6, so the network offers IPv4 and no mapping is needed.
        if (::inet_pton(AF_INET6, local.c_str(), &local6) != 1) return ip;
        std::string server = ip;
        in_addr server4{};
        in6_addr server6{};
        // A numeric address of either family is kept as it is, and only a name is looked up.
        if (::inet_pton(AF_INET, server.c_str(), &server4) != 1 && ::inet_pton(AF_INET6, server.c_str(), &server6) != 1)
            server = Lookup(ip).front();
        // Fills server4 from the looked-up text as well. A server that has an IPv6 address needs
        // no mapping, and the caller gets back its own text, not the address found.
        if (::inet_pton(AF_INET, server.c_str(), &server4) != 1) return ip;
        std::array<uint8_t, 16> l{};
        std::array<uint8_t, 4> s{};
        std::memcpy(l.data(), local6.s6_addr, 16);
        // in_addr is in network byte order, so a plain copy keeps the four numbers in their
        // written order.
        std::memcpy(s.data(), &server4, 4);
        return MapIntoIPv6(l, s);
    } catch (const std::exception&) {
        // Any failure leaves the address as given: the connect itself reports what is wrong.
        return ip;
    }
}

}  // namespace Pellnet
