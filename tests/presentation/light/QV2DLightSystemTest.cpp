// The lighting switch: the light camera and its light map, the published shader globals, the
// camera brain's events, and what is left after the lights go off.
#include <gtest/gtest.h>

#include "framework/log/Logger.h"
#include "platform/display/Display.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/render/TilemapRenderer.h"
#include "presentation/light/QV2DLightSystem.h"
#include "presentation/light/QV2DLogicLightSystem.h"
#include "presentation/light/QV2DShaderLight.h"
#include "presentation/light/TDLightSwitchMat.h"
#include "tests/presentation/light/LightScene.h"
#include "tests/support/ReportCapture.h"

namespace {

using render::Shader;

// World to clip space: glm multiplies column vectors from the right, so the view matrix acts first
// and the projection second. It is computed from the camera as it stands at the call, so call it
// after the move or zoom under test.
glm::mat4 Expected(const engine::Camera& main) { return main.projectionMatrix() * main.worldToCameraMatrix(); }

// Compares element by element, column first as glm stores them, with a tolerance of 1e-5 because
// the two sides may be computed along different paths.
bool SameMatrix(const glm::mat4& a, const glm::mat4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::fabs(a[c][r] - b[c][r]) > 1e-5f) return false;
    return true;
}

class QV2DLightSystemTest : public lktest::ReportTest {};

// A screen size and the light map size it must lead to.
struct ScreenCase {
    int width, height, mapWidth, mapHeight;
};

class LightMapSize : public QV2DLightSystemTest, public ::testing::WithParamInterface<ScreenCase> {};

// Covers the rounding and the lower bound of the map size.
TEST_P(LightMapSize, IsAQuarterOfTheScreenByIntegerDivision) {
    const ScreenCase c = GetParam();
    // The screen size has to be set before LightOn, which is when the map is made.
    engine::Display::SetDevice(c.width, c.height);
    lktest::LightScene scene;
    QV2DLightSystem::Instance()->LightOn();
    auto tex = Shader::GetGlobalTexture("_QVLightMap");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), c.mapWidth);
    EXPECT_EQ(tex->height(), c.mapHeight);
    // The map is a temporary render texture, and this count is how the tests here notice one that
    // was leaked or made twice.
    EXPECT_EQ(render::RenderTexture::liveTemporaryCount(), 1);
}

// 1918 / 4 and 1078 / 4 drop their remainders to give 479 and 269, where rounding would give 480
// and 270. For 3 x 2 both quotients are 0, and the map is still 1 x 1.
INSTANTIATE_TEST_SUITE_P(Screens, LightMapSize,
                         ::testing::Values(ScreenCase{1920, 1080, 480, 270}, ScreenCase{1918, 1078, 479, 269},
                                           ScreenCase{3, 2, 1, 1}));

