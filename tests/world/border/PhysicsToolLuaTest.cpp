/*
 * Exercises the casts and collider sensors as Lua scripts see them. Scene objects are made in C++,
 * a chunk run through the host environment calls the bindings and leaves its results in Lua
 * globals, and later Eval calls read those globals back. Sensor tests also cross the other way,
 * with a C++ listener hearing a check started by a script and a Lua function hearing one started
 * by the frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/render/Camera.h"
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
    // A hit comes back as three values: point, distance and object. The ray starts at z = -10 and
    // meets the sphere's front at -0.5, hence 9.5.
    EXPECT_FLOAT_EQ(Eval<float>("return point.z"), -0.5f);
    EXPECT_FLOAT_EQ(Eval<float>("return distance"), 9.5f);
    EXPECT_EQ(Eval<std::string>("return object.name"), "Ball");
    // A mask of 0 selects no layer, so the same ray finds nothing and the script gets nil.
    EXPECT_TRUE(Eval<bool>("return missed == nil"));
    // This line starts at the sphere's centre, and that still counts as a hit.
    EXPECT_TRUE(Eval<bool>("return inside ~= nil"));
}

TEST_F(PhysicsToolLuaTest, ScriptsSetTheGeneralSensorAndRunItsCheck) {
    auto* sensor = engine::SceneObject::Create("Sensor")->AddComponent<Physics2DColliderEvent>();
    int reports = 0;
    // Adds one only for a report of exactly one object, so an empty or longer report would leave
    // the count behind.
    sensor->OnPlayerCollider.AddListener([&](const std::vector<engine::SceneObject*>& now) { reports += now.size() == 1; });
    auto* thing = engine::SceneObject::Create("Thing");
    thing->SetLayer(9);
    // The centre is 1.5 away and the sensor's radius is 1.0, so the thing is touched by the extent
    // of its circle, not by its centre.
    thing->transform().SetPosition({1.5f, 0, 0});
    thing->AddComponent<physics2d::CircleCollider2D>();
    env->SetGlobal("sensor", sensor);
    // 512 is 1 << 9, the thing's layer. The check runs although the sensor's automatic one is off,
    // as the last line confirms.
    Run("sensor.defaultMaskLayer = 512; sensor.radius = 1.0; sensor:OverlapCircleNonAlloc(false)");
    EXPECT_EQ(reports, 1);
    Run("sensor:OverlapCircleNonAlloc(false)");
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(Eval<bool>("return sensor.isOpenPlayerCollider"));
}

TEST_F(PhysicsToolLuaTest, ScriptListenerHearsTheSensorsEnterAndLeaveReports) {
    auto* sensor = engine::SceneObject::Create("Sensor")->AddComponent<Physics2DColliderEvent>();
    auto* thing = engine::SceneObject::Create("Thing");
    thing->SetLayer(9);
    thing->transform().SetPosition({0.3f, 0, 0});
    thing->AddComponent<physics2d::CircleCollider2D>()->SetRadius(0.1f);
    env->SetGlobal("sensorObject", sensor->sceneObject());
    Run(R"(
        sensor = sensorObject:GetComponent("Physics2DColliderEvent")
        reports = {}
        id = sensor.OnPlayerCollider:AddListener(function(objects)
            local names = {}
            for i, o in ipairs(objects) do names[i] = o.name end
            reports[#reports + 1] = table.concat(names, ",")
        end)
        sensor.defaultMaskLayer = 512
        sensor.isOpenPlayerCollider = true
    )");
    EXPECT_EQ(Eval<int>("return sensor.OnPlayerCollider.listenerCount"), 1);
    engine::Engine::Step(0.02f);  // the late update checks
    engine::Engine::Step(0.02f);  // the same set: nothing
    thing->transform().SetPosition({5, 0, 0});
    engine::Engine::Step(0.02f);
    EXPECT_EQ(Eval<int>("return #reports"), 2);
    EXPECT_EQ(Eval<std::string>("return reports[1]"), "Thing");
    // Leaving is reported as an empty list, which table.concat turns into an empty string.
    EXPECT_EQ(Eval<std::string>("return reports[2]"), "");
    // The forced check would report even without a change, so a count still at two proves that the
    // listener is gone.
    Run("handle = sensor.OnPlayerCollider; handle:RemoveListener(id); sensor:OverlapCircleNonAlloc(true)");
    EXPECT_EQ(Eval<int>("return #reports"), 2);
    // A handle kept past its sensor is a Lua error, never a crash.
    engine::SceneObject::Destroy(sensor->sceneObject());
    // Destruction is finished by the step; until then the handle could still reach a living
    // sensor.
    engine::Engine::Step(0.02f);
    EXPECT_NE(env->DoString("handle:AddListener(function() end)", "test").status, lua::CallStatus::Ok);
}

TEST_F(PhysicsToolLuaTest, RayFromTheMainCameraThroughThePointerFindsTheSphereUnderIt) {
    auto* ball = engine::SceneObject::Create("Ball");
    ball->SetLayer(5);
    ball->transform().SetPosition({2, 1, 0});
    ball->AddComponent<physics::SphereCollider>()->radius = 0.5f;
    auto* cam = engine::SceneObject::Create("Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    auto source = std::make_shared<input::ScriptedInputSource>();
    input::Input::SetSource(source);
    // The pointer goes where the sphere's centre appears on the screen; the step after it lets the
    // input take up the new position.
    source->MouseMove(glm::vec2(camera->WorldToScreenPoint({2, 1, 0})));
    engine::Engine::Step(0.02f);
    Run(R"(
        local T = Client.PhysicsTool
        point, distance, object = T.RayCastLayer(100, 5)
        otherLayer = T.RayCastLayer(100, 6)
        masked = T.RayCastLayers(100, 32)
        short = T.RayCastLayers(5, 32)
    )");
    EXPECT_EQ(Eval<std::string>("return object.name"), "Ball");
    // The depth of -0.5 holds because the ray runs parallel to the z axis and meets the sphere
    // straight in front of its centre; a slanted ray would hit elsewhere.
    EXPECT_NEAR(Eval<float>("return point.z"), -0.5f, 1e-4f);
    EXPECT_NEAR(Eval<float>("return distance"), 9.5f - camera->nearClipPlane, 1e-4f);  // from the near plane
    // Layer 6 is not the ball's, and a reach of 5 ends before the sphere.
    EXPECT_TRUE(Eval<bool>("return otherLayer == nil and short == nil"));
    EXPECT_TRUE(Eval<bool>("return masked ~= nil"));
    // The pointer moves off the ball; then no main camera at all.
    source->MouseMove(glm::vec2(camera->WorldToScreenPoint({-2, 1, 0})));
    engine::Engine::Step(0.02f);
    EXPECT_TRUE(Eval<bool>("return Client.PhysicsTool.RayCastLayer(100, 5) == nil"));
    // The pointer returns to the ball first, so that the missing camera is the one reason left for
    // nil.
    source->MouseMove(glm::vec2(camera->WorldToScreenPoint({2, 1, 0})));
    engine::Engine::Step(0.02f);
    cam->SetTag("Untagged");
    // A mask of -1 has all bits set and rules out no layer.
    EXPECT_TRUE(Eval<bool>("return Client.PhysicsTool.RayCastLayers(100, -1) == nil"));
}

}  // namespace
