// Loading assets by package path through the manager, on bundles packed by the packer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <tuple>

#include "tests/framework/assets/ManagerTestSupport.h"

namespace {

using engine::AssetType;
using lktest::TextOf;

// These tests take a package path through the manager: the path map names the bundle, its
// dependencies are queued with it, and the asset is delivered once they have opened. An unmapped
// path or a cached asset is answered inside the call, while other loads need frames to be stepped.
// Some tests change the packed files first, which has to happen between packing and booting, so
// that the manager starts on the changed files. Failures are delivered as null instead of leaving
// a caller waiting.
class AssetBundleManagerLoadTest : public lktest::ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        lktest::AddSampleContent(content);
    }
};

TEST_F(AssetBundleManagerLoadTest, InitializeReadsTheManifestAndThePathMap) {
    Manager* m = PackAndBoot();
    ASSERT_NE(m->curManifest(), nullptr);
    // The comparison is between vectors, so the order of the dependencies counts as well as their
    // names.
    EXPECT_EQ(m->curManifest()->GetAllDependencies("views/main.ab"),
              (std::vector<std::string>{"art/depa.ab", "art/depb.ab"}));
    std::string bundle, asset;
    ASSERT_TRUE(m->MapAssetPath("Views/Main/two.txt", bundle, asset));
    EXPECT_EQ(bundle, "views/main.ab");
    EXPECT_EQ(asset, "Views/Main/two.txt");
    EXPECT_FALSE(m->IsProsessRunning());
    // The map's bundle was opened for its text only.
    EXPECT_FALSE(m->IsAssetBundleLoaded("assetsresmap_bytes.ab"));
    EXPECT_TRUE(reportMessages().empty());
}

TEST_F(AssetBundleManagerLoadTest, UnmappedPathIsLoggedAndDeliveredAsNoneAtOnce) {
    Manager* m = PackAndBoot();
    int calls = 0;
    // Starts as a real asset, so that null afterwards proves the callback ran and delivered none.
    engine::AssetPtr got = std::make_shared<engine::TextAsset>("placeholder");
    m->LoadAssetAsync("Views/Main/missing.txt", AssetType::Any, [&](engine::AssetPtr a) {
        got = a;
        ++calls;
    });
    // No frame has been stepped, so the delivery can only have come from inside the load call.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(reportMessages(), (std::vector<std::string>{"No assetbundle at asset path :Views/Main/missing.txt"}));
    EXPECT_FALSE(m->IsProsessRunning());
}

TEST_F(AssetBundleManagerLoadTest, SecondLoadIsAnsweredFromTheCacheInTheSameCall) {
    Manager* m = PackAndBoot();
    engine::AssetPtr first = LoadNow("Views/Main/one.txt");
    ASSERT_EQ(TextOf(first), "one");
    EXPECT_TRUE(m->IsAssetLoaded("Views/Main/one.txt"));

    std::vector<std::tuple<int, engine::AssetPtr, int>> lua;
    Manager::luaLoadCallBackBinder = [&] {
        return [&](int id, engine::AssetPtr asset, int kind) { lua.emplace_back(id, asset, kind); };
    };
    m->InitLuaCallbacks();
    m->LoadAssetAsync("Views/Main/one.txt", AssetType::Any, 42);
    // Script numbers are served from the cache in the same call too, so a script must be ready for
    // its callback before the load returns.
    ASSERT_EQ(lua.size(), 1u);
    EXPECT_EQ(std::get<0>(lua[0]), 42);
    EXPECT_EQ(std::get<1>(lua[0]), first);
    EXPECT_EQ(std::get<2>(lua[0]), static_cast<int>(AssetBundles::LoadCallBackType::Async));
    EXPECT_FALSE(m->IsProsessRunning());
}

TEST_F(AssetBundleManagerLoadTest, BundleWithTwoDependenciesQueuesThreeRequestsAndOpensThemAll) {
    Manager* m = PackAndBoot();
    bool delivered = false;
    engine::AssetPtr got;
    m->LoadAssetAsync("Views/Main/two.txt", AssetType::Any, [&](engine::AssetPtr a) {
        got = a;
        delivered = true;
    });
    // One request for views/main.ab and one for each of its two dependencies, all queued before
    // the first frame.
    EXPECT_EQ(m->QueuedRequesterCount(), 3u);
    ASSERT_TRUE(StepUntil([&] { return delivered; }));
    EXPECT_EQ(TextOf(got), "two");
    for (const char* name : {"views/main.ab", "art/depa.ab", "art/depb.ab"}) {
        EXPECT_TRUE(m->IsAssetBundleLoaded(name)) << name;
        EXPECT_NE(m->GetAssetBundleCache(name), nullptr) << name;
    }
    // Only the asked-for asset is cached; its neighbours load on request.
    EXPECT_FALSE(m->IsAssetLoaded("Views/Main/one.txt"));
    EXPECT_FALSE(m->IsProsessRunning());
}

