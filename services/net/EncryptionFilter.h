#pragma once
// What sits between a connection's rings and its message framing when the scripts want the
// traffic enciphered.
#include <cstdint>

#include "services/net/MemoryStream.h"

namespace Pellnet {

class MessageReader;
class PacketSender;

class EncryptionFilter {
public:
    virtual ~EncryptionFilter() = default;
    virtual void encrypt(MemoryStream& stream) = 0;
    virtual void decrypt(MemoryStream& stream) = 0;
    virtual void decrypt(uint8_t* bytes, uint32_t startIndex, uint32_t length) = 0;
    virtual bool send(PacketSender& sender, MemoryStream& stream) = 0;
    virtual bool recv(MessageReader& reader, uint8_t* bytes, uint32_t offset, uint32_t length) = 0;

    // True once a received packet broke the packet rules: nothing after it can be deciphered in
    // step, so the connection is closed.
    virtual bool failed() const { return false; }
    // Forgets a half-received packet and a failure, for the next connection.
    virtual void resetPacketState() {}
};

}  // namespace Pellnet
