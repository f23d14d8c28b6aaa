#include "services/net/NetworkInterface.h"

#include <sys/socket.h>

#include <exception>
#include <stdexcept>
#include <thread>

#include "platform/core/StringUtil.h"
#include "services/net/Dbg.h"
#include "services/net/EncryptionFilter.h"
#include "services/net/Event.h"
#include "services/net/PacketReceiver.h"
#include "services/net/PacketSender.h"
#include "services/net/TcpSocket.h"
#include "services/net/Util.h"

namespace Pellnet {

namespace {
void ConnectOnThread(std::shared_ptr<NetworkInterface::ConnectState> state) {
    try {
        state->socket->Connect(state->connectIP, state->connectPort);
    } catch (const std::exception& e) {
        state->error = e.what();
    }
    Event::fireIn("_onConnectionState", {state});
}
}  // namespace

NetworkInterface::NetworkInterface() { reset(); }

NetworkInterface::~NetworkInterface() { reset(); }

bool NetworkInterface::valid() const { return _socket && _socket->Connected(); }

void NetworkInterface::connectTo(const std::string& ip, int port, ConnectCallback callback, std::any userData) {
    if (valid()) throw std::logic_error("Have already connected!");
    std::weak_ptr<NetworkInterface> self = weak_from_this();
    if (self.expired()) throw std::logic_error("NetworkInterface::connectTo: the interface must be held by a shared pointer");
    std::string host = Util::ContainsIPv4(ip) ? ip : Util::Lookup(ip).front();
    std::string address = Util::ParseIP(host);
    CloseSocket();
    _socket = OpenSocket(address);

    auto state = std::make_shared<ConnectState>();
    state->connectIP = address;
    state->connectPort = port;
    state->connectCB = std::move(callback);
    state->userData = std::move(userData);
    state->socket = _socket;
    state->networkInterface = self;
    connected = false;
    Event::registerIn("_onConnectionState", this, "_onConnectionState", [self](const Event::Args& args) {
        if (auto ni = self.lock()) ni->_onConnectionState(std::any_cast<std::shared_ptr<ConnectState>>(args.at(0)));
    });
    std::thread(ConnectOnThread, state).detach();
}

std::shared_ptr<TcpSocket> NetworkInterface::OpenSocket(const std::string& address) {
    bool hasIPv6 = false;
    for (const std::string& a : Util::Lookup(address)) hasIPv6 = hasIPv6 || a.find(':') != std::string::npos;
    return std::make_shared<TcpSocket>(hasIPv6 && Util::SystemSupportsIPv6() ? AF_INET6 : AF_INET);
}

void NetworkInterface::_onConnectionState(const std::shared_ptr<ConnectState>& state) {
    Event::deregisterIn(this);
    // A result of an earlier attempt whose socket has since been replaced is stale.
    bool current = state->socket == _socket;
    bool success = current && state->error.empty() && valid();
    if (success) {
        _packetReceiver = std::make_shared<PacketReceiver>(weak_from_this(), _socket);
        _packetReceiver->startRecv();
        _packetSender = std::make_shared<PacketSender>(weak_from_this());
        connected = true;
    } else {
        if (current) reset();
        Dbg::ERROR_MSG(engine::text::Format("NetworkInterface::_onConnectionState(), connect error! ip: {0}:{1}, err: {2}",
                                      {state->connectIP, std::to_string(state->connectPort), state->error}));
    }
    if (state->connectCB) state->connectCB(state->connectIP, state->connectPort, success, state->userData);
}

bool NetworkInterface::send(MemoryStream& stream) {
    if (!valid()) throw std::invalid_argument("invalid socket!");
    if (!_packetSender) _packetSender = std::make_shared<PacketSender>(weak_from_this());
    // A filter leaves the enciphered packet in the caller's stream.
    if (_filter) return _filter->send(*_packetSender, stream);
    return _packetSender->send(stream);
}

void NetworkInterface::process() {
    if (valid() && _packetReceiver) _packetReceiver->process();
}

void NetworkInterface::close() {
    if (_socket) {
        _socket->Close();
        _socket.reset();
        Event::fireAll("onDisconnected");
    }
    _socket.reset();
    connected = false;
}

void NetworkInterface::reset() {
    _packetReceiver.reset();
    _packetSender.reset();
    _filter.reset();
    connected = false;
    Event::deregisterIn(this);
    CloseSocket();
}

void NetworkInterface::CloseSocket() {
    if (!_socket) return;
    _socket->Close();
    _socket.reset();
}

}  // namespace Pellnet
