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
};

}  // namespace Pellnet
