/*
 * Checks how a virtual camera collects the stage components added to it, runs them during each
 * stepped frame and moves its own transform with the result. The fixture gives each test a fresh
 * camera and a target at (2, 3, 0). A framing body places the camera and the Lift stage then
 * raises it, so the final position shows which stages ran and in what order.
 */
#include "platform/camera/VirtualCamera.h"

#include <gtest/gtest.h>

#include "platform/camera/FramingBody.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::SceneObject;

// An aim stage that lifts the camera by one unit, after the body has placed it.
class Lift : public engine::CameraStageComponent {
public:
    engine::CameraStage stage() const override { return engine::CameraStage::Aim; }
    void MutateCameraState(engine::CameraState& state, float) override { state.position.y += 1.0f; }
};

class VirtualCameraTest : public lktest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        cam = SceneObject::Create("vcam")->AddComponent<engine::VirtualCamera>();
        target = SceneObject::Create("Target");
        target->transform().SetPosition({2, 3, 0});
    }
    engine::VirtualCamera* cam = nullptr;
    SceneObject* target = nullptr;
};

TEST_F(VirtualCameraTest, StagesRunInStageOrderEveryLateUpdate) {
    EXPECT_EQ(cam->pipelineObject(), nullptr);
    // Lift is added before the body on purpose: the pipeline has to sort by stage, since order of
    // arrival would put Lift first.
    auto* lift = cam->AddCameraComponent<Lift>();
    auto* body = cam->AddCameraComponent<engine::FramingBody>();
    body->follow = target;
    body->cameraDistance = 5;
    auto pipeline = cam->GetComponentPipeline();
    ASSERT_EQ(pipeline.size(), 2u);
    EXPECT_EQ(pipeline[0], body);
    EXPECT_EQ(pipeline[1], lift);
    EXPECT_EQ(body->virtualCamera(), cam);
    StepFrames(1);
    // The target at (2, 3, 0) seen from distance 5 gives (2, 3, -5), and Lift makes y 4.
    EXPECT_EQ(cam->transform().position(), glm::vec3(2, 4, -5));
    target->transform().SetPosition({-1, 0, 0});
    StepFrames(1);
    EXPECT_EQ(cam->transform().position(), glm::vec3(-1, 1, -5));
}

TEST_F(VirtualCameraTest, BodyWithoutTargetLeavesTheCameraWhereItIs) {
    cam->transform().SetPosition({7, 7, -1});
    cam->AddCameraComponent<engine::FramingBody>();
    StepFrames(2);
    EXPECT_EQ(cam->transform().position(), glm::vec3(7, 7, -1));
}

TEST_F(VirtualCameraTest, ComponentDestroyedBehindTheCamerasBackDropsOut) {
    auto* body = cam->AddCameraComponent<engine::FramingBody>();
    body->follow = target;
    ASSERT_EQ(cam->GetComponentPipeline().size(), 1u);
    // No frame runs between this call and the next check, so the pipeline must drop the component
    // at once.
    SceneObject::Destroy(body);
    EXPECT_TRUE(cam->GetComponentPipeline().empty());
    StepFrames(2);  // the cached pipeline never reaches the deleted component
    EXPECT_TRUE(cam->GetComponentPipeline().empty());
    EXPECT_EQ(cam->GetCameraComponent(engine::CameraStage::Body), nullptr);
}

}  // namespace
