/*
 * Checks the byte stream that messages are written to and read from. Writes move wpos and reads
 * move rpos over one buffer, and the tests also set or compare these positions directly to reach
 * the edges. Values carry no type mark, so reads must follow the order of the writes. Fixed-width
 * access outside the buffer throws, whereas a string or blob that does not fit is dropped with a
 * report.
 */
#include "services/net/MemoryStream.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <stdexcept>

#include "tests/support/ReportCapture.h"

using Pellnet::MemoryStream;

namespace {

class MemoryStreamTest : public lktest::ReportTest {};

TEST_F(MemoryStreamTest, IntegersAndFloatsAreLittleEndianAndReadBack) {
    MemoryStream s;
    s.writeUint16(0x1234);
    s.writeInt32(-2);
    s.writeUint64(0x0102030405060708ull);
    s.writeFloat(1.5f);
    s.writeDouble(-0.25);
    // The 16-bit value takes bytes 0 and 1, the 32-bit one 2 to 5 and the 64-bit one 6 to 13, so
    // byte 6 is its lowest byte and byte 13 its highest.
    EXPECT_EQ(s.data()[0], 0x34);
    EXPECT_EQ(s.data()[1], 0x12);
    EXPECT_EQ(s.data()[6], 0x08);
    EXPECT_EQ(s.data()[13], 0x01);
    EXPECT_EQ(s.readUint16(), 0x1234);
    EXPECT_EQ(s.readInt32(), -2);
    EXPECT_EQ(s.readUint64(), 0x0102030405060708ull);
    EXPECT_EQ(s.readFloat(), 1.5f);
    EXPECT_EQ(s.readDouble(), -0.25);
    // The length is what is still unread, so it is 0 once all was read back.
    EXPECT_EQ(s.length(), 0);
}

TEST_F(MemoryStreamTest, SixtyFourBitTextRoundTripsWithoutLoss) {
    MemoryStream s;
    // This is -(2^53 + 1), which a double cannot hold, and the next value is the largest of 64
    // bits; a detour through a Lua number would change them.
    s.writeInt64FromString("-9007199254740993");
    s.writeUint64FromString("18446744073709551615");
    EXPECT_EQ(s.readInt64ToString(), "-9007199254740993");
    EXPECT_EQ(s.readUint64ToString(), "18446744073709551615");
    EXPECT_THROW(s.writeUint64FromString("12x"), std::invalid_argument);
}

TEST_F(MemoryStreamTest, ReadEofComparesWithTheBufferMaxNotTheWritePosition) {
    MemoryStream s;
    s.writeUint8(1);
    s.readUint8();
    EXPECT_EQ(s.rpos, s.wpos);
    // Everything written was read, yet this is false. Code that looks for the end of a message has
    // to compare rpos with wpos.
    EXPECT_FALSE(s.readEOF());
    s.rpos = MemoryStream::BUFFER_MAX;
    EXPECT_TRUE(s.readEOF());
}

TEST_F(MemoryStreamTest, WriteMsgLengthPatchesBytesTwoAndThreeOnly) {
    MemoryStream s;
    s.writeUint16(7);
    s.writeUint16(0);
    s.writeUint8(9);
    // Fills in the length behind the two-byte id after the body was written; wpos stays at 5, so
    // writing could go on.
    s.writeMsgLength(0x1234);
    EXPECT_EQ(s.data()[2], 0x34);
    EXPECT_EQ(s.data()[3], 0x12);
    EXPECT_EQ(s.wpos, 5);
}

TEST_F(MemoryStreamTest, ToStringListsUnreadBytesAndKeepsOnlyTheTailOfLongStreams) {
    MemoryStream s;
    for (int v : {1, 2, 3}) s.writeUint8(static_cast<uint8_t>(v));
    EXPECT_EQ(s.toString(), "1 2 3 ");
    MemoryStream longOne;
    // Of 201 bytes only those at index 199 and 200 are printed, the 7 and the 0 after it.
    for (int i = 0; i < 201; ++i) longOne.writeUint8(static_cast<uint8_t>(i == 199 ? 7 : 0));
    EXPECT_EQ(longOne.toString(), "7 0 ");
}

TEST_F(MemoryStreamTest, PackedFloatsDecodeWithTheirSign) {
    MemoryStream s;
    s.writeUint16(0x0000);
    s.writeUint16(0x8000);
    float zero = s.readPackY();
    float negZero = s.readPackY();
    EXPECT_EQ(zero, 0.0f);
    // Zero and negative zero compare equal, so only signbit shows that the top bit was taken as
    // the sign.
    EXPECT_FALSE(std::signbit(zero));
    EXPECT_EQ(negZero, 0.0f);
    EXPECT_TRUE(std::signbit(negZero));

    // Magnitude 0x80 lands in the mantissa's top bit: 0x40000000 | (0x80 << 15) is 3.0.
    MemoryStream xz;
    // The three bytes 88 08 80 are two 12-bit halves, both 880: a sign bit and the magnitude 080.
    // That decodes to 3.0, less the offset of 2.0 that makes magnitude 0 come out as zero, so each
    // value is -1.0.
    xz.writeUint8(0x88);  // x sign, x magnitude 0x080 with the next nibble
    xz.writeUint8(0x08);  // z sign
    xz.writeUint8(0x80);
    auto [x, z] = xz.readPackXZ();
    EXPECT_FLOAT_EQ(x, -1.0f);
    EXPECT_FLOAT_EQ(z, -1.0f);
}

TEST_F(MemoryStreamTest, AppendGrowsAndClearShrinksBackToTheBufferMax) {
    MemoryStream s;
    std::vector<uint8_t> big(7000, 5);
    s.append(big.data(), 0, big.size());
    EXPECT_EQ(s.length(), 7000);
    // Growing adds twice the appended size to the old size: 5840 + 2 * 7000 = 19840.
    EXPECT_EQ(s.data().size(), static_cast<size_t>(MemoryStream::BUFFER_MAX + 14000));
    s.clear();
    EXPECT_EQ(s.data().size(), static_cast<size_t>(MemoryStream::BUFFER_MAX));
}

TEST_F(MemoryStreamTest, FixedWidthAccessOutsideTheBufferThrows) {
    MemoryStream s;
    s.wpos = MemoryStream::BUFFER_MAX - 1;
    EXPECT_THROW(s.writeUint16(1), std::out_of_range);
    s.rpos = MemoryStream::BUFFER_MAX;
    EXPECT_THROW(s.readUint8(), std::out_of_range);
}

TEST_F(MemoryStreamTest, StringsBlobsAndTheirRefusals) {
    MemoryStream s;
    s.writeString("hello");
    s.writeBlob({1, 2, 3});
    EXPECT_EQ(s.readString(), "hello");
    EXPECT_EQ(s.readBlob(), (std::vector<uint8_t>{1, 2, 3}));

    MemoryStream full;
    // Four bytes are free, but the string and the blob each need room beyond their content, so
    // both are refused and wpos does not move.
    full.wpos = MemoryStream::BUFFER_MAX - 4;
    full.writeString("abcd");
    full.writeBlob({1});
    EXPECT_EQ(full.wpos, MemoryStream::BUFFER_MAX - 4);
    StepFrames(30, 0.25f);
    EXPECT_EQ(reportMessages().size(), 2u);
    auto msgs = reportMessages();
    EXPECT_NE(msgs[0].find("memorystream::writeString: no free!"), std::string::npos);
    EXPECT_NE(msgs[1].find("memorystream::writeBlob: no free!"), std::string::npos);
}

TEST_F(MemoryStreamTest, SwapAndCopyTakePositionsAndBytes) {
    MemoryStream a, b;
    a.writeUint32(42);
    b.swap(a);
    EXPECT_EQ(a.length(), 0);
    EXPECT_EQ(b.readUint32(), 42u);
    MemoryStream c;
    c.copy(b);
    // The copy takes over the read position too, 4 after the read above, and also the bytes before
    // it.
    EXPECT_EQ(c.rpos, 4);
    EXPECT_EQ(c.data()[0], 42);
}

}  // namespace
