// A loaded bundle's assets are in the asset cache at once but decoded only when asked for.
#include <gtest/gtest.h>

#include "tests/framework/assets/ManagerTestSupport.h"

namespace {

using engine::AssetType;
using lktest::TextOf;

// These tests load a whole bundle and then look at its assets one at a time, to show that being
// cached and being decoded are separate states. One asset holds good text and the other holds
// bytes that fail to decode, so the failure message in the log marks the moment of decoding. Each
// test disposes its loader before going on.
class AssetBundleManagerLazyTest : public lktest::ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        content.Declare(R"({"bundles": {"Views/Pics": []}})")
            .Add("Views/Pics/good.txt", "good")
            .Add("Views/Pics/broken.png", "these bytes are no picture");
    }
    static constexpr const char* kBroken = "Views/Pics/broken.png";
};

TEST_F(AssetBundleManagerLazyTest, AnAssetIsDecodedWhenFirstAskedForNotWhenItsBundleLoads) {
    Manager* m = PackAndBoot();
    auto loader = m->LoadAssetBundleAsync("views/pics.ab");
    ASSERT_TRUE(StepUntil([&] { return loader->IsDone(); }));
    loader->Dispose();
    EXPECT_TRUE(m->IsAssetLoaded(kBroken)) << "cached with its bundle";
    EXPECT_EQ(TextOf(m->GetAssetCache("Views/Pics/good.txt")), "good");
    // Has to be checked before the next line, which asks for the broken asset and so causes the
    // message.
    EXPECT_FALSE(log().Contains("broken.png")) << "not decoded yet";
    EXPECT_EQ(m->GetAssetCache(kBroken), nullptr);
    EXPECT_TRUE(log().Contains("broken.png cannot be loaded"));
    // IsAssetLoaded therefore does not promise a usable asset: here it is true while GetAssetCache
    // gives null.
    EXPECT_TRUE(m->IsAssetLoaded(kBroken)) << "a path its bundle cannot give stays cached as none";
}

TEST_F(AssetBundleManagerLazyTest, AssetsNotYetAskedForStayUsableAfterTheirBundleIsUnloaded) {
    Manager* m = PackAndBoot();
    auto loader = m->LoadAssetBundleAsync("views/pics.ab");
    ASSERT_TRUE(StepUntil([&] { return loader->IsDone(); }));
    loader->Dispose();
    ASSERT_TRUE(m->UnloadAssetBundle("views/pics.ab"));
    EXPECT_FALSE(m->IsAssetBundleLoaded("views/pics.ab"));
    // The first decode happens after the bundle was closed, so the cache entry must still be able
    // to reach the asset's data.
    EXPECT_EQ(TextOf(m->GetAssetCache("Views/Pics/good.txt")), "good");
}

TEST_F(AssetBundleManagerLazyTest, UnloadingWithItsObjectsForgetsWhatWasNeverDecoded) {
    Manager* m = PackAndBoot();
    auto loader = m->LoadAssetBundleAsync("views/pics.ab");
    ASSERT_TRUE(StepUntil([&] { return loader->IsDone(); }));
    loader->Dispose();
    // With the third argument true the cache entries go too, even those that were not decoded.
    ASSERT_TRUE(m->UnloadAssetBundle("views/pics.ab", false, true));
    EXPECT_FALSE(m->IsAssetLoaded("Views/Pics/good.txt"));
    EXPECT_EQ(TextOf(LoadNow("Views/Pics/good.txt")), "good") << "opened again";
}

}  // namespace
