#include "services/net/PacketReceiver.h"

#include <chrono>
#include <exception>
#include <thread>

#include "services/net/Dbg.h"
#include "services/net/EncryptionFilter.h"
#include "services/net/Event.h"
#include "services/net/NetworkInterface.h"
#include "services/net/TcpSocket.h"

namespace Pellnet {

PacketReceiver::PacketReceiver(std::weak_ptr<NetworkInterface> networkInterface, std::shared_ptr<TcpSocket> socket)
    : _networkInterface(std::move(networkInterface)),
      socket_(std::move(socket)),
      _messageReader(std::make_unique<MessageReader>()) {}

void PacketReceiver::startRecv() {
    std::thread([self = shared_from_this()] { self->_asyncReceive(); }).detach();
}

int PacketReceiver::_free() {
    // Sequentially consistent: it pairs with the reader's look at waitingForRoom_.
    int r = _rpos.load();
    int w = _wpos.load(std::memory_order_relaxed);
    if (w == kCapacity) {
        // The ring wraps only once the reader has moved off the start, or the two would meet.
        if (r == 0) return 0;
        _wpos.exchange(0);
        w = 0;
    }
    return r > w ? r - w - 1 : kCapacity - w;
}

bool PacketReceiver::Stopped() const {
    return stopped_ || !socket_ || !socket_->Connected() || _networkInterface.expired();
}

bool PacketReceiver::WaitForSpace(int& space) {
    if ((space = _free()) != 0) return true;
    Dbg::WARNING_MSG("PacketReceiver::_asyncReceive(): waiting for space!");
    std::unique_lock<std::mutex> lock(roomLock_);
    // Announced before the ring is looked at again: the reader either sees the flag and wakes
    // this thread, or has moved its position before the look.
    waitingForRoom_ = true;
    bool room = room_.wait_for(lock, std::chrono::milliseconds(noSpaceTimeoutMs),
                               [&] { return Stopped() || (space = _free()) != 0; });
    waitingForRoom_ = false;
    if (Stopped()) return false;
    if (!room) {
        Dbg::ERROR_MSG("PacketReceiver::_asyncReceive(): no space!");
        FireClose();
        return false;
    }
    return true;
}

void PacketReceiver::stop() {
    stopped_ = true;
    std::lock_guard<std::mutex> lock(roomLock_);
    room_.notify_all();
}

void PacketReceiver::_asyncReceive() {
    for (;;) {
        if (_networkInterface.expired() || !socket_->Connected()) {
            Dbg::WARNING_MSG("PacketReceiver::_asyncReceive(): network interface invalid!");
            return;
        }
        int space = 0;
        if (!WaitForSpace(space)) return;
        size_t got = 0;
        try {
            got = socket_->Receive(_buffer.data() + _wpos.load(std::memory_order_relaxed), static_cast<size_t>(space));
        } catch (const std::exception& e) {
            // A socket closed under the loop by this side is an ordinary end, not an error.
            if (!socket_->Connected()) return;
            Dbg::ERROR_MSG("PacketReceiver::_asyncReceive(): receive error, disconnect from '" + socket_->RemoteEndPoint() +
                           "'! error = '" + e.what() + "'");
            FireClose();
            return;
        }
        if (got == 0) {
            Dbg::WARNING_MSG("PacketReceiver::_asyncReceive(): receive 0 bytes, disconnect!");
            if (socket_->Connected()) FireClose();
            return;
        }
        _wpos.fetch_add(static_cast<int>(got), std::memory_order_release);
    }
}

void PacketReceiver::FireClose() {
    Event::fireIn("_closeNetwork", {_networkInterface, socket_});
}

void PacketReceiver::process() {
    int w = _wpos.load(std::memory_order_acquire);
    int r = _rpos.load(std::memory_order_relaxed);
    if (r == w) return;
    if (r < w) {
        Deliver(static_cast<uint32_t>(r), static_cast<uint32_t>(w - r));
    } else {
        Deliver(static_cast<uint32_t>(r), static_cast<uint32_t>(kCapacity - r));
        Deliver(0, static_cast<uint32_t>(w));
    }
    _rpos.exchange(w);
    if (waitingForRoom_) {
        std::lock_guard<std::mutex> lock(roomLock_);
        room_.notify_one();
    }
    CloseOnProtocolError();
}

// Bytes after a protocol error cannot be framed, so the connection ends there.
void PacketReceiver::CloseOnProtocolError() {
    auto ni = _networkInterface.lock();
    if (!ni) return;
    bool filterFailed = ni->fileter() && ni->fileter()->failed();
    if (_messageReader->failed() || filterFailed) ni->close();
}

void PacketReceiver::Deliver(uint32_t offset, uint32_t length) {
    if (length == 0) return;
    auto ni = _networkInterface.lock();
    if (ni && ni->fileter())
        ni->fileter()->recv(*_messageReader, _buffer.data(), offset, length);
    else
        _messageReader->process(_buffer.data(), offset, length);
}

}  // namespace Pellnet
