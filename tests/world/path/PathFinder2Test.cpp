#include "world/path/PathFinder2.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics2d/EdgeCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "tests/support/EngineTest.h"
#include "tests/world/path/PathMap.h"
#include "world/path/TargetPos.h"

namespace {

using GameEx::FindCallBackDelegate;
using GameEx::PathFinder2;
using lktest::Tile;
using lktest::Near;
using Points = std::vector<glm::vec3>;

class PathFinder2Test : public lktest::PathFinderFixture<PathFinder2> {};

TEST_F(PathFinder2Test, FreeLineGivesTheTargetAlone) {
    const glm::vec3 t(0.3f, 0.8f, 0);
    EXPECT_EQ(Serve({0, 0, 0}, t), Points{t});
}

TEST_F(PathFinder2Test, LoneObstacleIsWalkedToASideFacingTheTarget) {
    map.Obstacle(4, 4, 2, 2);
    const glm::vec3 s(0.05f, 0.3f, 0), t(0.05f, 1.0f, 0);
    const Points path = Serve(s, t);
    ASSERT_EQ(path.size(), 3u);
    EXPECT_THAT(path[0], Near(glm::vec3(0.05f, 0.525f, 0)));  // the hit on side A-B
    EXPECT_THAT(path[1], Near(Tile(6, 4)));                   // B, start of the facing side B-C
    EXPECT_EQ(path[2], t);
    EXPECT_FALSE(map.PathCrosses(s, path));
    EXPECT_EQ(PathFinder2::Instance()->castCount, 2);
}

TEST_F(PathFinder2Test, ObstacleIsWalkedOnceThoughTheNextCastStartsOnIt) {
    engine::SceneObject* obstacle = map.Obstacle(4, 4, 2, 2);
    const glm::vec3 s(0.05f, 0.3f, 0), t(0.05f, 1.0f, 0);
    const Points path = Serve(s, t);
    ASSERT_EQ(path.size(), 3u);
    // The cast from the corner meets the walked footprint first, at its own start.
    physics2d::RaycastHit2D hits[10];
    ASSERT_GE(physics2d::Physics2D::Linecast({path[1].x, path[1].y}, {t.x, t.y}, 0x3000, hits, 10), 2);
    EXPECT_EQ(hits[0].sceneObject(), obstacle);
    EXPECT_EQ(hits[0].fraction, 0.0f);
    // Marked by the scene object's id, so that cast went straight on to the marker.
    const auto& handled = PathFinder2::Instance()->mFindObjUidDict;
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled.begin()->first, obstacle->GetInstanceID());
    EXPECT_EQ(PathFinder2::Instance()->castCount, 2);
    EXPECT_EQ(path[2], t);
}

TEST_F(PathFinder2Test, CornerHitStepsToTheNearerNeighbourOnAFacingSide) {
    // The target lies below and left of the footprint in tile terms: sides B-A and D-A face it.
    map.Obstacle(4, 4, 2, 2);
    const glm::vec3 s(0, 0.9f, 0), t = Tile(2, 2);
    const Points path = Serve(s, t);
    ASSERT_EQ(path.size(), 3u);
    EXPECT_THAT(path[0], Near(Tile(6, 6)));  // C, hit straight on
    EXPECT_THAT(path[1], Near(Tile(6, 4)));  // one step, to B (B and D tie: the first)
    EXPECT_EQ(path[2], t);
    EXPECT_FALSE(map.PathCrosses(s, path));
}

TEST_F(PathFinder2Test, TwoObstaclesInARowAreEachWalkedOnce) {
    map.Obstacle(4, 4, 2, 2);
    map.Obstacle(8, 8, 2, 2);
    const glm::vec3 s(0.05f, 0.3f, 0), t(0.05f, 1.5f, 0);
    const Points path = Serve(s, t);
    ASSERT_EQ(path.size(), 5u);
    EXPECT_THAT(path[0], Near(Tile(4.4f, 4)));       // the first footprint's side A-B
    EXPECT_THAT(path[1], Near(Tile(6, 4)));          // its B, on a side facing the target
    EXPECT_THAT(path[2], Near(Tile(9.179487f, 8)));  // the second footprint's side A-B
    EXPECT_THAT(path[3], Near(Tile(10, 8)));         // its B
    EXPECT_EQ(path[4], t);
    EXPECT_FALSE(map.PathCrosses(s, path));
    EXPECT_EQ(PathFinder2::Instance()->castCount, 3);
    EXPECT_EQ(PathFinder2::Instance()->mFindObjUidDict.size(), 2u);
}

TEST_F(PathFinder2Test, TargetInsideAFootprintEndsAfterAtMostFourCornerSteps) {
    // No side faces a target at the footprint's centre and all four corners tie.
    map.Obstacle(4, 4, 2, 2);
    const glm::vec3 s(0.05f, 0.3f, 0), t = Tile(5, 5);
    const Points path = Serve(s, t);
    ASSERT_EQ(path.size(), 3u);
    EXPECT_THAT(path[0], Near(Tile(4.142857f, 4)));
    EXPECT_THAT(path[1], Near(Tile(4, 4)));  // the nearer end of A-B (a tie: the first), then no step moves
    EXPECT_EQ(path[2], t);
}

TEST_F(PathFinder2Test, LoneObstacleHitIsWalkedEvenWithoutTheMarker) {
    // Without the marker the obstacle is the cast's only hit: still walked, never crossed.
    map.Obstacle(4, 4, 2, 2);
    const glm::vec3 s(0.05f, 0.3f, 0), t(0.05f, 1.0f, 0);
    const Points path = PathFinder2::Instance()->FindPathNow(s, t);
    ASSERT_EQ(path.size(), 3u);
    EXPECT_FALSE(map.PathCrosses(s, path));
}

