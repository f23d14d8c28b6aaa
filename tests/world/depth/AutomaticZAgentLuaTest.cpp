// The scripts' face of the building depth, and the depth values kept by the scripts themselves.
#include <gtest/gtest.h>

#include <string>

#include "framework/lua/LuaScriptManager.h"
#include "platform/core/Engine.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/HostLuaTest.h"
#include "tests/world/depth/DepthScene.h"
#include "world/depth/AutomaticZAgent.h"

namespace {

using GameEx::AutomaticZAgent;
using lktest::DepthScene;
using lktest::Z;

// Each test gets a script environment and the agent, so state can be set from Lua and checked
// natively, or the other way round. The kStore script moves the agent to script-kept values. It
// defines the five global functions first, then clears isSaveZLocally and calls InitLuaCallbacks;
// keep that order, since without the functions the agent reads every value as 0, as the unbound
// case below shows.
class AutomaticZAgentLuaTest : public lktest::HostLuaTest {
protected:
    void SetUp() override {
        HostLuaTest::SetUp();
        agent = AutomaticZAgent::Instance();
    }
    // Depth values kept in a script table; K starts with given values, every reset is counted.
    static constexpr const char* kStore = R"(
        z, q, resets = {K = 1.0, F = 0}, {K = 0.5, F = 0}, {}
        function GetZValue(t) return z[t.name] or 0 end
        function SetZValue(t, v) z[t.name] = v end
        function GetQueueValue(t) return q[t.name] or 0 end
        function SetQueueValue(t, v) q[t.name] = v end
        function ResetAgentZ(t) z[t.name] = 0; q[t.name] = 0; resets[t.name] = (resets[t.name] or 0) + 1 end
        agent = Client.GameEx.AutomaticZAgent.Instance
        agent.isSaveZLocally = false
        agent:InitLuaCallbacks()
    )";
    AutomaticZAgent* agent = nullptr;
};

TEST_F(AutomaticZAgentLuaTest, SettingsAndLocalValuesFromScripts) {
    auto* b = engine::SceneObject::Create("B");
    env->SetGlobal("b", b);
    Run(R"(
        agent = Client.GameEx.AutomaticZAgent.Instance
        agent:SetZValue(b, 2.5)
        agent:SetQueueValue(b, 0.25)
        agent:SetXValue(b, 0.125)
        agent.actorLayerID = 12
        agent.BacktrackCountLimit = 7
        local f = agent.cFilter2D
        f.layerMask = 1024
        agent.cFilter2D = f
    )");
    // 2.5 + 0.25 + 0.125 = 2.875. These fractions are exact in binary, so the sum survives the
    // trip through Lua numbers and can be compared for equality.
    EXPECT_EQ(Eval<double>("return agent:GetZValue(b) + agent:GetQueueValue(b) + agent:GetXValue(b)"), 2.875);
    EXPECT_EQ(agent->actorLayerID, 12);
    EXPECT_EQ(agent->BacktrackCountLimit, 7);
    EXPECT_EQ(agent->cFilter2D.layerMask, 1024);
    EXPECT_EQ(Eval<int>("return #agent.GroupNameList"), 8);
    // Lua indexes from 1, so with a length of 8 this is the last group name.
    EXPECT_EQ(Eval<std::string>("return agent.GroupNameList[8]"), "MonsterGroup");
    EXPECT_TRUE(Eval<bool>("return agent.isSaveZLocally and agent.isGetDataFromCache and not agent.isDebugLog"));
    Run("agent:ResetAgentZ(b)");
    EXPECT_EQ(Eval<double>("return agent:GetZValue(b) + agent:GetXValue(b)"), 0.0);
}

TEST_F(AutomaticZAgentLuaTest, ScriptKeptValuesGoToAndComeFromLua) {
    DepthScene scene;
    auto* b = scene.Building("B", {0.2f, 0.5f, 0.0f}, {0, 0}, {0, 0});
    scene.Building("K", {0.0f, 0.0f, 0.0f}, {0, 0}, {2, 2});
    env->SetGlobal("b", b);
    Run(kStore);
    Run("agent:CalculateZWithFrontBuilding(b, nil, true)");
    // K lies 0.5 lower than B, which gives 0.5 * 13.8 = 6.9; K's own script values 1.0 and 0.5 go
    // on top, making 8.4. B's queue value is K's 0.5 plus 0.036, and its Z value is the sum less
    // K's 0.5, so 7.9. The expression keeps these float steps apart because the checks compare
    // exactly.
    const float sum = (0.5f * 13.8f + 1.0f) + 0.5f;
    EXPECT_EQ(Eval<float>("return z.B"), sum - 0.5f);
    EXPECT_EQ(Eval<float>("return q.B"), 0.5f + 0.036f);
    EXPECT_EQ(Eval<int>("return resets.B"), 1);
    // X values are kept only natively: in this mode they read as 0 and take no part.
    EXPECT_EQ(agent->GetXValue(b), 0.0f);
    // Queue 0.536 plus Z 7.9 gives 8.436. With native storage B's x of 0.2 would add another
    // 0.0002.
    EXPECT_EQ(Z(b), (0.5f + 0.036f) + (sum - 0.5f));
}

