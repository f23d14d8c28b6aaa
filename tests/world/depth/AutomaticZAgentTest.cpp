/*
 * Checks the building depths the agent computes against small maps built by DepthScene. A
 * building's depth is the sum of a queue value, a Z value and an X share of 0.001 per world unit
 * of x; the first two rise when a building behind it would otherwise cover it. Sorting walks back
 * to a rear-most building and then works forward, and the tests pin that order, its step limit and
 * its stack use. Others cover the notices from GameDataCache, which reach the agent through a
 * listener, and what is logged when isDebugLog is set. Expected values repeat the agent's float
 * arithmetic, as most comparisons are exact.
 */
#include "world/depth/AutomaticZAgent.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "framework/script/GameExUtility.h"
#include "platform/core/Engine.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "tests/support/ReportCapture.h"
#include "tests/world/depth/DepthScene.h"

namespace {

using GameEx::AutomaticZAgent;
using lktest::DepthScene;
using lktest::Z;

class AutomaticZAgentTest : public lktest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        agent = AutomaticZAgent::Instance();
    }
    // Counts captured messages equal to the whole text, not those that merely contain it, so
    // spacing and ids in the expected string matter.
    int Reported(const std::string& message) {
        auto m = reportMessages();
        return static_cast<int>(std::count(m.begin(), m.end(), message));
    }
    AutomaticZAgent* agent = nullptr;
};

TEST_F(AutomaticZAgentTest, LoneBuildingGetsOnlyItsXShare) {
    DepthScene scene;
    auto* b = scene.Building("B", {0.3f, 0.0f, 5.0f}, {2, -1}, {1, 1});
    agent->CalculateAllOcclusion(scene.root, false);
    // The starting depth of 5.0 is replaced, not added to: 0.3 * 0.001 = 0.0003 is all that
    // remains when there is no building behind.
    EXPECT_EQ(Z(b), 0.3f * 0.001f);
    EXPECT_EQ(agent->GetQueueValue(b), 0.0f);
    EXPECT_EQ(agent->GetZValue(b), 0.0f);
    EXPECT_EQ(agent->GetXValue(b), 0.3f * 0.001f);
}

// K stands behind B on the grid; B's own footprint has no cells, so nothing stands in front of it.
struct BehindCase {
    const char* name;
    // Height of K's base. Below B's 0.5 it forces B up by the difference times 13.8; above it, B
    // needs no raise.
    float kWorldY;       // B stands at world y 0.5
    // When this differs from B's order 0, K has no influence on B's depth.
    int kSortingOrder;   // B draws at order 0
    float expectedZ, expectedQueue;
};

class BehindBuilding : public AutomaticZAgentTest, public ::testing::WithParamInterface<BehindCase> {};

