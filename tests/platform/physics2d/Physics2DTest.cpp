/*
 * Checks which colliders the 2D overlap queries return, and in what order, as objects are
 * filtered, moved, reshaped, disabled, destroyed or reordered. Tests build a small scene, query
 * it, change it and query again, so a shape or position kept from an earlier query would show up
 * as a wrong hit. The hit vector is shared by the queries of a test, and each query replaces its
 * contents.
 */
#include "platform/physics2d/Physics2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "tests/support/EngineTest.h"

namespace {

using physics2d::BoxCollider2D;
using physics2d::Collider2D;
using physics2d::ContactFilter2D;
using physics2d::Physics2D;

class Physics2DTest : public lktest::EngineTest {
protected:
    BoxCollider2D* Box(const glm::vec3& at, int layer, glm::vec2 size = {1, 1}) {
        auto* o = engine::SceneObject::Create("Box");
        o->transform().SetPosition(at);
        o->SetLayer(layer);
        auto* b = o->AddComponent<BoxCollider2D>();
        b->size = size;
        return b;
    }
    std::vector<Collider2D*> hits;
};

// The query reaches x = 0.25 and the boxes around 0.4 begin at -0.1, so position lets three of
// them in and the filter decides the rest.
TEST_F(Physics2DTest, BoxOverlapFiltersByLayerAndTriggers) {
    auto* near = Box({0.4f, 0, 0}, 10);
    auto* other = Box({0.4f, 0, 0}, 3);
    auto* trigger = Box({0.4f, 0, 0}, 10);
    trigger->isTrigger = true;
    Box({3, 0, 0}, 10);  // out of reach
    ContactFilter2D f;
    f.SetLayerMask(1 << 10);
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {0.5f, 0.5f}, 0.0f, f, hits), 1);
    EXPECT_EQ(hits, std::vector<Collider2D*>{near});
    // Turning the flag off makes the mask set above irrelevant, so the box on layer 3 is found as
    // well.
    f.useLayerMask = false;
    f.useTriggers = true;
    Physics2D::OverlapBox({0, 0}, {0.5f, 0.5f}, 0.0f, f, hits);
    EXPECT_EQ(hits, (std::vector<Collider2D*>{near, other, trigger}));
}

TEST_F(Physics2DTest, WorldZAndInactiveObjectsPlayNoPart) {
    // Raised 40 along z, which a 2D query ignores, so it is hit as if it lay at z = 0.
    auto* raised = Box({0, 0, 40}, 0);
    auto* hidden = Box({0, 0, 0}, 0);
    hidden->sceneObject()->SetActive(false);
    Physics2D::OverlapBox({0, 0}, {0.1f, 0.1f}, 0.0f, ContactFilter2D{}, hits);
    EXPECT_EQ(hits, std::vector<Collider2D*>{raised});
}

TEST_F(Physics2DTest, ConcavePolygonNotchIsEmpty) {
    auto* o = engine::SceneObject::Create("U");
    auto* p = o->AddComponent<physics2d::PolygonCollider2D>();
    // A U whose notch spans x = 1 to 2 above y = 1. The first query lies inside the notch and
    // would hit if the outline were treated as its convex hull; the second lies in the left arm.
    p->points = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    EXPECT_EQ(Physics2D::OverlapBox({1.5f, 2.5f}, {0.2f, 0.2f}, 0.0f, ContactFilter2D{}, hits), 0);
    EXPECT_EQ(Physics2D::OverlapBox({0.5f, 2.5f}, {0.2f, 0.2f}, 0.0f, ContactFilter2D{}, hits), 1);
}

TEST_F(Physics2DTest, CapsuleRoundsItsEndsAndFillsAtMostTheBuffer) {
    for (int i = 0; i < 3; ++i) Box({0, 0, 0}, 17, {0.2f, 0.2f});
    // The capsule has radius 0.3 and its top cap is centred at (0, 0.7). The box's nearest corner
    // (0.25, 0.9) is about 0.32 away, so it is missed, although the capsule's bounding rectangle
    // would cover it.
    auto* corner = Box({0.3f, 0.95f, 0}, 17, {0.1f, 0.1f});  // beside the rounded top, not in it
    Collider2D* buffer[2] = {};
    // Three boxes match, but the result is limited to the two slots of the buffer. The larger
    // buffer below shows the real count.
    EXPECT_EQ(Physics2D::OverlapCapsule({0, 0.5f}, {0.6f, 1.0f}, physics2d::CapsuleDirection2D::Vertical, 0.0f,
                                        1 << 17, buffer, 2),
              2);
    Collider2D* all[8] = {};
    const int n = Physics2D::OverlapCapsule({0, 0.5f}, {0.6f, 1.0f}, physics2d::CapsuleDirection2D::Vertical, 0.0f,
                                            1 << 17, all, 8);
    EXPECT_EQ(n, 3);
    for (int i = 0; i < n; ++i) EXPECT_NE(all[i], corner);
}

