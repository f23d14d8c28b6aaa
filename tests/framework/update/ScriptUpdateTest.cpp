// What the scripts run later: the update of one map with its Lua callbacks, and the question
// whether the server's version has moved. Both through real Lua and the real bindings.
#include "tests/framework/update/UpdateFixture.h"

#include "framework/launch/UILaunch.h"
#include "framework/lua/LuaBindings.h"
#include "platform/core/Time.h"
#include "platform/lua/LuaEnv.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Drives the updater the way the scripts do, by running Lua chunks against the real bindings and
// reading back what the Lua globals recorded. A test packs content first, then creates the scripts
// if it needs them, then starts the game; only after that does it ask for a map update or a
// version query. The work runs over frames, so each test steps until a flag or an answer changes
// and then compares the server's request log, the files on the device and the recorded calls.
class ScriptUpdateTest : public lktest::UpdateTest {
protected:
    // Gives null until CreateScripts has run, so a test that skips it runs the updater without a
    // script environment.
    lua::LuaEnv* ScriptEnv() override { return env.get(); }
    // The scripts' side: the three map globals record what they were told.
    void CreateScripts() {
        env = lua::LuaEnv::Create();
        ASSERT_TRUE(env);
        // The bindings must be in place before the chunk, whose last line reads
        // Client.AssetbundleUpdater.
        RegisterAllBindings(*env);
        auto r = env->DoString(R"(
            calls = {}
            function MapUpdateBegin(size) calls[#calls + 1] = "begin " .. size end
            function MapUpdateProcessCall(p, size) calls[#calls + 1] = string.format("progress %.2f %d", p, size) end
            function MapUpdateCallBack() calls[#calls + 1] = "done" end
            Updater = Client.AssetbundleUpdater.Instance)");
        ASSERT_TRUE(r.ok()) << r.error.message;
        Updater::luaEnvProvider = [this] { return env.get(); };
    }
    // The calls come back in the order the callbacks appended them, so comparing the vector checks
    // the order as well.
    std::vector<std::string> Calls() {
        return env->Eval<std::vector<std::string>>("return calls").value;
    }
    // The ASSERT returns only from this helper: a Lua error fails the test, but the caller still
    // runs its next lines.
    void Run(const std::string& chunk) {
        auto r = env->DoString(chunk);
        ASSERT_TRUE(r.ok()) << r.error.message;
    }
    // The server's "<map>update.json": the records of the named bundles of its common manifest.
    void WriteMapManifest(const std::string& map, const std::vector<std::string>& bundles) {
        // The records are copied from the packed common manifest, so they match the real bundles;
        // serverContent must have been packed before.
        auto common = ServerManifest();
        nlohmann::json m = nlohmann::json::object();
        for (const auto& b : bundles) m[b] = common[b];
        WriteServerFile(serverContent.out() / (map + "update.json"), m.dump());
    }
    // Both sides carry 1.0.0, so the start-up check has no newer version to install, while the
    // forest bundle exists only on the server and is left for the map update to fetch.
    void PackWithForest() {
        AddBase(packaged, "1.0.0");
        AddBase(serverContent, "1.0.0", R"("Maps/forest": [])");
        serverContent.Add("Maps/forest/trees.txt", "trees");
        packaged.Pack();
        serverContent.Pack();
    }
    // Start-up done on equal versions: the game runs, the check is over.
    void StartTheGame() {
        BootAndCheck();
        ASSERT_TRUE(StepUntil([&] { return GameStarted(); }));
        // Without this, the version and manifest requests of the start-up would stand in
        // Requested() ahead of the test's own.
        server->log().Clear();
    }
};

TEST_F(ScriptUpdateTest, AMapUpdateFromLuaDownloadsTheMapAndReportsThroughTheMapGlobals) {
    PackWithForest();
    WriteMapManifest("forest", {"maps/forest.ab"});
    CreateScripts();
    StartTheGame();
    // InitLuaCallbacks comes first because it binds the three map globals that the update reports
    // through.
    Run("Updater:InitLuaCallbacks() Updater:CheckMapUpdate('forest')");
    auto* updater = Updater::Instance();
    // The flag is already set when the call returns, before any frame is stepped; otherwise the
    // wait below would end at once and check nothing.
    EXPECT_TRUE(updater->isUpdateProcess);
    ASSERT_TRUE(StepUntil([&] { return !updater->isUpdateProcess; }));
    // Two more frames let a late or repeated callback show up before the calls are compared.
    StepFrames(2);

    EXPECT_EQ(Requested(), (std::vector<std::string>{"forestupdate.json", "maps/forest.ab"}));
    EXPECT_EQ(lktest::ReadFile(Persistent("maps/forest.ab")), ServerFile("maps/forest.ab"));
    // With a single bundle the one progress call already stands at the end: a size of 12 gives
    // "begin 12", "progress 1.00 12", "done".
    const int64_t kb = ServerSize({"maps/forest.ab"});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"begin " + std::to_string(kb),
                                                 "progress 1.00 " + std::to_string(kb), "done"}));
    EXPECT_EQ(SavedManifest()["maps/forest.ab"], ServerManifest()["maps/forest.ab"]);
    // The map update's resume file carries the resource version in its name and must be gone once
    // the update is complete.
    EXPECT_FALSE(fs::exists(Persistent("1.0.0mapprogress.txt")));
    // A map update restarts nothing and leaves no dialog behind.
    EXPECT_EQ(LuaScriptManager::Instance()->EnvGeneration(), 1);
    EXPECT_TRUE(GameStarted());
    EXPECT_EQ(UINoticeTip::ExistingInstance(), nullptr);
    Run("assert(Client.AssetbundleUpdater.Instance.isUpdateProcess == false)");
}

