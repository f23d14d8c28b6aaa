// Reference counts, unloading, residency, language protection and the clean-up of the manager.
#include <gtest/gtest.h>

#include <map>

#include "tests/framework/assets/ManagerTestSupport.h"

namespace {

using engine::AssetType;
using lktest::TextOf;

// These tests follow a bundle's reference count from the start of a load to its unload, and check
// when an unload closes the bundle or is refused. A finished load leaves the asked-for bundle at
// zero and one reference on each dependency, and unloading the bundle gives those back. Residency
// and the current language list protect a bundle apart from its count. Counts are read either
// right after the load call, while the requests are in flight, or after frames have been stepped
// until nothing runs.
class AssetBundleManagerCountTest : public lktest::ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        lktest::AddSampleContent(content);
    }
    // Gathers the counts in one map, so that a failed comparison prints the named bundles side by
    // side.
    std::map<std::string, int> Counts(std::initializer_list<const char*> names) {
        std::map<std::string, int> out;
        for (const char* n : names) out[n] = Manager::Instance()->GetReferenceCount(n);
        return out;
    }
};

using Counted = std::map<std::string, int>;

TEST_F(AssetBundleManagerCountTest, AFreshLoadGivesBackItsOwnReferencesAndItsDependenciesKeepOne) {
    Manager* m = PackAndBoot();
    m->LoadAssetAsync("Views/Main/one.txt", AssetType::Any, [](engine::AssetPtr) {});
    // In flight: the loader's and the request's reference on each.
    EXPECT_EQ(Counts({"views/main.ab", "art/depa.ab", "art/depb.ab"}),
              (Counted{{"views/main.ab", 2}, {"art/depa.ab", 2}, {"art/depb.ab", 2}}));
    // Of the two references on each bundle, views/main.ab gives back both, 2 to 0. Each dependency
    // gives back one, 2 to 1, and the one left is held on behalf of views/main.ab.
    ASSERT_TRUE(StepUntil([&] { return !m->IsProsessRunning(); }));
    EXPECT_EQ(Counts({"views/main.ab", "art/depa.ab", "art/depb.ab"}),
              (Counted{{"views/main.ab", 0}, {"art/depa.ab", 1}, {"art/depb.ab", 1}}));
}

TEST_F(AssetBundleManagerCountTest, ASecondLoadWhileTheRequestIsInFlightCountsAndGivesBackItsOwn) {
    Manager* m = PackAndBoot();
    m->LoadAssetAsync("Views/Main/one.txt", AssetType::Any, [](engine::AssetPtr) {});
    m->LoadAssetAsync("Views/Main/two.txt", AssetType::Any, [](engine::AssetPtr) {});
    // The second load joins the request already in flight, so it adds just its own loader's
    // reference: 2 + 1 = 3.
    EXPECT_EQ(m->GetReferenceCount("views/main.ab"), 3);
    ASSERT_TRUE(StepUntil([&] { return !m->IsProsessRunning(); }));
    // Both loads leave a reference on each dependency, although they came through the same bundle.
    // The dependencies therefore end at 2 and not at 1.
    EXPECT_EQ(Counts({"views/main.ab", "art/depa.ab", "art/depb.ab"}),
              (Counted{{"views/main.ab", 0}, {"art/depa.ab", 2}, {"art/depb.ab", 2}}));
}

TEST_F(AssetBundleManagerCountTest, ASharedDependencySurvivesTheUnloadOfOneOfTwoDependantsLoadedTogether) {
    Manager* m = PackAndBoot();
    m->LoadAssetAsync("Views/Left/l.txt", AssetType::Any, [](engine::AssetPtr) {});
    m->LoadAssetAsync("Views/Right/r.txt", AssetType::Any, [](engine::AssetPtr) {});
    ASSERT_TRUE(StepUntil([&] { return !m->IsProsessRunning(); }));
    EXPECT_EQ(m->GetReferenceCount("art/shared.ab"), 2);
    // Taken before the unloads, so that the bundle object itself can still be asked whether it was
    // closed once the manager has dropped it.
    auto shared = m->GetAssetBundleCache("art/shared.ab");
    ASSERT_NE(shared, nullptr);

    // Takes one reference from the shared bundle, 2 to 1, which keeps it open for views/right.ab.
    EXPECT_TRUE(m->UnloadAssetBundle("views/left.ab", false, true, true));
    EXPECT_FALSE(m->IsAssetBundleLoaded("views/left.ab"));
    EXPECT_EQ(m->GetReferenceCount("art/shared.ab"), 1);
    EXPECT_TRUE(m->IsAssetBundleLoaded("art/shared.ab"));
    EXPECT_FALSE(shared->isUnloaded());

    // Takes the last reference, 1 to 0, and this is what closes the shared bundle.
    EXPECT_TRUE(m->UnloadAssetBundle("views/right.ab", false, true, true));
    EXPECT_EQ(m->GetReferenceCount("art/shared.ab"), 0);
    EXPECT_FALSE(m->IsAssetBundleLoaded("art/shared.ab"));
    EXPECT_TRUE(shared->isUnloaded());
}

