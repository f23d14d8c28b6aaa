/*
 * Tests the sensors that report the objects within a radius, and the ray and line casts of
 * PhysicsTool. Things with small circle colliders are placed around a sensor at the origin, a
 * frame is stepped or the check is called by hand, and a listener collects what is reported. A
 * report holds the whole set now in reach, not the difference from the last one. The final test
 * builds the same sensors and colliders from a JSON template.
 */
#include "world/border/ColliderSensor.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/assets/ObjectTemplate.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/EdgeCollider2D.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/WorldComponentTypes.h"
#include "tests/support/EngineTest.h"
#include "world/border/PhysicsTool.h"

namespace {

using Objects = std::vector<engine::SceneObject*>;

class ColliderSensorTest : public lktest::EngineTest {
protected:
    // Layer 15 is the default because the player sensor looks there; a test passes another layer
    // to stay out of its sight or to use the general sensor's mask.
    engine::SceneObject* Thing(const char* name, const glm::vec3& at, int layer = 15) {
        auto* o = engine::SceneObject::Create(name);
        o->transform().SetPosition(at);
        o->SetLayer(layer);
        o->AddComponent<physics2d::CircleCollider2D>()->SetRadius(0.1f);
        return o;
    }
    // Works for both sensor classes, as each has an OnPlayerCollider event. The listener must be
    // added before the first check, or that report is lost.
    template <typename Sensor>
    Sensor* MakeSensor() {
        auto* s = engine::SceneObject::Create("Sensor")->AddComponent<Sensor>();
        s->OnPlayerCollider.AddListener([this](const Objects& now) { reports.push_back(now); });
        return s;
    }
    std::vector<Objects> reports;
};

TEST_F(ColliderSensorTest, PlayerSensorReportsEnterAndLeaveOnlyWhenTheSetChanges) {
    auto* sensor = MakeSensor<PlayerColliderEvent>();
    EXPECT_FLOAT_EQ(sensor->radius, 4.0f);
    auto* a = Thing("A", {1, 0, 0});
    auto* b = Thing("B", {0, 2, 0});
    // At distance 1 this is well inside the radius of 4, so its layer alone keeps it out of the
    // reports.
    Thing("Other layer", {0, 1, 0}, 3);
    engine::Engine::Step(0.02f);
    EXPECT_TRUE(reports.empty());  // not switched on
    sensor->isOpenPlayerCollider = true;
    engine::Engine::Step(0.02f);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], (Objects{a, b}));
    engine::Engine::Step(0.02f);
    EXPECT_EQ(reports.size(), 1u);  // same set
    // At y = 9 the circle of radius 0.1 is far outside the radius of 4.
    b->transform().SetPosition({0, 9, 0});
    engine::Engine::Step(0.02f);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1], (Objects{a}));
    b->transform().SetPosition({0, 2, 0});
    engine::Engine::Step(0.02f);
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[2], (Objects{a, b}));
}

TEST_F(ColliderSensorTest, SameCountWithADepartedObjectIsAChange) {
    auto* sensor = MakeSensor<PlayerColliderEvent>();
    sensor->isOpenPlayerCollider = true;
    auto* a = Thing("A", {1, 0, 0});
    auto* b = Thing("B", {0, 2, 0});
    engine::Engine::Step(0.02f);
    // The list has one entry per touching collider, so A now appears twice. With B gone the count
    // is still two, and only comparing the members shows that {a, b} became {a, a}.
    a->AddComponent<physics2d::CircleCollider2D>();  // A now touches twice
    b->transform().SetPosition({0, 9, 0});
    engine::Engine::Step(0.02f);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1], (Objects{a, a}));
}

TEST_F(ColliderSensorTest, GeneralSensorUsesItsMaskForcesOnRequestAndCountsTwentyAtMost) {
    auto* sensor = MakeSensor<Physics2DColliderEvent>();
    EXPECT_FLOAT_EQ(sensor->radius, 0.5f);
    // The last one stands at x = 0.24, so all 25 lie within the radius of 0.5 and the 20 reported
    // below come from the limit, not from distance.
    for (int i = 0; i < 25; ++i) Thing("Many", {0.01f * i, 0, 0}, 9);
    sensor->OverlapCircleNonAlloc(false);
    EXPECT_TRUE(reports.empty());  // the default mask is empty: nothing touched, nothing changed
    // The argument forces a report even when the set is unchanged, here an empty one; with false,
    // an unchanged set stays silent.
    sensor->OverlapCircleNonAlloc(true);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].empty());
    // The mask has one bit per layer, so layer 9 is 1 << 9.
    sensor->defaultMaskLayer = 1 << 9;
    sensor->isOpenPlayerCollider = true;
    engine::Engine::Step(0.02f);  // late update
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].size(), 20u);
    sensor->OverlapCircleNonAlloc(true);
    EXPECT_EQ(reports.size(), 3u);
}

