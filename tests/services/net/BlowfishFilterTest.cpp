/*
 * Checks the filter that turns a message stream into an encrypted packet and back. The tests
 * encrypt with one filter and open the result either with Decipher, which uses OpenSSL's own
 * Blowfish so that a mistake in the code under test cannot cancel itself out, or with a second
 * filter under the same key that feeds a MessageReader, whose messages end up in Lua. A packet is
 * a two-byte little-endian length, a pad count and the cipher blocks. The define must stand before
 * the OpenSSL headers, because the BF_ functions are marked deprecated there.
 */
#define OPENSSL_SUPPRESS_DEPRECATED
#include "services/net/BlowfishFilter.h"

#include <gtest/gtest.h>
#include <openssl/blowfish.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <string>
#include <vector>

#include "platform/crypto/Base64.h"
#include "services/net/MessageReader.h"
#include "services/net/PacketSender.h"
#include "tests/services/net/LuaNetTest.h"

using Pellnet::Blowfish;
using Pellnet::BlowfishFilter;
using Pellnet::MemoryStream;

namespace {

using Bytes = std::vector<uint8_t>;

// The packet cipher written out independently: plain Blowfish per big-endian block, then each
// block XORed with the plaintext before it.
Bytes Decipher(const Bytes& key, const uint8_t* data, size_t size) {
    // The size must be a multiple of 8, since every pass reads and writes a whole block.
    BF_KEY bf;
    BF_set_key(&bf, static_cast<int>(key.size()), key.data());
    Bytes out(data, data + size);
    // The first block has no plaintext before it, so it is chained with zeros and comes out as
    // plain Blowfish.
    uint8_t prev[8] = {};
    for (size_t i = 0; i < size; i += 8) {
        BF_LONG b[2];
        // Reads from the output copy, which still holds cipher at this block, because a block is
        // overwritten only after both its halves were read.
        auto be = [&](size_t at) {
            return static_cast<BF_LONG>((uint32_t{out[at]} << 24) | (uint32_t{out[at + 1]} << 16) |
                                        (uint32_t{out[at + 2]} << 8) | out[at + 3]);
        };
        b[0] = be(i);
        b[1] = be(i + 4);
        BF_decrypt(b, &bf);
        for (int k = 0; k < 4; ++k) {
            out[i + k] = static_cast<uint8_t>(b[0] >> (24 - 8 * k)) ^ prev[k];
            out[i + 4 + k] = static_cast<uint8_t>(b[1] >> (24 - 8 * k)) ^ prev[4 + k];
        }
        // The chain carries the recovered plaintext and not the cipher, so the blocks must be
        // taken in order and one wrong block spoils those after it.
        std::copy(out.begin() + i, out.begin() + i + 8, prev);
    }
    return out;
}

// Puts the id in front of the body, low byte first: id 3 with body EE becomes 03 00 EE.
Bytes Message(uint16_t id, const Bytes& body) {
    Bytes b(2 + body.size());
    b[0] = static_cast<uint8_t>(id);
    b[1] = static_cast<uint8_t>(id >> 8);
    std::copy(body.begin(), body.end(), b.begin() + 2);
    return b;
}

MemoryStream StreamOf(const Bytes& b) {
    MemoryStream s;
    s.append(b.data(), 0, b.size());
    return s;
}

class BlowfishFilterTest : public lktest::LuaNetTest {
protected:
    // Encrypts in place: the stream that held the plaintext holds the finished packet afterwards,
    // and its bytes are returned.
    Bytes Packet(BlowfishFilter& f, const Bytes& plain) {
        MemoryStream s = StreamOf(plain);
        f.encrypt(s);
        return s.getbuffer();
    }
};

TEST_F(BlowfishFilterTest, FiveBytesArePaddedToOneBlock) {
    BlowfishFilter f;
    Bytes plain = Message(3, {0x03, 0x00, 0xEE});
    Bytes packet = Packet(f, plain);
    ASSERT_EQ(packet.size(), 11u);
    // Five bytes take 3 pad bytes to fill a block. The length counts the pad-count byte and the
    // cipher but not its own two bytes: 1 + 8 = 9, in a packet of 2 + 9 = 11.
    EXPECT_EQ(packet[0], 9);
    EXPECT_EQ(packet[1], 0);
    EXPECT_EQ(packet[2], 3);
    Bytes clear = Decipher(f.key(), packet.data() + 3, 8);
    EXPECT_EQ(Bytes(clear.begin(), clear.begin() + 5), plain);
}

TEST_F(BlowfishFilterTest, SixteenBytesNeedNoPad) {
    BlowfishFilter f;
    Bytes plain(16);
    for (int i = 0; i < 16; ++i) plain[i] = static_cast<uint8_t>(i * 7);
    Bytes packet = Packet(f, plain);
    ASSERT_EQ(packet.size(), 19u);
    // Sixteen bytes are already two whole blocks, so no pad block is added: 1 + 16 = 17, with a
    // pad count of 0.
    EXPECT_EQ(packet[0], 17);
    EXPECT_EQ(packet[2], 0);
    EXPECT_EQ(Decipher(f.key(), packet.data() + 3, 16), plain);
}

TEST_F(BlowfishFilterTest, ExactSlicePacketSplitPacketsAndTwoPacketsInOneSliceAreDelivered) {
    BlowfishFilter sender;
    BlowfishFilter receiver(std::make_unique<Blowfish>(sender.key()));
    Pellnet::MessageReader reader;

    Bytes one = Packet(sender, Message(1, {1, 2, 3, 4}));
    receiver.recv(reader, one.data(), 0, static_cast<uint32_t>(one.size()));  // the fast path
    EXPECT_EQ(Got(), "1:01020304");

    // The body starts with its own length, 02 00, as message 3 has a variable length. The 11
    // packet bytes arrive as 1, 5 and 5, so the first cut falls inside the packet length and the
    // second after three of the eight cipher bytes.
    Bytes split = Packet(sender, Message(3, {0x02, 0x00, 0xAB, 0xCD}));
    EXPECT_FALSE(receiver.recv(reader, split.data(), 0, 1));
    EXPECT_FALSE(receiver.recv(reader, split.data(), 1, 5));
    EXPECT_TRUE(receiver.recv(reader, split.data(), 6, static_cast<uint32_t>(split.size() - 6)));
    EXPECT_EQ(Got(), "1:01020304 3:ABCD");

    // The two bytes of the empty message are padded with 6 more. If the pad reached the reader, it
    // would be taken for further message ids before the second packet.
    Bytes two = Packet(sender, Message(2, {}));
    Bytes second = Packet(sender, Message(1, {9, 9, 9, 9}));
    two.insert(two.end(), second.begin(), second.end());
    receiver.recv(reader, two.data(), 0, static_cast<uint32_t>(two.size()));
    EXPECT_EQ(Got(), "1:01020304 3:ABCD 2: 1:09090909");
}

TEST_F(BlowfishFilterTest, PartialPacketBehindDeliveredOnesDoesNotGrowTheBuffer) {
    BlowfishFilter sender;
    BlowfishFilter receiver(std::make_unique<Blowfish>(sender.key()));
    Pellnet::MessageReader reader;
    Bytes packet = Packet(sender, Message(1, {5, 6, 7, 8}));
    // Each slice ends one packet and starts the next, so a partial packet is always pending.
    Bytes stream;
    // A packet is 11 bytes, so 3000 of them make 33000 bytes, and the slices of 16 drift against
    // the packet borders.
    for (int i = 0; i < 3000; ++i) stream.insert(stream.end(), packet.begin(), packet.end());
    for (size_t at = 0; at < stream.size(); at += 16)
        receiver.recv(reader, stream.data(), static_cast<uint32_t>(at), static_cast<uint32_t>(std::min<size_t>(16, stream.size() - at)));
    EXPECT_EQ(GotCount(), 3000);
}

TEST_F(BlowfishFilterTest, AnInvalidCipherDropsBothDirections) {
    // A 3-byte key is below the 4 bytes that the cipher accepts, so the filter is built around a
    // cipher that is not good.
    BlowfishFilter f(std::make_unique<Blowfish>(3));
    auto sender = std::make_shared<Pellnet::PacketSender>(std::weak_ptr<Pellnet::NetworkInterface>());
    MemoryStream s = StreamOf(Message(2, {}));
    EXPECT_FALSE(f.send(*sender, s));
    Pellnet::MessageReader reader;
    Bytes junk(11, 0);
    EXPECT_FALSE(f.recv(reader, junk.data(), 0, 11));
    StepFrames(30, 0.25f);
    auto msgs = reportMessages();
    // One report for each step, in order: the key when the cipher is built, then the refused send,
    // then the refused receive.
    ASSERT_EQ(msgs.size(), 3u);
    EXPECT_NE(msgs[0].find("Blowfish::init: invalid length 3"), std::string::npos);
    EXPECT_NE(msgs[1].find("BlowfishFilter::send: Dropping packet, due to invalid filter"), std::string::npos);
    EXPECT_NE(msgs[2].find("BlowfishFilter::recv: Dropping packet, due to invalid filter"), std::string::npos);
}

TEST_F(BlowfishFilterTest, OversizedPlaintextIsReportedOnTheEngineLog) {
    BlowfishFilter f;
    MemoryStream s;
    // 5845 is 730 blocks and 5 bytes, so 3 pad bytes bring it to 5848, which is over the limit of
    // 5840. The excess is logged and the packet is still built, with its 3 header bytes in front.
    Bytes big(5845, 1);
    s.append(big.data(), 0, big.size());  // grows the buffer, so the padded block still fits
    f.encrypt(s);
    EXPECT_TRUE(log().Contains("BlowfishFilter::encrypt: stream.wpos(5848) > MemoryStream.BUFFER_MAX(5840)!"));
    EXPECT_EQ(s.length(), 3 + 5848);
}

// The wrapped session key opens with the private half of the key pair it was wrapped under.
TEST_F(BlowfishFilterTest, EncryptedKeyIsTheSessionKeyUnderRsaOaep) {
    EVP_PKEY* pair = EVP_RSA_gen(1024);
    ASSERT_NE(pair, nullptr);
    BIGNUM* n = nullptr;
    BIGNUM* e = nullptr;
    ASSERT_EQ(EVP_PKEY_get_bn_param(pair, OSSL_PKEY_PARAM_RSA_N, &n), 1);
    ASSERT_EQ(EVP_PKEY_get_bn_param(pair, OSSL_PKEY_PARAM_RSA_E, &e), 1);
    // Gives the number as big-endian bytes without leading zeros, in base64, the form that the
    // RSAKeyValue XML uses.
    auto b64 = [](BIGNUM* v) {
        Bytes bytes(static_cast<size_t>(BN_num_bytes(v)));
        BN_bn2bin(v, bytes.data());
        return engine::crypto::Base64Encode(bytes);
    };
    std::string xml = "<RSAKeyValue><Modulus>" + b64(n) + "</Modulus><Exponent>" + b64(e) + "</Exponent></RSAKeyValue>";
    BN_free(n);
    BN_free(e);
    std::string saved = BlowfishFilter::serverPublicKey;
    // The filter expects the whole XML text in base64 once more, around the base64 numbers inside
    // it.
    BlowfishFilter::serverPublicKey = engine::crypto::Base64Encode(reinterpret_cast<const uint8_t*>(xml.data()), xml.size());

    BlowfishFilter f;
    Bytes wrapped = f.EncrybtedKey();
    // The key is static, so it is put back before the next ASSERT, which could leave the test
    // early and hand the temporary key to later tests.
    BlowfishFilter::serverPublicKey = saved;
    EXPECT_EQ(wrapped.size(), 128u);

    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(pair, nullptr);
    ASSERT_EQ(EVP_PKEY_decrypt_init(ctx), 1);
    ASSERT_EQ(EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_OAEP_PADDING), 1);
    Bytes clear(256);
    // Goes in as the room in the buffer and comes back as the length of the recovered key, to
    // which the buffer is then cut.
    size_t size = clear.size();
    ASSERT_EQ(EVP_PKEY_decrypt(ctx, clear.data(), &size, wrapped.data(), wrapped.size()), 1);
    clear.resize(size);
    EVP_PKEY_CTX_free(ctx);
    EVP_PKEY_free(pair);
    EXPECT_EQ(clear, f.key());
    EXPECT_EQ(f.key().size(), 16u);
}