// In the "Below" case K's base is 0.5 lower, so B's Z value is 0.5 * 13.8 = 6.9 and its queue
// value 0.036. With the X share of 0.0002 its depth is 6.9362. The other two cases leave just the
// X share.
TEST_P(BehindBuilding, RaisesOnlyWhenTheBehindKeyNeedsIt) {
    const BehindCase& c = GetParam();
    DepthScene scene;
    auto* b = scene.Building("B", {0.2f, 0.5f, 0.0f}, {0, 0}, {0, 0});
    auto* k = scene.Building("K", {0.0f, c.kWorldY, 0.0f}, {0, 0}, {2, 2}, c.kSortingOrder);
    agent->CalculateZWithFrontBuilding(b, nullptr, true);
    EXPECT_EQ(agent->GetZValue(b), c.expectedZ);
    EXPECT_EQ(agent->GetQueueValue(b), c.expectedQueue);
    // Adds queue, Z and X in this order; another grouping could round differently and fail the
    // exact comparison.
    EXPECT_EQ(Z(b), (c.expectedQueue + c.expectedZ) + 0.2f * 0.001f);
    EXPECT_EQ(Z(k), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, BehindBuilding,
                         ::testing::Values(BehindCase{"Below", 0.0f, 0, 0.5f * 13.8f, 0.036f},
                                           BehindCase{"Above", 1.0f, 0, 0.0f, 0.0f},
                                           BehindCase{"OtherSortingOrder", 0.0f, 1, 0.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutomaticZAgentTest, ObstructionMarkerStaysOnTheGround) {
    DepthScene scene;
    auto* b = scene.Building("B", {0.2f, 0.5f, 0.0f}, {0, 0}, {0, 0});
    auto* marker = engine::SceneObject::Create("ObjObstruct", b->FindChild("Editor"));
    marker->transform().SetLocalPosition({0.1f, 0.2f, 3.0f});
    scene.Building("K", {0.0f, 0.0f, 0.0f}, {0, 0}, {2, 2});
    agent->CalculateZWithFrontBuilding(b, nullptr, true);
    // The marker is a descendant of B and would rise with it. A local z of minus B's depth cancels
    // that, while its local x and y are kept.
    EXPECT_EQ(marker->transform().localPosition(), glm::vec3(0.1f, 0.2f, -Z(b)));
}

TEST_F(AutomaticZAgentTest, LimitedRunStartsFromTheRearMostBuilding) {
    DepthScene scene;
    // A's tall sprite stands above B on screen, while B lies behind A on the grid.
    auto* a = scene.Building("A", {0.0f, 0.0f, 0.0f}, {0, 0}, {1, 1});
    auto* b = scene.Building("B", {0.5f, -0.0625f, 0.0f}, {1, -2}, {3, 3});
    AutomaticZAgent::AffectedList affected;
    // A is named first, yet B must be computed first, because A's depth is built on B's. The
    // affected list records that order.
    agent->CalculateMultipleBuildingsOcclusion_LimitBacktrack({{a, {0, 0, 0}}, {b, {1, -2, 0}}}, &affected);
    EXPECT_EQ(affected, (AutomaticZAgent::AffectedList{b, a}));
    EXPECT_EQ(Z(b), 0.5f * 0.001f);
    // A's base is 0.0625 above B's, so its Z value is 0.8625; the queue step of 0.036 brings its
    // depth to 0.8985.
    const float sum = 0.0625f * 13.8f;
    EXPECT_EQ(agent->GetZValue(a), sum);
    EXPECT_EQ(agent->GetQueueValue(a), 0.036f);
    EXPECT_EQ(Z(a), 0.036f + sum);
}

TEST_F(AutomaticZAgentTest, WholeMapRunSkipsInactiveBuildingsUnlessAsked) {
    DepthScene scene;
    auto* b = scene.Building("B", {0.3f, 0.0f, 7.0f}, {2, -1}, {1, 1});
    b->SetActive(false);
    // The second argument says whether inactive buildings take part. Without it B keeps 7.0; with
    // it B gets its X share of 0.0003.
    agent->CalculateAllOcclusion(scene.root, false);
    EXPECT_EQ(Z(b), 7.0f);
    agent->CalculateAllOcclusion(scene.root, true);
    EXPECT_EQ(Z(b), 0.3f * 0.001f);
}

TEST_F(AutomaticZAgentTest, BuildingWithoutSpriteIsResetAndLeftWhereItIs) {
    DepthScene scene;
    auto* b = scene.Building("B", {0.2f, 0.5f, 4.0f}, {0, 0}, {0, 0});
    // Old values are planted so that the zeros read at the end prove a reset. The position keeps
    // its 4.0, since without a sprite no new depth is written.
    agent->SetZValue(b, 3.0f);
    agent->SetQueueValue(b, 2.0f);
    engine::SceneObject::Destroy(b->FindChild("Model"));
    EXPECT_EQ(agent->CalculateZ(b), 0.0f);
    EXPECT_EQ(Z(b), 4.0f);
    EXPECT_EQ(agent->GetZValue(b), 0.0f);
    EXPECT_EQ(agent->GetQueueValue(b), 0.0f);
}

TEST_F(AutomaticZAgentTest, MapLoadForgetsStoredValues) {
    auto* b = engine::SceneObject::Create("B");
    agent->SetZValue(b, 1.5f);
    agent->SetXValue(b, 0.5f);
    EXPECT_EQ(agent->GetZValue(b), 1.5f);
    agent->OnMapLoaded();
    EXPECT_EQ(agent->GetZValue(b), 0.0f);
    EXPECT_EQ(agent->GetXValue(b), 0.0f);
}

TEST_F(AutomaticZAgentTest, RefreshNoticeWithEmptySlotsLogsEachAndSortsTheRest) {
    DepthScene scene;
    agent->isDebugLog = true;
    auto* cache = GameEx::GameDataCache::Instance();
    cache->RegisterOnAddBaseObject({this, [](const std::string&, const GameEx::GameDataCache::BaseObjectArray&) {}});
    // B is put together by hand because scene.Building would enter it in the cache itself, and
    // here AddBaseObjectList has to be the call that adds it.
    auto* b = engine::SceneObject::Create("B", scene.sub);
    b->transform().SetPosition({0.3f, 0.0f, 9.0f});
    b->AddComponent<render::SortingGroup>();
    engine::SceneObject::Create("main", engine::SceneObject::Create("Sprites", engine::SceneObject::Create("Model", b)))
        ->AddComponent<render::SpriteRenderer>()
        ->sprite = DepthScene::Square();
    GameEx::BaseObjectData fresh, dup;
    fresh.str_Uid = "B";
    fresh.transform = b;
    dup.str_Uid = "";  // an entry the cache does not take leaves its slot empty
    cache->AddBaseObjectList(DepthScene::kMap, {&dup, &fresh, &dup}, true);
    EXPECT_EQ(Reported("??"), 2);
    EXPECT_EQ(Z(b), 0.3f * 0.001f);
}

TEST_F(AutomaticZAgentTest, ReleaseModeIsSilent) {
    EXPECT_FALSE(agent->isDebugLog);
    agent->CalculateOcclusionDelegateMethod("x", {nullptr, nullptr});
    // This object has no sorting group, sprite or footprint, so the calculation has plenty to
    // complain about; with isDebugLog off nothing may be reported.
    auto* lost = engine::SceneObject::Create("Lost");
    agent->CalculateZWithFrontBuilding(lost, nullptr, true);
    EXPECT_TRUE(reports().empty());
}

TEST_F(AutomaticZAgentTest, FootprintFailuresAreReportedOutsideReleaseMode) {
    agent->isDebugLog = true;
    DepthScene scene;
    auto* b = scene.Building("B", {0.2f, 0.5f, 0.0f}, {0, 0}, {0, 0});
    auto* stranger = scene.Building("K", {0.0f, 0.0f, 0.0f}, {0, 0}, {2, 2});
    // K's collider stays in the scene while its footprint leaves the cache, so the agent meets a
    // building whose uid it cannot look up.
    GameEx::GameDataCache::Instance()->RemoveBaseObject(DepthScene::kMap, "K");
    agent->CalculateZWithFrontBuilding(b, nullptr, true);
    EXPECT_EQ(Reported("没有地图。  MapUID: map-1"), 1);  // the scene has no cells
    // At least one, not exactly one: the same footprint may be looked up several times in a run.
    EXPECT_GE(Reported("uid字典没有key：K   InstanceID:" + std::to_string(stranger->GetInstanceID())), 1);
}

TEST_F(AutomaticZAgentTest, BacktrackingStopsAtItsLimit) {
    agent->isDebugLog = true;
    DepthScene scene;
    auto* a = scene.Building("A", {0.0f, 0.0f, 5.0f}, {0, 0}, {1, 1});
    scene.Building("B", {0.0f, 0.25f, 0.0f}, {2, 2}, {1, 1});
    scene.Building("C", {0.25f, 0.25f, 0.0f}, {3, 1}, {1, 1});
    agent->BacktrackCountLimit = 2;
    agent->CalculateMultipleBuildingsOcclusion({{a, {0, 0, 0}}}, nullptr);
    EXPECT_EQ(Reported("Reached cycle limit."), 1);
    EXPECT_EQ(Z(a), 5.0f);  // no rear-most building was found, so nothing was computed
    // Captured messages add up over the whole test, so a count that is still 1 after this second
    // run means the higher limit was not reached.
    agent->BacktrackCountLimit = 30000;
    agent->CalculateMultipleBuildingsOcclusion({{a, {0, 0, 0}}}, nullptr);
    EXPECT_EQ(Reported("Reached cycle limit."), 1);
    EXPECT_EQ(Z(a), 0.0f);  // computed in a front pass: its behind buildings stand lower on screen
}

TEST_F(AutomaticZAgentTest, RendererWithoutSpriteCastsItsColliderPolygon) {
    DepthScene scene;
    auto* b = scene.Building("B", {0.2f, 0.5f, 0.0f}, {0, 0}, {0, 0});
    scene.Building("K", {0.0f, 0.0f, 0.0f}, {0, 0}, {2, 2});
    b->FindChild("Model/Sprites/main")->GetComponent<render::SpriteRenderer>()->sprite = nullptr;
    auto* colObj = b->FindChild("Editor/Collider");
    // Without a sprite the renderer covers no area; the polygon reaches down over K.
    colObj->AddComponent<physics2d::PolygonCollider2D>()->points = {{0, -0.4f}, {0.5f, 0}, {0, 0.5f}};
    agent->CalculateZWithFrontBuilding(b, nullptr, true);
    EXPECT_EQ(agent->GetZValue(b), 0.5f * 13.8f);
}

// Runs `fn` to its end on a thread of its own with the given stack size.
void RunOnStack(size_t stackBytes, std::function<void()> fn) {
    pthread_attr_t attr;
    ASSERT_EQ(pthread_attr_init(&attr), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attr, stackBytes), 0);
    pthread_t thread;
    // The lambda captures nothing, which lets it convert to the plain function pointer
    // pthread_create takes; the callable travels through `arg`.
    auto body = [](void* arg) -> void* {
        (*static_cast<std::function<void()>*>(arg))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, body, &fn), 0);
    // Must come before the return: the thread uses `fn` in this stack frame, and the caller reads
    // the results straight afterwards.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

TEST_F(AutomaticZAgentTest, LongBehindChainRunsOnASmallStack) {
    // Each building stands behind the one before it and its small sprite touches only its two
    // neighbours, so the walk to the one rear-most building is one step per building.
    constexpr int kChain = 1000;
    DepthScene scene;
    std::vector<engine::SceneObject*> chain;
    for (int i = 0; i < kChain; ++i) {
        glm::vec3 at = GameEx::GameExUtility::TilePos2WorldPos({static_cast<float>(i), 0.0f, 0.0f});
        // A starting depth of 5.0 makes any building the run never reached stand out, since the
        // expected depths are just x * 0.001.
        at.z = 5.0f;
        chain.push_back(
            scene.Building("B" + std::to_string(i), at, {static_cast<float>(i), 0.0f}, {1, 1}, 0, {0.2f, 0.1f}));
    }
    // 64 KiB over 1000 buildings leaves about 65 bytes for each, too little for a nested call per
    // building, so the walk has to keep its state off the stack.
    RunOnStack(64 * 1024, [&] { agent->CalculateMultipleBuildingsOcclusion({{chain[0], {0, 0, 0}}}, nullptr); });
    // Only the front pass from the rear-most building computes anything, and it reaches them all.
    EXPECT_EQ(Z(chain.back()), chain.back()->transform().position().x * 0.001f);
    // Samples six buildings: 0, 199, 398, 597, 796 and 995.
    for (int i = 0; i < kChain; i += 199)
        EXPECT_EQ(Z(chain[i]), chain[i]->transform().position().x * 0.001f) << i;
    // One step is counted per building, the first included. BacktrackCountLimit is not set here,
    // so its default has to allow at least this many.
    EXPECT_EQ(agent->BacktrackCount, kChain);
}

TEST_F(AutomaticZAgentTest, DestroyedAgentHearsNoMoreRefreshNotices) {
    DepthScene scene;
    auto* b = scene.Building("B", {0.3f, 0.0f, 9.0f}, {2, -1}, {1, 1});
    auto* cache = GameEx::GameDataCache::Instance();
    ASSERT_EQ(cache->onRefreshZ.Count(), 1u);
    engine::SceneObject::Destroy(agent->sceneObject());  // no Dispose on this road
    engine::Engine::Step(0.02f);
    // The destroyed component must drop its listener by itself, because the cache outlives it and
    // would otherwise call into a dead agent on the next refresh.
    EXPECT_EQ(cache->onRefreshZ.Count(), 0u);
    GameEx::BaseObjectData d;
    d.str_Uid = "B";
    d.transform = b;
    cache->RefreshBaseObject(DepthScene::kMap, &d, true);
    EXPECT_EQ(Z(b), 9.0f);
}

}  // namespace
