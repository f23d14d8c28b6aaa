/*
 * Checks the byte counts and progress of a download while its body is still arriving, and the
 * error when the connection breaks midway. The content server serves files from a temporary folder
 * and can pause or cut a body at a chosen byte, which makes the intermediate states repeatable.
 */
#include <string>

#include "platform/net/HttpClient.h"
#include "tests/platform/net/HttpClientTestSupport.h"
#include "tests/support/TempDir.h"
#include "tools/content_server/ContentServer.h"

using namespace engine::net;

namespace {

class HttpProgressTest : public lktest::HttpTest {};

TEST_F(HttpProgressTest, ByteCountsAndProgressFollowTheBodyAsItArrives) {
    lktest::TempDir dir;
    const std::string big(1 << 20, 'b');
    dir.Write("AssetBundles/big.ab", big);
    contentserver::ContentServer server(dir.path().string());
    // The body is 1 MiB and pauses after 256 KiB, so progress stands at 262144 / 1048576 = 0.25
    // until ReleaseHeld.
    server.SetHold("/AssetBundles/big.ab", 256 * 1024);
    server.Start();

    int calls = 0;
    HttpHandle h = HttpClient::Get(server.BaseUrl() + "AssetBundles/big.ab", [&](const HttpResult&) { ++calls; });
    // An exact count can be awaited because the pause keeps it there; on a freely running download
    // a frame could step past it.
    ASSERT_TRUE(StepUntil([&] { return h.BytesReceived() == 256u * 1024u; }));
    EXPECT_FALSE(h.IsDone());
    EXPECT_EQ(h.BytesExpected(), big.size());
    EXPECT_FLOAT_EQ(h.Progress(), 0.25f);
    StepFrames(5);
    EXPECT_EQ(h.BytesReceived(), 256u * 1024u) << "held by the server: nothing more arrives";

    server.ReleaseHeld();
    ASSERT_TRUE(StepUntil([&] { return h.IsDone(); }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(h.BytesReceived(), big.size());
    EXPECT_FLOAT_EQ(h.Progress(), 1.0f);
    EXPECT_EQ(h.Result()->body, big);
}

TEST_F(HttpProgressTest, ConnectionDroppedMidBodyIsANetworkError) {
    lktest::TempDir dir;
    dir.Write("a.ab", std::string(4096, 'a'));
    contentserver::ContentServer server(dir.path().string());
    // Cuts the connection after 1000 of 4096 bytes. The response falls short of its announced
    // length, which curl reports as a partial file.
    server.SetDrop("/a.ab", 1000);
    server.Start();

    HttpResult r = Fetch(server.BaseUrl() + "a.ab");
    EXPECT_EQ(r.curlCode, CURLE_PARTIAL_FILE);
    EXPECT_TRUE(r.IsNetworkError());
}

}  // namespace
