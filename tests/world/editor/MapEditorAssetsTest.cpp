// The editing scene's light switch and the dark colours of its shared materials.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "tests/support/BindingsFixture.h"
#include "tests/support/EngineTest.h"
#include "world/editor/MapEditorAssets.h"
#include "world/editor/MapEditorConst.h"

namespace {

using MapEditor::MapEditorAssets;

// Builds the component in the same order as the editing scene. Adding it to an active host would
// enable it at once, before a light could be set, and the switch-off on enabling would have
// nothing to act on.
class MapEditorAssetsTest : public lktest::EngineTest {
protected:
    // The light is wired in before the component wakes, as the scene set-up does.
    MapEditorAssets* MakeAssets(bool withLight) {
        auto* host = engine::SceneObject::Create("MapEditor");
        host->SetActive(false);
        auto* a = host->AddComponent<MapEditorAssets>();
        if (withLight) {
            light = engine::SceneObject::Create("GlobalLight");
            a->globalLight = light;
        }
        host->SetActive(true);
        return a;
    }
    // Stays null when MakeAssets is called without a light.
    engine::SceneObject* light = nullptr;
};

TEST_F(MapEditorAssetsTest, EnablingSwitchesTheLightOffAndTheControlsSwitchIt) {
    auto* a = MakeAssets(true);
    EXPECT_FALSE(light->activeSelf());
    a->GlobalLightOn();
    EXPECT_TRUE(light->activeSelf());
    a->GlobalLightOff();
    EXPECT_FALSE(light->activeSelf());
    a->GlobalLightOn();
    // Enabling again repeats the switch-off: the light was turned on just before, and it must not
    // stay on through a disable and enable.
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_FALSE(light->activeSelf());
}

TEST_F(MapEditorAssetsTest, WithoutALightTheSwitchesDoNothing) {
    auto* a = MakeAssets(false);
    a->GlobalLightOn();
    a->GlobalLightOff();
    // A missing light is an accepted set-up, so unlike a missing material it logs no error.
    EXPECT_EQ(log().Count(engine::LogType::Error), 0);
}

TEST_F(MapEditorAssetsTest, ADestroyedLightIsTreatedAsAbsent) {
    auto* a = MakeAssets(true);
    engine::SceneObject::Destroy(light);
    // Lets the destruction finish. The component still holds its reference afterwards, and
    // GlobalLightOn has to test it before use; the reference then reads as false even though
    // nobody cleared it.
    StepFrames(1);
    a->GlobalLightOn();
    EXPECT_FALSE(a->globalLight);
}

TEST_F(MapEditorAssetsTest, EachSetterWritesItsOwnMaterialProperty) {
    auto* a = MakeAssets(false);
    a->SpriteRenderer_Default = std::make_shared<render::Material>();
    a->UniformMaterial_Cloud = std::make_shared<render::Material>();
    a->UniformMaterial_Terrain = std::make_shared<render::Material>();
    // Three different colours, so a setter writing to the wrong material would show. The alpha of
    // 0.5 in green checks that alpha is passed on unchanged and not forced to 1.
    const glm::vec4 red{1, 0, 0, 1}, green{0, 1, 0, 0.5f}, blue{0, 0, 1, 1};
    a->SetSpriteRenderer_DefaultColor(red);
    a->SetUniformMaterial_CloudColor(green);
    a->SetUniformMaterial_TerrainColor(blue);
    EXPECT_EQ(a->SpriteRenderer_Default->GetColor("_LogicDarkColor"), red);
    // The sprite material uses "_LogicDarkColor" and the cloud and terrain materials "_DarkColor".
    // Mixing up the names would leave a material without its colour and raise no error, hence the
    // checks that the other property is absent.
    EXPECT_FALSE(a->SpriteRenderer_Default->HasColor("_DarkColor"));
    EXPECT_EQ(a->UniformMaterial_Cloud->GetColor("_DarkColor"), green);
    EXPECT_EQ(a->UniformMaterial_Terrain->GetColor("_DarkColor"), blue);
    EXPECT_FALSE(a->UniformMaterial_Terrain->HasColor("_LogicDarkColor"));
    EXPECT_EQ(log().Count(engine::LogType::Error), 0);
}

TEST_F(MapEditorAssetsTest, EachSetterWithoutItsMaterialLogsItsLine) {
    auto* a = MakeAssets(false);
    // One material is present, so three calls must give two error lines. That ties each message to
    // its own setter and shows that a missing material does not affect the others.
    a->UniformMaterial_Cloud = std::make_shared<render::Material>();
    a->SetSpriteRenderer_DefaultColor(MapEditor::MapEditorConst::customColor_1);
    a->SetUniformMaterial_CloudColor(MapEditor::MapEditorConst::customColor_1);
    a->SetUniformMaterial_TerrainColor(MapEditor::MapEditorConst::customColor_1);
    EXPECT_EQ(log().CountExact("SpriteRenderer_Default Material is null!!!!!!!"), 1);
    EXPECT_EQ(log().CountExact("UniformMaterial_Terrain Material is null!!!!!!!"), 1);
    EXPECT_FALSE(log().Contains("UniformMaterial_Cloud Material is null"));
    EXPECT_EQ(log().Count(engine::LogType::Error), 2);
}

using MapEditorAssetsLuaTest = lktest::WithBindings<MapEditorAssetsTest>;

TEST_F(MapEditorAssetsLuaTest, ScriptsSetColoursAndSwitchTheLight) {
    auto* a = MakeAssets(true);
    a->SpriteRenderer_Default = std::make_shared<render::Material>();
    env->SetGlobal("assets", a);
    // The colour table has no `a`, and the material must end up with alpha 1.0. Without that
    // default, a script giving three parts would set a fully transparent colour.
    Run("assets:SetSpriteRenderer_DefaultColor({r = 0.25, g = 0.5, b = 0.75})\n"
        "assets:GlobalLightOn()");
    EXPECT_EQ(a->SpriteRenderer_Default->GetColor("_LogicDarkColor"), glm::vec4(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_TRUE(light->activeSelf());
    EXPECT_EQ(Eval<std::string>("return assets.globalLight.name"), "GlobalLight");
    // No cloud material was set, so a call from a script must end in the same log line as a native
    // one and not in a script error.
    Run("assets:SetUniformMaterial_CloudColor({r = 1, g = 1, b = 1, a = 1})");
    EXPECT_EQ(log().CountExact("UniformMaterial_Cloud Material is null!!!!!!!"), 1);
}

TEST_F(MapEditorAssetsLuaTest, ScriptsReadTheToolingConstants) {
    EXPECT_EQ(Eval<std::string>("return Client.MapEditor.MapEditorConst.version"), "Version 0.2.0");
    // The constant passes from a float to a Lua double, so it is compared within a small tolerance
    // and not exactly.
    EXPECT_NEAR(Eval<double>("return Client.MapEditor.MapEditorConst.customColor_1.b"), 0.6980392, 1e-6);
    EXPECT_NEAR(Eval<double>("return Client.MapEditor.MapEditorConst.customColor_1.a"), 1.0, 1e-9);
}

}  // namespace
