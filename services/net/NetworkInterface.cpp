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
const char* const kConnectError = "NetworkInterface::_onConnectionState(), connect error! ip: {0}:{1}, err: {2}";

void LogConnectError(const NetworkInterface::ConnectState& state, const std::string& error) {
    Dbg::ERROR_MSG(engine::text::Format(kConnectError, {state.connectIP, std::to_string(state.connectPort), error}));
}

void ConnectOnThread(std::shared_ptr<NetworkInterface::ConnectState> state, int timeoutMs) {
    try {
        state->socket->Connect(state->connectIP, state->connectPort, timeoutMs);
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
    // An attempt whose thread has connected its socket but not yet been heard of is still an
    // attempt: it is called off below, like one still waiting.
    if (valid() && !connecting_) throw std::logic_error("Have already connected!");
    std::weak_ptr<NetworkInterface> self = weak_from_this();
    if (self.expired()) throw std::logic_error("NetworkInterface::connectTo: the interface must be held by a shared pointer");
    std::string host = Util::ContainsIPv4(ip) ? ip : Util::Lookup(ip).front();
    std::string address = Util::ParseIP(host);
    std::shared_ptr<ConnectState> calledOff = std::move(connecting_);
    if (calledOff) calledOff->socket->Close();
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
    connecting_ = state;
    // Every interface that waits hears every result; each takes only its own.
    Event::registerIn("_onConnectionState", this, "_onConnectionState", [self](const Event::Args& args) {
        auto result = std::any_cast<std::shared_ptr<ConnectState>>(args.at(0));
        auto ni = self.lock();
        if (ni && result->networkInterface.lock() == ni) ni->_onConnectionState(result);
    });
    std::thread(ConnectOnThread, state, connectTimeoutMs).detach();
    // Last, once this attempt stands: a callback that connects again calls this one off in turn.
    if (calledOff) ReportCalledOff(*calledOff);
}

// The attempt's own thread may still be writing its error, so the reason is not stored in it.
void NetworkInterface::ReportCalledOff(const ConnectState& old) {
    LogConnectError(old, "cancelled by a newer connectTo");
    if (old.connectCB) old.connectCB(old.connectIP, old.connectPort, false, old.userData);
}

std::shared_ptr<TcpSocket> NetworkInterface::OpenSocket(const std::string& address) {
    bool hasIPv6 = false;
    for (const std::string& a : Util::Lookup(address)) hasIPv6 = hasIPv6 || a.find(':') != std::string::npos;
    return std::make_shared<TcpSocket>(hasIPv6 && Util::SystemSupportsIPv6() ? AF_INET6 : AF_INET);
}

void NetworkInterface::_onConnectionState(const std::shared_ptr<ConnectState>& state) {
    // An attempt that was called off has had its answer already.
    if (state != connecting_) return;
    connecting_.reset();
    Event::deregisterIn(this);
    bool success = state->error.empty() && state->socket == _socket && valid();
    if (success) {
        // A packet half read on an earlier connection belongs to no packet of this one.
        if (_filter) _filter->resetPacketState();
        _packetReceiver = std::make_shared<PacketReceiver>(weak_from_this(), _socket);
        _packetReceiver->startRecv();
        _packetSender = std::make_shared<PacketSender>(weak_from_this());
        connected = true;
    } else {
        reset();
        LogConnectError(*state, state->error);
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
        StopReceiving();
        if (_filter) _filter->resetPacketState();
        Event::fireAll("onDisconnected");
    }
    _socket.reset();
    connected = false;
}

void NetworkInterface::StopReceiving() {
    if (_packetReceiver) _packetReceiver->stop();
}

void NetworkInterface::reset() {
    connecting_.reset();
    StopReceiving();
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
