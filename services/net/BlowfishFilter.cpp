#include "services/net/BlowfishFilter.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/RsaOaep.h"
#include "services/net/Dbg.h"
#include "services/net/MessageReader.h"
#include "services/net/PacketSender.h"

namespace Pellnet {

// The development server's key (a public key, not a secret); a build for another server sets its
// own before any filter wraps a session key.
const char* const BlowfishFilter::kDevelopmentServerPublicKey =
    "PFJTQUtleVZhbHVlPjxNb2R1bHVzPjJNNk9FNk9vdW9pcVZqS0V0bWszejhMOS9x\n"
    "YzVUbldQamR1S0pwZzZEckRySXU0UjQrbmEyK2szQWRsSVQrTEZNY25jVll5N056\n"
    "ZlAzWWtTS1d3bFFRbDJ5WGNoUnkyano5OHNKYnFKTWZmcWhlc05JSFBIcUhXdTFj\n"
    "dGlSVUQ0anowTEgwaWlEMmNua0xhVElubnRSQVRFdUhUcHZHRU1WMWpZQmtSb3RG\n"
    "cz08L01vZHVsdXM+PEV4cG9uZW50PkFRQUI8L0V4cG9uZW50PjwvUlNBS2V5VmFs\n"
    "dWU+";

std::string BlowfishFilter::serverPublicKey = kDevelopmentServerPublicKey;

namespace {
const char* const kDevelopmentKeyWarning =
    "BlowfishFilter: session keys are wrapped with the built-in development server key; a build for "
    "another server must set its own key";
}  // namespace

BlowfishFilter::BlowfishFilter() : BlowfishFilter(std::make_unique<Blowfish>(Blowfish::DEFAULT_KEY_SIZE)) {}

BlowfishFilter::BlowfishFilter(std::unique_ptr<Blowfish> blowfish) : _blowfish(std::move(blowfish)) {
    WarnOfDevelopmentKey();
}

// Filters are made on the main thread (by the scripts), so the flag needs no lock.
void BlowfishFilter::WarnOfDevelopmentKey() {
    if (developmentKeyWarned || serverPublicKey != kDevelopmentServerPublicKey) return;
    developmentKeyWarned = true;
    engine::Debug::LogWarning(kDevelopmentKeyWarning);
}

Blowfish::Bytes BlowfishFilter::EncrybtedKey() const {
    std::vector<uint8_t> xml = engine::crypto::Base64Decode(serverPublicKey);
    return engine::crypto::RsaOaepEncrypt(std::string(xml.begin(), xml.end()), key());
}

void BlowfishFilter::encrypt(MemoryStream& stream) {
    int n = stream.wpos - stream.rpos;
    int pad = n % BLOCK_SIZE != 0 ? BLOCK_SIZE - n % BLOCK_SIZE : 0;
    // A reused stream holds old bytes past its write position; padding must not leak them.
    if (stream.wpos >= 0 && static_cast<size_t>(stream.wpos) <= stream.data().size()) {
        size_t room = stream.data().size() - static_cast<size_t>(stream.wpos);
        std::fill_n(stream.data().begin() + stream.wpos, std::min(room, static_cast<size_t>(pad)), uint8_t{0});
    }
    stream.wpos += pad;
    if (stream.wpos > MemoryStream::BUFFER_MAX)
        engine::Debug::LogError("BlowfishFilter::encrypt: stream.wpos(" + std::to_string(stream.wpos) +
                                ") > MemoryStream.BUFFER_MAX(" + std::to_string(MemoryStream::BUFFER_MAX) + ")!");
    if (static_cast<size_t>(stream.wpos) > stream.data().size()) {
        stream.wpos -= pad;
        throw std::out_of_range("BlowfishFilter::encrypt: the padded message does not fit its stream");
    }
    int cipherLength = n + pad;
    _blowfish->encipher(stream.data().data() + stream.rpos, static_cast<size_t>(cipherLength));
    _enctyptStrem.clear();
    _enctyptStrem.writeUint16(static_cast<uint16_t>(cipherLength + 1));
    _enctyptStrem.writeUint8(static_cast<uint8_t>(pad));
    _enctyptStrem.append(stream.data().data(), static_cast<size_t>(stream.rpos), static_cast<size_t>(cipherLength));
    stream.swap(_enctyptStrem);
    _enctyptStrem.clear();
}

void BlowfishFilter::decrypt(MemoryStream& stream) {
    decrypt(stream.data().data(), static_cast<uint32_t>(stream.rpos), static_cast<uint32_t>(stream.length()));
}

void BlowfishFilter::decrypt(uint8_t* bytes, uint32_t startIndex, uint32_t length) {
    _blowfish->decipher(bytes, startIndex, length);
}

bool BlowfishFilter::send(PacketSender& sender, MemoryStream& stream) {
    if (!_blowfish->isGood()) {
        Dbg::ERROR_MSG("BlowfishFilter::send: Dropping packet, due to invalid filter");
        return false;
    }
    encrypt(stream);
    return sender.send(stream);
}

bool BlowfishFilter::IsSinglePacket(const uint8_t* bytes, uint32_t offset, uint32_t length) const {
    if (length < MIN_PACKET_SIZE || _packet.length() > 0 || _packLen != 0) return false;
    uint32_t packetLength = bytes[offset] | (uint32_t{bytes[offset + 1]} << 8);
    return packetLength >= 1 && packetLength - 1 == length - 3;
}

// The cipher is whole blocks, at least one, and the pad lies inside the last block. A header that
// breaks this leaves no way to find the next packet, so it ends the connection (reported once).
bool BlowfishFilter::CheckHeader(uint32_t packetLength, uint8_t padSize) {
    uint32_t cipherLength = packetLength - 1;
    if (packetLength >= 1 + BLOCK_SIZE && cipherLength % BLOCK_SIZE == 0 && padSize < BLOCK_SIZE) return true;
    failed_ = true;
    Dbg::ERROR_MSG("BlowfishFilter::recv: bad packet (packet length " + std::to_string(packetLength) + ", pad size " +
                   std::to_string(padSize) + "), disconnect!");
    return false;
}

bool BlowfishFilter::recv(MessageReader& reader, uint8_t* bytes, uint32_t offset, uint32_t length) {
    if (!_blowfish->isGood()) {
        Dbg::ERROR_MSG("BlowfishFilter::recv: Dropping packet, due to invalid filter");
        return false;
    }
    if (failed_) return false;
    if (IsSinglePacket(bytes, offset, length)) {
        uint8_t pad = bytes[offset + 2];
        if (!CheckHeader(length - 2, pad)) return false;
        decrypt(bytes, offset + 3, length - 3);
        reader.process(bytes, offset + 3, length - 3 - pad);
        return true;
    }
    _packet.append(bytes, offset, length);
    return Reassemble(reader);
}

void BlowfishFilter::resetPacketState() {
    _packet.clear();
    _packLen = 0;
    _padSize = 0;
    failed_ = false;
}

bool BlowfishFilter::Reassemble(MessageReader& reader) {
    for (;;) {
        if (_packet.length() <= 0) {
            _packet.clear();
            return true;
        }
        if (_packLen == 0) {
            // The header is checked as soon as it is in, so a bad one never waits for a body.
            if (_packet.length() < 3) {
                Compact();
                return false;
            }
            _packLen = _packet.readUint16();
            _padSize = _packet.readUint8();
            if (!CheckHeader(_packLen, _padSize)) {
                _packet.clear();
                _packLen = 0;
                _padSize = 0;
                return false;
            }
            _packLen -= 1;
        }
        if (_packet.length() < _packLen) {
            Compact();
            return false;
        }
        DeliverPacket(reader, _packet.rpos + _packLen);
        _packLen = 0;
        _padSize = 0;
    }
}

void BlowfishFilter::DeliverPacket(MessageReader& reader, int end) {
    int start = _packet.rpos;
    decrypt(_packet.data().data(), static_cast<uint32_t>(start), static_cast<uint32_t>(end - start));
    int plainEnd = std::max(start, end - _padSize);
    reader.process(_packet.data().data(), static_cast<uint32_t>(start), static_cast<uint32_t>(plainEnd - start));
    _packet.rpos = end;
    if (_packet.rpos == _packet.wpos) _packet.clear();
}

}  // namespace Pellnet

namespace Pellnet {

// A partial packet behind delivered ones moves to the front, so a connection that always has one
// in flight does not grow its buffer without end.
void BlowfishFilter::Compact() {
    if (_packet.rpos == 0) return;
    auto& d = _packet.data();
    std::copy(d.begin() + _packet.rpos, d.begin() + _packet.wpos, d.begin());
    _packet.wpos -= _packet.rpos;
    _packet.rpos = 0;
}

}  // namespace Pellnet
