// The scripts' face of the lighting and the particles: the facade, a light's colour, a building
// move, an emitter's settings and verbs, all from Lua.
#include <gtest/gtest.h>

#include "platform/render/Shader.h"
#include "presentation/light/QV2DLogicLightSystem.h"
#include "presentation/particle/SpriteParticleSystem.h"
#include "tests/presentation/light/LightScene.h"
#include "tests/support/HostLuaTest.h"

namespace {

class LightingLuaTest : public lktest::HostLuaTest {};

// One script goes through the whole facade, and the C++ side then checks both the values the
// script stored in globals and the state it left in the systems.
TEST_F(LightingLuaTest, ScriptsSwitchTheLightsAndMoveBuildings) {
    lktest::LightScene scene;
    engine::SceneObject* house = scene.Building("House", {0, 0}, lktest::BuildingMaterial({0.2f, 0.2f, 0.4f, 1.0f}));
    QV2DLogicLight* lamp = scene.Light("Lamp", {0, 0}, {0.5f, 0.5f, 0.5f, 1.0f});
    // The script looks the light up from its scene object, so the object is handed over and not
    // the component.
    env->SetGlobal("house", house);
    env->SetGlobal("lamp", lamp->sceneObject());
    Run(R"(
        local sys = Client.QV2DLightSystem.Instance
        sys:LightOn()
        sys:GRAY_ON()
        state, gray = sys:GetLightState(), sys:GetGrayState()
        local light = Client.QV2DLogicLight.Get(lamp)
        light:SetColor({r = 0.3, g = 0.3, b = 0.3, a = 0.9})
        maxAlpha = light.maxAlpha
        sys:OnPlaceBuilding(house)
        sys:OnPlaceBuildings(nil)
        sys:LightsFade({lamp})
        sys:GRAY_OFF()
    )");
    EXPECT_TRUE(Eval<bool>("return state"));
    EXPECT_TRUE(Eval<bool>("return gray"));
    // The lamp was made with alpha 1.0; 0.9 shows that SetColor also moves the full alpha that
    // fades return to.
    EXPECT_FLOAT_EQ(Eval<float>("return maxAlpha"), 0.9f);
    // A building that no light reaches has luminance -1, so a value above zero means the placing
    // found the lamp.
    EXPECT_GT(QV2DLogicLightSystem::Instance()->GetLuminance(house), 0.0f);
    // No frame has run since LightsFade, so the one fading copy is still counted.
    EXPECT_EQ(QV2DLogicLightSystem::Instance()->fadeOutCount(), 1u);
    EXPECT_FALSE(render::Shader::IsKeywordEnabled("GRAY_ON"));
    Run("Client.QV2DLightSystem.Instance:LightOff()");
    EXPECT_FALSE(render::Shader::IsKeywordEnabled("LIGHT_ON"));
}

TEST_F(LightingLuaTest, ScriptsPlayAnEmitterAndReplaceItsSettings) {
    lktest::LightScene scene;
    auto* fx = engine::SceneObject::Create("FX")->AddComponent<SpriteParticleSystem>();
    // Switched off before the first frame, so that the script's Play is what starts the emitter.
    fx->playOnAwake = false;
    StepFrames(1);
    env->SetGlobal("fx", fx->sceneObject());
    Run(R"(
        local s = Client.SpriteParticleSystem.Get(fx)
        s.RateOverTime = -3
        rate = s.RateOverTime
        s.Duration = 0.01
        duration = s.Duration
        local life = s.startLifetime
        life.valueA = -2          -- NonZeroPositiveNumber: stored as 0.0001
        life.valueType = 2
        s.startLifetime = life
        local burst = Client.BurstsStruct()
        burst.count = 4
        s.burstList = {burst}
        s:Play()
        playing = s.IsPlaying
    )");
    // The setters correct what the script wrote: a rate of -3 becomes 0 and a duration of 0.01
    // becomes 0.05.
    EXPECT_EQ(Eval<float>("return rate"), 0.0f);
    EXPECT_FLOAT_EQ(Eval<float>("return duration"), 0.05f);
    EXPECT_TRUE(Eval<bool>("return playing"));
    EXPECT_FLOAT_EQ(fx->startLifetime.valueA, 0.0001f);
    EXPECT_EQ(fx->startLifetime.valueType, SpriteParticleSystemDefine::NormalValueTypeEnum::RandomBetweenTwoConstants);
    // Ends the test here if the Lua table did not arrive, before element 0 is read from an empty
    // list.
    ASSERT_EQ(fx->burstList.size(), 1u);
    EXPECT_EQ(fx->burstList[0].count, 4u);
    StepFrames(1);
    // The rate was corrected to 0, so all four particles come from the burst.
    EXPECT_EQ(fx->particles().size(), 4u);
    Run("Client.SpriteParticleSystem.Get(fx):Stop(0)");
    EXPECT_TRUE(fx->IsStopped());
}

}  // namespace
