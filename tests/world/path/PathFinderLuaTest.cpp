/*
 * Drives both path finders and the target marker from Lua. FindPath only queues a request; an
 * engine step then serves one and passes its way points to the Lua callback, which appends the
 * list to the got table. The tests step the engine by hand and read got afterwards, so no result
 * can be expected before the first step.
 */
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "tests/support/HostLuaTest.h"
#include "tests/world/path/PathMap.h"
#include "world/path/PathFinder.h"
#include "world/path/PathFinder2.h"

namespace {

class PathFinderLuaTest : public lktest::HostLuaTest {
protected:
    void SetUp() override {
        HostLuaTest::SetUp();
        actor = engine::SceneObject::Create("Actor");
        env->SetGlobal("actor", actor);
        Run(R"(
            got = {}
            function onPath(list) got[#got + 1] = list end
            function otherPath(list) got[#got + 1] = list end
        )");
    }
    engine::SceneObject* actor = nullptr;
    lktest::PathMap map;
};

TEST_F(PathFinderLuaTest, SameFunctionTwiceQueuesOneRequestAnotherTargetTwo) {
    for (const char* finder : {"PathFinder", "PathFinder2"}) {
        Run(std::string("finder = Client.GameEx.") + finder + ".Instance; got = {}");
        // The second call repeats actor, target and function and is dropped; another function or
        // another target makes a separate request, which leaves three. The fourth step below would
        // reveal a duplicate that slipped through.
        Run(R"(
            finder:FindPath(actor, {x = 0.3, y = 0.2, z = 0}, onPath)
            finder:FindPath(actor, {x = 0.3, y = 0.2, z = 0}, onPath)
            finder:FindPath(actor, {x = 0.3, y = 0.2, z = 0}, otherPath)
            finder:FindPath(actor, {x = -0.3, y = 0.2, z = 0}, onPath)
        )");
        engine::Engine::Step(0.02f);
        EXPECT_EQ(Eval<int>("return #got"), 1) << finder;
        engine::Engine::Step(0.02f);
        engine::Engine::Step(0.02f);
        engine::Engine::Step(0.02f);
        EXPECT_EQ(Eval<int>("return #got"), 3) << finder;
        EXPECT_FLOAT_EQ(Eval<float>("return got[3][1].x"), -0.3f) << finder;
    }
}

TEST_F(PathFinderLuaTest, WayPointsReachTheScriptsAndTheFlagsAreTheirs) {
    map.Obstacle(4, 4, 2, 2);
    actor->transform().SetPosition({0.05f, 0.3f, 0});
    Run(R"(
        finder = Client.GameEx.PathFinder2.Instance
        assert(finder.isDebugLine == true and finder.TargetLayer == 0x3000)
        finder:FindPath(actor, {x = 0.05, y = 1.0, z = 0}, onPath)
    )");
    engine::Engine::Step(0.02f);
    EXPECT_EQ(Eval<int>("return #got[1]"), 3);
    // Entry 2 is the footprint corner at tile (6, 4), whose world x is (6 - 4) / 8 = 0.25.
    EXPECT_NEAR(Eval<float>("return got[1][2].x"), 0.25f, 1e-5f);
    Run("finder.isDebugLine = false; finder.TargetLayer = 0");
    EXPECT_FALSE(GameEx::PathFinder2::Instance()->isDebugLine);
    EXPECT_EQ(GameEx::PathFinder2::Instance()->TargetLayer, 0);
}

TEST_F(PathFinderLuaTest, VariantWalkFillsTheScriptsListAndHelpersAreStatic) {
    map.Obstacle(4, 4, 2, 2);
    // The list starts with a point of its own, since the walk appends to the caller's table.
    // VerticalVector turns (2, 4) into (2, -1), which is perpendicular: 2 * 2 - 4 * 1 = 0.
    Run(R"(
        local f = Client.GameEx.PathFinder
        list = {{x = 9, y = 9, z = 0}}
        f.Instance:RaycastPath({x = 0.05, y = 0.3, z = 0}, {x = 0.05, y = 1.0, z = 0}, list, true)
        angle = f.AngleBetween({x = 0, y = 1, z = 0}, {x = 1, y = 0, z = 0})
        inBox = f.DistanceOfPointToVector2({x = 0, y = 0, z = 0}, {x = 2, y = 1, z = 0}, {x = 1, y = 1, z = 0})
        v = f.VerticalVector({x = 2, y = 4})
    )");
    EXPECT_GE(Eval<int>("return #list"), 3);
    EXPECT_FLOAT_EQ(Eval<float>("return list[#list].y"), 1.0f);
    EXPECT_NEAR(Eval<double>("return angle"), -90.0, 1e-5);  // computed in 32-bit floats
    EXPECT_TRUE(Eval<bool>("return inBox"));
    EXPECT_FLOAT_EQ(Eval<float>("return v.y"), -1.0f);
}

TEST_F(PathFinderLuaTest, UnusableTargetFromTheScriptsIsRefused) {
    // 1e300 overflows a 32-bit float to infinity, so the request must be turned down before it is
    // queued.
    EXPECT_FALSE(Eval<bool>("return Client.GameEx.PathFinder2.Instance:FindPath(actor, {x = 1e300, y = 0, z = 0}, onPath)"));
    EXPECT_TRUE(GameEx::PathFinder2::Instance()->mWaitList.empty());
    Run("Client.GameEx.TargetPos.Instance:SetPos({x = 0/0, y = 0, z = 0})");
}

}  // namespace
