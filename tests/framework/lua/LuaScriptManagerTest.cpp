// The Lua host on a real script bundle packed from Lua sources.
#include "framework/lua/LuaScriptManager.h"

#include "framework/assets/AssetBundleManager.h"
#include "framework/lua/LuaUpdater.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "tests/support/PackedContent.h"
#include "tests/support/ReportCapture.h"

using namespace engine;
using AssetBundles::AssetBundleManager;

namespace {

// Stands in for the game's entry module. Its functions append to the global Calls, so a test can
// compare the order and number of events as one string. OnApplicationPause is a plain global,
// while the other handlers are fields of GameMain. Calls is created when this chunk runs, so an
// environment that has not loaded GameMain has no such table.
const char* kGameMain = R"(
GameMain = {}
Calls = {}
local function note(s) Calls[#Calls + 1] = s end
function GameMain.Start() note("Start") end
function GameMain.OnFindFef() note("OnFindFef") end
function GameMain.OnLevelWasLoaded() note("OnLevelWasLoaded") end
function GameMain.OnApplicationQuit() note("OnApplicationQuit") end
function OnApplicationPause(paused) note("pause:" .. tostring(paused)) end
return GameMain
)";

class LuaScriptManagerTest : public lktest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        // OnInit runs this common script. Ticks are kept as text with three decimals, so a whole
        // run compares as one string without float noise. There is no LateUpdate here, and the
        // tick test relies on that.
        content.Add("Lua/Common/Main.lua", R"(
Ticks = {}
function Update(dt, unscaled) Ticks[#Ticks + 1] = string.format("%.3f/%.3f", dt, unscaled) end
function FixedUpdate(step) FixedStep = step end
)")
            .Add("Lua/GameMain.lua", kGameMain)
            .Add("Lua/UI/Login/View.lua", "local M = {}\nfunction M.Fail() error('view failed') end\nreturn M");
        content.Pack();
        Application::streamingAssetsPath = (content.root().path() / "out").string();
        Application::persistentDataPath = (content.root().path() / "persistent").string();
    }

    // What the start-up does before the host runs its common script.
    LuaScriptManager* StartHost(bool loadBundle = true) {
        auto* manager = AssetBundleManager::Instance();
        auto init = Engine::StartRoutine(manager->Initialize());
        // Both waits are capped at 100 frames, so a load that never finishes cannot hang the run.
        for (int i = 0; i < 100 && !init->done; ++i) StepFrames(1);
        auto* host = LuaScriptManager::Instance();
        if (loadBundle) {
            auto loader = manager->LoadAssetBundleAsync(host->AssetbundleName);
            for (int i = 0; i < 100 && !loader->IsDone(); ++i) StepFrames(1);
            EXPECT_TRUE(loader->IsDone());
            loader->Dispose();
        }
        // The bundle has to be loaded by now, because OnInit reads the common script from it. The
        // loader is already disposed, yet modules can still be read afterwards. With loadBundle
        // false the host is returned all the same, after logging its failure.
        host->OnInit();
        return host;
    }
    template <typename T>
    T Eval(LuaScriptManager* host, const std::string& code) {
        auto r = host->GetLuaEnv()->Eval<T>(code);
        // A script error is a non-fatal failure: the test goes on with whatever r.value holds. The
        // environment must exist, so this helper cannot be used after Dispose.
        EXPECT_TRUE(r.ok()) << r.error.message;
        return r.value;
    }
    std::string CallsText(LuaScriptManager* host) {
        // The fallback to an empty table gives "" where GameMain has not run, as just after OnInit
        // or Restart.
        return Eval<std::string>(host, "return table.concat(Calls or {}, ',')");
    }

    lktest::PackedContent content;
};

TEST_F(LuaScriptManagerTest, ModulesLoadFromTheScriptBundleByPointerWidthFolder) {
    auto* host = StartHost();
    EXPECT_EQ(host->AssetbundleName, "lua.ab");
    EXPECT_EQ(LuaScriptManager::runtimeLuaScriptsFolder, "LuaScriptsJit_x64");
    // CustomLoader rewrites its argument from module name to file name, so it needs a named string
    // rather than a literal.
    std::string file = "UI.Login.View";
    ASSERT_TRUE(host->CustomLoader(file).has_value());
    EXPECT_EQ(file, "UI/Login/View.lua");
    // The chunk is named after its file, so script errors point at it.
    host->SafeDoString("require('UI.Login.View').Fail()");
    auto messages = reportMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("LuaJIT exception : UI/Login/View.lua:2: view failed", 0), 0u) << messages[0];
}

