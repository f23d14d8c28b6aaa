/*
 * Checks casts and overlap queries against shapes whose contact points can be worked out by hand,
 * mostly in 2D and once for spheres in 3D. Tests place colliders through the fixture, query them
 * and compare hits, order and distances. Many cases sit exactly on a boundary or just beside it,
 * since touching counts as a hit. A layer mask of -1 has all bits set and so admits all layers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/EdgeCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "tests/support/EngineTest.h"

namespace {

using physics2d::Collider2D;
using physics2d::Physics2D;
using physics2d::RaycastHit2D;

class Physics2DCastTest : public lktest::EngineTest {
protected:
    // Creates an object, sets its position and layer and returns the new collider of type C, so
    // that a test can go on to change its shape.
    template <typename C>
    C* Add(const char* name, const glm::vec3& at, int layer = 0) {
        auto* o = engine::SceneObject::Create(name);
        o->transform().SetPosition(at);
        o->SetLayer(layer);
        return o->AddComponent<C>();
    }
    physics2d::BoxCollider2D* Box(const glm::vec3& at, int layer = 0) { return Add<physics2d::BoxCollider2D>("Box", at, layer); }
    // Shared by the queries of a test. Entries past the count returned by the last query are left
    // over or unset and must not be read.
    RaycastHit2D hits[10];
};

TEST_F(Physics2DCastTest, LinecastReportsNearestFirstIntoTheCallersBuffer) {
    // Created far, near, middle, so the expected order can come from the distance alone and not
    // from creation order.
    auto* far = Box({6, 0, 0});
    auto* near = Box({2, 0, 0});
    auto* middle = Box({4, 0, 0});
    Box({4, 5, 0});  // off the line
    ASSERT_EQ(Physics2D::Linecast({0, 0}, {10, 0}, -1, hits, 10), 3);
    EXPECT_EQ(hits[0].collider, near);
    EXPECT_EQ(hits[1].collider, middle);
    EXPECT_EQ(hits[2].collider, far);
    // The near box is 1 wide around x = 2, so the line enters at x = 1.5, and 1.5 of a length of
    // 10 is 0.15.
    EXPECT_FLOAT_EQ(hits[0].fraction, 0.15f);
    EXPECT_FLOAT_EQ(hits[0].point.x, 1.5f);
    EXPECT_FLOAT_EQ(hits[0].distance, 1.5f);
    // The normal points back towards the start of the line.
    EXPECT_EQ(hits[0].normal, glm::vec2(-1, 0));
    // A short buffer keeps the nearest.
    ASSERT_EQ(Physics2D::Linecast({0, 0}, {10, 0}, -1, hits, 2), 2);
    EXPECT_EQ(hits[1].collider, middle);
}

TEST_F(Physics2DCastTest, CastStartingInsideOrOnTheBoundaryMeetsTheShapeAtFractionZero) {
    auto* box = Box({0, 0, 0});
    auto* poly = Add<physics2d::PolygonCollider2D>("Diamond", {5, 0, 0});
    // With the object at (5, 0) the corners lie at (5, -0.5), (5.25, 0), (5, 0.5) and (4.75, 0),
    // which the last two cases start from.
    poly->points = std::vector<glm::vec2>{{0, -0.5f}, {0.25f, 0}, {0, 0.5f}, {-0.25f, 0}};
    struct Case {
        glm::vec2 start, end;
        Collider2D* first;
    };
    const Case cases[] = {
        {{0.1f, 0.1f}, {3, 0.1f}, box},       // inside, leaving
        {{0.5f, 0.5f}, {3, 3}, box},          // on a corner, leaving
        {{-0.5f, 0.2f}, {-3, 0.2f}, box},     // on a side, leaving
        {{5.25f, 0}, {9, 0}, poly},           // on the polygon's corner, leaving
        {{5.0f, 0.5f}, {5.0f, 3}, poly},      // its top corner
    };
    for (const Case& c : cases) {
        ASSERT_GE(Physics2D::Linecast(c.start, c.end, -1, hits, 10), 1);
        EXPECT_EQ(hits[0].collider, c.first);
        // Compared exactly: a start inside or on the shape gives fraction 0 and the start point
        // itself, with no rounding allowed.
        EXPECT_EQ(hits[0].fraction, 0.0f);
        EXPECT_EQ(hits[0].point, c.start);
    }
    // Just outside is no hit at all when the line leaves.
    EXPECT_EQ(Physics2D::Linecast({0.5001f, 0}, {3, 0}, -1, hits, 10), 0);
}

TEST_F(Physics2DCastTest, CirclesAndEdgesAreMetExactlyAndFollowTheirTransform) {
    auto* circle = Add<physics2d::CircleCollider2D>("Circle", {3, 0, 0});
    // The larger axis scale counts, so the radius is 2 and the line along y = 0 meets the circle
    // at 3 - 2 = 1. With the y scale of 2 it would be met at x = 2.
    circle->sceneObject()->transform().SetLocalScale({4, 2, 1});  // radius 0.5 x 4
    auto* edge = Add<physics2d::EdgeCollider2D>("Edge", {0, 5, 0});
    // Turned about (0, 5), the edge runs from y = 4.5 to 5.5. The line at 5.4 therefore crosses it
    // and the one at 5.6 passes above.
    edge->sceneObject()->transform().SetEulerAngles({0, 0, 90});  // the unit edge stands upright
    ASSERT_EQ(Physics2D::Linecast({-4, 0}, {10, 0}, -1, hits, 10), 1);
    EXPECT_FLOAT_EQ(hits[0].point.x, 1.0f);
    ASSERT_EQ(Physics2D::Linecast({-1, 5.4f}, {1, 5.4f}, -1, hits, 10), 1);
    EXPECT_EQ(hits[0].collider, edge);
    // A tolerance is needed because a rotation by 90 degrees leaves tiny rounding errors in x.
    EXPECT_NEAR(hits[0].point.x, 0.0f, 1e-6f);
    EXPECT_EQ(Physics2D::Linecast({-1, 5.6f}, {1, 5.6f}, -1, hits, 10), 0);
    // Moved: the cached shape follows.
    circle->sceneObject()->transform().SetPosition({3, 10, 0});
    // The circle now spans y = 8 to 12, away from the line it met before.
    EXPECT_EQ(Physics2D::Linecast({-4, 0}, {10, 0}, -1, hits, 10), 0);
}

TEST_F(Physics2DCastTest, CircleOverlapIsExactWithoutSkinAndFiltersByLayer) {
    auto* box = Box({0, 0, 0}, 15);
    auto* ring = Add<physics2d::CircleCollider2D>("Ring", {3, 0, 0}, 15);
    auto* edge = Add<physics2d::EdgeCollider2D>("Edge", {0, -2, 0}, 15);
    // In the same place as the first box but on layer 3, so the mask 1 << 15 must leave it out of
    // all the cases.
    auto* other = Box({0, 0, 0}, 3);
    Collider2D* found[20];
    struct Case {
        glm::vec2 centre;
        float radius;
        std::vector<Collider2D*> expected;
    };
    // The box ends at x = 0.5 and the ring starts at 2.5, both exactly 1 from (1.5, 0). The box's
    // corner (0.5, 0.5) lies the square root of 2, about 1.414214, from (1.5, 1.5), so 1.4142
    // falls short and 1.41422 reaches it. Any added contact margin would break the short cases.
    const Case cases[] = {
        {{1.5f, 0}, 1.0f, {box, ring}},        // touches the box's side and the ring's edge
        {{1.5f, 0}, 0.999f, {}},               // short of both
        {{0, -1.0f}, 1.0f, {box, edge}},       // the box from below and the edge above it
        {{1.5f, 1.5f}, 1.4142f, {}},           // short of the box's corner
        {{1.5f, 1.5f}, 1.41422f, {box}},
    };
    for (const Case& c : cases) {
        const int n = Physics2D::OverlapCircle(c.centre, c.radius, 1 << 15, found, 20);
        // Comparing whole vectors checks the order of the hits as well as their number.
        EXPECT_EQ(std::vector<Collider2D*>(found, found + n), c.expected) << c.centre.x << "," << c.centre.y;
    }
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f, 1 << 3, found, 20), 1);
    EXPECT_EQ(found[0], other);
    // The radius of 5 covers all four colliders, but the buffer has room for two.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 5.0f, -1, found, 2), 2);  // capacity bounds it
}

TEST_F(Physics2DCastTest, PointQueriesCountTheBoundary) {
    auto* box = Box({0, 0, 0});
    auto* circle = Add<physics2d::CircleCollider2D>("Circle", {0, 0, 0});
    // The box's corner is about 0.707 from the centre, outside the circle's radius of 0.5, so the
    // box is the one answer here.
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}, -1), box);
    std::vector<Collider2D*> all;
    // This point lies on the box's side and on the circle's rim at once, so both are reported.
    EXPECT_EQ(Physics2D::OverlapPointAll({0.5f, 0}, -1, all), 2);
    EXPECT_EQ(all, (std::vector<Collider2D*>{box, circle}));
    EXPECT_EQ(Physics2D::OverlapPoint({0.51f, 0}, -1), nullptr);
    circle->sceneObject()->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPointAll({0.5f, 0}, -1, all), 1);
}

TEST_F(Physics2DCastTest, QueriesLookOnlyAtNearbyColliders) {
    // A grid of 50 columns and 10 rows, 3 apart: i = 120 lands in column 20, row 2, at (60, 6).
    for (int i = 0; i < 500; ++i) Box({static_cast<float>(i % 50) * 3, static_cast<float>(i / 50) * 3, 0});
    const auto& near = physics2d::PhysicsWorld2D::Instance().Candidates({0, 0}, {1, 1});
    // One box really touches the queried square. The bound leaves room for a few neighbours but
    // fails if the search falls back to all 500.
    EXPECT_LE(near.size(), 4u);
}

TEST_F(Physics2DCastTest, SphereCastsFindTheNearestSphereOnTheirLayers) {
    auto* far = engine::SceneObject::Create("Far");
    far->transform().SetPosition({0, 0, 10});
    far->AddComponent<physics::SphereCollider>();
    auto* near = engine::SceneObject::Create("Near");
    near->transform().SetPosition({0, 0, 5});
    near->SetLayer(4);
    near->AddComponent<physics::SphereCollider>()->radius = 1.0f;
    physics::RaycastHit hit;
    // The direction has length 2, yet the distance must be 5 - 1 = 4 in world units, so it has to
    // be normalised first.
    ASSERT_TRUE(physics::Physics::Raycast({0, 0, 0}, {0, 0, 2}, 100, -1, hit));
    EXPECT_EQ(hit.collider->sceneObject(), near);
    EXPECT_FLOAT_EQ(hit.distance, 4.0f);
    // The inverted mask admits all layers except 4, which hides the near sphere and lets the ray
    // go on to the far one.
    ASSERT_TRUE(physics::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, ~(1 << 4), hit));
    EXPECT_EQ(hit.collider->sceneObject(), far);
    // The near sphere begins at 4, just beyond the limit of 3.9.
    EXPECT_FALSE(physics::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 3.9f, -1, hit));
    EXPECT_TRUE(physics::Physics::Linecast({0, 0, 5}, {0, 0, 7}, -1, hit));  // starts inside
    EXPECT_EQ(hit.distance, 0.0f);
    EXPECT_FALSE(physics::Physics::Linecast({3, 0, 0}, {3, 0, 20}, -1, hit));
}

}  // namespace

namespace {

TEST_F(Physics2DCastTest, BoxAndCapsuleOverlapsSeeCirclesAndEdgesToo) {
    auto* circle = Add<physics2d::CircleCollider2D>("Circle", {2, 0, 0});
    auto* edge = Add<physics2d::EdgeCollider2D>("Edge", {0, 2, 0});
    std::vector<Collider2D*> found;
    // The query box spans x = 0 to 1.5, and the circle around x = 2 begins at 1.5, so they just
    // touch.
    Physics2D::OverlapBox({0.75f, 0}, {1.5f, 1.5f}, 0.0f, physics2d::ContactFilter2D{}, found);
    EXPECT_EQ(found, std::vector<Collider2D*>{circle});  // touches the circle at x = 1.5
    // Spans y = 1 to 2 and so touches the edge at y = 2. With a height of 0.9 below, the box ends
    // at 1.95 and misses it.
    Physics2D::OverlapBox({0, 1.5f}, {0.2f, 1.0f}, 0.0f, physics2d::ContactFilter2D{}, found);
    EXPECT_EQ(found, std::vector<Collider2D*>{edge});
    Physics2D::OverlapBox({0, 1.5f}, {0.2f, 0.9f}, 0.0f, physics2d::ContactFilter2D{}, found);
    EXPECT_TRUE(found.empty());
    Collider2D* buffer[4];
    // Equal width and height make the capsule a circle, here of radius 0.3. The circle collider is
    // about 0.914 away and the edge's end (0.5, 2) about 1.118, so neither is met, while the
    // radius of 1.2 below reaches both.
    EXPECT_EQ(Physics2D::OverlapCapsule({1, 1}, {0.6f, 0.6f}, physics2d::CapsuleDirection2D::Vertical, 0, -1, buffer, 4), 0);
    EXPECT_EQ(Physics2D::OverlapCapsule({1, 1}, {2.4f, 2.4f}, physics2d::CapsuleDirection2D::Vertical, 0, -1, buffer, 4), 2);
}

}  // namespace