TEST_F(Physics2DTest, QueriesFollowMovesShapeChangesAndParents) {
    auto* parent = engine::SceneObject::Create("Parent");
    auto* child = engine::SceneObject::Create("Child", parent);
    auto* box = child->AddComponent<BoxCollider2D>();
    ContactFilter2D all;
    // Querying before the move matters: it gives the world a chance to store the shape at the
    // origin, which the next queries must not reuse.
    EXPECT_EQ(Physics2D::OverlapBox({5, 0}, {0.1f, 0.1f}, 0.0f, all, hits), 0);
    parent->transform().SetPosition({5, 0, 0});  // the child's world shape moves with its parent
    EXPECT_EQ(Physics2D::OverlapBox({5, 0}, {0.1f, 0.1f}, 0.0f, all, hits), 1);
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {0.1f, 0.1f}, 0.0f, all, hits), 0);
    box->size = {12.0f, 1.0f};  // now reaches x = -1 .. 11
    EXPECT_EQ(Physics2D::OverlapBox({-0.9f, 0}, {0.1f, 0.1f}, 0.0f, all, hits), 1);
    box->offset = {0.0f, 40.0f};
    EXPECT_EQ(Physics2D::OverlapBox({5, 0}, {0.1f, 0.1f}, 0.0f, all, hits), 0);
    EXPECT_EQ(Physics2D::OverlapBox({5, 40}, {0.1f, 0.1f}, 0.0f, all, hits), 1);
    parent->transform().SetLocalEulerAngles({0, 0, 90});  // 12 wide along y now
    // The rotation turns the offset (0, 40) into (-40, 0), and the parent's position adds 5, which
    // puts the centre at (-35, 0).
    EXPECT_EQ(Physics2D::OverlapBox({-35, 0}, {0.1f, 0.1f}, 0.0f, all, hits), 1);
}

TEST_F(Physics2DTest, DisabledDestroyedAndReenabledColliders) {
    auto* a = Box({0, 0, 0}, 0);
    auto* b = Box({0, 0, 0}, 0);
    ContactFilter2D all;
    a->SetEnabled(false);
    Physics2D::OverlapBox({0, 0}, {0.1f, 0.1f}, 0.0f, all, hits);
    EXPECT_EQ(hits, std::vector<Collider2D*>{b});
    a->SetEnabled(true);
    // b must not be touched after the Step below, when the object is freed.
    engine::SceneObject::Destroy(b);  // gone at once, freed at the end of the frame
    Physics2D::OverlapBox({0, 0}, {0.1f, 0.1f}, 0.0f, all, hits);
    EXPECT_EQ(hits, std::vector<Collider2D*>{a});
    engine::Engine::Step(0.02f);
    // Deactivating the object has to hide its collider even though the collider itself is still
    // enabled.
    a->sceneObject()->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {0.1f, 0.1f}, 0.0f, all, hits), 0);
    a->sceneObject()->SetActive(true);
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {0.1f, 0.1f}, 0.0f, all, hits), 1);
}

// Hits come back in scene order: down the hierarchy by sibling index, then by component on the
// same object. Neither creation order nor distance decides it.
TEST_F(Physics2DTest, HitsFollowSceneOrderAfterReordering) {
    auto* group = engine::SceneObject::Create("Group");
    std::vector<Collider2D*> made;
    for (int i = 0; i < 4; ++i) {
        auto* o = engine::SceneObject::Create("Item" + std::to_string(i), group);
        o->transform().SetPosition({static_cast<float>(i) * 3.0f, 0, 0});  // in different grid cells
        made.push_back(o->AddComponent<BoxCollider2D>());
    }
    auto* second = made[0]->sceneObject()->AddComponent<BoxCollider2D>();  // two shapes on one object
    made[3]->sceneObject()->SetSiblingIndex(0);
    auto* persistent = Box({4, 0, 0}, 0);
    // The persistent object was created before the later root, yet it is listed after it, because
    // objects kept across loads come after those of the scene.
    engine::SceneObject::DontDestroyOnLoad(persistent->sceneObject());
    auto* later = Box({5, 0, 0}, 0);  // a root created after the group
    // Spans x = -1.5 to 10.5, which covers all seven boxes, from the item at 0 to the one at 9.
    Physics2D::OverlapBox({4.5f, 0}, {12.0f, 2.0f}, 0.0f, ContactFilter2D{}, hits);
    EXPECT_EQ(hits, (std::vector<Collider2D*>{made[3], made[0], second, made[1], made[2], later, persistent}));
}

TEST_F(Physics2DTest, HugeAndFarShapesAreStillFound) {
    // Reaches 2500 in each direction, so the query at (1200, -800) lies well inside it but far
    // from its centre.
    auto* ground = Box({0, 0, 0}, 0, {5000.0f, 5000.0f});
    auto* far = Box({1.0e7f, -1.0e7f, 0}, 0);
    ContactFilter2D all;
    Physics2D::OverlapBox({1200, -800}, {0.1f, 0.1f}, 0.0f, all, hits);
    EXPECT_EQ(hits, std::vector<Collider2D*>{ground});
    // Near 1e7 neighbouring floats are 1 apart, so half units are lost. A query 2 wide keeps its
    // edges at whole numbers around the box.
    Physics2D::OverlapBox({1.0e7f, -1.0e7f}, {2.0f, 2.0f}, 0.0f, all, hits);
    EXPECT_EQ(hits, std::vector<Collider2D*>{far});
}

}  // namespace