TEST_F(ScriptUpdateTest, AMapWithNothingNewOnlyReportsTheEnd) {
    PackWithForest();
    // The device already has art/a.ab in the same state from the package, so the comparison leaves
    // nothing to fetch: no "begin" and no "progress", only "done".
    WriteMapManifest("forest", {"art/a.ab"});
    CreateScripts();
    StartTheGame();
    Run("Updater:InitLuaCallbacks() Updater:CheckMapUpdate('forest')");
    ASSERT_TRUE(StepUntil([&] { return !Updater::Instance()->isUpdateProcess; }));
    EXPECT_EQ(Requested(), std::vector<std::string>{"forestupdate.json"});
    EXPECT_EQ(Calls(), std::vector<std::string>{"done"});
}

TEST_F(ScriptUpdateTest, AMapNameIsRefusedUnlessLettersDigitsUnderscoreOrDash) {
    PackWithForest();
    CreateScripts();
    StartTheGame();
    // The name becomes part of a file name and a request, so parent steps, separators, spaces,
    // query marks, percent escapes and the empty name are each tried.
    for (const char* bad : {"../forest", "forest/x", "for est", "", "forest?x=1", "%2e%2e"}) {
        // Cleared for each name, so that the count of one report below belongs to this name alone.
        clearReports();
        Run(std::string("Updater:CheckMapUpdate('") + bad + "')");
        EXPECT_FALSE(Updater::Instance()->isUpdateProcess) << bad;
        ASSERT_EQ(reportMessages().size(), 1u) << bad;
        EXPECT_NE(reportMessages()[0].find("CheckMapUpdate refused the map name"), std::string::npos);
    }
    // Frames pass before the log is read, because a request started by a refused call would only
    // reach the server later.
    StepFrames(30);
    EXPECT_TRUE(Requested().empty());
    // The name is logged as it was given even though it is refused.
    EXPECT_EQ(log().CountExact("CheckMapUpdate MapName        ../forest"), 1);
}

TEST_F(ScriptUpdateTest, MapGlobalsLeftUnboundAreNeverCalled) {
    PackWithForest();
    WriteMapManifest("forest", {"maps/forest.ab"});
    StartTheGame();
    Updater::Instance()->InitLuaCallbacks();  // no Lua host environment: all three unbound
    Updater::Instance()->CheckMapUpdate("forest");
    ASSERT_TRUE(StepUntil([&] { return !Updater::Instance()->isUpdateProcess; }));
    // The download itself does not depend on the callbacks: the bundle arrives although nobody was
    // told.
    EXPECT_TRUE(fs::exists(Persistent("maps/forest.ab")));
}

TEST_F(ScriptUpdateTest, TheScriptsCloseTheLaunchScreen) {
    PackWithForest();
    CreateScripts();
    StartTheGame();
    SceneObject* launch = lktest::BuildLaunchScreen();
    UILaunch::Instance()->SetUISceneObject(launch);
    // The Ref turns false once the object is destroyed, which the raw pointer could not show.
    engine::Ref<SceneObject> launchRef(launch);
    Run("Updater:CloseFristLoading()");
    StepFrames(1);
    EXPECT_EQ(UILaunch::ExistingInstance(), nullptr);
    EXPECT_FALSE(launchRef);
    Run("Updater:CloseFristLoading()");  // nothing left to close
}

