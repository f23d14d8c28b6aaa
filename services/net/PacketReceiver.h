#pragma once
// The receive side of one connection: a receive thread fills a 16384-byte ring and the main thread
// hands what arrived to the framing. Single producer, single consumer: the receive thread owns
// the write position and the main thread the read position, each published atomically after the
// bytes it covers. A receive thread that finds the ring full sleeps on a condition variable until
// the main thread has read, or the connection is stopped.
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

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
    // Wakes a receive thread that waits for room, so it sees that the connection is gone.
    void stop();

    MessageReader& reader() { return *_messageReader; }
    // Tests drive the ring without a thread through these two.
    int _free();
    void Written(int count) { _wpos.fetch_add(count); }
    uint8_t* WriteSlot() { return _buffer.data() + _wpos.load(); }

    // How long the receive thread waits for the reader to make room before it gives up.
    static inline int noSpaceTimeoutMs = 5000;

private:
    void _asyncReceive();
    bool WaitForSpace(int& space);
    bool Stopped() const;
    void Deliver(uint32_t offset, uint32_t length);
    void FireClose();
    void CloseOnProtocolError();

    std::weak_ptr<NetworkInterface> _networkInterface;
    std::shared_ptr<TcpSocket> socket_;
    std::array<uint8_t, kCapacity> _buffer{};
    std::unique_ptr<MessageReader> _messageReader;
    std::atomic<int> _wpos{0};
    std::atomic<int> _rpos{0};
    std::mutex roomLock_;
    std::condition_variable room_;
    std::atomic<bool> waitingForRoom_{false};
    std::atomic<bool> stopped_{false};
};

}  // namespace Pellnet