TEST_F(LuaScriptManagerTest, RequireBeforeTheBundleIsLoadedFailsWithoutStoppingTheClient) {
    auto* host = StartHost(false);
    auto messages = reportMessages();
    // One failure gives two reports: the loader's own, then the Lua error of the script that could
    // not be loaded.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0],
              "Load lua script failed : Lua/LuaScriptsJit_x64/Common/Main.lua.bytes, You should preload lua "
              "assetbundle first!!!");
    EXPECT_EQ(messages[1].rfind("LuaJIT exception : ", 0), 0u);
    // A module absent from the asset map gets a different message from one whose bundle is not
    // loaded yet.
    std::string unmapped = "No.Such.Module";
    EXPECT_FALSE(host->CustomLoader(unmapped).has_value());
    EXPECT_EQ(reportMessages().back(), "MapAssetPath failed : Lua/LuaScriptsJit_x64/No/Such/Module.lua.bytes");
    host->SafeDoString("error('plain')");
    // Two reports from the start-up, one for the unmapped module and one for the plain error.
    EXPECT_EQ(reportMessages().size(), 4u);
}

TEST_F(LuaScriptManagerTest, TicksReachTheScriptsAndMissingGlobalsStayQuiet) {
    auto* host = StartHost();
    Engine::Step(0.02f);
    Time::timeScale = 0.5f;
    Engine::Step(0.02f);
    // Each entry is scaled/unscaled time: at half speed a 0.02 s frame gives 0.010/0.020. There
    // are exactly two entries because the frames stepped in StartHost ran before OnInit.
    EXPECT_EQ(Eval<std::string>(host, "return table.concat(Ticks, ' ')"), "0.020/0.020 0.010/0.020");
    EXPECT_FLOAT_EQ(Eval<float>(host, "return FixedStep"), 0.02f);
    EXPECT_TRUE(reportMessages().empty());  // no "LateUpdate" global: nothing called, nothing logged

    host->SafeDoString("function Update() error('tick broke') end");
    // Update was replaced after the updater had bound it, so the updater is initialised again to
    // pick up the new function.
    host->luaUpdater->OnInit(host->GetLuaEnv());
    StepFrames(3);
    auto messages = reportMessages();
    ASSERT_EQ(messages.size(), 3u);  // still bound: logged every frame
    EXPECT_EQ(messages[0].rfind("luaUpdate err : ", 0), 0u) << messages[0];
    EXPECT_NE(messages[0].find("tick broke"), std::string::npos);
}

TEST_F(LuaScriptManagerTest, LifecycleEventsReachTheGameOnlyWhileItRuns) {
    auto* host = StartHost();
    host->OnSceneLoaded("Map");
    host->OnApplicationPause(true);
    EXPECT_EQ(CallsText(host), "");  // GameMain not started yet
    host->StartGame();
    EXPECT_TRUE(host->HasGameStart);
    host->OnApplicationPause(true);   // binds only
    host->OnApplicationPause(false);  // reaches Lua
    host->OnSceneLoaded("Map");
    // "pause:true" is missing twice over: the first came before StartGame and did not even bind,
    // the second was used up by binding.
    EXPECT_EQ(CallsText(host), "Start,pause:false,OnLevelWasLoaded");

    host->Restart();
    EXPECT_FALSE(host->HasGameStart);
    EXPECT_EQ(CallsText(host), "");  // a fresh environment
    host->OnSceneLoaded("Map");
    host->OnApplicationQuit();
    host->OnApplicationPause(true);
    EXPECT_EQ(CallsText(host), "");
    host->StartGame();
    host->OnApplicationPause(true);  // the first event after the rebuild binds again
    EXPECT_EQ(CallsText(host), "Start");
}

TEST_F(LuaScriptManagerTest, RestartAskedByAScriptWaitsForTheCallToReturn) {
    auto* host = StartHost();
    lua::LuaEnv* before = host->GetLuaEnv();
    // Restart cannot destroy the environment whose code is still on the stack, so it takes effect
    // once SafeDoString is done. The second line therefore still runs, but sets its global in the
    // old environment.
    host->SafeDoString("Client.LuaScriptManager.Instance:Restart()\nStillRunning = true");
    EXPECT_NE(host->GetLuaEnv(), nullptr);
    EXPECT_NE(host->GetLuaEnv(), before);
    EXPECT_TRUE(reportMessages().empty()) << reportMessages()[0];
    EXPECT_FALSE(Eval<bool>(host, "return StillRunning == true"));  // the new environment
    // Update exists again because the common script also ran in the new environment.
    EXPECT_EQ(Eval<std::string>(host, "return type(Update)"), "function");
}

TEST_F(LuaScriptManagerTest, DisposeLeavesTheHostWithoutAnEnvironment) {
    auto* host = StartHost();
    host->Dispose();
    EXPECT_EQ(host->GetLuaEnv(), nullptr);
    // With no environment, running code, starting the game, collecting garbage and ticking all
    // have to return quietly.
    host->SafeDoString("x = 1");
    host->StartGame();
    host->FullGC();
    StepFrames(2);
    EXPECT_FALSE(host->HasGameStart);
    EXPECT_TRUE(reportMessages().empty());
}

}  // namespace
