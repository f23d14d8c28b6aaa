// A picture of a lit map as the player would see it: the software renderer draws the main
// camera's layers into a PNG whose pixels show the lit building's tint, the unlit building's dark
// colour and the particles of an effect.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/display/Display.h"
#include "platform/ui/UIRenderer.h"
#include "presentation/light/QV2DLightSystem.h"
#include "presentation/light/QV2DShaderLight.h"
#include "presentation/particle/SpriteParticleSystem.h"
#include "tests/presentation/light/LightScene.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

namespace {

using lktest::LightScene;

class LitMapScreenshotTest : public lktest::EngineTest {
protected:
    // The pixel of the picture at a world point (camera at the origin, half height 5 units).
    glm::u8vec4 At(const engine::Texture2D& png, glm::vec2 world) const {
        const float halfW = 5.0f * 320.0f / 180.0f;
        const int x = int((world.x / halfW * 0.5f + 0.5f) * 320.0f);
        const int y = int((world.y / 5.0f * 0.5f + 0.5f) * 180.0f);
        return png.GetPixel32(x, y);
    }
};

void ExpectPixel(glm::u8vec4 got, glm::vec3 want) {
    EXPECT_NEAR(got.r, want.r * 255.0f, 2.0f);
    EXPECT_NEAR(got.g, want.g * 255.0f, 2.0f);
    EXPECT_NEAR(got.b, want.b * 255.0f, 2.0f);
}

TEST_F(LitMapScreenshotTest, ShowsTheTintOfALitBuildingAndAnEffect) {
    engine::Display::SetDevice(320, 180);
    LightScene scene;
    scene.camera->cullingMask = ~0x80000;  // the light sprites go only into the light map
    scene.camera->clearFlags = engine::CameraClearFlags::SolidColor;
    scene.camera->backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
    const glm::vec4 dark{0.2f, 0.2f, 0.4f, 1.0f};
    engine::SceneObject* lit = scene.Building("Lit", {-3.0f, 0.0f}, lktest::BuildingMaterial(dark));
    engine::SceneObject* unlit = scene.Building("Unlit", {3.0f, 0.0f}, lktest::BuildingMaterial(dark));
    for (engine::SceneObject* b : {lit, unlit}) b->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    scene.Light("Lamp", {-3.0f, 0.0f}, {0.6f, 0.3f, 0.0f, 1.0f});

    auto* effect = engine::SceneObject::Create("Sparks")->AddComponent<SpriteParticleSystem>();
    effect->transform().SetPosition({0.0f, 3.0f, 0.0f});
    effect->textureSheetAnimation.spriteList = {lktest::SolidSprite({255, 230, 0, 255}, 4, 8.0f)};
    effect->startSpeed = SpriteParticleSystemDefine::NormalValueType(0.0f, 0.0f, SpriteParticleSystemDefine::ValueRangeEnum::Normal);
    effect->shape = SpriteParticleSystemDefine::ShapeEnum::Circle;
    effect->radius = 0.0f;
    effect->burstList = {BurstsStruct{0.0f, 3, 0, 0.0f, 1.0f}};
    effect->SetRateOverTime(0.0f);

    QV2DLightSystem::Instance()->LightOn();
    QV2DLightSystem::Instance()->OnPlaceBuilding(unlit);  // no light there: its dark colour
    StepFrames(3);
    ASSERT_EQ(effect->particles().size(), 3u);

    lktest::TempDir dir;
    const std::string png = (dir.path() / "lit.png").string();
    ASSERT_TRUE(ui::UIRenderer::RenderScreenshot(png));
    std::ifstream in(png, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    auto picture = engine::Texture2D::Decode(bytes.str());
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width(), 320);

    ExpectPixel(At(*picture, {-3.0f, 0.0f}), {0.8f, 0.5f, 0.4f});  // dark + lamp
    ExpectPixel(At(*picture, {3.0f, 0.0f}), {0.2f, 0.2f, 0.4f});   // dark only
    ExpectPixel(At(*picture, {0.0f, 3.0f}), {1.0f, 230.0f / 255.0f, 0.0f});
    ExpectPixel(At(*picture, {0.0f, -3.0f}), {0.0f, 0.0f, 0.0f});

    // The light camera drew the lamp into the light map the shaders read.
    auto map = QV2DShaderLight::Instance()->lightMap();
    ASSERT_TRUE(map);
    const render::Rgba8 centre = map->image().At(map->width() * 1 / 3 - 4, map->height() / 2);
    EXPECT_GT(centre.r, 100);
}

}  // namespace
