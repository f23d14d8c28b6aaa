// The web requester against the content server on 127.0.0.1 and local files, and the
// bundle-file requester on packed bundles. Frame time is stepped, never waited for.
#include <gtest/gtest.h>

#include <string>

#include "framework/assets/ResourceAssetBundleRequester.h"
#include "framework/assets/ResourceWebRequester.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/net/HttpClient.h"
#include "tests/support/PackedContent.h"
#include "tests/support/ReportCapture.h"
#include "tools/content_server/ContentServer.h"

namespace {

using AssetBundles::ResourceAssetBundleRequester;
using AssetBundles::ResourceWebRequester;

// Each test gets its own temporary folder holding an empty, a 5-byte and a 300000-byte file, and a
// content server built on that folder but not yet started. Tests that need HTTP start it
// themselves; four of them first set a hold, which stops a download at a known byte count.
class ResourceRequesterTest : public lktest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        engine::net::HttpClient::SetPollWait(5);
        folder.emplace();
        lktest::WriteFile(folder->path() / "empty.bytes", "");
        lktest::WriteFile(folder->path() / "small.bytes", "hello");
        lktest::WriteFile(folder->path() / "big.bytes", std::string(300000, 'b'));
        server = std::make_unique<contentserver::ContentServer>(folder->path().string());
    }
    void TearDown() override {
        // The tests on local files never start the server, so the port is checked before anything
        // is released or stopped.
        if (server && server->port() != 0) {
            server->ReleaseHeld();
            server->Stop();
        }
        ReportTest::TearDown();
    }

    // Runs one request from Init to its end and hands it back undisposed, so the caller can still
    // read text, bytes and error. A request that does not end is recorded with its URL and
    // returned all the same, because EXPECT does not leave the function.
    std::shared_ptr<ResourceWebRequester> Fetch(const std::string& url) {
        auto r = ResourceWebRequester::Get();
        r->Init("file", url, true);
        r->Start();
        EXPECT_TRUE(StepUntil(*r)) << url;
        return r;
    }
    // Steps frames of no frame time (the stall watch does not move) until the request is over.
    template <typename Op>
    bool StepUntil(Op& op, int maxFrames = 4000) {
        // The frame limit turns a request that hangs into a false return. IsDone is asked once
        // more after the loop, so a request that ends on the last frame still counts.
        for (int i = 0; i < maxFrames && !op.IsDone(); ++i) {
            engine::Engine::Step(0.0f);
            op.Update();
        }
        return op.IsDone();
    }
    // Brings a held download to exactly the byte where the server stops. The loop ends at `bytes`
    // or more but the result asks for equality, so a hold that let more through fails here and not
    // later in the time sums.
    bool StepUntilReceived(ResourceWebRequester& r, uint64_t bytes) {
        for (int i = 0; i < 4000 && r.www.BytesReceived() < bytes; ++i) {
            engine::Engine::Step(0.0f);
            r.Update();
        }
        return r.www.BytesReceived() == bytes;
    }
    // Advances frame time by `seconds` in frames of a quarter second (exact in binary).
    void PassEngineTime(ResourceWebRequester& r, float seconds) {
        // The time is rounded up to whole frames: 19.6 gives 79 frames or 19.75 seconds, 20.3
        // gives 82 frames or 20.5 seconds. The small margin keeps a value just above a multiple of
        // 0.25 from costing one more frame.
        for (float t = 0.0f; t < seconds - 1e-3f; t += 0.25f) {
            engine::Engine::Step(0.25f);
            r.Update();
        }
    }

    // Declared before the server, so it is destroyed after it: the served folder outlives the
    // server. It is optional because it is filled only in SetUp.
    std::optional<lktest::TempFolder> folder;
    std::unique_ptr<contentserver::ContentServer> server;
};

struct StatusCase {
    int status;
    const char* error;
};

