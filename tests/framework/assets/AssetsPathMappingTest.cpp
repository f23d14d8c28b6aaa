// The asset-path map, read the way the client reads it: from its bundle file.
#include <gtest/gtest.h>

#include "framework/assets/AssetsPathMapping.h"
#include "framework/assets/BuildUtils.h"
#include "platform/assets/AssetBundle.h"
#include "platform/assets/TextAsset.h"
#include "tests/support/EngineTest.h"
#include "tests/support/PackedContent.h"
#include "tools/larkmoor-pack/BundleArchiveWriter.h"

namespace {

using AssetBundles::AssetsPathMapping;

// Checks how the text map of "bundle,path" lines is parsed and queried in both directions, from
// path to bundle and from bundle to its paths. Most tests hand their text to Parse, which first
// sends it through a real bundle file, so the archive and its leading bytes are exercised along
// with the parser. BundleOf then folds a lookup into one comparable string. Bad lines are judged
// by the log and by which of the other lines survive.
class AssetsPathMappingTest : public lktest::EngineTest {
protected:
    // A map bundle holding `text`, written by the packer's archive writer, read back as the
    // client reads it.
    std::string ThroughMapBundle(const std::string& text) {
        AssetsPathMapping m;
        // The number of leading bytes is derived from the bundle name, so writing and loading must
        // use the same name. The single entry is stored under the full asset name, which is also
        // the key used to load it.
        std::string file = LarkmoorPack::BundleArchiveWriter::Write({{m.AssetName(), text}},
                                                                    BuildUtils::GetPassWordOffest(m.AssetbundleName()),
                                                                    m.AssetbundleName());
        auto path = folder_ / m.AssetbundleName();
        lktest::WriteFile(path, file);
        auto bundle = engine::AssetBundle::LoadFromFile(path.string(), BuildUtils::GetPassWordOffest(m.AssetbundleName()));
        EXPECT_TRUE(bundle);
        auto asset = engine::AssetAs<engine::TextAsset>(bundle->LoadAsset(m.AssetName()));
        EXPECT_TRUE(asset);
        // The text is copied before Unload(true), so the returned string does not depend on the
        // bundle or its asset.
        std::string mapText = asset ? asset->text() : std::string();
        bundle->Unload(true);
        return mapText;
    }
    AssetsPathMapping Parse(const std::string& text) {
        AssetsPathMapping m;
        m.Initialize(ThroughMapBundle(text));
        return m;
    }
    // Gives "a.ab|X/1.txt" for a mapped path and "-" for an unknown one, so one comparison covers
    // the return value and both outputs.
    static std::string BundleOf(const AssetsPathMapping& m, const std::string& path) {
        std::string bundle, asset;
        return m.MapAssetPath(path, bundle, asset) ? bundle + "|" + asset : "-";
    }
    lktest::TempFolder folder_;
};

TEST_F(AssetsPathMappingTest, MapOfPackedContentListsEveryAssetUnderItsBundle) {
    lktest::PackedContent content;
    content.Declare(R"({"bundles": {"UI/Prefabs": []}})")
        .Add("UI/Prefabs/A.prefab", R"({"name": "A"})")
        .Add("UI/Prefabs/B.prefab", R"({"name": "B"})")
        .Add("Config/game.json", "{}")
        .Add("Lua/Common/Main.lua", "return 1");
    content.Pack();
    AssetsPathMapping m;
    auto bundle = engine::AssetBundle::LoadFromFile(content.BundleFile(m.AssetbundleName()).string(),
                                                    content.OffsetOf(m.AssetbundleName()));
    ASSERT_TRUE(bundle);
    m.Initialize(engine::AssetAs<engine::TextAsset>(bundle->LoadAsset(m.AssetName()))->text());
    // Two prefabs, one config file and one script make four; the map does not list itself.
    EXPECT_EQ(m.Count(), 4u);
    EXPECT_EQ(m.GetAllAssetNames("ui/prefabs.ab"), (std::vector<std::string>{"UI/Prefabs/A.prefab", "UI/Prefabs/B.prefab"}));
    EXPECT_EQ(m.GetAssetBundleName("Config/game.json"), "config/game_json.ab");
    // The script was added as Lua/Common/Main.lua but is mapped under the script folder with
    // .bytes appended, so lookups must use that longer path.
    EXPECT_EQ(m.GetAssetBundleName("Lua/LuaScriptsJit_x64/Common/Main.lua.bytes"), "lua.ab");
    EXPECT_EQ(m.AssetName(), "Assets/AssetsPackage/AssetsResMap.bytes");
    EXPECT_EQ(m.AssetbundleName(), "assetsresmap_bytes.ab");
}

TEST_F(AssetsPathMappingTest, CrLfAndATrailingEmptyLineLoadTheSameAsLf) {
    auto lf = Parse("a.ab,X/1.txt\nb.ab,X/2.txt\n");
    // A carriage return left on the line would become part of the path, and the lookup of
    // "X/1.txt" would fail. The blank last line is dropped silently, unlike a non-empty line
    // without a comma.
    auto crlf = Parse("a.ab,X/1.txt\r\nb.ab,X/2.txt\r\n\r\n");
    for (auto* m : {&lf, &crlf}) {
        EXPECT_EQ(m->Count(), 2u);
        EXPECT_EQ(BundleOf(*m, "X/1.txt"), "a.ab|X/1.txt");
        EXPECT_EQ(BundleOf(*m, "X/2.txt"), "b.ab|X/2.txt");
    }
    EXPECT_EQ(log().Count(engine::LogType::Error), 0);
}

TEST_F(AssetsPathMappingTest, FieldsAfterTheSecondAreIgnored) {
    // Since only the first two fields count, a path that contained a comma would be cut off there.
    auto m = Parse("a.ab,X/Y.txt,extra,more\n");
    EXPECT_EQ(BundleOf(m, "X/Y.txt"), "a.ab|X/Y.txt");
}

TEST_F(AssetsPathMappingTest, ALineWithoutACommaIsReportedAndSkipped) {
    // The bad line costs only itself: reading goes on and the third line is still mapped.
    auto m = Parse("a.ab,X/1.txt\nnocomma\nb.ab,X/2.txt\n");
    EXPECT_EQ(log().CountExact("splitArr length < 2 : nocomma"), 1);
    EXPECT_EQ(m.Count(), 2u);
    EXPECT_EQ(BundleOf(m, "X/2.txt"), "b.ab|X/2.txt");
}

TEST_F(AssetsPathMappingTest, AnEmptyMapIsReportedAndEveryLookupFails) {
    AssetsPathMapping m;
    m.Initialize("");
    EXPECT_EQ(log().CountExact("ResourceNameMap empty!!"), 1);
    // The outputs start with old values to show that a failed lookup clears them, so a caller
    // never goes on with an earlier result.
    std::string bundle = "stale", asset = "stale";
    EXPECT_FALSE(m.MapAssetPath("X/1.txt", bundle, asset));
    EXPECT_EQ(bundle, "");
    EXPECT_EQ(asset, "");
    EXPECT_EQ(m.GetAssetBundleName("X/1.txt"), "");
    EXPECT_TRUE(m.GetAllAssetNames("a.ab").empty());
}

TEST_F(AssetsPathMappingTest, ABundleListsItsPathsInMapOrder) {
    auto m = Parse("a.ab,X/2.txt\nb.ab,Y.txt\na.ab,X/1.txt\n");
    // The list follows the lines of the map, so X/2.txt stays ahead of X/1.txt; it is neither
    // sorted nor disturbed by the b.ab line between them.
    EXPECT_EQ(m.GetAllAssetNames("a.ab"), (std::vector<std::string>{"X/2.txt", "X/1.txt"}));
    EXPECT_TRUE(m.GetAllAssetNames("unknown.ab").empty());
}

TEST_F(AssetsPathMappingTest, ARepeatedPathEndsTheReadingAtThatLine) {
    // A repetition stops the reading even when it names the same bundle. The first line is kept,
    // the second is reported, and the third is never reached, which is why X/2.txt is unknown.
    auto m = Parse("a.ab,X/1.txt\na.ab,X/1.txt\nb.ab,X/2.txt\n");
    EXPECT_EQ(log().CountExact("ResourceNameMap repeated asset path, reading stopped : a.ab,X/1.txt"), 1);
    EXPECT_EQ(m.Count(), 1u);
    EXPECT_EQ(BundleOf(m, "X/1.txt"), "a.ab|X/1.txt");
    EXPECT_EQ(BundleOf(m, "X/2.txt"), "-");
    EXPECT_EQ(m.GetAllAssetNames("a.ab").size(), 1u);
}

TEST_F(AssetsPathMappingTest, BundleNamesAndPathsThatCouldLeaveTheContentFoldersAreRefused) {
    // The first two lines fail on the bundle name and the third on the backslash in its path. Each
    // refused line is skipped and reading continues, unlike with a repeated path, so the fourth
    // line is the only entry.
    auto m = Parse("../../evil.ab,X/1.txt\n/abs.ab,X/2.txt\nc.ab,..\\X/3.txt\nok.ab,X/4.txt\n");
    EXPECT_EQ(m.Count(), 1u);
    EXPECT_EQ(BundleOf(m, "X/4.txt"), "ok.ab|X/4.txt");
    EXPECT_TRUE(log().Contains("Refused asset bundle name \"../../evil.ab\""));
    EXPECT_TRUE(log().Contains("Refused asset bundle name \"/abs.ab\""));
    EXPECT_TRUE(log().Contains("Refused asset path name"));
}

TEST_F(AssetsPathMappingTest, ClearEmptiesEveryLookup) {
    auto m = Parse("a.ab,X/1.txt\n");
    m.Clear();
    EXPECT_EQ(m.Count(), 0u);
    EXPECT_EQ(m.GetAssetBundleName("X/1.txt"), "");
    // Both directions must be emptied, or a cleared map would still list paths for a bundle.
    EXPECT_TRUE(m.GetAllAssetNames("a.ab").empty());
}

}  // namespace
