// The code patch "Skeld/extra.bytes" at game start: applied from installed content only, in
// effect once the game starts, never from a file that was merely put into the persistent folder.
#include "tests/framework/update/UpdateFixture.h"

#include "framework/lua/LuaBindings.h"
#include "platform/lua/LuaEnv.h"
#include "tools/larkmoor-pack/LuaBytecodeCompiler.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The chunk gets the patch object as its vararg. patch.Static hands back the function it replaces,
// and size is declared on a line of its own so that the new function captures that local: written
// as "local size = ...", the name inside the function would mean a global. With 512 the old
// function gives "512K" and the patched one "patched 512K".
const std::string kPatch = R"(
    local patch = ...
    local size
    size = patch.Static("AssetbundleUpdater", "KBSizeToString", function(kb) return "patched " .. size(kb) end)
    patch.Method("AssetbundleUpdater", "CloseFristLoading", function(self) return "closed by the patch" end)
    patch.Log("launch fixes in place")
)";

class CodePatchTest : public lktest::UpdateTest {
protected:
    lua::LuaEnv* ScriptEnv() override { return env.get(); }
    // The base fixture is set up first. A failed ASSERT_TRUE returns from here, so the bindings
    // are never registered on a null environment.
    void SetUp() override {
        UpdateTest::SetUp();
        env = lua::LuaEnv::Create();
        ASSERT_TRUE(env);
        RegisterAllBindings(*env);
        Updater::luaEnvProvider = [this] { return env.get(); };
    }
    // Looks the function up through its Lua table on each call, so the text shows whether the
    // replacement is in place at that moment.
    std::string SizeText() { return env->Eval<std::string>("return Client.AssetbundleUpdater.KBSizeToString(512)").value; }
    static constexpr const char* kSkeld = R"("Skeld": [])";
};

TEST_F(CodePatchTest, APatchThatCameWithTheUpdateIsInEffectWhenTheGameStarts) {
    AddBase(packaged, "1.0.0");
    // Only the newer server version has the Skeld bundle, so the patch can reach the game only
    // through the update.
    AddBase(serverContent, "1.1.0", kSkeld);
    serverContent.Add("Skeld/extra.bytes", kPatch);
    packaged.Pack();
    serverContent.Pack();
    EXPECT_EQ(SizeText(), "512K");
    BootAndCheck();
    std::string seenAtStart;
    // The text is taken in the first step that sees the game started; a patch applied any later
    // would leave "512K" here and fail the test.
    ASSERT_TRUE(StepUntil([&] {
        if (GameStarted() && seenAtStart.empty()) seenAtStart = SizeText();
        return GameStarted();
    }));
    EXPECT_EQ(seenAtStart, "patched 512K");
    // Names stand in the order the script replaced them, with "." for Static and ":" for Method.
    EXPECT_EQ(Updater::Instance()->patchedFunctions,
              (std::vector<std::string>{"AssetbundleUpdater.KBSizeToString", "AssetbundleUpdater:CloseFristLoading"}));
    EXPECT_EQ(env->Eval<std::string>("return Client.AssetbundleUpdater.Instance:CloseFristLoading()").value,
              "closed by the patch");
    EXPECT_EQ(log().CountExact("launch fixes in place"), 1);
    EXPECT_EQ(log().CountExact("hotpatch: replaced AssetbundleUpdater.KBSizeToString"), 1);
    EXPECT_EQ(reportMessages(), std::vector<std::string>{});
}

TEST_F(CodePatchTest, APatchInTheAppPackageIsAppliedAsCompiledBytecodeToo) {
    AddBase(packaged, "1.0.0", kSkeld);
    // The leading "=" makes Lua use the rest of the chunk name as it stands in its messages.
    packaged.Add("Skeld/extra.bytes", LarkmoorPack::LuaBytecodeCompiler::Compile(kPatch, "=Skeld/extra.bytes"));
    // Both sides are at 1.0.0, so no bundle is requested and the patch has to come from the
    // package.
    AddBase(serverContent, "1.0.0", kSkeld);
    packaged.Pack();
    serverContent.Pack();
    BootAndCheck();
    ASSERT_TRUE(StepUntil([&] { return GameStarted(); }));
    EXPECT_EQ(SizeText(), "patched 512K");
    EXPECT_TRUE(RequestedBundles().empty());
}

