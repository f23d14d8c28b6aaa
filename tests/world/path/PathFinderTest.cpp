#include "world/path/PathFinder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/SceneObject.h"
#include "tests/support/EngineTest.h"
#include "tests/world/path/PathMap.h"

namespace {

using GameEx::FindCallBackDelegate;
using GameEx::PathFinder;
using lktest::Tile;
using lktest::Near;
using Points = std::vector<glm::vec3>;

class PathFinderTest : public lktest::PathFinderFixture<PathFinder> {};

TEST_F(PathFinderTest, FreeLineGivesTheTargetAlone) {
    const glm::vec3 t(-0.4f, 0.7f, 0);
    EXPECT_EQ(Serve({0, 0, 0}, t), Points{t});
}

TEST_F(PathFinderTest, LoneObstacleSideHitWalksItsCornersAndEndsThroughTheSideCast) {
    map.Obstacle(4, 4, 2, 2);
    const glm::vec3 s(0.05f, 0.3f, 0), t(0.05f, 1.0f, 0);
    const Points path = Serve(s, t);
    ASSERT_EQ(path.size(), 4u);
    EXPECT_THAT(path[0], Near(glm::vec3(0.05f, 0.525f, 0)));
    EXPECT_THAT(path[1], Near(Tile(6, 4)));
    EXPECT_THAT(path[2], Near(Tile(6, 6)));
    EXPECT_EQ(path[3], t);  // appended by the side cast, which meets the marker's cross
    EXPECT_FALSE(map.PathCrosses(s, path));
    EXPECT_FALSE(PathFinder::Instance()->isRuning);
}

TEST_F(PathFinderTest, CornerHitGoesRoundTheFootprint) {
    map.Obstacle(4, 4, 2, 2);
    const glm::vec3 s(0, 0.3f, 0), t(0, 1.0f, 0);  // straight through corners A and C
    const Points path = Serve(s, t);
    ASSERT_EQ(path.size(), 4u);
    EXPECT_THAT(path[0], Near(Tile(4, 4)));
    EXPECT_THAT(path[1], Near(Tile(6, 4)));
    EXPECT_THAT(path[2], Near(Tile(6, 6)));
    EXPECT_EQ(path[3], t);
    EXPECT_FALSE(map.PathCrosses(s, path));
}

TEST_F(PathFinderTest, SideOfALongFootprintIsNamedByItsDistanceNotItsBox) {
    // 1 x 4 cells: the hit on side D-A also lies in the box of side B-C.
    map.Obstacle(4, 4, 1, 4);
    const glm::vec3 s(-0.25f, 0.3f, 0), t(-0.25f, 1.2f, 0);
    const Points path = Serve(s, t);
    ASSERT_GE(path.size(), 3u);
    EXPECT_THAT(path[0], Near(glm::vec3(-0.25f, 0.625f, 0)));
    EXPECT_THAT(path[1], Near(Tile(4, 8)));  // D, the nearer end of D-A
    EXPECT_EQ(path.back(), t);
    EXPECT_FALSE(map.PathCrosses(s, path));
}

TEST_F(PathFinderTest, TwoObstaclesInARowAndATargetInsideAFootprintNeverCrossOne) {
    map.Obstacle(4, 4, 2, 2);
    map.Obstacle(8, 8, 2, 2);
    const glm::vec3 s(0.05f, 0.3f, 0);  // tile (2.6, 2.2)
    struct Case {
        glm::vec3 t;
        std::vector<glm::vec2> tiles;  // the way points before the target, in tile coordinates
    };
    const Case cases[] = {
        // Round the first footprint's corners B and C, then the second's.
        {{0.05f, 1.5f, 0}, {{4.4f, 4}, {6, 4}, {6, 6}, {8.137931f, 8}, {10, 8}, {10, 10}}},
        // Into the second footprint through its corner A.
        {Tile(9, 9), {{4.294118f, 4}, {6, 4}, {6, 6}, {8, 8}}},
        // Into the first footprint through its corner A.
        {Tile(5, 5), {{4.142857f, 4}, {4, 4}}},
    };
    for (const Case& c : cases) {
        const Points path = Serve(s, c.t);
        ASSERT_EQ(path.size(), c.tiles.size() + 1) << c.t.y;
        for (size_t i = 0; i < c.tiles.size(); ++i) EXPECT_THAT(path[i], Near(Tile(c.tiles[i].x, c.tiles[i].y))) << i;
        EXPECT_EQ(path.back(), c.t);
        EXPECT_FALSE(map.PathCrosses(s, path)) << c.t.y;
    }
}

TEST_F(PathFinderTest, OuterLevelGoesOnWithItsOwnHitsAfterTheSideCastsDeeperWalk) {
    // A footprint without "CellPoint" sends the side cast's deeper walk to the world origin,
    // where it runs out of hits short of the target; the level that ran the side cast then goes
    // on with its own next hit, the bare footprint's side, not with the deeper walk's hits.
    map.Obstacle(10, 12, 3, 3);
    map.Obstacle(8, 6, 2, 2);
    engine::SceneObject* bare = map.Obstacle(5, 10, 3, 2);
    engine::SceneObject::Destroy(bare->parent()->FindChild("CellPoint"));
    const Points path = Serve(Tile(11.506985f, 6.615881f), Tile(0.072655f, 16.824560f));
    ASSERT_EQ(path.size(), 5u);
    EXPECT_THAT(path[1], Near(Tile(8, 8)));
    EXPECT_EQ(path[3], glm::vec3(0, 0, 0));
    EXPECT_THAT(path[4], Near(Tile(6, 10)));
    EXPECT_FALSE(PathFinder::Instance()->isRuning);
}

TEST_F(PathFinderTest, LongWalksStopAtTheCapAndHandOverThePointsSoFar) {
    for (int k = 0; k < 40; ++k) map.Obstacle(4 + 4 * k, 4 + 4 * k, 2, 2);
    const Points path = Serve({0.05f, 0.3f, 0}, Tile(170, 170));
    EXPECT_TRUE(PathFinder::Instance()->capped);
    EXPECT_LE(path.size(), PathFinder::kMaxPoints + 2);
    EXPECT_GE(path.size(), PathFinder::kMaxPoints);
    EXPECT_TRUE(log().Contains("PathFinder: the walk stopped at its depth or way-point limit"));
    EXPECT_FALSE(PathFinder::Instance()->isRuning);
}

TEST_F(PathFinderTest, VariantWalkAppendsToTheCallersListAndEndsAtTheTarget) {
    map.Obstacle(4, 4, 2, 2);
    const glm::vec3 s(0.05f, 0.3f, 0), t(0.05f, 1.0f, 0);
    Points list{glm::vec3(9, 9, 0)};
    PathFinder::Instance()->RaycastPath(s, t, list, true);
    ASSERT_GE(list.size(), 3u);
    EXPECT_EQ(list[0], glm::vec3(9, 9, 0));
    EXPECT_THAT(list[1], Near(glm::vec3(0.05f, 0.525f, 0)));
    EXPECT_EQ(list.back(), t);
    EXPECT_EQ(std::count(list.begin(), list.end(), t), 1);
}

TEST_F(PathFinderTest, CallbackFindAgainQueuesAndDeadCharactersAreDropped) {
    auto* a = engine::SceneObject::Create("Actor");
    auto* gone = engine::SceneObject::Create("Gone");
    int calls = 0;
    auto cb = std::make_shared<FindCallBackDelegate::Native>();
    *cb = [&](const Points&) {
        if (++calls == 1) PathFinder::Instance()->FindPath(a, {1, 1, 0}, FindCallBackDelegate::FromNative(cb));
    };
    PathFinder::Instance()->FindPath(gone, {1, 1, 0}, FindCallBackDelegate::FromNative(cb));
    PathFinder::Instance()->FindPath(a, {1, 1, 0}, FindCallBackDelegate::FromNative(cb));
    engine::SceneObject::Destroy(gone);
    engine::Engine::Step(0.02f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log().Contains("PathFinder: the character of a queued request no longer exists"));
    engine::Engine::Step(0.02f);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(PathFinder::Instance()->isRuning);
}

TEST_F(PathFinderTest, DebugMarkersOnePerWayPointOnlyWhenSwitchedOn) {
    map.Obstacle(4, 4, 2, 2);
    const Points path = Serve({0.05f, 0.3f, 0}, {0.05f, 1.0f, 0});
    engine::Engine::Step(0.02f);  // destroys take effect at the end of a frame
    engine::SceneObject* markers = PathFinder::Instance()->pathObject;
    ASSERT_EQ(markers->childCount(), path.size());
    EXPECT_EQ(markers->GetChild(1)->name(), "1");
    EXPECT_EQ(markers->GetChild(1)->transform().position(), path[1]);
    PathFinder::Instance()->isDebugLine = false;
    Serve({0, 0, 0}, {0.3f, 0.2f, 0});
    engine::Engine::Step(0.02f);
    EXPECT_EQ(markers->childCount(), path.size());  // the last markers stay, no new ones
}

TEST_F(PathFinderTest, GeometryHelpers) {
    EXPECT_TRUE(PathFinder::DistanceOfPointToVector2({0, 0, 0}, {2, 1, 0}, {1, 1, 0}));
    EXPECT_FALSE(PathFinder::DistanceOfPointToVector2({0, 0, 0}, {2, 1, 0}, {3, 0, 0}));
    using O = PathFinder::Orientation;
    struct Case {
        glm::vec3 t;
        O o;
    };
    for (const Case& c : {Case{{1, -0.5f, 0}, O::Right}, Case{{1, -2, 0}, O::Down}, Case{{0, 2, 0}, O::Up},
                          Case{{-1, 0.1f, 0}, O::Left}})
        EXPECT_EQ(PathFinder::GetRaycastOrientation({0, 0, 0}, c.t), c.o) << c.t.x << "," << c.t.y;
    EXPECT_NEAR(PathFinder::AngleBetween({0, 1, 0}, {1, 0, 0}), -90.0, 1e-5);  // computed in 32-bit floats
    EXPECT_FLOAT_EQ(PathFinder::DistanceOfPointToVector({0, 0, 0}, {2, 0, 0}, {1, 3, 0}), 3.0f);
    EXPECT_EQ(PathFinder::VerticalVector({2, 4}), glm::vec2(2, -1));
    EXPECT_EQ(PathFinder::IgnoreZAxis({1, 2, 3}), glm::vec2(1, 2));
    EXPECT_TRUE(PathFinder::PointOnLeftSideOfVector({1, 1, 0}, {1, 0, 0}, {-1, 0, 0}));
}

}  // namespace