TEST_F(AssetBundleManagerLoadTest, ABurstNeverRunsMoreThanTenRequests) {
    lktest::PackedContent burst;
    std::string decl = R"({"bundles": {)";
    for (int i = 0; i < 12; ++i) {
        std::string b = "Burst/B" + std::to_string(i), d1 = b + "x", d2 = b + "y";
        // Each bundle gets two dependencies of its own, such as B0 with B0x and B0y. Nothing is
        // shared, so 12 loads make 12 * 3 = 36 requests.
        decl += (i ? "," : "") + ("\"" + d1 + "\": [], \"" + d2 + "\": [], \"" + b + "\": [\"" + d1 + "\", \"" + d2 + "\"]");
        burst.Add(b + "/asset.txt", "asset " + std::to_string(i)).Add(d1 + "/x.txt", "x").Add(d2 + "/y.txt", "y");
    }
    burst.Declare(decl + "}}");
    burst.Pack();
    // The manager must find this content and not the fixture's, so the path is set before Boot.
    engine::Application::streamingAssetsPath = (burst.root().path() / "out").string();
    Manager* m = Boot();

    std::vector<std::string> got(12);
    int delivered = 0;
    // The index is captured by value, because the callbacks run in later frames, when the loop
    // variable is gone.
    for (int i = 0; i < 12; ++i)
        m->LoadAssetAsync("Burst/B" + std::to_string(i) + "/asset.txt", AssetType::Any, [&, i](engine::AssetPtr a) {
            got[static_cast<size_t>(i)] = TextOf(a);
            ++delivered;
        });
    EXPECT_EQ(m->QueuedRequesterCount(), 36u);
    // The first frame moves ten requests from the queue to the running list: 36 - 10 = 26 stay
    // queued.
    StepFrames(1);
    EXPECT_EQ(m->RunningRequesterCount(), 10u);
    EXPECT_EQ(m->QueuedRequesterCount(), 26u);
    size_t most = 0;
    // The running count is sampled after each frame to find its peak. The limit of 500 frames
    // makes a stuck queue fail the test instead of hanging it.
    for (int frame = 0; frame < 500 && delivered < 12; ++frame) {
        StepFrames(1);
        most = std::max(most, m->RunningRequesterCount());
    }
    EXPECT_EQ(delivered, 12);
    EXPECT_EQ(most, 10u);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(got[static_cast<size_t>(i)], "asset " + std::to_string(i));
    EXPECT_FALSE(m->IsProsessRunning());
}

TEST_F(AssetBundleManagerLoadTest, LoadsFinishedInOneFrameAreDeliveredLatestFirst) {
    Manager* m = PackAndBoot();
    // The frame number is kept with each text, to tell an order within one frame from deliveries
    // spread over several.
    std::vector<std::pair<std::string, long long>> order;
    for (const char* path : {"Views/Main/one.txt", "Views/Main/two.txt", "Views/Main/three.txt"})
        m->LoadAssetAsync(path, AssetType::Any, [&](engine::AssetPtr a) { order.emplace_back(TextOf(a), engine::Time::frameCount); });
    ASSERT_TRUE(StepUntil([&] { return order.size() == 3; }));
    EXPECT_EQ(order[0].first, "three");
    EXPECT_EQ(order[1].first, "two");
    EXPECT_EQ(order[2].first, "one");
    // Frame numbers do not go down, so if the first and the last delivery agree, the middle one
    // does too.
    EXPECT_EQ(order[0].second, order[2].second) << "all three in the frame their bundles came in";
}

TEST_F(AssetBundleManagerLoadTest, PersistentCopyOfABundleIsPreferredOverThePackagedOne) {
    content.Pack();
    lktest::PackedContent update;
    lktest::AddSampleContent(update);
    update.Add("Solo/alone.txt", "downloaded");
    update.Pack();
    // Just this one bundle is copied, so the persistent folder holds a partial update and the
    // others must still come from the packaged content.
    lktest::WriteFile(persistent.path() / "AssetBundles" / "solo/alone_txt.ab",
                      lktest::ReadFile(update.BundleFile("solo/alone_txt.ab")));
    Boot();
    EXPECT_EQ(TextOf(LoadNow("Solo/alone.txt")), "downloaded");
    EXPECT_EQ(TextOf(LoadNow("Views/Main/one.txt")), "one");
}

