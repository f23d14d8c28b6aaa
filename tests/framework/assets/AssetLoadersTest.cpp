// Bundle loaders and asset loaders against the manager's caches, and their pools.
#include <gtest/gtest.h>

#include "framework/assets/AssetAsyncLoader.h"
#include "framework/assets/AssetBundleAsyncLoader.h"
#include "platform/assets/AudioClip.h"
#include "tests/framework/assets/ManagerTestSupport.h"

namespace {

using namespace AssetBundles;
using engine::AssetType;

// Drives the bundle and asset loaders by hand or through the manager, and checks what they leave
// in the manager's caches. Loading one asset first puts its bundle and dependencies in the cache,
// which then decides what a later loader still has to wait for. The second half covers the pools
// behind Get and Dispose, where a returned object is reused with its old sequence number.
class AssetLoadersTest : public lktest::ManagerTest {};

TEST_F(AssetLoadersTest, ABundleLoaderWhoseBundlesAreAllLoadedIsDoneOnItsFirstUpdate) {
    lktest::AddSampleContent(content);
    Manager* m = PackAndBoot();
    LoadNow("Views/Main/one.txt");

    auto loader = AssetBundleAsyncLoader::Get();
    // Loading one.txt has already cached views/main.ab, art/depa.ab and art/depb.ab, so nothing is
    // left to wait for. Init still does not finish the loader: the asset is cached and IsDone
    // turns true in Update, so code that tests IsDone right after Init sees false.
    loader->Init("views/main.ab", "Views/Main/three.txt", m->curManifest()->GetAllDependencies("views/main.ab"));
    EXPECT_EQ(loader->waitingCount, 0);
    EXPECT_FALSE(loader->IsDone());
    EXPECT_FALSE(m->IsAssetLoaded("Views/Main/three.txt"));
    loader->Update();
    EXPECT_TRUE(loader->IsDone());
    EXPECT_FLOAT_EQ(loader->Progress(), 1.0f);
    EXPECT_EQ(loader->assetbundle, m->GetAssetBundleCache("views/main.ab"));
    EXPECT_EQ(lktest::TextOf(m->GetAssetCache("Views/Main/three.txt")), "three");
    EXPECT_FALSE(m->IsAssetLoaded("Views/Main/two.txt")) << "only the named asset";
    loader->Dispose();
}

TEST_F(AssetLoadersTest, ABundleLoaderWaitsForItsBundleAndEveryDependencyItLacks) {
    lktest::AddSampleContent(content);
    Manager* m = PackAndBoot();
    LoadNow("Art/DepA/a.txt");
    auto loader = std::static_pointer_cast<AssetBundleAsyncLoader>(m->LoadAssetBundleAsync("views/main.ab", {}));
    // art/depa.ab is already cached and is left out. The loader's own bundle comes first, then the
    // missing dependencies.
    EXPECT_EQ(loader->waitingList, (std::vector<std::string>{"views/main.ab", "art/depb.ab"}));
    EXPECT_EQ(loader->waitingCount, 2);
    EXPECT_FLOAT_EQ(loader->Progress(), 0.0f);
    ASSERT_TRUE(StepUntil([&] { return loader->IsDone(); }));
    EXPECT_TRUE(loader->waitingList.empty());
    loader->Dispose();
}

TEST_F(AssetLoadersTest, AnAudioLoadPreparesAClipThatNeitherStreamsNorPreloads) {
    content.Add("Audio/Sfx/click.ogg", "OggS click")
        .Add("Audio/Sfx/click.ogg.meta.json", R"({"audio": {"loadType": "CompressedInMemory", "preloadAudioData": false}})")
        .Add("Audio/Sfx/music.ogg", "OggS music")
        .Add("Audio/Sfx/music.ogg.meta.json", R"({"audio": {"loadType": "Streaming", "preloadAudioData": false}})")
        .Declare(R"({"bundles": {"Audio/Sfx": []}})");
    PackAndBoot();
    // Both clips have preloadAudioData turned off, so the Loaded state of click must come from the
    // load path and not from its settings.
    auto click = engine::AssetAs<engine::AudioClip>(LoadNow("Audio/Sfx/click.ogg", AssetType::AudioClip));
    auto music = engine::AssetAs<engine::AudioClip>(LoadNow("Audio/Sfx/music.ogg", AssetType::AudioClip));
    ASSERT_TRUE(click && music);
    EXPECT_EQ(click->loadState(), engine::AudioDataLoadState::Loaded);
    EXPECT_EQ(music->loadState(), engine::AudioDataLoadState::Unloaded) << "a streamed clip is not preloaded";
}

TEST_F(AssetLoadersTest, AnAssetLoaderMadeWithItsAssetIsDoneAtOnce) {
    auto loader = AssetAsyncLoader::Get();
    auto asset = std::make_shared<engine::TextAsset>("x");
    loader->Init("A/b.txt", asset);
    EXPECT_TRUE(loader->IsDone());
    EXPECT_FLOAT_EQ(loader->Progress(), 1.0f);
    EXPECT_EQ(loader->asset, asset);
    // An update after completion must leave the asset in place.
    loader->Update();
    EXPECT_EQ(loader->asset, asset);
    loader->Dispose();
    // Dispose drops the asset, so a loader waiting in the pool does not keep it alive.
    EXPECT_EQ(loader->asset, nullptr);
}

// ---- pools ----

template <typename T>
class PoolTest : public lktest::EngineTest {};
using Pooled = ::testing::Types<ResourceWebRequester, ResourceAssetBundleRequester, AssetBundleAsyncLoader, AssetAsyncLoader>;
// Runs the pool test below once for each of the four pooled classes.
TYPED_TEST_SUITE(PoolTest, Pooled);

TYPED_TEST(PoolTest, DisposedObjectsComeBackFirstInFirstOutAndKeepTheirSequence) {
    auto a = TypeParam::Get();
    auto b = TypeParam::Get();
    EXPECT_EQ(a->Sequence, 1);
    EXPECT_EQ(b->Sequence, 2);
    a->Dispose();
    b->Dispose();
    b->Dispose();  // a second Dispose must not hand the object out twice
    auto first = TypeParam::Get();
    auto second = TypeParam::Get();
    // Both recycled objects are still held here, so the pool must create a new one. Had the second
    // Dispose queued b again, this call would return b and the comparison below would fail. The
    // sequence runs 1, 2 for the recycled pair and 3 for the new object.
    auto fresh = TypeParam::Get();
    EXPECT_EQ(first, a);
    EXPECT_EQ(second, b);
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);
    EXPECT_EQ(first->Sequence, 1);
    EXPECT_EQ(second->Sequence, 2);
    EXPECT_EQ(fresh->Sequence, 3);
}

TEST(PoolSequenceTest, EachClassCountsItsOwnObjects) {
    // There is no fixture here, so the test resets the engine itself: first to make the counters
    // start at 1 whatever ran before, and at the end to leave no state behind.
    engine::Engine::Reset();
    auto web = ResourceWebRequester::Get();
    auto file = ResourceAssetBundleRequester::Get();
    auto web2 = ResourceWebRequester::Get();
    EXPECT_EQ(web->Sequence, 1);
    EXPECT_EQ(file->Sequence, 1);
    EXPECT_EQ(web2->Sequence, 2);
    engine::Engine::Reset();
}

}  // namespace