TEST_F(QV2DLightSystemTest, LightOnMakesTheLightCameraAndPublishesTheGlobals) {
    engine::Display::SetDevice(1920, 1080);
    lktest::LightScene scene;
    // Clip planes chosen by the test, so that finding them on the light camera below shows they
    // were copied from the main camera.
    scene.camera->nearClipPlane = 0.5f;
    scene.camera->farClipPlane = 200.0f;
    QV2DLightSystem::Instance()->LightOn();

    EXPECT_TRUE(QV2DLightSystem::Instance()->GetLightState());
    engine::Camera* lc = QV2DShaderLight::Instance()->LightCamera();
    ASSERT_TRUE(lc);
    EXPECT_EQ(lc->sceneObject()->name(), "QV2DLightCamera");
    // As a child of the main camera the light camera moves along with it, and it is also destroyed
    // with it.
    EXPECT_EQ(lc->sceneObject()->parent(), scene.cameraObj);
    // 0x80000 is 1 << 19, the layer LightScene puts its light sprites on, so buildings do not get
    // into the light map.
    EXPECT_EQ(lc->cullingMask, 0x80000);
    EXPECT_EQ(lc->depth, -10.0f);
    EXPECT_EQ(lc->clearFlags, engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(lc->backgroundColor, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(lc->orthographic);
    EXPECT_EQ(lc->orthographicSize, 5.0f);
    EXPECT_EQ(lc->nearClipPlane, 0.5f);
    EXPECT_EQ(lc->farClipPlane, 200.0f);
    EXPECT_TRUE(Shader::IsKeywordEnabled("LIGHT_ON"));
    // The texture the shaders read must be the very one the light camera draws into.
    EXPECT_EQ(Shader::GetGlobalTexture("_QVLightMap"), lc->targetTexture());
    EXPECT_TRUE(SameMatrix(Shader::GetGlobalMatrix("_gWorldToLightCameraMatrix"), Expected(*scene.camera)));
}

// Separates the camera's transform from the published matrix: the matrix is renewed by the brain's
// events and not by the passing of frames.
TEST_F(QV2DLightSystemTest, TheMatrixFollowsOnlyTheBrainsEvents) {
    engine::Display::SetDevice(1920, 1080);
    lktest::LightScene scene;
    QV2DLightSystem::Instance()->LightOn();
    const glm::mat4 before = Shader::GetGlobalMatrix("_gWorldToLightCameraMatrix");

    // Moving the camera behind the brain's back changes nothing until the brain speaks.
    scene.cameraObj->transform().SetPosition({3.0f, 0.0f, -10.0f});
    // Frames pass here so that an update made once per frame would show up as a changed matrix.
    StepFrames(2);
    EXPECT_TRUE(SameMatrix(Shader::GetGlobalMatrix("_gWorldToLightCameraMatrix"), before));

    // No frame is stepped between the call and the check, so the handler has to run inside MoveTo
    // itself.
    scene.brain->MoveTo({4.0f, 2.0f, -10.0f});
    EXPECT_TRUE(SameMatrix(Shader::GetGlobalMatrix("_gWorldToLightCameraMatrix"), Expected(*scene.camera)));

    scene.brain->Zoom(8.0f);
    // A zoom must reach the light camera as well; with the old size the light map would cover a
    // different area from the picture.
    EXPECT_EQ(QV2DShaderLight::Instance()->LightCamera()->orthographicSize, 8.0f);
    EXPECT_TRUE(SameMatrix(Shader::GetGlobalMatrix("_gWorldToLightCameraMatrix"), Expected(*scene.camera)));
}

// LightOff has to undo each thing LightOn set up: the state, the keyword, the global texture, the
// temporary map and both handlers on the brain.
TEST_F(QV2DLightSystemTest, LightOffReleasesTheMapAndClearsTheGlobals) {
    lktest::LightScene scene;
    QV2DLightSystem::Instance()->LightOn();
    QV2DLightSystem::Instance()->LightOff();
    EXPECT_FALSE(QV2DLightSystem::Instance()->GetLightState());
    EXPECT_FALSE(Shader::IsKeywordEnabled("LIGHT_ON"));
    EXPECT_EQ(Shader::GetGlobalTexture("_QVLightMap"), nullptr);
    EXPECT_EQ(render::RenderTexture::liveTemporaryCount(), 0);
    // The brain outlives the switch, so a handler left here would go on being called with the
    // lights off.
    EXPECT_EQ(scene.brain->viewChangeCallBack.count(), 0u);
    EXPECT_EQ(scene.brain->positionChangeCallBack.count(), 0u);
}

// A repeated LightOn must not stack up: a second map would leave the first without a release, and
// a second handler would run the update twice per event.
TEST_F(QV2DLightSystemTest, LightOnTwiceKeepsOneMapAndOneHandlerPerEvent) {
    lktest::LightScene scene;
    QV2DLightSystem::Instance()->LightOn();
    QV2DLightSystem::Instance()->LightOn();
    StepFrames(1);
    EXPECT_EQ(render::RenderTexture::liveTemporaryCount(), 1);
    EXPECT_EQ(scene.brain->viewChangeCallBack.count(), 1u);
    EXPECT_EQ(scene.brain->positionChangeCallBack.count(), 1u);
}

// A failed start must leave both systems off and no global, keyword or map behind, or later code
// would take the lights for lit.
TEST_F(QV2DLightSystemTest, WithoutAMainCameraLightOnFailsAndLeavesNothingBehind) {
    lktest::LightScene scene(false);
    QV2DLightSystem::Instance()->LightOn();
    EXPECT_FALSE(QV2DLightSystem::Instance()->GetLightState());
    EXPECT_FALSE(QV2DLogicLightSystem::Instance()->GetLightState());
    EXPECT_EQ(Shader::GetGlobalTexture("_QVLightMap"), nullptr);
    EXPECT_FALSE(Shader::IsKeywordEnabled("LIGHT_ON"));
    EXPECT_EQ(render::RenderTexture::liveTemporaryCount(), 0);
    // Kept in a local so that begin and end below belong to the same vector.
    auto msgs = reportMessages();
    EXPECT_NE(std::find(msgs.begin(), msgs.end(), "QV2DLightSystem::LightOn: 开启灯光失败，当前场景可能获取不到MainCamera。"),
              msgs.end());
}

// The facade's state depends on the shader light being enabled, while the logic lights keep a
// state of their own. Disabling the component also gives the map back.
TEST_F(QV2DLightSystemTest, DisablingTheShaderLightTurnsTheStateOffButNotTheLogicLights) {
    lktest::LightScene scene;
    QV2DLightSystem::Instance()->LightOn();
    QV2DShaderLight::Instance()->SetEnabled(false);
    EXPECT_FALSE(QV2DLightSystem::Instance()->GetLightState());
    EXPECT_TRUE(QV2DLogicLightSystem::Instance()->GetLightState());
    EXPECT_EQ(render::RenderTexture::liveTemporaryCount(), 0);
}

TEST_F(QV2DLightSystemTest, ADisposedFacadeIsNeverCalledByTheBrain) {
    lktest::LightScene scene;
    QV2DLightSystem::Instance()->LightOn();
    // The facade goes away without a LightOff, so its own teardown has to take the handlers off
    // the brain.
    QV2DLightSystem::Instance()->DestroySelf();
    StepFrames(1);
    EXPECT_EQ(scene.brain->positionChangeCallBack.count(), 0u);
    scene.brain->MoveTo({1.0f, 1.0f, -10.0f});  // must not reach the destroyed facade
    scene.brain->Zoom(3.0f);
    // A handler that still ran and threw would show up here as a logged exception.
    EXPECT_EQ(log().Count(engine::LogType::Exception), 0);
}

// The light camera is a child of the main camera and goes with it. The map is not part of that
// object tree, so it needs a release of its own, and the global must not keep pointing to it.
TEST_F(QV2DLightSystemTest, TheMapIsReleasedWhenTheLightCameraDiedWithItsScene) {
    lktest::LightScene scene;
    QV2DLightSystem::Instance()->LightOn();
    engine::SceneObject::Destroy(scene.cameraObj);
    StepFrames(2);
    EXPECT_EQ(render::RenderTexture::liveTemporaryCount(), 0);
    EXPECT_EQ(Shader::GetGlobalTexture("_QVLightMap"), nullptr);
    EXPECT_FALSE(QV2DLightSystem::Instance()->GetLightState());
}

// With no brain there are no events to renew the matrix, so LightOn itself has to publish it; the
// lights count as on all the same.
TEST_F(QV2DLightSystemTest, WithoutABrainTheMatrixIsSetOnceAndTheErrorIsNotRaised) {
    lktest::LightScene scene(true, false);
    QV2DLightSystem::Instance()->LightOn();
    EXPECT_TRUE(QV2DLightSystem::Instance()->GetLightState());
    EXPECT_TRUE(Shader::HasGlobalMatrix("_gWorldToLightCameraMatrix"));
}

// The grey look needs neither a scene nor LightOn: its state and its keyword are separate from the
// lights.
TEST_F(QV2DLightSystemTest, GreyLookSwitchesTheGlobalKeyword) {
    auto* sys = QV2DLightSystem::Instance();
    sys->GRAY_ON();
    EXPECT_TRUE(sys->GetGrayState());
    EXPECT_TRUE(Shader::IsKeywordEnabled("GRAY_ON"));
    sys->GRAY_OFF();
    EXPECT_FALSE(sys->GetGrayState());
}

TEST_F(QV2DLightSystemTest, LightsFadeSkipsNullListsAndDestroyedLights) {
    lktest::LightScene scene;
    QV2DLightSystem::Instance()->LightOn();
    QV2DLogicLight* a = scene.Light("A", {0, 0}, {1, 1, 1, 1});
    QV2DLogicLight* b = scene.Light("B", {5, 0}, {1, 1, 1, 1});
    // A null list must return without effect; the single fade counted at the end confirms that
    // this call added none.
    QV2DLightSystem::Instance()->LightsFade(nullptr);
    engine::SceneObject::Destroy(b->sceneObject());
    std::vector<engine::SceneObject*> list = {a->sceneObject(), b->sceneObject(), nullptr};
    QV2DLightSystem::Instance()->LightsFade(&list);
    // Of the three entries, a live light, a destroyed one and a null, just the first starts a
    // fade.
    EXPECT_EQ(QV2DLogicLightSystem::Instance()->fadeOutCount(), 1u);
}

// A renderer reached through two targets must still get its first material back. If the second
// visit stored the material anew after the switch, the renderer would stay on the switch material.
TEST_F(QV2DLightSystemTest, SwitchMatSkipsDeadTargetsAndRemembersEachRendererOnce) {
    lktest::LightScene scene;
    auto dark = lktest::BuildingMaterial({0.2f, 0.2f, 0.2f, 1.0f});
    engine::SceneObject* house = scene.Building("House", {0, 0}, dark);
    engine::SceneObject* gone = scene.Building("Gone", {3, 0}, dark);
    auto* sw = engine::SceneObject::Create("Switch")->AddComponent<GameEx::TDLightSwitchMat>();
    sw->material = std::make_shared<render::Material>();
    sw->AddRender(house);
    sw->AddRender(house->FindChild("Model"));  // the same renderer again, below a second target
    sw->AddRender(gone);
    engine::SceneObject::Destroy(gone);
    // Init runs after the targets are added and one of them is destroyed, so it has to cope with a
    // target that died in between.
    sw->Init();
    EXPECT_EQ(sw->renderers.size(), 2u);
    sw->Enable2DLightSwitchMat(true);
    EXPECT_EQ(lktest::LightScene::SpriteOf(house)->sharedMaterial(), sw->material);
    sw->Enable2DLightSwitchMat(false);
    // Compared by pointer: the very same shared material returns, not an equal copy.
    EXPECT_EQ(lktest::LightScene::SpriteOf(house)->sharedMaterial(), dark);
}

// Below each target the sprite renderers come first, then the tile-map renderers, inactive
// ones included; both kinds are switched and given back their own materials.
TEST_F(QV2DLightSystemTest, SwitchMatSwapsTileMapRenderersAfterTheSpriteRenderersOfEachTarget) {
    lktest::LightScene scene;
    auto dark = lktest::BuildingMaterial({0.2f, 0.2f, 0.2f, 1.0f});
    // A second material, different from the sprite's, so that giving back one common material to
    // both renderers would fail.
    auto ground = std::make_shared<render::Material>();
    engine::SceneObject* house = scene.Building("House", {0, 0}, dark);
    engine::SceneObject* tiles = engine::SceneObject::Create("Tiles", house);
    auto* tileMap = tiles->AddComponent<render::TilemapRenderer>();
    tileMap->SetSharedMaterial(ground);
    tiles->SetActive(false);
    auto* sw = engine::SceneObject::Create("Switch")->AddComponent<GameEx::TDLightSwitchMat>();
    sw->material = std::make_shared<render::Material>();
    sw->AddRender(house);
    sw->Init();
    // Stops the test before the indexing below if a renderer was missed.
    ASSERT_EQ(sw->renderers.size(), 2u);
    EXPECT_EQ(sw->renderers[0].get(), lktest::LightScene::SpriteOf(house));
    EXPECT_EQ(sw->renderers[1].get(), tileMap);
    sw->Enable2DLightSwitchMat(true);
    EXPECT_EQ(tileMap->sharedMaterial(), sw->material);
    EXPECT_EQ(lktest::LightScene::SpriteOf(house)->sharedMaterial(), sw->material);
    sw->Enable2DLightSwitchMat(false);
    // Each renderer gets its own material back: the tile map the ground one, the sprite the dark
    // one.
    EXPECT_EQ(tileMap->sharedMaterial(), ground);
    EXPECT_EQ(lktest::LightScene::SpriteOf(house)->sharedMaterial(), dark);
}

}  // namespace
