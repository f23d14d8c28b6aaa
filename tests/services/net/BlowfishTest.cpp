/*
 * Checks the Blowfish class on its own, without packets: published vectors, the chaining between
 * blocks, the refused lengths and key sizes, and the text form. Buffers are enciphered and
 * deciphered in place, so each round trip runs over the same bytes. A bad key size does not throw
 * but leaves an object that is not good and files a report, while a bad data length throws.
 */
#include "services/net/Blowfish.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/crypto/Hex.h"
#include "tests/support/ReportCapture.h"

using Pellnet::Blowfish;

namespace {

using Bytes = std::vector<uint8_t>;

// Two digits make one byte, so the text needs an even number of digits: "4EF9" gives 4E F9.
Bytes FromHex(const std::string& hex) {
    Bytes out;
    for (size_t i = 0; i < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

class BlowfishTest : public lktest::ReportTest {};

// The published electronic-codebook vectors; a first block is chained with zeros, so it is plain
// Blowfish.
TEST_F(BlowfishTest, KnownAnswerVectors) {
    struct Row {
        const char* key;
        const char* plain;
        const char* cipher;
    };
    const Row rows[] = {
        {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
        {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
        {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
        {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
        {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
        {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
    };
    for (const Row& row : rows) {
        Blowfish bf(FromHex(row.key));
        ASSERT_TRUE(bf.isGood());
        Bytes block = FromHex(row.plain);
        bf.encipher(block.data(), block.size());
        EXPECT_EQ(engine::crypto::ToHex(block, true), row.cipher) << row.key;
        // Uses the same object that enciphered, so the chain has to start from zeros again at
        // every call.
        bf.decipher(block.data(), 0, block.size());
        EXPECT_EQ(engine::crypto::ToHex(block, true), row.plain) << row.key;
    }
}

TEST_F(BlowfishTest, HalvesAreTheBlockReadBigEndian) {
    Blowfish bf(FromHex("3000000000000000"));
    // The third row of the vectors, given as two numbers: the first four bytes, 10 00 00 00, form
    // the left half with the first byte highest.
    uint32_t l = 0x10000000, r = 0x00000001;
    bf.encipher(l, r);
    EXPECT_EQ(l, 0x7D856F9Au);
    EXPECT_EQ(r, 0x613063F2u);
}

TEST_F(BlowfishTest, RepeatedPlaintextBlocksEncipherDifferentlyAndRoundTrip) {
    Blowfish bf(Blowfish::DEFAULT_KEY_SIZE);
    Bytes data(16, 0x41);
    bf.encipher(data.data(), data.size());
    // The second block is XORed with the plaintext of the first, so 41 against 41 leaves zeros to
    // encipher, while the first block enciphers the 41 bytes themselves.
    EXPECT_NE(Bytes(data.begin(), data.begin() + 8), Bytes(data.begin() + 8, data.end()));
    bf.decipher(data.data(), 0, data.size());
    EXPECT_EQ(data, Bytes(16, 0x41));

    // All-zero blocks are chained with zeros, so they repeat.
    Bytes zeros(16, 0);
    bf.encipher(zeros.data(), zeros.size());
    EXPECT_EQ(Bytes(zeros.begin(), zeros.begin() + 8), Bytes(zeros.begin() + 8, zeros.end()));
}

TEST_F(BlowfishTest, LengthsThatAreNotWholeBlocksAreRefused) {
    Blowfish bf(Blowfish::DEFAULT_KEY_SIZE);
    // Twelve bytes are one and a half blocks.
    Bytes data(12, 1);
    try {
        bf.encipher(data.data(), data.size());
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid Length");
    }
    EXPECT_THROW(bf.decipher(data.data(), 0, 12), std::invalid_argument);
}

TEST_F(BlowfishTest, KeysOutsideFourToFiftySixBytesAreNotGood) {
    // The sizes just outside the range; 4 and 56 below are its two ends and are accepted, which is
    // why only two reports are expected.
    for (int size : {3, 57}) {
        Blowfish bf(size);
        EXPECT_FALSE(bf.isGood()) << size;
    }
    EXPECT_TRUE(Blowfish(4).isGood());
    EXPECT_TRUE(Blowfish(56).isGood());
    StepFrames(30, 0.25f);
    auto msgs = reportMessages();
    ASSERT_EQ(msgs.size(), 2u);
    EXPECT_NE(msgs[0].find("Blowfish::init: invalid length 3"), std::string::npos);
    EXPECT_NE(msgs[1].find("Blowfish::init: invalid length 57"), std::string::npos);
}

TEST_F(BlowfishTest, TextKeysAndTextsUseUtf16AndBase64) {
    Blowfish bf(std::string("secret"));
    // Each letter becomes two bytes, low byte first, so six letters make a key of 12 bytes.
    EXPECT_EQ(bf.key(), (Bytes{'s', 0, 'e', 0, 'c', 0, 'r', 0, 'e', 0, 't', 0}));
    // Four units are 8 bytes, so no padding is needed, and 8 bytes of cipher take 12 base64
    // characters. Counted in UTF-8 the text would have 5 bytes and not fill a block.
    std::string cipher = bf.encipher(std::string("päss"));  // 4 UTF-16 units: one block
    EXPECT_EQ(cipher.size(), 12u);
    EXPECT_EQ(bf.decipher(cipher), "päss");
}

}  // namespace
