// The socket client against a peer that misbehaves or a network that does not answer: every
// case over a real loopback connection.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "services/net/BlowfishFilter.h"
#include "services/net/MessageReader.h"
#include "services/net/NetworkInterface.h"
#include "services/net/PacketSender.h"
#include "services/net/TcpSocket.h"
#include "tests/services/net/NetworkInterfaceTest.h"
#include "tests/services/net/TcpPeer.h"

namespace {

using Bytes = lktest::TcpPeer::Bytes;
using Pellnet::BlowfishFilter;
using Pellnet::NetworkInterface;

// One row of a table of cases: a label for the failure output and the raw bytes that the server
// sends.
struct BadBytes {
    const char* what;
    Bytes bad;
};

// Adds to the socket fixture what the fault cases need: a server-side cipher, several connects
// whose results are collected, and a clean start for each row of a table.
class NetworkInterfaceFaultTest : public lktest::NetworkInterfaceTest {
protected:
    void TearDown() override {
        // The second interface lives in the Lua environment, so it is reset before the base class
        // takes that down.
        Run("if ni2 then ni2:reset() ni2 = nil end");
        // The timeout is static and would otherwise stay shortened for later tests.
        NetworkInterface::connectTimeoutMs = savedTimeout_;
        NetworkInterfaceTest::TearDown();
    }
    std::shared_ptr<NetworkInterface> Interface(const std::string& global = "ni") {
        return Eval<std::shared_ptr<NetworkInterface>>("return " + global);
    }
    // Gives the connection a filter and returns a server-side filter under the same key.
    std::unique_ptr<BlowfishFilter> Encrypt() {
        // The filter is kept in a Lua global so that the next line can fetch it and read its key.
        Run("filter = Client.Pellnet.BlowfishFilter() ni:setFilter(filter)");
        auto client = Eval<std::shared_ptr<BlowfishFilter>>("return filter");
        // Builds a separate cipher object from the same key, so the two ends share nothing else.
        return std::make_unique<BlowfishFilter>(std::make_unique<Pellnet::Blowfish>(client->key()));
    }
    static Bytes Packet(BlowfishFilter& server, const Bytes& plain) {
        Pellnet::MemoryStream s;
        s.append(plain.data(), 0, plain.size());
        server.encrypt(s);
        return s.getbuffer();
    }
    // Connects `global` with a callback that appends "<tag>:<port>:<ok>" to the Lua list "calls".
    void StartConnect(const std::string& global, int port, const std::string& tag) {
        // The list is created by the first call and kept by later ones, so the results of several
        // connects gather in it. The tag travels as the user data and comes back as the last
        // argument of the callback.
        Run("calls = calls or {} " + global + ":connectTo('127.0.0.1', " + std::to_string(port) +
            ", function(ip, port, ok, ud) calls[#calls + 1] = ud .. ':' .. port .. ':' .. tostring(ok) end, '" + tag +
            "')");
    }
    // One case of a table: a fresh count, no reports, no messages, and a connection to `peer`.
    ::testing::AssertionResult StartCase(const lktest::TcpPeer& peer) {
        // Cleared before the connect, so that the counts of a row hold nothing from the row
        // before.
        disconnects = 0;
        clearReports();
        Run("got = {}");
        if (!Connect(peer.port()) || !Eval<bool>("return result.ok")) return ::testing::AssertionFailure() << "no connection";
        return ::testing::AssertionSuccess();
    }
    // Sorted because two attempts may finish in either order.
    std::string Calls() { return Eval<std::string>("table.sort(calls) return table.concat(calls, ' ')"); }
    int CallCount() { return Eval<int>("return #calls"); }

private:
    // Read when the fixture is constructed, before a test body can change the timeout.
    int savedTimeout_ = NetworkInterface::connectTimeoutMs;
};

TEST_F(NetworkInterfaceFaultTest, TheSocketKeepsItsConnectionAlive) {
    lktest::TcpPeer peer;
    ASSERT_TRUE(Connect(peer.port()));
    ASSERT_TRUE(Eval<bool>("return result.ok"));
    EXPECT_TRUE(Interface()->sock()->KeepAlive());
}

// Each case: a good message, then the bad length, then a good message that must not be read.
TEST_F(NetworkInterfaceFaultTest, ALengthPastTheMaximumOrABadLengthRuleIsAProtocolError) {
    // The rows below are built on this limit: 1 MiB + 1 is 0x00100001, on the wire 01 00 10 00.
    EXPECT_EQ(Pellnet::MessageReader::maxMessageSize, 1024u * 1024u);
    // Wraps the scripts' function: ids 4 and 5 get a bad rule, and the other ids still go to the
    // original, so message 2 works as before.
    Run(R"(
        local scriptsInfo = getMessageInfo
        local rules = { [4] = { id = 4, msglen = -2 }, [5] = { id = 5, msglen = 1024 * 1024 + 1 } }
        function getMessageInfo(id) if rules[id] then return true, rules[id] end return scriptsInfo(id) end
    )");
    // The first row fails on a length from the wire. In the other two the scripts' rule is already
    // wrong, so the id alone is enough and no body follows.
    const BadBytes cases[] = {
        {"extended length of 1 MiB + 1 from the server", {0x03, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0x10, 0x00}},
        {"the scripts' length rule -2", {0x04, 0x00}},
        {"the scripts' fixed length of 1 MiB + 1", {0x05, 0x00}},
    };
    CountDisconnects();
    for (const BadBytes& c : cases) {
        SCOPED_TRACE(c.what);
        lktest::TcpPeer peer;
        ASSERT_TRUE(StartCase(peer));
        Bytes wire = {0x02, 0x00};
        wire.insert(wire.end(), c.bad.begin(), c.bad.end());
        wire.insert(wire.end(), {0x02, 0x00});
        peer.Send(wire);
        ASSERT_TRUE(Pump([&] { return disconnects > 0; }));
        // Exactly one message: the one before the bad length was delivered and the one after it
        // was not.
        EXPECT_EQ(Got(), "2:");
        EXPECT_FALSE(Eval<bool>("return ni:valid()"));
        EXPECT_EQ(ReportsHolding("the stream cannot be read further!"), 1);
        EXPECT_EQ(disconnects, 1);
        // Frees the interface for the connect of the next row.
        Run("ni:reset()");
    }
}

TEST_F(NetworkInterfaceFaultTest, EachBadPacketFormClosesTheConnectionOnce) {
    // The first two bytes are the packet length, which counts the pad-count byte and the cipher.
    // So 0D is 1 + 12, a cipher that is not whole blocks, and 09 is 1 + 8, where a pad of 8 would
    // leave no message at all. The last row has 16 cipher bytes but claims C8, 200 bytes, of
    // padding.
    const BadBytes cases[] = {
        {"packet length 0", {0x00, 0x00, 0x00}},
        {"no cipher block", {0x01, 0x00, 0x00}},
        {"cipher of 5 bytes", {0x06, 0x00, 0x00, 1, 2, 3, 4, 5}},
        {"a whole packet with a cipher of 12 bytes", {0x0D, 0x00, 0x00, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"a whole packet with pad size 8", {0x09, 0x00, 0x08, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"pad size 200", {0x11, 0x00, 0xC8, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0x02}},
    };
    CountDisconnects();
    for (const BadBytes& c : cases) {
        SCOPED_TRACE(c.what);
        lktest::TcpPeer peer;
        ASSERT_TRUE(StartCase(peer));
        auto server = Encrypt();
        // A good packet first shows that both ends agree on the key, so that the failure below
        // comes from the bad bytes.
        peer.Send(Packet(*server, {0x02, 0x00}));
        ASSERT_TRUE(Pump([&] { return GotCount() == 1; }));
        Bytes wire = c.bad;
        // A valid packet travels directly behind the bad one; it must stay unread although it
        // could be deciphered.
        Bytes after = Packet(*server, {0x02, 0x00});
        wire.insert(wire.end(), after.begin(), after.end());
        peer.Send(wire);
        ASSERT_TRUE(Pump([&] { return disconnects > 0; }));
        // Further frames give a second report or a second disconnect the chance to show up before
        // the counts are compared.
        StepFrames(3);
        EXPECT_EQ(Got(), "2:");
        EXPECT_EQ(ReportsHolding("BlowfishFilter::recv: bad packet"), 1);
        EXPECT_EQ(disconnects, 1);
        Run("ni:reset()");
    }
}

TEST_F(NetworkInterfaceFaultTest, WhatArrivedBeforeThePeerClosedIsDispatchedBeforeTheClose) {
    // Stays at -1 until the disconnect event, which stores how many messages the scripts had
    // received at that moment.
    int gotAtClose = -1;
    Pellnet::Event::registerOut("onDisconnected", this, "onDisconnected",
                                [&](const Pellnet::Event::Args&) { gotAtClose = GotCount(); });
    lktest::TcpPeer peer;
    ASSERT_TRUE(Connect(peer.port()));
    // Three messages: id 1 with four bytes, the empty id 2, and id 3 with length 1 and the byte
    // 77.
    peer.Send({0x01, 0x00, 0x0A, 0x0B, 0x0C, 0x0D, 0x02, 0x00, 0x03, 0x00, 0x01, 0x00, 0x77});
    peer.Close();
    // Frames only: the scripts never call process, so only the close can hand the bytes over.
    for (int i = 0; i < 100000 && gotAtClose < 0; ++i) {
        // Each round steps one frame and then yields, so that other threads can run. The number of
        // rounds is bounded, so a close that is not noticed fails the test instead of hanging it.
        StepFrames(1, 0.02f);
        std::this_thread::yield();
    }
    EXPECT_EQ(gotAtClose, 3);
    EXPECT_EQ(Got(), "1:0A0B0C0D 2: 3:77");
}

TEST_F(NetworkInterfaceFaultTest, TwoInterfacesConnectingAtOnceEachHearTheirOwnResultOnce) {
    lktest::TcpPeer a, b;
    Run("ni2 = Client.Pellnet.NetworkInterface()");
    StartConnect("ni", a.port(), "a");
    StartConnect("ni2", b.port(), "b");
    ASSERT_TRUE(Pump([&] { return CallCount() >= 2; }));
    // Waiting stopped at two calls; these frames would reveal a callback that runs twice.
    StepFrames(5);
    // Each result must carry the port of its own peer, so swapped callbacks would be noticed.
    EXPECT_EQ(Calls(), "a:" + std::to_string(a.port()) + ":true b:" + std::to_string(b.port()) + ":true");
    EXPECT_TRUE(Eval<bool>("return ni:valid() and ni2:valid() and ni.connected and ni2.connected"));
    EXPECT_TRUE(a.WaitAccepted());
    EXPECT_TRUE(b.WaitAccepted());
}

TEST_F(NetworkInterfaceFaultTest, AConnectThatNeverCompletesFailsAfterTheTimeOut) {
    lktest::SilentServer silent;
    // Without this the connect could be answered and the test would not reach the timeout.
    ASSERT_TRUE(silent.filled());
    // Set before the connect so that it applies to this attempt; the report quotes the value.
    NetworkInterface::connectTimeoutMs = 100;
    // Connect returning true means only that the callback came; whether the attempt succeeded is
    // in result.ok.
    ASSERT_TRUE(Connect(silent.port()));
    EXPECT_FALSE(Eval<bool>("return result.ok"));
    EXPECT_FALSE(Eval<bool>("return ni.connected or ni:valid()"));
    EXPECT_EQ(ReportsHolding("timed out after 100 ms"), 1);
}

TEST_F(NetworkInterfaceFaultTest, ConnectingAgainCallsOffTheFirstAndTheSecondIsUsable) {
    lktest::SilentServer silent;
    ASSERT_TRUE(silent.filled());
    lktest::TcpPeer peer;
    StartConnect("ni", silent.port(), "first");
    // Starts while the first attempt is still open, which ends that attempt with false instead of
    // refusing the new one.
    StartConnect("ni", peer.port(), "second");
    ASSERT_TRUE(Pump([&] { return CallCount() >= 2; }));
    StepFrames(5);
    EXPECT_EQ(Calls(), "first:" + std::to_string(silent.port()) + ":false second:" + std::to_string(peer.port()) + ":true");
    ASSERT_TRUE(Eval<bool>("return ni:valid() and ni.connected"));
    // Sends the empty message 2 to the peer, and an answer follows below, so the surviving
    // connection is shown to work in both directions.
    EXPECT_TRUE(Eval<bool>("local s = Client.Pellnet.MemoryStream() s:writeUint16(2) return ni:send(s)"));
    EXPECT_EQ(peer.WaitForBytes(2), (Bytes{0x02, 0x00}));
    peer.Send({0x02, 0x00});
    ASSERT_TRUE(Pump([&] { return GotCount() == 1; }));
    EXPECT_EQ(ReportsHolding("cancelled by a newer connectTo"), 1);
}

// A script that answers a failed connect by connecting again is the usual retry.
TEST_F(NetworkInterfaceFaultTest, ARetryFromTheCalledOffCallbackIsOneMoreAttemptAndEachIsReportedOnce) {
    lktest::SilentServer silent;
    ASSERT_TRUE(silent.filled());
    lktest::TcpPeer peer;
    const std::string port = std::to_string(peer.port());
    // The callback of the first attempt starts the retry itself. The second connectTo calls off
    // the first; the retry that this sets off is newer than the second and calls that off in turn,
    // so only the retry connects.
    Run("calls = {} local function record(tag) return function(ip, port, ok) calls[#calls + 1] = tag .. ':' .. "
        "tostring(ok) end end "
        "ni:connectTo('127.0.0.1', " + std::to_string(silent.port()) + ", function(ip, port, ok) "
        "  calls[#calls + 1] = 'first:' .. tostring(ok) "
        "  ni:connectTo('127.0.0.1', " + port + ", record('retry'), nil) "
        "end, nil) "
        "ni:connectTo('127.0.0.1', " + port + ", record('second'), nil)");
    // Three attempts give three calls; the frames after it would show a fourth.
    ASSERT_TRUE(Pump([&] { return CallCount() >= 3; }));
    StepFrames(5);
    EXPECT_EQ(Calls(), "first:false retry:true second:false");
    EXPECT_TRUE(Eval<bool>("return ni:valid()"));
}

// The attempt's thread may have connected its socket before the main thread hears of it; until
// then the interface is still connecting, and a new connectTo calls the attempt off instead of
// refusing as if it were connected.
TEST_F(NetworkInterfaceFaultTest, AnAttemptConnectedButNotYetReportedIsCalledOffByANewConnectTo) {
    lktest::TcpPeer first, second;
    StartConnect("ni", first.port(), "first");
    auto ni = Interface();
    // No frame is stepped during this wait, so the main thread cannot hear of the connection, and
    // the socket is connected while the interface still counts as connecting. The limit of 30
    // seconds keeps a failed connect from hanging the test.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!ni->sock()->Connected() && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
    ASSERT_TRUE(ni->sock()->Connected());
    StartConnect("ni", second.port(), "second");
    ASSERT_TRUE(Pump([&] { return CallCount() >= 2; }));
    StepFrames(5);
    // The first attempt is told false although its socket was connected, because a newer connectTo
    // replaced it before the result was reported.
    EXPECT_EQ(Calls(), "first:" + std::to_string(first.port()) + ":false second:" + std::to_string(second.port()) + ":true");
    EXPECT_EQ(ReportsHolding("cancelled by a newer connectTo"), 1);
}

TEST_F(NetworkInterfaceFaultTest, AReconnectStartsWithoutTheHalfPacketOfTheLastConnection) {
    CountDisconnects();
    auto first = std::make_unique<lktest::TcpPeer>();
    ASSERT_TRUE(Connect(first->port()));
    auto server = Encrypt();
    Bytes packet = Packet(*server, {0x01, 0x00, 0x0A, 0x0B, 0x0C, 0x0D});
    // The packet is 11 bytes: the three header bytes and two of the eight cipher bytes arrive
    // before the close.
    first->Send(Bytes(packet.begin(), packet.begin() + 5));
    first->Close();
    ASSERT_TRUE(Pump([&] { return disconnects == 1; }));
    first.reset();

    lktest::TcpPeer second;
    ASSERT_TRUE(Connect(second.port()));
    ASSERT_TRUE(Eval<bool>("return result.ok"));
    // If the five old bytes were kept, the first six of this packet would complete the old one,
    // and the message would not come out as sent. The filter set before the first connection is
    // still in use here.
    second.Send(Packet(*server, {0x01, 0x00, 0x01, 0x02, 0x03, 0x04}));
    ASSERT_TRUE(Pump([&] { return GotCount() == 1; }));
    EXPECT_EQ(Got(), "1:01020304");
}

TEST_F(NetworkInterfaceFaultTest, TheSendCountersStayWithinTwoRingsOnABusyConnection) {
    lktest::TcpPeer peer;
    ASSERT_TRUE(Connect(peer.port()));
    auto ni = Interface();
    // 900000 bytes in total, enough chunks to keep the sender busy for a while.
    const int chunk = 3000, chunks = 300;
    Pellnet::MemoryStream s;
    Bytes body(chunk, 0x5A);
    s.append(body.data(), 0, body.size());
    int sent = 0, highest = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (sent < chunks && std::chrono::steady_clock::now() < deadline) {
        auto sender = ni->packetSender();
        // Sends only when the chunk fits below the capacity, so a full ring leads to another round
        // rather than to a failed send. The same stream is sent each time, so sending must leave
        // its contents in place.
        if (sender->queued() + chunk < Pellnet::PacketSender::kCapacity && ni->send(s)) ++sent;
        auto [w, sp] = sender->positions();
        // Sampled in every round, because the counter may be wound back between rounds and its
        // last value would not show the peak.
        highest = std::max(highest, w);
        std::this_thread::yield();
    }
    // If the 10 seconds run out first, the test stops here and does not wait for bytes that were
    // not sent.
    ASSERT_EQ(sent, chunks);
    EXPECT_EQ(peer.WaitForBytes(size_t{chunk} * chunks).size(), size_t{chunk} * chunks);
    // A counter that only grew would end at 900000, so the bound shows that it is wound back while
    // the connection is in use.
    EXPECT_LT(highest, 2 * Pellnet::PacketSender::kCapacity);
}

}  // namespace