TEST_F(AssetBundleManagerLoadTest, ABundleThatCannotOpenIsLoadedAsNoneAndItsAssetsDeliveredAsNone) {
    content.Pack();
    // Spoiled after packing, so the manifest and the path map still name the bundle and the load
    // gets as far as opening it.
    lktest::WriteFile(content.BundleFile("solo/alone_txt.ab"), "not a bundle");
    Manager* m = Boot();
    auto loader = m->LoadAssetAsync("Solo/alone.txt", AssetType::Any);
    ASSERT_TRUE(StepUntil([&] { return loader->IsDone(); })) << "a loader delivered as none is done";
    EXPECT_EQ(loader->asset, nullptr);
    // A bundle that failed to open counts as loaded with null in its place. Code that needs the
    // bundle has to check the cached pointer as well.
    EXPECT_TRUE(m->IsAssetBundleLoaded("solo/alone_txt.ab"));
    EXPECT_EQ(m->GetAssetBundleCache("solo/alone_txt.ab"), nullptr);
    auto messages = reportMessages();
    // Searched for in the list and not compared with the whole of it, so other reports from the
    // failed open are allowed.
    EXPECT_NE(std::find(messages.begin(), messages.end(), "Solo/alone.txt   asset为空"), messages.end());
}

TEST_F(AssetBundleManagerLoadTest, AScriptBundleLoadCachesEveryAssetOfIt) {
    Manager* m = PackAndBoot();
    // Loading the bundle itself puts all its assets in the cache, unlike a load of one asset,
    // which caches just that one.
    auto loader = m->LoadAssetBundleAsync("views/main.ab");
    ASSERT_TRUE(StepUntil([&] { return loader->IsDone(); }));
    ASSERT_NE(loader->assetbundle, nullptr);
    for (const char* path : {"Views/Main/one.txt", "Views/Main/two.txt", "Views/Main/three.txt"})
        EXPECT_TRUE(m->IsAssetLoaded(path)) << path;
    loader->Dispose();
    int calls = 0;
    m->LoadAssetAsync("Views/Main/three.txt", AssetType::Any, [&](engine::AssetPtr a) {
        EXPECT_EQ(TextOf(a), "three");
        ++calls;
    });
    // The cache entries outlive the loader: after its Dispose the asset is still delivered within
    // the call.
    EXPECT_EQ(calls, 1);
}

TEST_F(AssetBundleManagerLoadTest, ANameThatIsNotAContentPathIsNeverOpened) {
    Manager* m = PackAndBoot();
    // A real bundle where the climbing name would lead, so that opening it would succeed.
    std::filesystem::path outside = content.out().parent_path() / "outside.ab";
    std::filesystem::copy_file(content.BundleFile("solo/alone_txt.ab"), outside);
    auto loader = m->LoadAssetBundleAsync("../outside.ab");
    ASSERT_TRUE(StepUntil([&] { return loader->IsDone(); }));
    EXPECT_EQ(loader->assetbundle, nullptr);
    // A file that was not found would give a null bundle too. The log line shows that the name
    // itself was refused.
    EXPECT_TRUE(log().Contains("Refused content file name \"../outside.ab\""));
    loader->Dispose();
}

TEST_F(AssetBundleManagerLoadTest, WithoutThePathMapInitializeEndsWithAnEmptyMap) {
    content.Pack();
    // The manifest is a separate file and still loads, so the boot completes with dependencies
    // known but no path mapped.
    std::filesystem::remove(content.BundleFile("assetsresmap_bytes.ab"));
    Manager* m = Boot();
    ASSERT_NE(m->assetsPathMap(), nullptr);
    EXPECT_EQ(m->assetsPathMap()->Count(), 0u);
    EXPECT_NE(m->curManifest()->assetbundleManifest(), nullptr);
    auto loader = m->LoadAssetAsync("Views/Main/one.txt", AssetType::Any);
    // With an empty map each path is unmapped, so the loader is already done when it is returned.
    EXPECT_TRUE(loader->IsDone());
    EXPECT_EQ(loader->asset, nullptr);
}

}  // namespace
