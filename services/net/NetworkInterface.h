#pragma once
// One TCP connection to a game server for the scripts: connect with a result callback, send
// streams, and have received bytes cut into messages and dispatched to Lua when the scripts call
// process() on the main thread. Connecting, receiving and sending block, so each runs on a
// thread of its own; results come back through the in-events that PellMain drains. Held by a
// shared pointer (scripts make it through its constructor), so socket threads can tell when it
// is gone.
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "services/net/MemoryStream.h"

namespace Pellnet {

class EncryptionFilter;
class PacketReceiver;
class PacketSender;
class TcpSocket;

class NetworkInterface : public std::enable_shared_from_this<NetworkInterface> {
public:
    static constexpr int TCP_PACKET_MAX = 8192;
    // How long a connect may wait for the server's handshake before it fails.
    static inline int connectTimeoutMs = 10000;

    using ConnectCallback = std::function<void(const std::string& ip, int port, bool success, const std::any& userData)>;

    struct ConnectState {
        std::string connectIP;
        int connectPort = 0;
        ConnectCallback connectCB;
        std::any userData;
        std::shared_ptr<TcpSocket> socket;
        std::weak_ptr<NetworkInterface> networkInterface;
        std::string error;
    };

    NetworkInterface();
    virtual ~NetworkInterface();

    // Throws std::logic_error "Have already connected!" while valid() and no attempt is pending.
    // A connect still in progress (its socket connected or not) is called off: its callback is
    // told of the failure at once.
    void connectTo(const std::string& ip, int port, ConnectCallback callback, std::any userData);
    // Throws std::invalid_argument "invalid socket!" unless valid(); false: not queued.
    bool send(MemoryStream& stream);
    void process();
    void close();
    void reset();

    virtual std::shared_ptr<TcpSocket> sock() const { return _socket; }
    virtual std::shared_ptr<PacketReceiver> packetReceiver() const { return _packetReceiver; }
    std::shared_ptr<PacketSender> packetSender() const { return _packetSender; }
    virtual bool valid() const;
    std::shared_ptr<EncryptionFilter> fileter() const { return _filter; }
    void setFilter(std::shared_ptr<EncryptionFilter> filter) { _filter = std::move(filter); }

    // The in-event handler of a finished connect attempt.
    void _onConnectionState(const std::shared_ptr<ConnectState>& state);

    bool connected = false;

private:
    std::shared_ptr<TcpSocket> OpenSocket(const std::string& address);
    void CloseSocket();
    void ReportCalledOff(const ConnectState& old);
    void StopReceiving();

    std::shared_ptr<TcpSocket> _socket;
    std::shared_ptr<PacketReceiver> _packetReceiver;
    std::shared_ptr<PacketSender> _packetSender;
    std::shared_ptr<EncryptionFilter> _filter;
    // The attempt whose result this interface waits for; results of others are not its own.
    std::shared_ptr<ConnectState> connecting_;
};

}  // namespace Pellnet