TEST_F(AutomaticZAgentLuaTest, FrontClosureBackToItsRootDoesNotComputeTheRootAgain) {
    DepthScene scene;
    // Each stands in front of the other by footprint.
    auto* a = scene.Building("A", {0.0f, 0.0f, 0.0f}, {5, 5}, {1, 1});
    scene.Building("F", {0.0f, 0.0f, 0.0f}, {5, 5}, {1, 1});
    env->SetGlobal("a", a);
    Run(kStore);
    // The table arrives with three old entries. A result of "1A" shows that they are dropped and
    // that A is listed once, although F's front pass leads back to it.
    Run("affected = {'stale', 'stale', 'stale'}\nagent:CalculateZWithFrontBuilding(a, affected, true)");
    EXPECT_EQ(Eval<int>("return resets.A"), 1);
    EXPECT_EQ(Eval<int>("return resets.F"), 2);  // both front passes
    EXPECT_EQ(Eval<std::string>("return #affected .. affected[1].name"), "1A");
}

TEST_F(AutomaticZAgentLuaTest, UnboundCallbacksGiveZeroInScriptMode) {
    auto* b = engine::SceneObject::Create("B");
    agent->isSaveZLocally = false;
    // No script has defined the global functions here, so the callbacks stay unbound. The 3.0 set
    // next is lost rather than kept in ZDict, and reads fall back to 0.
    agent->InitLuaCallbacks();
    agent->SetZValue(b, 3.0f);
    EXPECT_EQ(agent->GetZValue(b), 0.0f);
    EXPECT_EQ(agent->GetQueueValue(b), 0.0f);
    agent->ResetAgentZ(b);
    EXPECT_TRUE(agent->ZDict.empty());
}

TEST_F(AutomaticZAgentLuaTest, ScriptsSortTheirOwnBuildingListWithAffectedTable) {
    DepthScene scene;
    auto* a = scene.Building("A", {0.0f, 0.0f, 0.0f}, {0, 0}, {1, 1});
    auto* b = scene.Building("B", {0.5f, -0.0625f, 0.0f}, {1, -2}, {3, 3});
    env->SetGlobal("a", a);
    env->SetGlobal("b", b);
    // The list mixes a plain Lua table with a BaseBuildingInfoClass object that has just its trans
    // set; both forms must be accepted as entries.
    Run(R"(
        local agent = Client.GameEx.AutomaticZAgent.Instance
        local info = Client.GameEx.BaseBuildingInfoClass()
        info.trans = b
        affected = {}
        agent:CalculateMultipleBuildingsOcclusion({{trans = a, tilePos = {x = 0, y = 0, z = 0}}, info}, affected)
    )");
    EXPECT_EQ(Eval<std::string>("return affected[1].name .. affected[2].name"), "BA");
    // B lies 0.0625 below A, so A gets 0.0625 * 13.8 = 0.8625 plus a queue step of 0.036, about
    // 0.8985. A's x is 0, so it has no X share.
    EXPECT_EQ(Z(a), 0.036f + 0.0625f * 13.8f);
}

TEST_F(AutomaticZAgentLuaTest, DisposeRemovesTheRefreshListenerWhateverTheFlagSaysSince) {
    DepthScene scene;
    auto* b = scene.Building("B", {0.3f, 0.0f, 9.0f}, {2, -1}, {1, 1});
    auto* cache = GameEx::GameDataCache::Instance();
    ASSERT_EQ(cache->onRefreshZ.Count(), 1u);
    Run(R"(
        local agent = Client.GameEx.AutomaticZAgent.Instance
        agent.isGetDataFromCache = false
        agent:DestroySelf()
    )");
    // The flag was turned off after the listener had been added, so removal must not depend on its
    // present value. A listener left behind would still be called by the refresh below and would
    // move B from 9.0.
    EXPECT_EQ(cache->onRefreshZ.Count(), 0u);
    engine::Engine::Step(0.02f);
    GameEx::BaseObjectData d;
    d.str_Uid = "B";
    d.transform = b;
    cache->RefreshBaseObject(DepthScene::kMap, &d, true);
    EXPECT_EQ(Z(b), 9.0f);
}

}  // namespace
