// The logic lights: buildings under light sprites take the strongest light's colour over their
// dark colour; pseudo-3D values, cross-fades and building moves.
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/render/Shader.h"
#include "presentation/light/QV2DLightSystem.h"
#include "presentation/light/QV2DLogicLightSystem.h"
#include "tests/presentation/light/LightScene.h"
#include "tests/support/ReportCapture.h"

namespace {

using lktest::LightScene;

// Colours pass through several float sums and products, so each channel may be off by 1e-4.
void ExpectColor(const glm::vec4& got, const glm::vec4& want) {
    EXPECT_NEAR(got.r, want.r, 1e-4f);
    EXPECT_NEAR(got.g, want.g, 1e-4f);
    EXPECT_NEAR(got.b, want.b, 1e-4f);
    EXPECT_NEAR(got.a, want.a, 1e-4f);
}

// Each test starts with a camera, a brain and the lights already on, and adds its own buildings
// and lights. Lights and moves are mostly followed by a StepFrames, because the system picks them
// up in its frame work.
class LogicLightTest : public lktest::ReportTest {
protected:
    void SetUp() override {
        // The order matters: the base sets up the engine before any scene object is made, and
        // LightOn fails unless a main camera already exists.
        ReportTest::SetUp();
        scene = std::make_unique<LightScene>();
        QV2DLightSystem::Instance()->LightOn();
    }
    QV2DLogicLightSystem* sys() { return QV2DLogicLightSystem::Instance(); }
    // A pointer, because the LightScene constructor creates scene objects and so must wait for
    // SetUp instead of running with the fixture's own constructor.
    std::unique_ptr<LightScene> scene;
    const glm::vec4 dark{0.2f, 0.2f, 0.4f, 1.0f};
};

TEST_F(LogicLightTest, TheStrongestLightWinsAndTiesGoToTheFirst) {
    engine::SceneObject* house = scene->Building("House", {0, 0}, lktest::BuildingMaterial(dark));
    scene->Light("Dim", {0.5f, 0}, {0.4f, 0.4f, 0.4f, 1.0f});
    scene->Light("Bright", {-0.5f, 0}, {0.6f, 0.6f, 0.6f, 1.0f});
    StepFrames(1);
    // The luminance weights 0.299, 0.587 and 0.114 add up to 1, so a grey light's luminance is its
    // grey value. Bright wins with 0.6 over Dim with 0.4.
    EXPECT_NEAR(sys()->GetLuminance(house), 0.6f, 1e-5f);
    // The winner's colour is added to the dark one, 0.2 + 0.6 = 0.8 and 0.4 + 0.6 = 1.0; Dim adds
    // nothing.
    ExpectColor(LightScene::SpriteOf(house)->color, {0.8f, 0.8f, 1.0f, 1.0f});

    // Twenty units away, far outside the 4-unit lights around the first house, so just the next
    // two lights reach it.
    engine::SceneObject* twin = scene->Building("Twin", {20, 0}, lktest::BuildingMaterial(dark));
    // 0.299 x 0.587 both ways: exactly the same luminance; red is entered first.
    scene->Light("Red", {20.5f, 0}, {0.587f, 0.0f, 0.0f, 1.0f});
    scene->Light("Green", {19.5f, 0}, {0.0f, 0.299f, 0.0f, 1.0f});
    StepFrames(1);
    // Both lights are remembered although one gives the colour, so the other can take over when
    // the winner leaves.
    EXPECT_EQ(sys()->FindRecord(twin)->perLightColorDict.size(), 2u);
    EXPECT_EQ(sys()->FindRecord(twin)->currColor.r, 0.587f);
    EXPECT_EQ(sys()->FindRecord(twin)->currColor.g, 0.0f);
}

TEST_F(LogicLightTest, ColoursClampAndKeepTheSpritesAlpha) {
    engine::SceneObject* house = scene->Building("House", {0, 0}, lktest::BuildingMaterial(dark));
    LightScene::SpriteOf(house)->color.a = 0.75f;
    scene->Light("L", {0, 0}, {0.9f, 0.1f, 0.7f, 1.0f});
    StepFrames(1);
    // Red is 0.2 + 0.9 = 1.1, cut to 1; green 0.2 + 0.1 = 0.3; blue 0.4 + 0.7 = 1.1, cut to 1. The
    // alpha is the sprite's own 0.75 and not the light's 1.
    ExpectColor(LightScene::SpriteOf(house)->color, {1.0f, 0.3f, 1.0f, 0.75f});
}

TEST_F(LogicLightTest, TheTexelIsReadAtTheReceivingPointAndAlphaCountsTwice) {
    engine::SceneObject* house = scene->Building("House", {0, 0}, lktest::BuildingMaterial(dark));
    engine::SceneObject::Create("Light", house)->transform().SetLocalPosition({0.2f, 0.1f, 0.0f});
    scene->Light("L", {0, 0}, {1, 1, 1, 1}, {255, 255, 255, 128});
    StepFrames(1);
    const float a = 128.0f / 255.0f;
    // The texel's alpha of 128 / 255, about 0.502, scales the white colour once, while the
    // resulting alpha is its square, about 0.252.
    ExpectColor(sys()->FindRecord(house)->currColor, {a, a, a, a * a});
}

TEST_F(LogicLightTest, BuildingsWithAllLuminancesZeroKeepTheirDarkColour) {
    engine::SceneObject* house = scene->Building("House", {0, 0}, lktest::BuildingMaterial(dark));
    scene->Light("Black", {0, 0}, {0, 0, 0, 1});
    StepFrames(1);
    // 0 means that a light is there but black; a building without a light reports -1.
    EXPECT_EQ(sys()->GetLuminance(house), 0.0f);
    // Even the alpha is 0 although the light has alpha 1, so a black light is not taken as the
    // strongest one.
    ExpectColor(sys()->FindRecord(house)->currColor, glm::vec4(0.0f));
    ExpectColor(LightScene::SpriteOf(house)->color, dark);
    ExpectColor(sys()->GetSpriteRendererColor(house, dark), dark);
}

TEST_F(LogicLightTest, AZeroScaleLightSamplesTheFirstTexel) {
    engine::SceneObject* house = scene->Building("House", {0, 0}, lktest::BuildingMaterial(dark));
    QV2DLogicLight* l = scene->Light("L", {0, 0}, {1, 1, 1, 1});
    // One corner texel turns green while the others stay white, so the colour received tells which
    // texel was read.
    l->lightTexture->SetPixel32(0, 0, {0, 255, 0, 255});
    StepFrames(1);
    // With no width, the building's position cannot be turned into a place across the texture by
    // division; the sampling has to fall back to texel 0, 0.
    l->transform().SetLocalScale({0.0f, 1.0f, 1.0f});
    StepFrames(1);
    // A zero-width light's box still overlaps the building at its centre.
    ExpectColor(sys()->FindRecord(house)->currColor, {0.0f, 1.0f, 0.0f, 1.0f});
}

TEST_F(LogicLightTest, GreyMarkingKeepsItsForm) {
    engine::SceneObject* house = scene->Building("House", {0, 0}, lktest::BuildingMaterial(dark));
    // The grey marking is green 0, blue 1 and alpha 0, with the luminance carried in red; 0.5 is
    // just a start value to be overwritten.
    LightScene::SpriteOf(house)->color = {0.5f, 0.0f, 1.0f, 0.0f};
    render::Shader::EnableKeyword("GRAY_ON");
    scene->Light("L", {0, 0}, {0.9f, 0.1f, 0.7f, 1.0f});
    StepFrames(1);
    // Taken from the lit and clamped colour 1, 0.3, 1: 0.299 + 0.1761 + 0.114 = 0.5891. Just red
    // changes; the other three channels must survive, or the marking would be lost.
    const float lum = 0.299f * 1.0f + 0.587f * 0.3f + 0.114f * 1.0f;
    ExpectColor(LightScene::SpriteOf(house)->color, {lum, 0.0f, 1.0f, 0.0f});
}

TEST_F(LogicLightTest, PickUpGivesTheDarkColourBackAndRemoveKeepsTheColours) {
    engine::SceneObject* house = scene->Building("House", {0, 0}, lktest::BuildingMaterial(dark));
    scene->Light("L", {0, 0}, {0.5f, 0.5f, 0.5f, 1.0f});
    StepFrames(1);
    // No frame is stepped between these events and their checks: each one takes effect within the
    // call.
    QV2DLightSystem::Instance()->OnPickUpBuilding(house);
    ExpectColor(LightScene::SpriteOf(house)->color, dark);

    QV2DLightSystem::Instance()->OnPlaceBuilding(house);
    ExpectColor(LightScene::SpriteOf(house)->color, {0.7f, 0.7f, 0.9f, 1.0f});
    QV2DLightSystem::Instance()->OnRemoveBuilding(house);
    EXPECT_EQ(sys()->FindRecord(house), nullptr);
    // Removing forgets the record and leaves the sprite as it was last lit, unlike picking up,
    // which restores the dark colour.
    ExpectColor(LightScene::SpriteOf(house)->color, {0.7f, 0.7f, 0.9f, 1.0f});
}

TEST_F(LogicLightTest, MovingALightAwayGivesTheBuildingItsDarkColourBack) {
    engine::SceneObject* house = scene->Building("House", {0, 0}, lktest::BuildingMaterial(dark));
    QV2DLogicLight* l = scene->Light("L", {0, 0}, {0.5f, 0.5f, 0.5f, 1.0f});
    StepFrames(1);
    l->transform().SetPosition({30.0f, 0.0f, 0.0f});
    StepFrames(1);
    ExpectColor(LightScene::SpriteOf(house)->color, dark);
    // With its last light gone the building reports -1, which is different from the 0 of a black
    // light.
    EXPECT_EQ(sys()->GetLuminance(house), -1.0f);
}

TEST_F(LogicLightTest, LightOffResetsTheBuildingsAndForgetsTheRecords) {
    engine::SceneObject* house = scene->Building("House", {0, 0}, lktest::BuildingMaterial(dark));
    scene->Light("L", {0, 0}, {0.5f, 0.5f, 0.5f, 1.0f});
    StepFrames(1);
    QV2DLightSystem::Instance()->LightOff();
    // The reset happens inside LightOff, before any further frame.
    ExpectColor(LightScene::SpriteOf(house)->color, dark);
    EXPECT_EQ(sys()->FindRecord(house), nullptr);
    StepFrames(1);  // no frame work while off
    ExpectColor(LightScene::SpriteOf(house)->color, dark);
}

TEST_F(LogicLightTest, DestroyedBuildingsAndLightsAreSkipped) {
    engine::SceneObject* house = scene->Building("House", {0, 0}, lktest::BuildingMaterial(dark));
    engine::SceneObject* other = scene->Building("Other", {1, 0}, lktest::BuildingMaterial(dark));
    QV2DLogicLight* l = scene->Light("L", {0, 0}, {0.5f, 0.5f, 0.5f, 1.0f});
    StepFrames(1);
    engine::SceneObject::Destroy(house);
    // Moving the light makes it look at its buildings again while its earlier one is dead; Other,
    // at x = 1, is still under it.
    l->transform().SetPosition({0.5f, 0.0f, 0.0f});
    StepFrames(2);
    EXPECT_GT(sys()->GetLuminance(other), 0.0f);
    engine::SceneObject::Destroy(l->sceneObject());
    StepFrames(2);
    // The destroyed light has to leave the register, and its colour has to leave the building that
    // is still there.
    EXPECT_EQ(sys()->registeredCount(), 0u);
    ExpectColor(LightScene::SpriteOf(other)->color, dark);
    EXPECT_EQ(log().Count(engine::LogType::Exception), 0);
}

// A building takes one pseudo-3D light. The first keeps its flag, and the second is turned into a
// plain light for good, since its own field is cleared.
TEST_F(LogicLightTest, ASurplusPseudo3DLightLosesItsFlagWithOneErrorLine) {
    engine::SceneObject* house = scene->Building("House", {0, 0}, lktest::BuildingMaterial(dark, true));
    QV2DLogicLight* first = scene->Light("First", {0, 0}, {0.3f, 0.3f, 0.3f, 1.0f}, {255, 255, 255, 255}, 4.0f, true);
    QV2DLogicLight* second = scene->Light("Second", {0.2f, 0}, {0.2f, 0.2f, 0.2f, 1.0f}, {255, 255, 255, 255}, 4.0f, true);
    StepFrames(1);
    EXPECT_TRUE(first->isPseudo3DLight);
    EXPECT_FALSE(second->isPseudo3DLight);
    int errors = 0;
    // The comparison gives 0 or 1, so the sum is the number of messages with this text.
    for (auto& m : reportMessages()) errors += m.find("周围多余的伪3D光源") != std::string::npos;
    EXPECT_EQ(errors, 1);
    render::Material* mat = LightScene::SpriteOf(house)->material();
    EXPECT_EQ(mat->GetVector("_P3DPosition"), glm::vec4(0.0f, 0.0f, 0.0f, 0.0f));
    // The material holds the first light's 0.3 and not the 0.2 of the second.
    EXPECT_NEAR(mat->GetFloat("_P3DLuminance"), 0.3f, 1e-5f);
}

TEST_F(LogicLightTest, FadeRunsOverPointThreeSecondsOfEngineTime) {
    scene->Building("House", {0, 0}, lktest::BuildingMaterial(dark));
    QV2DLogicLight* l = scene->Light("L", {0, 0}, {1, 1, 1, 0.8f});
    l->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    StepFrames(1, 0.05f);
    QV2DLightSystem::Instance()->LightFade(l->sceneObject());
    // The light drops to 0 at once, while the copy takes over the old brightness and fades out in
    // its place.
    EXPECT_EQ(l->lightSR->color.a, 0.0f);
    EXPECT_EQ(l->maxAlpha, 0.8f);  // the fade never goes through the colour setter

    engine::SceneObject* group = engine::SceneObject::Find("FadeOutLogicLight");
    ASSERT_TRUE(group);
    ASSERT_EQ(group->childCount(), 1u);
    engine::SceneObject* copy = group->GetChild(0);
    // The copies hang below a common group, so the light's scale has to be carried over to them.
    EXPECT_EQ(copy->transform().lossyScale(), glm::vec3(2.0f, 2.0f, 1.0f));

    StepFrames(3, 0.05f);  // 0.15 s into the fade
    const float k = 0.15f / 0.3f;
    // Halfway, k is 0.5. The returning light is reckoned from half its full alpha upwards, 0.4 +
    // 0.4 x SmoothStep01(0.5), and the copy from the full 0.8 downwards.
    EXPECT_NEAR(l->lightSR->color.a, 0.8f * 0.5f + 0.8f * 0.5f * LogicLightMath::SmoothStep01(k), 1e-3f);
    EXPECT_NEAR(copy->GetComponent<render::SpriteRenderer>()->color.a, 0.8f * LogicLightMath::SmoothStep01(1.0f - k), 1e-3f);

    // Four more steps make 0.35 s, past the 0.3 s of the fade, so the alpha must be exactly the
    // old one and the copy gone.
    StepFrames(4, 0.05f);
    EXPECT_EQ(l->lightSR->color.a, 0.8f);
    EXPECT_EQ(group->childCount(), 0u);
    EXPECT_EQ(sys()->fadeInCount(), 0u);
    EXPECT_EQ(sys()->fadeOutCount(), 0u);
    EXPECT_EQ(l->maxAlpha, 0.8f);
}

// The second fade starts 0.1 s into the first, when the alpha is still below 0.6. Taking that
// alpha as the target would leave the light dimmer after each interrupted fade.
TEST_F(LogicLightTest, FadingTwiceRestartsFromZeroAndKeepsTheFirstTarget) {
    QV2DLogicLight* l = scene->Light("L", {0, 0}, {1, 1, 1, 0.6f});
    StepFrames(1, 0.05f);
    sys()->LightFade(l);
    StepFrames(2, 0.05f);
    sys()->LightFade(l);
    EXPECT_EQ(l->lightSR->color.a, 0.0f);
    // The first copy is not cut short; both fade out side by side.
    EXPECT_EQ(sys()->fadeOutCount(), 2u);
    StepFrames(10, 0.05f);
    EXPECT_FLOAT_EQ(l->lightSR->color.a, 0.6f);
}

TEST_F(LogicLightTest, FadeOfANullLightLogsAndOfALightWithoutSpriteDoesNothing) {
    sys()->LightFade(nullptr);
    auto msgs = reportMessages();
    EXPECT_NE(std::find(msgs.begin(), msgs.end(), "QV2DLogicLightSystem::LightFade: logicLightObject is null."), msgs.end());
    // This light has no sprite renderer, so there is no alpha to fade and nothing to copy.
    auto* bare = engine::SceneObject::Create("Bare")->AddComponent<QV2DLogicLight>();
    sys()->LightFade(bare);
    EXPECT_EQ(sys()->fadeOutCount(), 0u);
    EXPECT_EQ(sys()->fadeInCount(), 0u);
}

TEST_F(LogicLightTest, AnUnknownFullAlphaFadesBackToTheCurrentAlpha) {
    QV2DLogicLight* l = scene->Light("L", {0, 0}, {1, 1, 1, 0.5f});
    // A negative full alpha stands for not known, and the fade then aims at the alpha the sprite
    // has when it starts, 0.5.
    l->maxAlpha = -1.0f;
    sys()->LightFade(l);
    StepFrames(20, 0.05f);
    EXPECT_FLOAT_EQ(l->lightSR->color.a, 0.5f);
}

TEST_F(LogicLightTest, TheFadeShadingLeavesABuildingPickedUpDuringAFade) {
    engine::SceneObject* house = scene->Building("House", {0, 0}, lktest::BuildingMaterial(dark, true));
    QV2DLogicLight* l = scene->Light("P3D", {0, 0}, {0.5f, 0.5f, 0.5f, 1.0f}, {255, 255, 255, 255}, 4.0f, true);
    StepFrames(1, 0.05f);
    sys()->LightFade(l);
    // 0.05 s of 0.3 s, so the building is picked up in the middle of the fade.
    StepFrames(1, 0.05f);
    render::Material* mat = LightScene::SpriteOf(house)->material();
    EXPECT_TRUE(mat->IsKeywordEnabled("PSEUDO3DFADE_ON"));
    EXPECT_GT(mat->GetFloat("_P3DFadeLuminance"), 0.0f);

    QV2DLightSystem::Instance()->OnPickUpBuilding(house);
    // Nothing is stepped after the pick-up. The fade is still running, so the call itself has to
    // switch the keyword off and put the luminance and both positions back to their neutral
    // values.
    EXPECT_FALSE(mat->IsKeywordEnabled("PSEUDO3DFADE_ON"));
    EXPECT_EQ(mat->GetFloat("_P3DFadeLuminance"), 0.0f);
    EXPECT_EQ(mat->GetVector("_P3DFadePosition"), glm::vec4(0.0f, 0.01f, 0.0f, 0.0f));
    EXPECT_EQ(mat->GetVector("_P3DPosition"), glm::vec4(0.0f, 0.01f, 0.0f, 0.0f));
}

TEST_F(LogicLightTest, PlacingABuildingUnderTwoLightsTakesBoth) {
    engine::SceneObject* house = scene->Building("House", {0, 0}, lktest::BuildingMaterial(dark));
    scene->Light("A", {0.5f, 0}, {0.1f, 0.1f, 0.1f, 1.0f});
    scene->Light("B", {-0.5f, 0}, {0.3f, 0.3f, 0.3f, 1.0f});
    StepFrames(1);
    QV2DLightSystem::Instance()->OnQuickPlaceBuilding(house);
    // The frame before had already recorded both lights, so placing the building again must not
    // enter either of them twice.
    EXPECT_EQ(sys()->FindRecord(house)->perLightColorDict.size(), 2u);
    EXPECT_NEAR(sys()->GetLuminance(house), 0.3f, 1e-5f);
}

TEST_F(LogicLightTest, EventsAreIgnoredWhileLightingIsOff) {
    engine::SceneObject* house = scene->Building("House", {0, 0}, lktest::BuildingMaterial(dark));
    scene->Light("L", {0, 0}, {0.5f, 0.5f, 0.5f, 1.0f});
    QV2DLightSystem::Instance()->LightOff();
    QV2DLightSystem::Instance()->OnPlaceBuilding(house);
    // The light does cover the house, so a record would appear here if the event were handled
    // while off.
    EXPECT_EQ(sys()->FindRecord(house), nullptr);
}

}  // namespace
