// File reads, uncached bundle opens and downloads through the manager's request queue.
#include <gtest/gtest.h>

#include "framework/core/URLSetting.h"
#include "platform/net/HttpClient.h"
#include "tests/framework/assets/ManagerTestSupport.h"
#include "tools/content_server/ContentServer.h"

namespace {

// These tests use the requests that bypass the asset cache: reading a file, opening a bundle for
// the caller alone, and downloading from a local content server. The caller waits for the request
// to finish, takes its result, and then disposes it. Downloads need the server address to be set
// first, and the server is stopped once they have finished.
class AssetBundleManagerRequestTest : public lktest::ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        engine::net::HttpClient::SetPollWait(5);
        lktest::AddSampleContent(content);
    }
};

TEST_F(AssetBundleManagerRequestTest, FileRequestsReadThePersistentCopyUnlessOnlyThePackagedOneIsAsked) {
    Manager* m = PackAndBoot();
    // The persistent copy has a different text from the packaged one, so the text read tells which
    // file was used. The second argument true limits the request to the packaged file.
    lktest::WriteFile(persistent.path() / "AssetBundles" / "version.bytes", "downloaded");
    auto either = m->RequestAssetFileAsync("version.bytes", false);
    auto packaged = m->RequestAssetFileAsync("version.bytes", true);
    ASSERT_TRUE(StepUntil([&] { return either->IsDone() && packaged->IsDone(); }));
    EXPECT_EQ(either->text(), std::optional<std::string>("downloaded"));
    EXPECT_EQ(packaged->text(), std::optional<std::string>("1.0.0\n1.0.0\n1"));
    EXPECT_FALSE(m->IsProsessRunning()) << "finished requests that do not cache are left to their caller";
    either->Dispose();
    packaged->Dispose();
}

TEST_F(AssetBundleManagerRequestTest, AnUncachedBundleOpenCountsNothingAndCachesNothing) {
    Manager* m = PackAndBoot();
    auto request = m->RequestAssetBundleAsync("views/main.ab");
    ASSERT_TRUE(StepUntil([&] { return request->IsDone(); }));
    ASSERT_NE(request->assetbundle(), nullptr);
    EXPECT_FALSE(m->IsAssetBundleLoaded("views/main.ab"));
    EXPECT_EQ(m->GetReferenceCount("views/main.ab"), 0);
    // The manager keeps no record of this bundle, so the caller must close it. That comes before
    // Dispose, because the bundle is reached through the request.
    request->assetbundle()->Unload(true);
    request->Dispose();
}

TEST_F(AssetBundleManagerRequestTest, BundleOpensAndFileRequestsOfOneNameDoNotMeet) {
    content.Pack();
    contentserver::ContentServer server(content.out().string());
    server.Start();
    URLSetting::SERVER_RESOURCE_URL = server.BaseUrl();
    Manager* m = Boot();

    // Three requests for one name run side by side. Each must end with its own result and must not
    // be taken for a duplicate of another.
    auto opening = m->LoadAssetBundleAsync("views/main.ab");
    auto uncached = m->RequestAssetBundleAsync("views/main.ab");
    auto download = m->DownloadAssetBundleAsync("views/main.ab");
    ASSERT_NE(download, nullptr);
    EXPECT_NE(m->GetAssetBundleAsyncCreater("views/main.ab"), nullptr);
    // The lookup finds the request that opens the bundle and not the download, though both carry
    // the same name.
    EXPECT_NE(m->GetAssetBundleAsyncCreater("views/main.ab"), download);
    ASSERT_TRUE(StepUntil([&] { return opening->IsDone() && uncached->IsDone() && download->IsDone(); }, 4000));
    EXPECT_NE(opening->assetbundle, nullptr);
    EXPECT_NE(uncached->assetbundle(), nullptr);
    EXPECT_EQ(download->error(), std::nullopt);
    EXPECT_EQ(download->bytes(), lktest::ReadFile(content.BundleFile("views/main.ab")));
    // The finished load gave back its references, and neither the uncached open nor the download
    // had added one.
    EXPECT_EQ(m->GetReferenceCount("views/main.ab"), 0);
    opening->Dispose();
    uncached->assetbundle()->Unload(false);
    uncached->Dispose();
    download->Dispose();
    server.Stop();
}

TEST_F(AssetBundleManagerRequestTest, DownloadsNeedAnAddressAndShareTheOneInFlight) {
    Manager* m = PackAndBoot();
    // Without an address nothing is queued: the call reports and returns null, so callers have to
    // check the result.
    EXPECT_EQ(m->DownloadAssetFileAsync("views/main.ab"), nullptr);
    EXPECT_EQ(reportMessages(), (std::vector<std::string>{"You should set download url first!!!"}));
    clearReports();

    contentserver::ContentServer server(content.out().string());
    // The held answer keeps the first download in flight until ReleaseHeld. Otherwise it might
    // finish before the second call, and there would be nothing to share.
    server.SetHold("/views/main.ab", 10);
    server.Start();
    URLSetting::SERVER_RESOURCE_URL = server.BaseUrl();
    auto first = m->DownloadAssetFileAsync("views/main.ab");
    auto again = m->DownloadAssetFileAsync("views/main.ab");
    // Both callers hold the same request, so it is disposed once, through the first pointer.
    EXPECT_EQ(again, first);
    // The two literals join without a space, so the expected text ends in
    // "requesterviews/main.ab".
    EXPECT_EQ(reportMessages(), (std::vector<std::string>{"have exist one download requester" "views/main.ab"}));
    EXPECT_EQ(m->DownloadAssetFileAsync("../escape.ab"), nullptr);
    server.ReleaseHeld();
    ASSERT_TRUE(StepUntil([&] { return first->IsDone(); }, 4000));
    EXPECT_EQ(first->error(), std::nullopt);
    // One request reached the server, so the repeated call was answered locally and the climbing
    // name was never sent.
    EXPECT_EQ(server.Requests().size(), 1u);

    // Sharing ends when the download finishes, and the same name can then be fetched again.
    auto later = m->DownloadAssetFileAsync("views/main.ab");
    EXPECT_NE(later, nullptr) << "a finished download is no longer in flight";
    ASSERT_TRUE(StepUntil([&] { return later->IsDone(); }, 4000));
    first->Dispose();
    later->Dispose();
    server.Stop();
}

}  // namespace
