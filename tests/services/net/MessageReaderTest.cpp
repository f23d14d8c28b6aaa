/*
 * Checks how the reader cuts a byte stream into messages and hands them to the Lua function
 * dispatchMessage. A message is a little-endian 16-bit id, then a length if the scripts give -1
 * for that id, then the body. The reader keeps its state between calls, so slices may end
 * anywhere, and each test compares what arrived in Lua.
 */
#include "services/net/MessageReader.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/services/net/LuaNetTest.h"

using Pellnet::MessageReader;

namespace {

using Bytes = std::vector<uint8_t>;

class MessageReaderTest : public lktest::LuaNetTest {
protected:
    void Feed(MessageReader& r, const Bytes& b) { r.process(b.data(), 0, static_cast<uint32_t>(b.size())); }
};

TEST_F(MessageReaderTest, FixedLengthMessageSplitOneBytePerCallIsDispatchedOnceWhole) {
    MessageReader reader;
    Bytes wire = {0x01, 0x00, 0xAA, 0xBB, 0xCC, 0xDD};
    // The loop variable is gone after each pass, so the reader must have taken its byte over
    // before process returns.
    for (uint8_t b : wire) reader.process(&b, 0, 1);
    EXPECT_EQ(Got(), "1:AABBCCDD");
}

TEST_F(MessageReaderTest, ManyMessagesInOneSliceAreDispatchedInOrder) {
    MessageReader reader;
    // Splits into 02 00, then 03 00 with length 02 00 and body 11 22, then 01 00 with four body
    // bytes.
    Feed(reader, {0x02, 0x00, 0x03, 0x00, 0x02, 0x00, 0x11, 0x22, 0x01, 0x00, 1, 2, 3, 4});
    EXPECT_EQ(Got(), "2: 3:1122 1:01020304");
}

TEST_F(MessageReaderTest, EmptyMessageIsDispatchedAsSoonAsItsIdIsComplete) {
    MessageReader reader;
    Feed(reader, {0x02});
    EXPECT_EQ(GotCount(), 0);
    Feed(reader, {0x00});
    EXPECT_EQ(Got(), "2:");
}

TEST_F(MessageReaderTest, VariableLengthZeroIsDispatchedAtOnceAndTheNextMessageReadsNormally) {
    MessageReader reader;
    Feed(reader, {0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 9, 8, 7, 6});
    EXPECT_EQ(Got(), "3: 1:09080706");
}

TEST_F(MessageReaderTest, ExtendedLengthCollectsSeventyThousandBytesOnce) {
    // Notes the length and first byte instead of the whole body; the 5A sent below reads as 90.
    Run("function dispatchMessage(id, s) got[#got + 1] = id .. ':' .. s:length() .. ':' .. (s:length() > 0 and s:readUint8() or '-') end");
    MessageReader reader;
    // The length FF FF says that the real one follows in four bytes, low byte first: 70000 is 70
    // 11 01 00.
    Bytes head = {0x03, 0x00, 0xFF, 0xFF};
    uint32_t n = 70000;
    for (int i = 0; i < 4; ++i) head.push_back(static_cast<uint8_t>(n >> (8 * i)));
    Feed(reader, head);
    Bytes body(n, 0x5A);
    for (uint32_t at = 0; at < n; at += 4096) reader.process(body.data(), at, std::min<uint32_t>(4096, n - at));
    EXPECT_EQ(Got(), "3:70000:90");
    // A small message afterwards shows that the reader is back at an id and that its stream, grown
    // for the large body, has its normal size again.
    reader.process(Bytes{0x02, 0x00}.data(), 0, 2);
    EXPECT_EQ(GotCount(), 2);
    EXPECT_EQ(reader.stream->data().size(), static_cast<size_t>(Pellnet::MemoryStream::BUFFER_MAX));
}

TEST_F(MessageReaderTest, FailingDispatchIsReportedAndReadingGoesOn) {
    Run(R"(function dispatchMessage(id, s) if id == 2 then error("boom") end got[#got + 1] = tostring(id) end)");
    MessageReader reader;
    Feed(reader, {0x02, 0x00, 0x01, 0x00, 1, 2, 3, 4});
    EXPECT_EQ(Got(), "1");
    StepFrames(30, 0.25f);
    auto msgs = reportMessages();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_NE(msgs[0].find("Dispatch Message failed with err : "), std::string::npos);
    EXPECT_NE(msgs[0].find("boom"), std::string::npos);
}

TEST_F(MessageReaderTest, UnknownMessageIdStopsTheReader) {
    MessageReader reader;
    // Without an entry for id 9 its length is unknown, so the start of the next message cannot be
    // found and the valid 02 00 is not dispatched.
    Feed(reader, {0x09, 0x00, 0x02, 0x00});
    EXPECT_TRUE(reader.failed());
    EXPECT_EQ(GotCount(), 0);
}

}  // namespace