TEST_F(ColliderSensorTest, PhysicsToolCastsAgainstSpheresByLayer) {
    auto* ball = engine::SceneObject::Create("Ball");
    ball->SetLayer(5);
    ball->AddComponent<physics::SphereCollider>()->radius = 0.5f;
    // The single-layer call takes a layer number, LineCastLayers below a bit mask. From z = -10
    // the sphere's front at z = -0.5 is 9.5 away, and the line ends at -10 + 20 = 10.
    auto hit = PhysicsTool::LineCastLayer({0, 0, -10}, {0, 0, 1}, 20, 5);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->sceneObject(), ball);
    EXPECT_FLOAT_EQ(hit->distance, 9.5f);
    EXPECT_EQ(PhysicsTool::lastDebugLine.to, glm::vec3(0, 0, 10));
    EXPECT_FALSE(PhysicsTool::LineCastLayer({0, 0, -10}, {0, 0, 1}, 20, 6));
    EXPECT_FALSE(PhysicsTool::LineCastLayer({0, 0, -10}, {0, 0, 1}, 20, 40));  // no such layer
    EXPECT_TRUE(PhysicsTool::LineCastLayers({0, 0, -10}, {0, 0, 1}, 20, 1 << 5));
    PhysicsTool::Hit h;
    // Linecast takes two end points instead of a direction and a length; both lie outside the
    // sphere, which is between them.
    EXPECT_TRUE(PhysicsTool::Linecast({0, 0, -1}, {0, 0, 1}, h));

    auto* cam = engine::SceneObject::Create("Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    // The camera stands on the z axis, so a ray through the middle of the screen runs through the
    // origin, where the ball is.
    const glm::vec2 centre(camera->pixelWidth() * 0.5f, camera->pixelHeight() * 0.5f);
    auto viaScreen = PhysicsTool::RayCastLayersAt(centre, 100, 1 << 5);
    ASSERT_TRUE(viaScreen);
    EXPECT_EQ(viaScreen->collider->sceneObject(), ball);
}

TEST_F(ColliderSensorTest, TemplatesCarryTheSensorsAndEveryColliderKind) {
    // Both registrations come first, because the template names its components by type.
    engine::RegisterWorldComponentTypes();
    RegisterColliderSensorTypes();
    const auto tpl = engine::ObjectTemplate::Parse(R"({
        "name": "Player",
        "components": [{"type": "PlayerColliderEvent", "fields": {"isOpenPlayerCollider": true, "radius": 2.5}}],
        "children": [
            {"name": "Ring", "layer": 15, "transform": {"position": [1, 0, 0]},
             "components": [{"type": "CircleCollider2D", "fields": {"radius": 0.25, "offset": [0.5, 0]}}]},
            {"name": "Edge", "layer": 15, "transform": {"position": [0, 9, 0]},
             "components": [{"type": "EdgeCollider2D", "fields": {"points": [[0, 0], {"x": 0, "y": 1}]}}]},
            {"name": "Plot", "layer": 15, "transform": {"position": [0, 9, 0]},
             "components": [{"type": "PolygonCollider2D",
                             "fields": {"points": [[0, 0], [1, 0], [0, 1]], "isTrigger": true}}]},
            {"name": "Probe", "components": [{"type": "Physics2DColliderEvent",
                                              "fields": {"defaultMaskLayer": 32768, "layerMask": 8}}]}
        ]})");
    engine::SceneObject* player = tpl->Instantiate();
    auto* sensor = player->GetComponent<PlayerColliderEvent>();
    ASSERT_NE(sensor, nullptr);
    EXPECT_TRUE(sensor->isOpenPlayerCollider);
    EXPECT_FLOAT_EQ(sensor->radius, 2.5f);
    auto* probe = player->FindChild("Probe")->GetComponent<Physics2DColliderEvent>();
    ASSERT_NE(probe, nullptr);
    // 32768 is 1 << 15, the layer of the three collider children.
    EXPECT_EQ(probe->defaultMaskLayer, 0x8000);
    EXPECT_EQ(probe->layerMask, 8);
    auto* ring = player->FindChild("Ring")->GetComponent<physics2d::CircleCollider2D>();
    EXPECT_FLOAT_EQ(ring->radius(), 0.25f);
    // The circle's outline is its centre alone: position 1 plus offset 0.5 gives x = 1.5.
    EXPECT_EQ(ring->WorldOutline(), std::vector<glm::vec2>{glm::vec2(1.5f, 0)});
    // The points move with the object, so local y 0 and 1 become 9 and 10. The two points are
    // written in different forms, an array and an x/y table, and both are read.
    EXPECT_EQ(player->FindChild("Edge")->GetComponent<physics2d::EdgeCollider2D>()->WorldOutline(),
              (std::vector<glm::vec2>{{0, 9}, {0, 10}}));
    auto* plot = player->FindChild("Plot")->GetComponent<physics2d::PolygonCollider2D>();
    EXPECT_EQ(plot->points.value().size(), 3u);
    EXPECT_TRUE(plot->isTrigger);
    // Switched on in the template: the first frame reports the ring, the one collider in reach.
    sensor->OnPlayerCollider.AddListener([this](const Objects& now) { reports.push_back(now); });
    engine::Engine::Step(0.02f);
    ASSERT_EQ(reports.size(), 1u);
    // Edge and Plot share layer 15 but start at y = 9, past the template's radius of 2.5, while
    // the ring's centre is only 1.5 away.
    EXPECT_EQ(reports[0], Objects{ring->sceneObject()});
}

}  // namespace