TEST_F(ResourceRequesterTest, AnswersThatAreNotAPlainSuccessNameTheirReason) {
    server->Start();
    const StatusCase cases[] = {
        {404, "NetworkError"},  // an HTTP error takes precedence over the code
        {500, "NetworkError"},
        {204, "204"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // Drops the status set by the previous row, as all rows ask for the same file.
        server->ClearFaults();
        server->SetStatus("/small.bytes", c.status);
        auto r = Fetch(server->BaseUrl() + "small.bytes");
        // For 204 the code itself is the error, although the answer has no body either; the
        // message for an empty body is not used.
        EXPECT_EQ(r->error(), std::optional<std::string>(c.error));
        // A failed request also counts as full progress, so a progress bar does not hang on it.
        EXPECT_FLOAT_EQ(r->Progress(), 1.0f);
        r->Dispose();
    }
}

TEST_F(ResourceRequesterTest, AnEmptyBodyIsAnErrorAndABodyIsASuccess) {
    server->Start();
    auto empty = Fetch(server->BaseUrl() + "empty.bytes");
    EXPECT_EQ(empty->error(), std::optional<std::string>("bytes.Length 为0"));
    // The text is present but empty. A request without any usable answer gives nullopt instead, as
    // the timeout and missing-file tests show.
    EXPECT_EQ(empty->text(), std::optional<std::string>(""));
    auto small = Fetch(server->BaseUrl() + "small.bytes");
    EXPECT_EQ(small->error(), std::nullopt);
    EXPECT_EQ(small->text(), std::optional<std::string>("hello"));
    EXPECT_EQ(small->bytes(), "hello");
}

TEST_F(ResourceRequesterTest, ADownloadGainingNoMoreThan81920BytesIn20SecondsTimesOut) {
    server->SetHold("/big.bytes", 1000);
    server->Start();
    auto r = ResourceWebRequester::Get();
    r->Init("big.bytes", server->BaseUrl() + "big.bytes", true);
    r->Start();
    ASSERT_TRUE(StepUntilReceived(*r, 1000));
    // 79 frames, 19.75 seconds: the last frame before the window of 20 seconds closes.
    PassEngineTime(*r, 19.6f);
    EXPECT_FALSE(r->IsDone()) << "judged only when the window of 20 seconds ends";
    // Three more frames bring the sum to 20.5 seconds, past the end of the window.
    PassEngineTime(*r, 0.7f);
    ASSERT_TRUE(r->IsDone());
    EXPECT_TRUE(r->isTimeOut);
    // The number in the message is what the window gained: the 1000 bytes let through by the hold.
    EXPECT_EQ(r->error(), std::optional<std::string>("TimeOut changeByte   1000"));
    EXPECT_EQ(r->text(), std::nullopt);
    r->Dispose();
}

TEST_F(ResourceRequesterTest, AStalledDownloadTimesOutWhileTheGameIsPausedByTimeScaleZero) {
    server->SetHold("/big.bytes", 1000);
    server->Start();
    auto r = ResourceWebRequester::Get();
    r->Init("big.bytes", server->BaseUrl() + "big.bytes", true);
    r->Start();
    ASSERT_TRUE(StepUntilReceived(*r, 1000));
    // Scaled time now stands still, so the timeout below can only come if the stall watch counts
    // unscaled frame time.
    engine::Time::timeScale = 0.0f;
    PassEngineTime(*r, 20.25f);
    // The scale is a global and is put back before the assertions, since a failing ASSERT would
    // leave the test at once and keep it at zero.
    engine::Time::timeScale = 1.0f;
    ASSERT_TRUE(r->IsDone());
    EXPECT_EQ(r->error(), std::optional<std::string>("TimeOut changeByte   1000"));
    r->Dispose();
}

TEST_F(ResourceRequesterTest, ADownloadGaining81921BytesGoesOnAndIsJudgedAgainInTheNextWindow) {
    // One byte over the 81920 that still count as a stall, so the first window must let the
    // request live.
    server->SetHold("/big.bytes", 81921);
    server->Start();
    auto r = ResourceWebRequester::Get();
    r->Init("big.bytes", server->BaseUrl() + "big.bytes", true);
    r->Start();
    ASSERT_TRUE(StepUntilReceived(*r, 81921));
    PassEngineTime(*r, 20.3f);
    EXPECT_FALSE(r->IsDone());
    // Both counters stand at 81921 after the first window. As the server sends nothing more, the
    // second window gains 0, which is the number the final message names: the gain is counted per
    // window, not from the start.
    EXPECT_EQ(r->changeByte, 81921u);
    EXPECT_EQ(r->curchangeByte, 81921u);
    PassEngineTime(*r, 20.0f);
    ASSERT_TRUE(r->IsDone());
    EXPECT_EQ(r->error(), std::optional<std::string>("TimeOut changeByte   0"));
    r->Dispose();
}

TEST_F(ResourceRequesterTest, ASlowButSteadyDownloadNeverTimesOut) {
    server->SetHold("/big.bytes", 100000);
    server->Start();
    auto r = ResourceWebRequester::Get();
    r->Init("big.bytes", server->BaseUrl() + "big.bytes", true);
    r->Start();
    ASSERT_TRUE(StepUntilReceived(*r, 100000));
    PassEngineTime(*r, 20.3f);
    EXPECT_FALSE(r->IsDone());
    // The first window passed with 100000 bytes. The other 200000 arrive in frames of no time, so
    // no further window is judged before the end.
    server->ReleaseHeld();
    ASSERT_TRUE(StepUntil(*r));
    EXPECT_EQ(r->error(), std::nullopt);
    EXPECT_EQ(r->bytes().size(), 300000u);
}

TEST_F(ResourceRequesterTest, LocalFilesAreReadAsPlainPathsAndFileUrls) {
    lktest::WriteFile(folder->path() / "with space" / "a b.txt", "spaced");
    auto plain = Fetch((folder->path() / "small.bytes").string());
    EXPECT_EQ(plain->text(), std::optional<std::string>("hello"));
    // The spaces stand unescaped in the URL, in the folder name as well as in the file name.
    auto url = Fetch("file://" + (folder->path() / "with space" / "a b.txt").string());
    EXPECT_EQ(url->text(), std::optional<std::string>("spaced"));
    EXPECT_EQ(url->error(), std::nullopt);

    auto missing = Fetch((folder->path() / "missing.bytes").string());
    EXPECT_EQ(missing->text(), std::nullopt);
    EXPECT_EQ(missing->error(), std::optional<std::string>("NetworkError"));
    auto reports = reportMessages();
    // A fatal check, because the next line indexes the first report. Exactly one is expected, so
    // the earlier successful reads must not have reported anything.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find((folder->path() / "missing.bytes").string()), std::string::npos) << reports[0];
}

TEST_F(ResourceRequesterTest, LocalFilesAreReadByTheFileReaderNeverThroughTheHttpClient) {
    // The same file in three spellings; the last one shows that the scheme is recognised whatever
    // its case.
    for (const std::string& url : {(folder->path() / "small.bytes").string(), "file://" + (folder->path() / "small.bytes").string(),
                                   "FILE://" + (folder->path() / "small.bytes").string()}) {
        SCOPED_TRACE(url);
        auto r = ResourceWebRequester::Get();
        r->Init("small.bytes", url, true);
        r->Start();
        EXPECT_FALSE(r->www.valid());
        EXPECT_EQ(engine::net::HttpClient::InFlight(), 0u);
        EXPECT_FALSE(r->IsDone()) << "in at the first update, as an answer from a server is";
        // A started request that is not over already has an error text, "0". Callers must
        // therefore ask IsDone before they take error() for a failure.
        EXPECT_EQ(r->error(), std::optional<std::string>("0"));
        r->Update();
        ASSERT_TRUE(r->IsDone());
        EXPECT_EQ(r->text(), std::optional<std::string>("hello"));
        EXPECT_EQ(r->error(), std::nullopt);
        EXPECT_FLOAT_EQ(r->Progress(), 1.0f);
        r->Dispose();
    }
    // An empty local file is an empty body, as an empty answer is.
    auto empty = Fetch((folder->path() / "empty.bytes").string());
    EXPECT_EQ(empty->text(), std::optional<std::string>(""));
    EXPECT_EQ(empty->error(), std::optional<std::string>("bytes.Length 为0"));
    // A scheme that is neither a file nor http(s) goes to the HTTP client, which refuses it.
    auto ftp = Fetch("ftp://127.0.0.1/small.bytes");
    EXPECT_EQ(ftp->text(), std::nullopt);
    EXPECT_EQ(ftp->error(), std::optional<std::string>("NetworkError"));
}

TEST_F(ResourceRequesterTest, ALocalFileLongerThanTheLimitIsCutOff) {
    auto r = ResourceWebRequester::Get();
    r->Init("big.bytes", (folder->path() / "big.bytes").string(), true);
    // The file has 300000 bytes, one more than allowed. The limit is set after Init and before
    // Start.
    r->maxBytes = 299999;
    r->Start();
    ASSERT_TRUE(StepUntil(*r));
    // The error text is the general "NetworkError"; BodyCutOff is what tells this cause from the
    // others. The part already read is not offered as text.
    EXPECT_TRUE(r->BodyCutOff());
    EXPECT_EQ(r->text(), std::nullopt);
    EXPECT_EQ(r->error(), std::optional<std::string>("NetworkError"));
}

TEST_F(ResourceRequesterTest, ARequesterThatWasNeverStartedDoesNothing) {
    auto r = ResourceWebRequester::Get();
    r->Init("x", "http://127.0.0.1:1/x", true);
    // 100 frames of a third of a second make about 33 seconds, longer than the stall window, so
    // the watch must not run for a request that was never started.
    for (int i = 0; i < 100; ++i) {
        engine::Engine::Step(1.0f / 3.0f);
        r->Update();
    }
    EXPECT_FALSE(r->IsDone());
    EXPECT_FLOAT_EQ(r->Progress(), 0.0f);
    // Differs from the "0" of a request that is under way, so the two states can be told apart.
    EXPECT_EQ(r->error(), std::optional<std::string>("www no exit"));
    EXPECT_EQ(r->text(), std::nullopt);

    auto b = ResourceAssetBundleRequester::Get();
    b->Init("a.ab", "/nowhere/a.ab", "1", false);
    b->Update();
    EXPECT_FALSE(b->IsDone());
    EXPECT_FLOAT_EQ(b->Progress(), 0.0f);
    EXPECT_EQ(b->assetbundle(), nullptr);
}

TEST_F(ResourceRequesterTest, TheBundleRequesterOpensAPackedBundleAfterItsLeadingBytes) {
    lktest::PackedContent content;
    // One added file becomes one bundle: the path in lower case with the dot turned into an
    // underscore gives "solo/alone_txt.ab", while the asset inside keeps its case under
    // "Assets/AssetsPackage/".
    content.Add("Solo/alone.txt", "alone");
    content.Pack();
    auto b = ResourceAssetBundleRequester::Get();
    b->Init("solo/alone_txt.ab", content.BundleFile("solo/alone_txt.ab").string(), "1", false);
    // The offset of the bundle data is known right after Init, before Start opens anything.
    EXPECT_EQ(b->offest, content.OffsetOf("solo/alone_txt.ab"));
    b->Start();
    ASSERT_TRUE(StepUntil(*b));
    ASSERT_NE(b->assetbundle(), nullptr);
    EXPECT_TRUE(b->assetbundle()->Contains("Assets/AssetsPackage/Solo/alone.txt"));
    // Gives the requester back to the pool. `b` still points to it, which lets the next check
    // compare the two pointers.
    b->Dispose();

    auto missing = ResourceAssetBundleRequester::Get();
    EXPECT_EQ(missing, b) << "from the pool";
    missing->Init("x.ab", content.BundleFile("x.ab").string(), "1", false);
    missing->Start();
    ASSERT_TRUE(StepUntil(*missing));
    // The reused object must not show the bundle of its earlier use.
    EXPECT_EQ(missing->assetbundle(), nullptr);
    EXPECT_TRUE(log().Contains("Unable to open asset bundle"));
}

}  // namespace
