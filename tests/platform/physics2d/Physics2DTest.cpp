#include "platform/physics2d/Physics2D.h"

#include <gtest/gtest.h>

#include <vector>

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
    f.useLayerMask = false;
    f.useTriggers = true;
    Physics2D::OverlapBox({0, 0}, {0.5f, 0.5f}, 0.0f, f, hits);
    EXPECT_EQ(hits, (std::vector<Collider2D*>{near, other, trigger}));
}

TEST_F(Physics2DTest, WorldZAndInactiveObjectsPlayNoPart) {
    auto* raised = Box({0, 0, 40}, 0);
    auto* hidden = Box({0, 0, 0}, 0);
    hidden->sceneObject()->SetActive(false);
    Physics2D::OverlapBox({0, 0}, {0.1f, 0.1f}, 0.0f, ContactFilter2D{}, hits);
    EXPECT_EQ(hits, std::vector<Collider2D*>{raised});
}

TEST_F(Physics2DTest, ConcavePolygonNotchIsEmpty) {
    auto* o = engine::SceneObject::Create("U");
    auto* p = o->AddComponent<physics2d::PolygonCollider2D>();
    p->points = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    EXPECT_EQ(Physics2D::OverlapBox({1.5f, 2.5f}, {0.2f, 0.2f}, 0.0f, ContactFilter2D{}, hits), 0);
    EXPECT_EQ(Physics2D::OverlapBox({0.5f, 2.5f}, {0.2f, 0.2f}, 0.0f, ContactFilter2D{}, hits), 1);
}

TEST_F(Physics2DTest, CapsuleRoundsItsEndsAndFillsAtMostTheBuffer) {
    for (int i = 0; i < 3; ++i) Box({0, 0, 0}, 17, {0.2f, 0.2f});
    auto* corner = Box({0.3f, 0.95f, 0}, 17, {0.1f, 0.1f});  // beside the rounded top, not in it
    Collider2D* buffer[2] = {};
    EXPECT_EQ(Physics2D::OverlapCapsule({0, 0.5f}, {0.6f, 1.0f}, physics2d::CapsuleDirection2D::Vertical, 0.0f,
                                        1 << 17, buffer, 2),
              2);
    Collider2D* all[8] = {};
    const int n = Physics2D::OverlapCapsule({0, 0.5f}, {0.6f, 1.0f}, physics2d::CapsuleDirection2D::Vertical, 0.0f,
                                            1 << 17, all, 8);
    EXPECT_EQ(n, 3);
    for (int i = 0; i < n; ++i) EXPECT_NE(all[i], corner);
}

}  // namespace
