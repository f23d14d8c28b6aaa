/*
 * Checks the send and receive rings without a socket, along with the address helpers. Senders get
 * an empty connection reference, and the receiver is filled by hand through WriteSlot and Written,
 * then emptied by process, so positions and free space can be compared exactly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "services/net/PacketReceiver.h"
#include "services/net/PacketSender.h"
#include "services/net/Util.h"
#include "tests/services/net/LuaNetTest.h"

using Pellnet::MemoryStream;
using Pellnet::PacketReceiver;
using Pellnet::PacketSender;

namespace {

class PacketRingTest : public lktest::LuaNetTest {
protected:
    // No connection: nothing drains the ring, so what is queued stays queued.
    std::shared_ptr<PacketSender> Sender() { return std::make_shared<PacketSender>(std::weak_ptr<Pellnet::NetworkInterface>()); }
    MemoryStream StreamOfSize(int n) {
        MemoryStream s;
        std::vector<uint8_t> b(static_cast<size_t>(n), 1);
        s.append(b.data(), 0, b.size());
        return s;
    }
};

TEST_F(PacketRingTest, AnEmptyStreamIsQueuedAsNothing) {
    auto sender = Sender();
    EXPECT_TRUE(sender->send(MemoryStream()));
    EXPECT_EQ(sender->queued(), 0);
}

TEST_F(PacketRingTest, AnIdleRingTakes8191BytesButNot8192) {
    auto sender = Sender();
    // With both positions at 0 the ring offers 8191 bytes. A stream is queued whole or not at all,
    // so the 8192-byte one below leaves nothing queued.
    EXPECT_TRUE(sender->send(StreamOfSize(8191)));
    EXPECT_EQ(sender->queued(), 8191);
    auto other = Sender();
    EXPECT_FALSE(other->send(StreamOfSize(8192)));
    EXPECT_EQ(other->queued(), 0);
    StepFrames(30, 0.25f);
    auto msgs = reportMessages();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_NE(msgs[0].find("PacketSenderTCP::send(): no space, Please adjust 'SEND_BUFFER_MAX'! data(8192) > space(8191), "
                           "wpos=0, spos=0"),
              std::string::npos);
}

TEST_F(PacketRingTest, TheSenderDoesNotConsumeTheStream) {
    auto sender = Sender();
    MemoryStream s = StreamOfSize(10);
    EXPECT_TRUE(sender->send(s));
    EXPECT_EQ(s.length(), 10);
}

// 8192 empty messages fill the ring to its very end.
TEST_F(PacketRingTest, DataEndingAtTheRingsEndWrapsOnlyOnceTheReaderMovedOn) {
    PacketReceiver receiver({}, nullptr);
    EXPECT_EQ(receiver._free(), PacketReceiver::kCapacity);
    uint8_t* slot = receiver.WriteSlot();
    // Each pair is id 2, little-endian and without a body, so two bytes make a complete message.
    for (int i = 0; i < PacketReceiver::kCapacity; i += 2) {
        slot[i] = 0x02;
        slot[i + 1] = 0x00;
    }
    receiver.Written(PacketReceiver::kCapacity);
    EXPECT_EQ(receiver._free(), 0);
    receiver.process();
    EXPECT_EQ(GotCount(), 8192);
    // The reader stands at the ring's end and the writer goes back to the start, as the next check
    // shows; one byte is held back, leaving 16383 of 16384.
    EXPECT_EQ(receiver._free(), PacketReceiver::kCapacity - 1);
    EXPECT_EQ(receiver.WriteSlot(), slot);
    slot[0] = 0x02;
    slot[1] = 0x00;
    receiver.Written(2);
    receiver.process();
    EXPECT_EQ(GotCount(), 8193);
    // Both sides have moved two bytes past the start, so 16384 - 2 = 16382 bytes remain up to the
    // ring's end.
    EXPECT_EQ(receiver._free(), PacketReceiver::kCapacity - 2);
}

TEST_F(PacketRingTest, IPv4ServersMapIntoTheNetworksIPv6Prefix) {
    // The first twelve bytes are the prefix that is kept; the four nines are replaced by the
    // server's address. 192.0 becomes c000 and 2.33 becomes 0221, printed without its leading
    // zero.
    std::array<uint8_t, 16> local = {0x00, 0x64, 0xff, 0x9b, 0, 0, 0, 0, 0, 0, 0, 0, 9, 9, 9, 9};
    EXPECT_EQ(Pellnet::Util::MapIntoIPv6(local, {192, 0, 2, 33}), "64:ff9b::c000:221");
    EXPECT_EQ(Pellnet::Util::ParseIP("127.0.0.1"), "127.0.0.1");  // the fixture's probe is IPv4
}

TEST_F(PacketRingTest, DottedQuadsAreFoundAnywhereInTheText) {
    struct Row {
        const char* text;
        bool found;
    };
    // A quad counts even inside other text, but it needs four parts, and 256 is beyond what a part
    // may hold.
    for (const Row& row : {Row{"127.0.0.1", true}, Row{"srv-10.1.2.3-a", true}, Row{"game.example.com", false},
                           Row{"256.1.1.1", false}, Row{"1.2.3", false}, Row{"::1", false}})
        EXPECT_EQ(Pellnet::Util::ContainsIPv4(row.text), row.found) << row.text;
}

}  // namespace
