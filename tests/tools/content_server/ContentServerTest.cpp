/*
 * Drives a ContentServer over real HTTP on the loopback address and compares its answers with
 * small files in a temporary folder. The fixture writes the files, hooks the request log, starts
 * the server and points a client at its port. Some tests then switch faults on and off between
 * requests. The in-flight tests hold answers open, wait through the log until the requests have
 * arrived, and then release them or stop the server.
 */
#include "tools/content_server/ContentServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "tests/support/TempDir.h"

using contentserver::ContentServer;
using contentserver::RequestRecord;

namespace {

class ContentServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Write("AssetBundles/lua.ab", "0123456789abcdef");
        dir.Write("AssetBundles/version.bytes", "1.0.0\n1.0.1\n3");
        // Set before Start, so that no request goes uncounted. The sink can run on a server
        // thread, hence the lock around `seen`.
        server.log().SetSink([this](const RequestRecord&) {
            std::lock_guard<std::mutex> lock(m);
            ++seen;
            cv.notify_all();
        });
        server.Start();
        client = std::make_unique<httplib::Client>("127.0.0.1", server.port());
    }

    // Waits until the server has logged n requests (each is logged before its body is sent).
    bool WaitForRequests(size_t n) {
        std::unique_lock<std::mutex> lock(m);
        // Gives false after 20 seconds, so a request that never arrives fails the test instead of
        // hanging it.
        return cv.wait_for(lock, std::chrono::seconds(20), [&] { return seen >= n; });
    }

    httplib::Result Get(const std::string& path, const httplib::Headers& headers = {}) {
        return client->Get(path.c_str(), headers);
    }

    // Declared before the server, whose initialiser reads this path; the folder therefore also
    // outlives the server.
    lktest::TempDir dir;
    ContentServer server{dir.path().string()};
    std::unique_ptr<httplib::Client> client;
    std::mutex m;
    std::condition_variable cv;
    size_t seen = 0;
};

TEST_F(ContentServerTest, ServesFilesUnderTheFolderOnly) {
    auto r = Get("/AssetBundles/version.bytes");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body, "1.0.0\n1.0.1\n3");
    EXPECT_EQ(server.BaseUrl(), "http://127.0.0.1:" + std::to_string(server.port()) + "/");

    lktest::TempDir outside;
    outside.Write("secret.txt", "secret");
    // The link lies inside the served folder but leads out of it, so following it would answer 200
    // with the outside file.
    std::filesystem::create_directory_symlink(outside.path(), dir.path() / "AssetBundles" / "escape");
    for (const char* path : {"/AssetBundles/none.ab", "/AssetBundles", "/AssetBundles/escape/secret.txt",
                             "/AssetBundles/../../etc/passwd"}) {
        SCOPED_TRACE(path);
        auto miss = Get(path);
        ASSERT_TRUE(miss);
        EXPECT_EQ(miss->status, 404);
    }
}

TEST_F(ContentServerTest, RangeRequestsAnswerThePartAsked) {
    struct Case {
        std::string range;
        int status;
        std::string body;
        std::string contentRange;
    };
    // The file has 16 bytes, so its last offset is 15. "bytes=-3" counts from the end: 16 - 3 =
    // 13, giving 13-15. An end of 99 is cut to 15, but a start of 16 lies past the last byte and
    // gives 416.
    const Case cases[] = {
        {"bytes=2-5", 206, "2345", "bytes 2-5/16"},
        {"bytes=10-", 206, "abcdef", "bytes 10-15/16"},
        {"bytes=-3", 206, "def", "bytes 13-15/16"},
        {"bytes=12-99", 206, "cdef", "bytes 12-15/16"},
        {"bytes=16-20", 416, "", "bytes */16"},
        {"bytes=0-1,4-5", 200, "0123456789abcdef", ""},  // several ranges: the whole file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        auto r = Get("/AssetBundles/lua.ab", {{"Range", c.range}});
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, c.status);
        EXPECT_EQ(r->body, c.body);
        EXPECT_EQ(r->get_header_value("Content-Range"), c.contentRange);
    }
    auto log = server.Requests();
    // Each Get returns before the next is sent, so the log has the order of the cases and entry 4
    // is the 416 one.
    ASSERT_EQ(log.size(), std::size(cases));
    EXPECT_EQ(log[0].range, "bytes=2-5");
    EXPECT_EQ(log[0].status, 206);
    EXPECT_EQ(log[4].status, 416);
}