TEST_F(AssetBundleManagerCountTest, UnloadingWithDependenciesClosesThoseWhoseCountEnds) {
    Manager* m = PackAndBoot();
    LoadNow("Views/Main/one.txt");
    // One load left each dependency at 1, so this single unload brings both to 0 and closes them
    // along with views/main.ab.
    EXPECT_TRUE(m->UnloadAssetBundle("views/main.ab"));
    for (const char* name : {"views/main.ab", "art/depa.ab", "art/depb.ab"}) {
        EXPECT_FALSE(m->IsAssetBundleLoaded(name)) << name;
        EXPECT_EQ(m->GetReferenceCount(name), 0) << name;
    }
    // Opened again on the next load.
    EXPECT_EQ(TextOf(LoadNow("Views/Main/two.txt")), "two");
    EXPECT_TRUE(m->IsAssetBundleLoaded("art/depa.ab"));
}

TEST_F(AssetBundleManagerCountTest, CommonAndUiDependenciesKeepTheirCountOnUnload) {
    Manager* m = PackAndBoot();
    LoadNow("Views/WithCommon/w.txt");
    EXPECT_EQ(m->GetReferenceCount("common/base.ab"), 1);
    EXPECT_TRUE(m->UnloadAssetBundle("views/withcommon.ab"));
    // The unload does not take back the reference on this dependency, so it stays at 1 and the
    // bundle stays open with no dependant loaded.
    EXPECT_EQ(m->GetReferenceCount("common/base.ab"), 1);
    EXPECT_TRUE(m->IsAssetBundleLoaded("common/base.ab"));
}

TEST_F(AssetBundleManagerCountTest, UnloadIsRefusedForReferencedResidentAndLanguageBundles) {
    Manager* m = PackAndBoot();
    LoadNow("Views/Main/one.txt");
    LoadNow("Language/cn/strings.txt");

    // The second argument lets an unload pass over residency, as shown below, but not over
    // references: art/depa.ab still has a count of 1.
    EXPECT_FALSE(m->UnloadAssetBundle("art/depa.ab", true)) << "held by views/main.ab";
    EXPECT_TRUE(m->IsAssetBundleLoaded("art/depa.ab"));

    m->SetAssetBundleResident("views/main.ab", true);
    EXPECT_FALSE(m->UnloadAssetBundle("views/main.ab"));
    EXPECT_TRUE(m->IsAssetBundleLoaded("views/main.ab"));
    // The same call that was just refused goes through once the second argument is true.
    EXPECT_TRUE(m->UnloadAssetBundle("views/main.ab", true));
    EXPECT_FALSE(m->IsAssetBundleLoaded("views/main.ab"));

    // Protection by language is stronger than residency, since even the second argument does not
    // lift it.
    m->RefreshLanguageCache({"cn"});
    EXPECT_FALSE(m->UnloadAssetBundle("language/cn.ab", true, true));
    EXPECT_TRUE(m->IsAssetBundleLoaded("language/cn.ab"));
    // The new list replaces the old one instead of adding to it, so "cn" loses its protection
    // here.
    m->RefreshLanguageCache({"en"});
    EXPECT_TRUE(m->UnloadAssetBundle("language/cn.ab", true, true));
    EXPECT_FALSE(m->IsAssetBundleLoaded("language/cn.ab"));
}

TEST_F(AssetBundleManagerCountTest, UnloadWithItsObjectsDestroysThemAndALaterLoadOpensTheBundleAgain) {
    Manager* m = PackAndBoot();
    engine::AssetPtr first = LoadNow("Views/Main/one.txt");
    ASSERT_NE(first, nullptr);
    // The third argument makes the unload destroy the assets that came from the bundle and drop
    // them from the cache. Without it they stay, as the next test shows.
    EXPECT_TRUE(m->UnloadAssetBundle("views/main.ab", false, true, true));
    EXPECT_TRUE(first->IsDestroyed());
    EXPECT_FALSE(m->IsAssetLoaded("Views/Main/one.txt"));

    engine::AssetPtr again = LoadNow("Views/Main/one.txt");
    ASSERT_NE(again, nullptr);
    // The old pointer is still held, so its address cannot have been used again, and a different
    // pointer does prove a new object.
    EXPECT_NE(again, first);
    EXPECT_FALSE(again->IsDestroyed());
    EXPECT_EQ(TextOf(again), "one");
}