TEST_F(BlowfishFilterTest, TheBuiltInServerKeyWrapsASessionKey) {
    BlowfishFilter f;
    // RSA output is as long as the modulus, so 128 bytes means a 1024-bit key.
    EXPECT_EQ(f.EncrybtedKey().size(), 128u);
}

TEST_F(BlowfishFilterTest, FiltersUnderTheDevelopmentKeyWarnOnceAndOtherKeysNever) {
    const std::string saved = BlowfishFilter::serverPublicKey;
    ASSERT_EQ(saved, BlowfishFilter::kDevelopmentServerPublicKey);
    // The flag is static and an earlier filter may have set it, so it is cleared to make the first
    // filter here warn.
    BlowfishFilter::developmentKeyWarned = false;
    auto warnings = [&] {
        int n = 0;
        for (auto& l : log().lines) n += l.type == engine::LogType::Warning && l.message.find("development server key") != std::string::npos;
        return n;
    };
    BlowfishFilter first;
    BlowfishFilter second;
    EXPECT_EQ(warnings(), 1);

    // Clearing the flag again leaves the different key as the only reason for the third filter to
    // stay silent, and the count remains 1.
    BlowfishFilter::developmentKeyWarned = false;
    BlowfishFilter::serverPublicKey = "b3RoZXI=";
    BlowfishFilter third;
    EXPECT_EQ(warnings(), 1);
    BlowfishFilter::serverPublicKey = saved;
}

// A stream that is reused holds the last message's bytes past its write position.
TEST_F(BlowfishFilterTest, PadBytesAreZerosWhateverTheStreamHeldBefore) {
    BlowfishFilter f;
    // Leaves EE in the buffer beyond the five bytes written next. Without explicit zeroing,
    // positions 5 to 7 would go out as pad bytes that still hold the old message.
    MemoryStream s = StreamOf(Bytes(16, 0xEE));
    s.clear();
    Bytes plain = Message(3, {0x03, 0x00, 0xEE});
    s.append(plain.data(), 0, plain.size());
    f.encrypt(s);
    Bytes packet = s.getbuffer();
    ASSERT_EQ(packet.size(), 11u);
    ASSERT_EQ(packet[2], 3);
    Bytes clear = Decipher(f.key(), packet.data() + 3, 8);
    EXPECT_EQ(Bytes(clear.begin() + 5, clear.end()), Bytes(3, 0x00));
}

}  // namespace