TEST_F(ContentServerTest, FaultSwitchesChangeTheAnswer) {
    // This path has no leading slash and the later ones do; both forms must match the requested
    // path.
    server.SetStatus("AssetBundles/version.bytes", 500);
    // SetUp writes no empty.ab: a status fault answers even where there is no file.
    server.SetStatus("/AssetBundles/empty.ab", 204);
    server.SetTruncate("/AssetBundles/lua.ab", 5);
    auto failed = Get("/AssetBundles/version.bytes");
    auto empty = Get("/AssetBundles/empty.ab");
    auto cut = Get("/AssetBundles/lua.ab");
    ASSERT_TRUE(failed && empty && cut);
    EXPECT_EQ(failed->status, 500);
    EXPECT_EQ(empty->status, 204);
    EXPECT_TRUE(empty->body.empty());
    // The cut answer still succeeds as HTTP, so only its length of 5 instead of 16 gives it away.
    EXPECT_EQ(cut->status, 200);
    EXPECT_EQ(cut->body, "01234");

    // Faults stay until cleared; the truncation would otherwise cut off the byte that is checked
    // next.
    server.ClearFaults();
    server.SetCorrupt("/AssetBundles/lua.ab");
    auto bad = Get("/AssetBundles/lua.ab");
    ASSERT_TRUE(bad);
    std::string expected = "0123456789abcdef";
    // All bits of the byte at index 8 are flipped: '8' is 0x38 and becomes 0xc7. The length stays
    // the same.
    expected[8] = static_cast<char>(expected[8] ^ 0xff);
    EXPECT_EQ(bad->body, expected);

    server.ClearFaults();
    server.SetDrop("/AssetBundles/lua.ab", 4);
    auto dropped = Get("/AssetBundles/lua.ab");
    // Both a failed request and a partial body pass, as the client may report a broken connection
    // either way.
    EXPECT_FALSE(dropped && dropped->body.size() == 16) << "a dropped body never arrives whole";

    server.ClearFaults();
    server.SetStatus("*", 503);
    auto any = Get("/AssetBundles/lua.ab");
    ASSERT_TRUE(any);
    EXPECT_EQ(any->status, 503);
}

TEST_F(ContentServerTest, SlowBodiesArriveWhole) {
    // At 4 bytes a time the 16-byte file takes four pieces, which the client must join in order.
    server.SetSlow("/AssetBundles/lua.ab", 4, 1);
    auto r = Get("/AssetBundles/lua.ab");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->body, "0123456789abcdef");
}

TEST_F(ContentServerTest, RequestLogCountsAnswersInFlight) {
    // Holding the answers makes the three requests overlap for certain, so the peak of 3 does not
    // depend on timing.
    server.SetHold("/AssetBundles/lua.ab", 2);

    std::vector<std::thread> clients;
    // Sized up front: each thread writes only its own element, so no lock is needed.
    std::vector<std::string> bodies(3);
    for (int i = 0; i < 3; ++i)
        clients.emplace_back([&, i] {
            // Each thread has its own client, because one shared client would send the requests
            // one after another.
            httplib::Client c("127.0.0.1", server.port());
            if (auto r = c.Get("/AssetBundles/lua.ab")) bodies[i] = r->body;
        });
    EXPECT_TRUE(WaitForRequests(3));
    EXPECT_EQ(server.InFlight(), 3);
    server.ReleaseHeld();
    for (auto& t : clients) t.join();

    // The client can have its body before the server's handler has returned and counted it out.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (server.InFlight() != 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    EXPECT_EQ(server.InFlight(), 0);
    EXPECT_EQ(server.MaxInFlight(), 3);
    for (const auto& b : bodies) EXPECT_EQ(b, "0123456789abcdef");
    auto log = server.Requests();
    ASSERT_EQ(log.size(), 3u);
    std::vector<int> inFlight;
    for (const auto& rec : log) {
        EXPECT_EQ(rec.method, "GET");
        EXPECT_EQ(rec.path, "/AssetBundles/lua.ab");
        EXPECT_EQ(rec.status, 200);
        inFlight.push_back(rec.inFlight);
    }
    // Each record holds the count including its own request. Sorting makes the check independent
    // of the order in which the records were added.
    std::sort(inFlight.begin(), inFlight.end());
    EXPECT_EQ(inFlight, (std::vector<int>{1, 2, 3}));
}

TEST_F(ContentServerTest, StopEndsHeldAnswers) {
    server.SetHold("/AssetBundles/lua.ab", 0);
    std::thread c([&] {
        httplib::Client cl("127.0.0.1", server.port());
        cl.Get("/AssetBundles/lua.ab");
    });
    // Stop must meet an answer that is already held; without this wait it could run before the
    // request arrives.
    ASSERT_TRUE(WaitForRequests(1));
    EXPECT_EQ(server.InFlight(), 1);
    server.Stop();
    c.join();
    // No polling here, unlike the test above: once Stop has returned and the client is joined, the
    // count must already be zero.
    EXPECT_EQ(server.InFlight(), 0);
}

TEST(ContentServerStartTest, MissingFolderIsAClearError) {
    // Construction accepts a missing folder; the error comes from Start.
    ContentServer server("/nonexistent/larkmoor-content");
    EXPECT_THROW(server.Start(), std::runtime_error);
}

}  // namespace
