#pragma once
// The receive side of one connection: a receive thread fills a 16384-byte ring and the main thread
// hands what arrived to the framing. Single producer, single consumer: the receive thread owns
// the write position and the main thread the read position, each published atomically after the
// bytes it covers.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "services/net/MessageReader.h"

namespace Pellnet {

class NetworkInterface;
class TcpSocket;

class PacketReceiver : public std::enable_shared_from_this<PacketReceiver> {
public:
    static constexpr int kCapacity = 16384;

    PacketReceiver(std::weak_ptr<NetworkInterface> networkInterface, std::shared_ptr<TcpSocket> socket);

    // Starts the receive loop on a thread of its own.
    void startRecv();
    // Main thread: delivers every byte that arrived since the last call.
    void process();

    MessageReader& reader() { return *_messageReader; }
    // Tests drive the ring without a thread through these two.
    int _free();
    void Written(int count) { _wpos.fetch_add(count); }
    uint8_t* WriteSlot() { return _buffer.data() + _wpos.load(); }

    // Socket-thread waits for the reader to make room: 1000 waits of 5 ms before giving up.
    static inline int noSpaceWaits = 1000;

private:
    void _asyncReceive();
    bool WaitForSpace(int& space);
    void Deliver(uint32_t offset, uint32_t length);
    void FireClose();

    std::weak_ptr<NetworkInterface> _networkInterface;
    std::shared_ptr<TcpSocket> socket_;
    std::array<uint8_t, kCapacity> _buffer{};
    std::unique_ptr<MessageReader> _messageReader;
    std::atomic<int> _wpos{0};
    std::atomic<int> _rpos{0};
};

}  // namespace Pellnet