TEST_F(PathFinder2Test, ServedRequestLeavesTheQueueBeforeItsCallbackSoAFindAgainQueues) {
    auto* a = engine::SceneObject::Create("Actor");
    int calls = 0;
    auto cb = std::make_shared<FindCallBackDelegate::Native>();
    *cb = [&](const Points&) {
        if (++calls == 1) PathFinder2::Instance()->FindPath(a, {1, 1, 0}, FindCallBackDelegate::FromNative(cb));
    };
    PathFinder2::Instance()->FindPath(a, {1, 1, 0}, FindCallBackDelegate::FromNative(cb));
    engine::Engine::Step(0.02f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(PathFinder2::Instance()->mWaitList.size(), 1u);
    engine::Engine::Step(0.02f);
    EXPECT_EQ(calls, 2);
}

TEST_F(PathFinder2Test, RequestOfADestroyedCharacterIsDroppedWithALogLine) {
    auto* gone = engine::SceneObject::Create("Gone");
    auto* here = engine::SceneObject::Create("Here");
    int calls = 0;
    auto cb = std::make_shared<FindCallBackDelegate::Native>([&](const Points&) { ++calls; });
    PathFinder2::Instance()->FindPath(gone, {1, 1, 0}, FindCallBackDelegate::FromNative(cb));
    PathFinder2::Instance()->FindPath(here, {1, 1, 0}, FindCallBackDelegate::FromNative(cb));
    engine::SceneObject::Destroy(gone);
    engine::Engine::Step(0.02f);
    EXPECT_EQ(calls, 1);  // the next request is served in the same frame
    EXPECT_TRUE(log().Contains("PathFinder2: the character of a queued request no longer exists"));
}

TEST_F(PathFinder2Test, DebugMarkersOnePerWayPointOfTheLastRequestOnlyWhenSwitchedOn) {
    map.Obstacle(4, 4, 2, 2);
    const Points path = Serve({0.05f, 0.3f, 0}, {0.05f, 1.0f, 0});
    engine::SceneObject* markers = PathFinder2::Instance()->pathObject;
    ASSERT_NE(markers, nullptr);
    EXPECT_EQ(markers->name(), "PathObject");
    ASSERT_EQ(markers->childCount(), path.size());
    EXPECT_EQ(markers->GetChild(2)->name(), "2");
    EXPECT_EQ(markers->GetChild(2)->transform().position(), path[2]);
    EXPECT_FLOAT_EQ(markers->GetChild(2)->GetComponent<physics::SphereCollider>()->radius, 0.02f);
    Serve({0, 0, 0}, {0.3f, 0.2f, 0});  // a free line: the old markers go, one new one
    engine::Engine::Step(0.02f);
    EXPECT_EQ(markers->childCount(), 1u);
    PathFinder2::Instance()->isDebugLine = false;
    Serve({0.05f, 0.3f, 0}, {0.05f, 1.0f, 0});
    engine::Engine::Step(0.02f);
    EXPECT_EQ(markers->childCount(), 1u);
}

TEST_F(PathFinder2Test, MarkerSitsOnTheTargetCellWithItsCrossAlongTheGridAxes) {
    auto* marker = GameEx::TargetPos::Instance();
    marker->SetPos({0.01f, 0.01f, 0});
    EXPECT_EQ(marker->sceneObject()->transform().position(), glm::vec3(0, 0, 0));
    EXPECT_EQ(marker->sceneObject()->tag(), "TargetPos");
    EXPECT_EQ(marker->sceneObject()->layer(), GameEx::TargetPos::kDefaultLayer);
    marker->SetPos(Tile(3.5f, -2.2f));
    EXPECT_THAT(marker->sceneObject()->transform().position(), Near(Tile(3, -3)));
    for (engine::SceneObject* arm : {marker->x, marker->y}) {
        EXPECT_EQ(arm->tag(), "TargetPosChild");
        const auto outline = arm->GetComponent<physics2d::EdgeCollider2D>()->WorldOutline();
        const glm::vec2 d = glm::normalize(outline[1] - outline[0]);
        const glm::vec2 axis = glm::normalize(glm::vec2(Tile(arm == marker->x ? 1 : 0, arm == marker->x ? 0 : 1)));
        EXPECT_NEAR(std::fabs(glm::dot(d, axis)), 1.0f, 1e-5f);
        EXPECT_GT(glm::length(outline[1] - outline[0]), 50.0f);  // scaled by the marker's 100
    }
    // Unusable script points leave the marker where it is.
    marker->SetPos({1e30f, 0, 0});
    EXPECT_THAT(marker->sceneObject()->transform().position(), Near(Tile(3, -3)));
}

TEST_F(PathFinder2Test, FootprintOriginIsRoundedHalfToEvenFromTheUnroundedTile) {
    auto* obstacle = map.Obstacle(0, 0, 2, 1);
    obstacle->parent()->FindChild("CellPoint")->transform().SetPosition(Tile(-3.5f, 4.5f));
    GameEx::path::Corners c;
    ASSERT_TRUE(GameEx::path::FootprintCorners(obstacle, c));
    EXPECT_THAT(c[0], Near(Tile(-4, 4)));  // truncation first would give (-3, 4)
    EXPECT_THAT(c[2], Near(Tile(-2, 5)));
}

}  // namespace
