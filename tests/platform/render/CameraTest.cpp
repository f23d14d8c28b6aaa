/*
 * Checks how a camera turns screen pixels into rays and world points and back again, on a display
 * fixed at 1280 x 720. The fixture places one camera ten units behind the world origin, looking
 * along +z, and the tests change its projection, viewport, position or tag before asking for
 * results. A screen point carries the distance in front of the camera as its z, which is what lets
 * a point go to the screen and return.
 */
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/display/Display.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Camera;

class CameraTest : public lktest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Display::SetDevice(1280, 720);
        cam = engine::SceneObject::Create("Camera")->AddComponent<Camera>();
        cam->transform().SetPosition({0, 0, -10});
    }
    Camera* cam = nullptr;
};

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(CameraTest, OrthographicRaysAreParallelAndSpanTheViewSize) {
    // Size 5: the screen's 720 rows are 10 world units, 72 pixels per unit.
    auto centre = cam->ScreenPointToRay({640, 360, 0});
    // Rays start 0.3 in front of the camera, not at the camera itself, hence z = -9.7.
    ExpectNear(centre.origin, {0, 0, -10 + 0.3f});
    ExpectNear(centre.direction, {0, 0, 1});
    auto corner = cam->ScreenPointToRay({1280, 720, 0});
    ExpectNear(corner.origin, {5.0f * 1280 / 720, 5, -9.7f});
    // One unit right is 640 + 72 = 712 and half a unit down is 360 - 36 = 324; the depth is 0 -
    // (-10) = 10.
    ExpectNear(cam->WorldToScreenPoint({1, -0.5f, 0}), {712, 324, 10});
}

TEST_F(CameraTest, PerspectiveRaysFanOutByTheFieldOfView) {
    cam->orthographic = false;
    cam->fieldOfView = 90.0f;  // at distance d the view is 2d tall
    auto top = cam->ScreenPointToRay({640, 720, 0});
    ExpectNear(top.direction, glm::normalize(glm::vec3(0, 1, 1)));
    // A point 10 in front and 5 up sits three quarters up the screen.
    ExpectNear(cam->WorldToScreenPoint({0, 5, 0}), {640, 540, 10});
}

TEST_F(CameraTest, ViewportLimitsThePixelsItCovers) {
    cam->rect = engine::Rect(0.5f, 0.0f, 0.5f, 1.0f);
    EXPECT_EQ(cam->pixelWidth(), 640.0f);
    // The right half begins at pixel 640, so its middle column is 960 and the ray through it
    // leaves on the camera's own axis.
    ExpectNear(cam->ScreenPointToRay({960, 360, 0}).origin, {0, 0, -9.7f});
}

TEST_F(CameraTest, ScreenToWorldPointInvertsWorldToScreenPointOrthographicAndPerspective) {
    // With the camera off the x and y axes, mixing up world and camera-relative coordinates would
    // change the result.
    cam->transform().SetPosition({2.0f, 1.0f, -10.0f});
    for (bool ortho : {true, false}) {
        cam->orthographic = ortho;
        const glm::vec3 world(3.0f, 0.0f, 0.0f);
        glm::vec3 screen = cam->WorldToScreenPoint(world);
        EXPECT_NEAR(screen.z, 10.0f, 1e-4f);
        ExpectNear(cam->ScreenToWorldPoint(screen), world);
    }
    cam->orthographic = true;
    ExpectNear(cam->WorldToScreenPoint({3.0f, 0.0f, 0.0f}), {640 + 72, 360 - 72, 10});
}

TEST_F(CameraTest, TheMainCameraIsTheFirstActiveOneTaggedSo) {
    EXPECT_EQ(Camera::main(), nullptr);
    cam->sceneObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), cam);
    // The tag alone is not enough: a disabled camera is passed over.
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
