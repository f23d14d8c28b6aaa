/*
 * Queues outgoing bytes in a ring and drains it on a detached thread that lives only while there
 * is something to send. send() copies the packet in under _sendingObj and starts that thread if
 * none is running; the thread loops over SendOnce() until the ring is empty or the connection
 * fails. Both positions may run past kCapacity, so they are reduced modulo kCapacity before they
 * index the buffer.
 */
#include "services/net/PacketSender.h"

#include <algorithm>
#include <exception>
#include <thread>

#include "services/net/Dbg.h"
#include "services/net/Event.h"
#include "services/net/NetworkInterface.h"
#include "services/net/TcpSocket.h"

namespace Pellnet {

PacketSender::PacketSender(std::weak_ptr<NetworkInterface> networkInterface)
    : _networkInterface(std::move(networkInterface)) {}

int PacketSender::queued() const {
    std::lock_guard<std::mutex> lock(_sendingObj);
    return _wpos - _spos;
}

std::pair<int, int> PacketSender::positions() const {
    std::lock_guard<std::mutex> lock(_sendingObj);
    return {_wpos, _spos};
}

// The caller must hold _sendingObj. With _spos 100 and _wpos 300 the result is kCapacity - 201;
// once the write index has wrapped to 50 with the read index still at 100, it is 49.
int PacketSender::Space() const {
    int tw = _wpos % kCapacity;
    int ts = _spos % kCapacity;
    // One byte always stays free, so a full ring never looks empty.
    return ts > tw ? ts - tw - 1 : kCapacity - tw + ts - 1;
}

bool PacketSender::send(const MemoryStream& stream) {
    int n = stream.wpos - stream.rpos;
    if (n <= 0) return true;
    std::unique_lock<std::mutex> lock(_sendingObj);
    // Rewinding is allowed only while no thread is sending and nothing is pending, since
    // SendOnce() works from these same positions.
    if (!_sending && _wpos == _spos) _wpos = _spos = 0;
    int space = Space();
    if (n > space) {
        Dbg::ERROR_MSG("PacketSenderTCP::send(): no space, Please adjust 'SEND_BUFFER_MAX'! data(" + std::to_string(n) +
                       ") > space(" + std::to_string(space) + "), wpos=" + std::to_string(_wpos) +
                       ", spos=" + std::to_string(_spos));
        return false;
    }
    // Copied before _wpos moves: if CopyIn() throws, the position is unchanged and none of the
    // packet counts as queued.
    CopyIn(stream, n);
    _wpos += n;
    if (_sending) return true;
    auto ni = _networkInterface.lock();
    std::shared_ptr<TcpSocket> socket = ni ? ni->sock() : nullptr;
    // Set before the lock is released, so a send() arriving before the thread has started only
    // queues its bytes and does not start a second one.
    _sending = true;
    lock.unlock();
    std::thread([self = shared_from_this(), socket] { self->_asyncSend(socket); }).detach();
    return true;
}

void PacketSender::CopyIn(const MemoryStream& stream, int n) {
    if (stream.rpos < 0 || static_cast<size_t>(stream.wpos) > stream.data().size())
        throw std::out_of_range("PacketSender: stream positions outside its buffer");
    const uint8_t* src = stream.data().data() + stream.rpos;
    int tw = _wpos % kCapacity;
    // Splits the copy at the end of the ring. With 10 bytes left before the end and n = 25, 10 go
    // to the tail and 15 to the start; when everything fits, the second copy is empty.
    int first = std::min(n, kCapacity - tw);
    std::copy(src, src + first, _buffer.begin() + tw);
    std::copy(src + first, src + n, _buffer.begin());
}

void PacketSender::_asyncSend(std::shared_ptr<TcpSocket> socket) {
    if (_networkInterface.expired() || !socket || !socket->Connected()) {
        Dbg::WARNING_MSG("PacketSenderTCP::_asyncSend(): network interface invalid!");
        // Nothing can drain the ring; the next send starts over.
        std::lock_guard<std::mutex> lock(_sendingObj);
        _sending = false;
        return;
    }
    while (SendOnce(socket)) {
    }
}

// One blocking send under the lock; false once the ring is empty or the connection failed.
bool PacketSender::SendOnce(const std::shared_ptr<TcpSocket>& socket) {
    std::lock_guard<std::mutex> lock(_sendingObj);
    int pending = _wpos - _spos;
    int ts = _spos % kCapacity;
    try {
        // Sends one contiguous run at most, so wrapped data takes a further pass. _spos advances
        // by the count Send() returns, which lets a partial send resume where it stopped.
        _spos += static_cast<int>(socket->Send(_buffer.data() + ts, static_cast<size_t>(std::min(pending, kCapacity - ts))));
        // Lowering both positions together keeps their difference and their ring indexes, while
        // stopping them from growing without limit.
        if (_spos >= kCapacity) {
            _spos -= kCapacity;
            _wpos -= kCapacity;
        }
    } catch (const std::exception& e) {
        if (socket->Connected()) {
            Dbg::ERROR_MSG("PacketSenderTCP::_asyncSend(): send data error, disconnect from '" + socket->RemoteEndPoint() +
                           "'! error = '" + e.what() + "'");
            Event::fireIn("_closeNetwork", {_networkInterface, socket});
        }
        return false;
    }
    // The empty check and the clearing of _sending share one lock hold. A concurrent send()
    // therefore either adds its bytes before the check, and the loop goes on, or finds _sending
    // false and starts a new thread.
    if (_spos != _wpos) return true;
    _sending = false;
    return false;
}

}  // namespace Pellnet
