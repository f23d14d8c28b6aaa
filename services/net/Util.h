#pragma once
// Address helpers of the socket client, for IPv6-only networks that reach IPv4 servers through
// NAT64.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Pellnet {

class Util {
public:
    // A public host name that resolves through the network's DNS64 service; its first address
    // tells which family the network offers. A setting so a closed network can name its own.
    static inline std::string wellKnownHost = "www.example.com";

    // The address to connect to: an IPv4 server mapped into the network's NAT64 prefix when the
    // network is IPv6-only, else `ip` unchanged (also on any failure).
    static std::string ParseIP(const std::string& ip);
    // `local`'s first 12 bytes with `server`'s 4 bytes after them, as IPv6 text.
    static std::string MapIntoIPv6(const std::array<uint8_t, 16>& local, const std::array<uint8_t, 4>& server);
    // Whether the text holds a dotted-quad IPv4 address anywhere in it.
    static bool ContainsIPv4(const std::string& text);
    // Numeric addresses of a host (a numeric host is itself); throws when nothing resolves.
    static std::vector<std::string> Lookup(const std::string& host);
    static bool SystemSupportsIPv6();
};

}  // namespace Pellnet