// ---- CheckClientVersion ----

TEST_F(ScriptUpdateTest, TheVersionQueryAnswersWhetherTheServerStillHasTheSameVersion) {
    PackWithForest();
    CreateScripts();
    StartTheGame();
    // The table is a Lua global because the second chunk, run separately, appends to it too.
    Run(R"(answers = {}
           Updater:CheckClientVersion(function(same) answers[#answers + 1] = tostring(same) end))");
    ASSERT_TRUE(StepUntil([&] { return env->Eval<int>("return #answers").value == 1; }));
    // The second line is the resource version: 1.0.1 against the installed 1.0.0 must answer
    // false.
    WriteServerFile(serverContent.out() / "version.bytes", "1.2.0\n1.0.1\n5");
    Run("Updater:CheckClientVersion(function(same) answers[#answers + 1] = tostring(same) end)");
    ASSERT_TRUE(StepUntil([&] { return env->Eval<int>("return #answers").value == 2; }));
    EXPECT_EQ(env->Eval<std::vector<std::string>>("return answers").value, (std::vector<std::string>{"true", "false"}));
    // An empty file is a successful request without a version. It answers false but does not count
    // as a failed attempt, hence the zero at the end.
    WriteServerFile(serverContent.out() / "version.bytes", "");
    std::vector<bool> got;
    Updater::Instance()->CheckClientVersion([&](bool same) { got.push_back(same); });
    ASSERT_TRUE(StepUntil([&] { return got.size() == 1; }));
    EXPECT_FALSE(got[0]);
    EXPECT_EQ(Updater::Instance()->_checkVersionRetryCount, 0);
}

TEST_F(ScriptUpdateTest, TheVersionQueryAllowsThreeFailedAttemptsPerRunOfTheApp) {
    PackWithForest();
    StartTheGame();
    server->SetStatus("version.bytes", 500);
    std::vector<bool> got;
    auto* updater = Updater::Instance();
    updater->CheckClientVersion([&](bool same) { got.push_back(same); });
    ASSERT_TRUE(StepUntil([&] { return got.size() == 1; }));
    EXPECT_FALSE(got[0]);
    // One call retries by itself until the count reaches three, and only then answers, once.
    EXPECT_EQ(RequestCount("version.bytes"), 3);
    // The count is never reset: from now on each call makes one attempt.
    updater->CheckClientVersion([&](bool same) { got.push_back(same); });
    ASSERT_TRUE(StepUntil([&] { return got.size() == 2; }));
    EXPECT_EQ(RequestCount("version.bytes"), 4);
    EXPECT_EQ(updater->_checkVersionRetryCount, 4);
    // A network failure is "not the same" too, as the scripts expect.
    server->ClearFaults();
    // The count stands at 4, so this call has a single attempt; it succeeds because the faults
    // were cleared.
    updater->CheckClientVersion([&](bool same) { got.push_back(same); });
    ASSERT_TRUE(StepUntil([&] { return got.size() == 3; }));
    EXPECT_TRUE(got[2]);
}

TEST_F(ScriptUpdateTest, TheVersionQueryGivesUpAfterThirtySecondsOfEngineTime) {
    PackWithForest();
    StartTheGame();
    // The answer is held back until ReleaseHeld, so neither a success nor an error can end the
    // attempt, only the time limit.
    server->SetHold("version.bytes", 0);
    std::vector<bool> got;
    auto* updater = Updater::Instance();
    updater->_checkVersionRetryCount = 2;  // the run's spare attempts are used up: one attempt
    const double start = Time::realtimeSinceStartup;
    updater->CheckClientVersion([&](bool same) { got.push_back(same); });
    ASSERT_TRUE(StepUntil([&] { return RequestCount("version.bytes") == 1; }));
    // 112 steps of 0.25 s make 28 s, just short of the limit. The result is not asserted because
    // running out of steps is the expected outcome.
    StepUntil([&] { return !got.empty(); }, 28 * 4, 0.25f);
    EXPECT_TRUE(got.empty()) << "answered after " << Time::realtimeSinceStartup - start << " s";
    // Up to 40 more steps, or 10 s, carry the clock past 30 s.
    ASSERT_TRUE(StepUntil([&] { return !got.empty(); }, 40, 0.25f));
    EXPECT_FALSE(got[0]);
    EXPECT_GE(Time::realtimeSinceStartup - start, 30.0);
    server->ReleaseHeld();
}

}  // namespace
