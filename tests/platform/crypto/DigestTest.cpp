/*
 * Compares the MD5, SHA-1 and CRC-32 code with known results. Digests are taken in one shot, from
 * a file and in pieces, and the ways must agree for the same bytes. Hex text is the common form
 * for comparing digests, while CRC values are compared as numbers.
 */
#include <gtest/gtest.h>

#include <system_error>

#include "platform/crypto/Crc32.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Hex.h"
#include "tests/support/ScratchFolder.h"

using namespace engine::crypto;

namespace {

// The false asks ToHex for lower-case digits, the form used in the table below.
std::string HexOf(HashAlgorithm a, const std::string& s) { return ToHex(Digest::Of(a, s), false); }

TEST(DigestTest, KnownVectors) {
    struct Row {
        HashAlgorithm alg;
        std::string input;
        const char* hex;
    };
    // Lengths matter here: the 80-digit input spans more than one 64-byte block, and the 56-letter
    // one leaves no room for the length field, so its padding spills into a second block.
    for (const Row& r : {
             Row{HashAlgorithm::Md5, "", "d41d8cd98f00b204e9800998ecf8427e"},
             Row{HashAlgorithm::Md5, "abc", "900150983cd24fb0d6963f7d28e17f72"},
             Row{HashAlgorithm::Md5, "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
                 "57edf4a22be3c955ac49da2e2107b67a"},
             Row{HashAlgorithm::Sha1, "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
             Row{HashAlgorithm::Sha1, "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
             Row{HashAlgorithm::Sha1, "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                 "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
         }) {
        EXPECT_EQ(HexOf(r.alg, r.input), r.hex) << r.input;
    }
    // A million "a": pieces fed one by one give the one-shot digest.
    Digest d(HashAlgorithm::Sha1);
    // 1000 is no multiple of 64 (15 * 64 + 40), so pieces end inside a block and the remainder
    // must carry over to the next Update.
    std::string chunk(1000, 'a');
    for (int i = 0; i < 1000; ++i) d.Update(chunk.data(), chunk.size());
    EXPECT_EQ(ToHex(d.Final(), false), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

TEST(DigestTest, FilesStreamAndMissingFilesThrow) {
    lktest::ScratchFolder dir;
    dir.Write("abc", "abc");
    EXPECT_EQ(ToHex(Digest::OfFile(HashAlgorithm::Md5, dir / "abc"), true), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_THROW(Digest::OfFile(HashAlgorithm::Md5, dir / "missing"), std::system_error);
}

TEST(Crc32Test, KnownVectorsAndStreaming) {
    EXPECT_EQ(Crc32::Of("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(Crc32::Of("", 0), 0u);
    EXPECT_EQ(Crc32::Of("The quick brown fox jumps over the lazy dog", 43), 0x414FA339u);
    Crc32 c;
    // Split 4 + 5, the nine digits must give the same value as the single call above.
    c.Update("1234", 4);
    c.Update("56789", 5);
    EXPECT_EQ(c.value(), 0xCBF43926u);
}

}  // namespace
