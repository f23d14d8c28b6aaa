#pragma once
// The send side of one connection: streams are copied into an 8192-byte ring and a send thread
// drains it while data is pending. The ring's counters and the running flag are guarded by the
// sender's lock, which is also held during each blocking send. The counters drop a whole
// capacity together once both have passed it, so a connection that is never idle cannot run
// them past the integer range.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>

#include "services/net/MemoryStream.h"

namespace Pellnet {

class NetworkInterface;
class TcpSocket;

class PacketSender : public std::enable_shared_from_this<PacketSender> {
public:
    static constexpr int kCapacity = 8192;  // NetworkInterface::TCP_PACKET_MAX

    explicit PacketSender(std::weak_ptr<NetworkInterface> networkInterface);

    // Queues the stream's unread bytes (the stream is not consumed); false when they do not fit.
    // Main thread (it reads the interface's socket).
    bool send(const MemoryStream& stream);

    int queued() const;  // bytes queued and not yet sent
    // The running counters (queued, sent); both stay below twice the capacity.
    std::pair<int, int> positions() const;

private:
    int Space() const;
    void CopyIn(const MemoryStream& stream, int n);
    void _asyncSend(std::shared_ptr<TcpSocket> socket);
    bool SendOnce(const std::shared_ptr<TcpSocket>& socket);

    std::array<uint8_t, kCapacity> _buffer{};
    int _wpos = 0;
    int _spos = 0;
    mutable std::mutex _sendingObj;
    bool _sending = false;
    std::weak_ptr<NetworkInterface> _networkInterface;
};

}  // namespace Pellnet