TEST_F(AssetBundleManagerCountTest, UnloadWithoutItsObjectsKeepsCachedAssetsUsable) {
    Manager* m = PackAndBoot();
    engine::AssetPtr first = LoadNow("Views/Main/one.txt");
    EXPECT_TRUE(m->UnloadAssetBundle("views/main.ab"));
    EXPECT_FALSE(first->IsDestroyed());
    int calls = 0;
    // The bundle is closed, yet the cached asset answers within this call. No frame is stepped
    // before the counter is checked.
    m->LoadAssetAsync("Views/Main/one.txt", AssetType::Any, [&](engine::AssetPtr a) {
        EXPECT_EQ(a, first);
        ++calls;
    });
    EXPECT_EQ(calls, 1);
}

TEST_F(AssetBundleManagerCountTest, UnusedBundleUnloadsAssertThatOnlyResidentOnesHaveNoReferences) {
    Manager* m = PackAndBoot();
    LoadNow("Views/Main/one.txt");
    clearReports();
    // After the load views/main.ab stands at 0 but is not resident, so this call finds nothing to
    // unload.
    EXPECT_EQ(m->UnloadAllUnusedResidentAssetBundles(), 0);
    EXPECT_FALSE(m->UnloadUnusedAssetBundle("art/depa.ab"));
    EXPECT_TRUE(reportMessages().empty());

    // A count of 0 is enough for the unload to go through. The report comes in addition, because
    // the bundle is not resident.
    EXPECT_TRUE(m->UnloadUnusedAssetBundle("views/main.ab"));
    EXPECT_EQ(reportMessages(), (std::vector<std::string>{"Only resident abs can exist with ref count 0 !!!"}));
    clearReports();
    LoadNow("Solo/alone.txt");
    // With residency set, the same unload at count 0 passes without a report.
    m->SetAssetBundleResident("solo/alone_txt.ab", true);
    EXPECT_TRUE(m->UnloadUnusedAssetBundle("solo/alone_txt.ab"));
    EXPECT_TRUE(reportMessages().empty());
}

TEST_F(AssetBundleManagerCountTest, AssetResidencyNamesTheBundleOfThePath) {
    Manager* m = PackAndBoot();
    // Residency belongs to bundles, so naming one asset marks the whole bundle its path maps to,
    // neighbours included.
    m->SetAssetResident("Views/Main/two.txt", true);
    EXPECT_TRUE(m->IsAssetBundleResident("views/main.ab"));
    m->SetAssetResident("Views/Main/two.txt", false);
    EXPECT_FALSE(m->IsAssetBundleResident("views/main.ab"));
    // An empty path is ignored without a report, whereas an unmapped one is reported. That leaves
    // exactly one message.
    m->SetAssetResident("", true);
    m->SetAssetResident("Nowhere/x.txt", true);
    EXPECT_EQ(reportMessages(), (std::vector<std::string>{"No assetbundle at asset path :Nowhere/x.txt"}));
}

TEST_F(AssetBundleManagerCountTest, CleanupWaitsForRunningLoadsThenInitializeServesAgain) {
    Manager* m = PackAndBoot();
    LoadNow("Views/Main/one.txt");
    m->SetAssetBundleResident("views/main.ab", true);
    bool delivered = false;
    // This load is put in flight before the clean-up starts, so the clean-up has something to wait
    // for.
    m->LoadAssetAsync("Views/Left/l.txt", AssetType::Any, [&](engine::AssetPtr) { delivered = true; });
    auto cleanup = engine::Engine::StartRoutine(m->Cleanup(), "Cleanup");
    ASSERT_TRUE(StepUntil([&] { return cleanup->done; }));
    EXPECT_TRUE(delivered) << "Cleanup waits until nothing runs";

    // The clean-up closes the resident views/main.ab as well as dependencies that still had
    // references.
    for (const char* name : {"views/main.ab", "art/depa.ab", "views/left.ab", "art/shared.ab"}) {
        EXPECT_FALSE(m->IsAssetBundleLoaded(name)) << name;
        EXPECT_EQ(m->GetReferenceCount(name), 0) << name;
    }
    EXPECT_FALSE(m->IsAssetLoaded("Views/Main/one.txt"));
    EXPECT_FALSE(m->IsAssetBundleResident("views/main.ab"));
    EXPECT_EQ(m->assetsPathMap()->GetAssetBundleName("Views/Main/one.txt"), "views/main.ab") << "the map stays";

    Boot();
    EXPECT_EQ(TextOf(LoadNow("Views/Main/one.txt")), "one");
    // The count starts afresh at 1, with nothing carried over from before the clean-up. The
    // manager pointer taken earlier is still good after the second boot.
    EXPECT_EQ(m->GetReferenceCount("art/depa.ab"), 1);
}

}  // namespace
