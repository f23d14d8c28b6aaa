// The naming rule, package paths and where content files are read from.
#include <gtest/gtest.h>

#include "framework/assets/AssetBundleUtility.h"
#include "framework/assets/AssetsPathMapping.h"
#include "platform/core/Application.h"
#include "tests/support/EngineTest.h"
#include "tests/support/PackedContent.h"

namespace {

using AssetBundles::AssetBundleUtility;

// Checks the helpers that turn asset paths into bundle names, add or strip the packaging root, and
// choose which folder a content file is read from. The fixture points the engine's two global
// folder settings at subfolders of one temporary folder, and the helpers build their answers from
// those settings, so the expected paths are built from the same folder. Messages are checked
// through the captured log, because a rejected or unknown input shows itself only as a neutral
// return value plus a log entry.
class AssetBundleUtilityTest : public lktest::EngineTest {
protected:
    void SetUp() override {
        // The base fixture runs first, so nothing it sets up can overwrite the two paths assigned
        // after it.
        EngineTest::SetUp();
        engine::Application::persistentDataPath = (folder_ / "persistent").string();
        engine::Application::streamingAssetsPath = (folder_ / "packaged").string();
    }
    lktest::TempFolder folder_;
};

struct NamingCase {
    std::string path;
    std::string bundle;
};

// The rule drops the packaging root, lower-cases, removes spaces, turns the dot into an underscore
// and appends .ab. "Assets/AssetsPackage/UI/My Window.prefab" becomes "UI/My Window.prefab", then
// "ui/mywindow_prefab", then "ui/mywindow_prefab.ab". An empty path stays empty and gets no
// suffix.
TEST_F(AssetBundleUtilityTest, NamingRuleTable) {
    const NamingCase cases[] = {
        {"Assets/AssetsPackage/UI/My Window.prefab", "ui/mywindow_prefab.ab"},
        {"Lua", "lua.ab"},
        {"Assets/AssetsPackage/Lua", "lua.ab"},
        {"Assets/AssetsPackage/AssetsResMap.bytes", "assetsresmap_bytes.ab"},
        {"UI/Prefabs/View", "ui/prefabs/view.ab"},
        {"Language/cn", "language/cn.ab"},
        {"Common/Shaders/ShaderVariantCollection.shadervariants", "common/shaders/shadervariantcollection_shadervariants.ab"},
        {"", ""},
    };
    for (auto& c : cases) EXPECT_EQ(AssetBundleUtility::AssetBundlePathToAssetBundleName(c.path), c.bundle) << c.path;
    EXPECT_EQ(log().Count(engine::LogType::Error), 0);
}

// Only two folders are declared as bundles, so My Window.prefab gets a bundle of its own, while
// the Lua script goes into lua.ab and the map bundle appears without being added. A file found
// under each expected name shows that the packer and the client compute equal names; if they
// differed, the client would ask for files that do not exist.
TEST_F(AssetBundleUtilityTest, PackerNamesRealBundlesByTheSameRule) {
    lktest::PackedContent content;
    content.Declare(R"({"bundles": {"UI/Prefabs/View": [], "Language/cn": []}})")
        .Add("UI/My Window.prefab", R"({"name": "W"})")
        .Add("UI/Prefabs/View/UILaunch.prefab", R"({"name": "L"})")
        .Add("Language/cn/text.bytes", "t")
        .Add("Lua/Common/Main.lua", "return 1");
    content.Pack();
    for (auto name : {"ui/mywindow_prefab.ab", "ui/prefabs/view.ab", "language/cn.ab", "lua.ab", "assetsresmap_bytes.ab"})
        EXPECT_TRUE(std::filesystem::is_regular_file(content.BundleFile(name))) << name;
    EXPECT_EQ(AssetBundleUtility::LanguageAssetBundleName("cn"), "language/cn.ab");
    EXPECT_EQ(AssetBundles::AssetsPathMapping().AssetbundleName(), "assetsresmap_bytes.ab");
}

TEST_F(AssetBundleUtilityTest, PathOutsideThePackagingRootIsReportedAndPassedThrough) {
    EXPECT_EQ(AssetBundleUtility::AssetsPathToPackagePath("Assets/AssetsPackage/UI/a.png"), "UI/a.png");
    // A path outside the root is reported but returned unchanged, so a caller cannot recognise the
    // failure from the value alone.
    EXPECT_EQ(AssetBundleUtility::AssetsPathToPackagePath("Assets/Other/a.png"), "Assets/Other/a.png");
    EXPECT_EQ(log().CountExact("Asset path is not a package path!Assets/Other/a.png"), 1);
    EXPECT_EQ(AssetBundleUtility::AssetBundlePathToAssetBundleName("Assets/Other/a.png"), "assets/other/a_png.ab");
    EXPECT_EQ(AssetBundleUtility::PackagePathToAssetsPath("UI/a.png"), "Assets/AssetsPackage/UI/a.png");
    EXPECT_TRUE(AssetBundleUtility::IsPackagePath("Assets/AssetsPackage/UI/a.png"));
    EXPECT_FALSE(AssetBundleUtility::IsPackagePath("UI/a.png"));
}

TEST_F(AssetBundleUtilityTest, PersistentCopyIsPreferredWhenItExists) {
    const std::string persistent = (folder_ / "persistent" / "AssetBundles").string();
    const std::string packaged = (folder_ / "packaged" / "AssetBundles").string();
    EXPECT_EQ(AssetBundleUtility::GetPersistentDataPath(""), persistent);
    EXPECT_EQ(AssetBundleUtility::GetStreamingAssetsDataPath(""), packaged);
    // While no persistent copy exists, the flag makes no difference: the packaged path comes back
    // bare in both cases.
    EXPECT_EQ(AssetBundleUtility::GetAssetBundleFileUrl("ui/a.ab", true), packaged + "/ui/a.ab");
    EXPECT_EQ(AssetBundleUtility::GetAssetBundleFileUrl("ui/a.ab", false), packaged + "/ui/a.ab");
    EXPECT_FALSE(AssetBundleUtility::CheckPersistentFileExsits("ui/a.ab"));

    // One byte of arbitrary content is enough, so the file's presence alone decides which folder
    // wins.
    lktest::WriteFile(persistent + "/ui/a.ab", "x");
    EXPECT_TRUE(AssetBundleUtility::CheckPersistentFileExsits("ui/a.ab"));
    EXPECT_EQ(AssetBundleUtility::GetAssetBundleFileUrl("ui/a.ab", true), "file://" + persistent + "/ui/a.ab");
    EXPECT_EQ(AssetBundleUtility::GetAssetBundleFileUrl("ui/a.ab", false), persistent + "/ui/a.ab");
    EXPECT_EQ(AssetBundleUtility::GetPersistentFilePath("ui/a.ab"), "file://" + persistent + "/ui/a.ab");
}

TEST_F(AssetBundleUtilityTest, NamesThatCouldLeaveTheContentFoldersAreRefused) {
    // The explicit length of 6 keeps the zero byte inside the string. Built from the literal
    // alone, the name would end at "a" and be an acceptable one.
    const std::string bad[] = {"../outside.ab", "ui/../../x.ab", "/etc/passwd", "ui\\a.ab", std::string("a\0b.ab", 6)};
    for (auto& name : bad) {
        EXPECT_FALSE(AssetBundleUtility::IsSafeContentName(name)) << name;
        EXPECT_EQ(AssetBundleUtility::GetAssetBundleFileUrl(name, false), "") << name;
        EXPECT_EQ(AssetBundleUtility::GetPersistentDataPath(name), "") << name;
        EXPECT_FALSE(AssetBundleUtility::CheckPersistentFileExsits(name)) << name;
    }
    // The zero byte is written to the log as a backslash and a 0, so the rest of the name stays
    // visible.
    EXPECT_TRUE(log().Contains("Refused content file name \"a\\0b.ab\""));
    EXPECT_TRUE(AssetBundleUtility::IsSafeContentName("ui/prefabs/view.ab"));
    // The empty name must be accepted, because GetPersistentDataPath("") is how the content folder
    // itself is requested. A refused name also gives an empty string, but as the result.
    EXPECT_TRUE(AssetBundleUtility::IsSafeContentName(""));
}

TEST_F(AssetBundleUtilityTest, PlatformNames) {
    EXPECT_EQ(AssetBundleUtility::GetPlatformName(engine::RuntimePlatform::Android), "Android");
    EXPECT_EQ(AssetBundleUtility::GetPlatformName(engine::RuntimePlatform::LinuxPlayer), "");
    // Two lookups and one message: the known platform logs nothing, the one without a name logs
    // once and gives an empty string.
    EXPECT_EQ(log().CountExact("Error platform!!!"), 1);
}

}  // namespace