TEST_F(CodePatchTest, APatchDroppedIntoThePersistentFolderWithoutARecordIsNeverRun) {
    // A pack with the patch whose bundle and path map are put on the device by hand.
    lktest::PackedContent other;
    AddBase(other, "1.0.0", kSkeld);
    other.Add("Skeld/extra.bytes", kPatch);
    other.Pack();
    for (const char* name : {"skeld.ab", "assetsresmap_bytes.ab"})
        lktest::WriteFile(Persistent(name), lktest::ReadFile(other.out() / name));
    AddBase(packaged, "1.0.0");
    AddBase(serverContent, "1.0.0");
    packaged.Pack();
    serverContent.Pack();
    BootAndCheck();
    ASSERT_TRUE(StepUntil([&] { return GameStarted(); }));
    EXPECT_EQ(SizeText(), "512K");
    EXPECT_TRUE(Updater::Instance()->patchedFunctions.empty());
    EXPECT_FALSE(log().Contains("hotpatch: applying"));
    auto messages = reportMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              "The code patch Skeld/extra.bytes is not applied: the installed manifest has no record of skeld.ab");
}

TEST_F(CodePatchTest, APatchFileThatDiffersFromItsRecordIsNeverRun) {
    AddBase(packaged, "1.0.0");
    AddBase(serverContent, "1.1.0", kSkeld);
    // A chunk holding just a comment replaces nothing, yet it gets skeld.ab installed along with
    // its record.
    serverContent.Add("Skeld/extra.bytes", "-- nothing to fix");
    packaged.Pack();
    serverContent.Pack();
    BootAndCheck();
    ASSERT_TRUE(StepUntil([&] { return GameStarted(); }));
    ASSERT_TRUE(fs::exists(Persistent("skeld.ab")));

    // Someone swaps the installed patch bundle for another with the same name.
    lktest::PackedContent other;
    AddBase(other, "1.1.0", kSkeld);
    other.Add("Skeld/extra.bytes", kPatch);
    other.Pack();
    lktest::WriteFile(Persistent("skeld.ab"), lktest::ReadFile(other.out() / "skeld.ab"));
    RestartApp();
    // Reports of the first run are dropped, so the single message expected below belongs to the
    // start after the swap.
    clearReports();
    BootServices();
    StartCheck();
    ASSERT_TRUE(StepUntil([&] { return GameStarted(); }));
    EXPECT_EQ(SizeText(), "512K");
    auto messages = reportMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("does not match the installed manifest"), std::string::npos) << messages[0];
}

TEST_F(CodePatchTest, APatchThatFailsChangesNothingAndTheGameStartsAnyway) {
    AddBase(packaged, "1.0.0", kSkeld);
    // The first replacement is valid and the second names an unbound class. Reading "512K"
    // afterwards, not "half", shows that the first did not stay in place.
    packaged.Add("Skeld/extra.bytes", R"(
        local patch = ...
        patch.Static("AssetbundleUpdater", "KBSizeToString", function() return "half" end)
        patch.Method("NoSuch.Class", "Run", function() end))");
    AddBase(serverContent, "1.0.0", kSkeld);
    packaged.Pack();
    serverContent.Pack();
    BootAndCheck();
    ASSERT_TRUE(StepUntil([&] { return GameStarted(); }));
    EXPECT_EQ(SizeText(), "512K");
    auto messages = reportMessages();
    ASSERT_EQ(messages.size(), 1u);
    // rfind from position 0 matches only at the start, so the text after the class name is left
    // open.
    EXPECT_EQ(messages[0].rfind("The code patch Skeld/extra.bytes failed: HotPatch: no bound class 'NoSuch.Class'", 0), 0u)
        << messages[0];
}

}  // namespace
