/*
 * Runs a script-made network interface against a real loopback peer, so connecting, framing,
 * encryption and closing go through actual sockets. A test typically opens a peer, calls Connect,
 * then moves bytes one way or the other. Received bytes reach the scripts through ni:process,
 * which Pump calls after each fixed step while the interface is valid; Got and GotCount tell what
 * was dispatched. The socket threads' error lines come out late, so tests that read them first
 * step thirty quarter-second frames.
 */
#include "services/net/NetworkInterface.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/core/SceneObject.h"
#include "services/net/BlowfishFilter.h"
#include "services/net/Event.h"
#include "services/net/PacketReceiver.h"
#include "services/net/PellMain.h"
#include "services/sdk/SdkSceneObject.h"
#include "tests/services/net/NetworkInterfaceTest.h"
#include "tests/services/net/TcpPeer.h"

namespace {

using Bytes = lktest::TcpPeer::Bytes;
using lktest::NetworkInterfaceTest;

TEST_F(NetworkInterfaceTest, ConnectSucceedsAndCallsBackWithTheUserData) {
    lktest::TcpPeer peer;
    ASSERT_TRUE(Connect(peer.port()));
    EXPECT_TRUE(Eval<bool>("return result.ok"));
    EXPECT_EQ(Eval<std::string>("return result.ip .. ':' .. result.port .. ':' .. result.ud"),
              "127.0.0.1:" + std::to_string(peer.port()) + ":tag");
    EXPECT_TRUE(Eval<bool>("return ni.connected and ni:valid()"));
    EXPECT_TRUE(peer.WaitAccepted());
    // While the first connection lives, another connectTo raises a script error instead of
    // replacing it.
    EXPECT_NE(ErrorOf("ni:connectTo('127.0.0.1', 1, nil, nil)").find("Have already connected!"), std::string::npos);
}

TEST_F(NetworkInterfaceTest, RefusedConnectCallsBackFalseAndReportsTheError) {
    int port = lktest::RefusingPort();
    // True although the connection fails: Connect only waits until the callback has set `result`,
    // whatever its ok flag says.
    ASSERT_TRUE(Connect(port));
    EXPECT_FALSE(Eval<bool>("return result.ok"));
    EXPECT_FALSE(Eval<bool>("return ni.connected or ni:valid()"));
    EXPECT_NE(ErrorOf("ni:send(Client.Pellnet.MemoryStream())").find("invalid socket!"), std::string::npos);
    StepFrames(30, 0.25f);
    auto msgs = reportMessages();
    // Exactly one report: the refused connect is in it, while the failed send above raised its
    // error in the script and added no line.
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_NE(msgs[0].find("NetworkInterface::_onConnectionState(), connect error! ip: 127.0.0.1:" + std::to_string(port) +
                           ", err: "),
              std::string::npos);
}

TEST_F(NetworkInterfaceTest, ScriptMessagesReachThePeerFramedLittleEndian) {
    lktest::TcpPeer peer;
    ASSERT_TRUE(Connect(peer.port()));
    // The zero written after the id holds the place of the length, which writeMsgLength(4) fills
    // in once the body is there. The empty stream between the two sends must succeed and add no
    // bytes, and sending `s` twice shows that a send leaves it intact.
    EXPECT_TRUE(Eval<bool>(R"(
        local s = Client.Pellnet.MemoryStream()
        s:writeUint16(3) s:writeUint16(0) s:writeUint32(0x01020304) s:writeMsgLength(4)
        local empty = Client.Pellnet.MemoryStream()
        return ni:send(s) and ni:send(empty) and ni:send(s)
    )"));
    Bytes one = {0x03, 0x00, 0x04, 0x00, 0x04, 0x03, 0x02, 0x01};
    Bytes both = one;
    both.insert(both.end(), one.begin(), one.end());
    EXPECT_EQ(peer.WaitForBytes(16), both);
}

TEST_F(NetworkInterfaceTest, PeerMessagesAreDispatchedOnlyWhenWholeEvenWhenSplit) {
    lktest::TcpPeer peer;
    ASSERT_TRUE(Connect(peer.port()));
    // Id 1 has a fixed four-byte body and no length field, so 10 20 is only its first half.
    peer.Send({0x01, 0x00, 0x10, 0x20});
    // Half a body waits; nothing reaches the scripts.
    for (int i = 0; i < 20; ++i) Run("ni:process()");
    StepFrames(2);
    EXPECT_EQ(GotCount(), 0);
    // Completes id 1 and cuts id 3 inside its two-byte length: 01 comes now, 00 with the next
    // send, then the one body byte 77. Id 2 has no body, so its two id bytes are a whole message.
    peer.Send({0x30, 0x40, 0x03, 0x00, 0x01});
    peer.Send({0x00, 0x77, 0x02, 0x00});
    ASSERT_TRUE(Pump([&] { return GotCount() == 3; }));
    EXPECT_EQ(Got(), "1:10203040 3:77 2:");
}

TEST_F(NetworkInterfaceTest, MessageBiggerThanTheReceiveRingArrivesWhole) {
    // Records id, length and first byte instead of the whole body. The length is taken before
    // readUint8, because reading lowers it.
    Run("function dispatchMessage(id, s) got[#got + 1] = id .. ':' .. s:length() .. ':' .. (s:length() > 0 and s:readUint8() or '-') end");
    lktest::TcpPeer peer;
    ASSERT_TRUE(Connect(peer.port()));
    const uint32_t n = 70000;
    // 70000 does not fit a 16-bit length, so that field holds FF FF and the real length follows in
    // four little-endian bytes: 0x00011170 goes out as 70 11 01 00.
    Bytes wire = {0x03, 0x00, 0xFF, 0xFF};
    for (int i = 0; i < 4; ++i) wire.push_back(static_cast<uint8_t>(n >> (8 * i)));
    for (uint32_t i = 0; i < n; ++i) wire.push_back(static_cast<uint8_t>(i % 251 + 1));
    // A bodiless message right behind the big one shows that parsing resumes exactly where the
    // 70000 bytes end.
    wire.insert(wire.end(), {0x02, 0x00});
    peer.SendInBackground(wire);
    ASSERT_TRUE(Pump([&] { return GotCount() == 2; }));
    EXPECT_EQ(Got(), "3:70000:1 2:0:-");
}

TEST_F(NetworkInterfaceTest, PeerCloseClosesTheConnectionAndFiresOnDisconnected) {
    int disconnects = 0;
    Pellnet::Event::registerOut("onDisconnected", this, "onDisconnected", [&](const Pellnet::Event::Args&) { ++disconnects; });
    lktest::TcpPeer peer;
    ASSERT_TRUE(Connect(peer.port()));
    // The kernel can finish a connect before the peer's thread accepts it; after this wait, Close
    // acts on the accepted socket.
    ASSERT_TRUE(peer.WaitAccepted());
    peer.Close();
    ASSERT_TRUE(Pump([&] { return disconnects == 1; }));
    EXPECT_FALSE(Eval<bool>("return ni.connected or ni:valid()"));
    // Closing again fires nothing: there is no socket any more.
    Run("ni:close()");
    StepFrames(3);
    EXPECT_EQ(disconnects, 1);
}

TEST_F(NetworkInterfaceTest, AReaderThatStopsProcessingHasItsConnectionClosed) {
    int saved = Pellnet::PacketReceiver::noSpaceTimeoutMs;
    Pellnet::PacketReceiver::noSpaceTimeoutMs = 20;
    lktest::TcpPeer peer;
    ASSERT_TRUE(Connect(peer.port()));
    peer.SendInBackground(Bytes(Pellnet::PacketReceiver::kCapacity, 0x02));
    // Fixed steps only: nobody calls process, so the ring fills and stays full.
    bool closed = false;
    // Pump would not do here, as it calls ni:process and would empty the ring. The yield gives the
    // socket thread time to run into the time-out.
    for (int i = 0; i < 100000 && !closed; ++i) {
        StepFrames(1, 0.02f);
        closed = !Eval<bool>("return ni:valid()");
        std::this_thread::yield();
    }
    // Restored ahead of the assertion: a failed ASSERT leaves the test at once, and this static
    // would stay at 20 for the tests after it.
    Pellnet::PacketReceiver::noSpaceTimeoutMs = saved;
    ASSERT_TRUE(closed);
    peer.Close();
    StepFrames(30, 0.25f);
    bool reported = false;
    for (auto& m : reportMessages()) reported = reported || m.find("PacketReceiver::_asyncReceive(): no space!") != std::string::npos;
    EXPECT_TRUE(reported);
}

TEST_F(NetworkInterfaceTest, AMessageIdWithoutInfoClosesTheConnection) {
    int disconnects = 0;
    Pellnet::Event::registerOut("onDisconnected", this, "onDisconnected", [&](const Pellnet::Event::Args&) { ++disconnects; });
    lktest::TcpPeer peer;
    ASSERT_TRUE(Connect(peer.port()));
    // Three ids: 2 is dispatched, 0x63 has no info and closes the connection, and the second 2
    // must never reach the scripts, which is why Got holds a single "2:".
    peer.Send({0x02, 0x00, 0x63, 0x00, 0x02, 0x00});
    ASSERT_TRUE(Pump([&] { return disconnects == 1; }));
    EXPECT_EQ(Got(), "2:");
    EXPECT_FALSE(Eval<bool>("return ni:valid()"));
}

TEST_F(NetworkInterfaceTest, EncryptedTrafficBothWays) {
    lktest::TcpPeer peer;
    ASSERT_TRUE(Connect(peer.port()));
    Run("filter = Client.Pellnet.BlowfishFilter() ni:setFilter(filter)");
    auto filter = std::dynamic_pointer_cast<Pellnet::BlowfishFilter>(
        Eval<std::shared_ptr<Pellnet::BlowfishFilter>>("return filter"));
    ASSERT_NE(filter, nullptr);
    EXPECT_TRUE(Eval<bool>(R"(
        local s = Client.Pellnet.MemoryStream()
        s:writeUint16(2)
        return ni:send(s)
    )"));
    // The two-byte message is padded with 6 bytes to one 8-byte Blowfish block. In front stand a
    // two-byte length, 9 for the pad count plus the block, and the pad count itself: 2 + 1 + 8 =
    // 11.
    Bytes packet = peer.WaitForBytes(11);
    ASSERT_EQ(packet.size(), 11u);
    EXPECT_EQ(packet[0], 9);
    EXPECT_EQ(packet[2], 6);

    // The peer's side must use the key of the script's filter, or the reply would not decrypt to
    // the message written below.
    Pellnet::BlowfishFilter server(std::make_unique<Pellnet::Blowfish>(filter->key()));
    Pellnet::MemoryStream reply;
    for (uint8_t b : {0x01, 0x00, 0x0A, 0x0B, 0x0C, 0x0D}) reply.writeUint8(b);
    server.encrypt(reply);
    peer.Send(reply.getbuffer());
    ASSERT_TRUE(Pump([&] { return GotCount() == 1; }));
    EXPECT_EQ(Got(), "1:0A0B0C0D");
}

}  // namespace
