#pragma once
// The Blowfish packet filter: every outgoing stream becomes one packet
// [uint16 LE cipher length + 1][uint8 pad size][ciphertext, a multiple of 8 bytes], and received
// slices are reassembled into packets, deciphered and handed to the framing. The filter's random
// 16-byte session key reaches the server wrapped with the server's RSA public key.
#include <cstdint>
#include <memory>
#include <string>

#include "services/net/Blowfish.h"
#include "services/net/EncryptionFilter.h"

namespace Pellnet {

class BlowfishFilter : public EncryptionFilter {
public:
    static constexpr int BLOCK_SIZE = 8;
    static constexpr int MIN_PACKET_SIZE = 11;

    // The development server's public key, which the build uses unless it sets its own.
    static const char* const kDevelopmentServerPublicKey;
    // The server's public key: Base64 of its XML key value. A setting of the build, so each
    // server environment supplies its own key.
    static std::string serverPublicKey;
    // Whether the warning about a filter under the development key was written (once a process).
    static inline bool developmentKeyWarned = false;

    BlowfishFilter();
    // A filter over a given cipher (tests and a server's own key choice).
    explicit BlowfishFilter(std::unique_ptr<Blowfish> blowfish);

    const Blowfish::Bytes& key() const { return _blowfish->key(); }
    // The session key under RSA-OAEP with the server's public key.
    Blowfish::Bytes EncrybtedKey() const;

    void encrypt(MemoryStream& stream) override;
    void decrypt(MemoryStream& stream) override;
    void decrypt(uint8_t* bytes, uint32_t startIndex, uint32_t length) override;
    bool send(PacketSender& sender, MemoryStream& stream) override;
    bool recv(MessageReader& reader, uint8_t* bytes, uint32_t offset, uint32_t length) override;
    bool failed() const override { return failed_; }
    void resetPacketState() override;

private:
    static void WarnOfDevelopmentKey();
    bool IsSinglePacket(const uint8_t* bytes, uint32_t offset, uint32_t length) const;
    bool CheckHeader(uint32_t packetLength, uint8_t padSize);
    bool Reassemble(MessageReader& reader);
    void DeliverPacket(MessageReader& reader, int end);
    void Compact();

    std::unique_ptr<Blowfish> _blowfish;
    MemoryStream _packet;
    MemoryStream _enctyptStrem;
    uint8_t _padSize = 0;
    uint16_t _packLen = 0;
    bool failed_ = false;
};

}  // namespace Pellnet
