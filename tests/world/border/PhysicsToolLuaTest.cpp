#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "tests/support/HostLuaTest.h"
#include "world/border/ColliderSensor.h"

namespace {

class PhysicsToolLuaTest : public lktest::HostLuaTest {};

TEST_F(PhysicsToolLuaTest, CastsGivePointDistanceAndObjectOrNil) {
    auto* ball = engine::SceneObject::Create("Ball");
    ball->SetLayer(5);
    ball->AddComponent<physics::SphereCollider>();
    Run(R"(
        local T = Client.PhysicsTool
        point, distance, object = T.LineCastLayer({x = 0, y = 0, z = -10}, {x = 0, y = 0, z = 1}, 20, 5)
        missed = T.LineCastLayers({x = 0, y = 0, z = -10}, {x = 0, y = 0, z = 1}, 20, 0)
        inside = T.Linecast({x = 0, y = 0, z = 0}, {x = 0, y = 0, z = 1})
    )");
    EXPECT_FLOAT_EQ(Eval<float>("return point.z"), -0.5f);
    EXPECT_FLOAT_EQ(Eval<float>("return distance"), 9.5f);
    EXPECT_EQ(Eval<std::string>("return object.name"), "Ball");
    EXPECT_TRUE(Eval<bool>("return missed == nil"));
    EXPECT_TRUE(Eval<bool>("return inside ~= nil"));
}

TEST_F(PhysicsToolLuaTest, ScriptsSetTheGeneralSensorAndRunItsCheck) {
    auto* sensor = engine::SceneObject::Create("Sensor")->AddComponent<Physics2DColliderEvent>();
    int reports = 0;
    sensor->OnPlayerCollider.AddListener([&](const std::vector<engine::SceneObject*>& now) { reports += now.size() == 1; });
    auto* thing = engine::SceneObject::Create("Thing");
    thing->SetLayer(9);
    thing->transform().SetPosition({1.5f, 0, 0});
    thing->AddComponent<physics2d::CircleCollider2D>();
    env->SetGlobal("sensor", sensor);
    Run("sensor.defaultMaskLayer = 512; sensor.radius = 1.0; sensor:OverlapCircleNonAlloc(false)");
    EXPECT_EQ(reports, 1);
    Run("sensor:OverlapCircleNonAlloc(false)");
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(Eval<bool>("return sensor.isOpenPlayerCollider"));
}

}  // namespace
