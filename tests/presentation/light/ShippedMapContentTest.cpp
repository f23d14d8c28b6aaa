// The sample content's map pieces, packed by the packer and read from real bundles: a lit house,
// a street lamp and an emitter of sparks come out of their templates and work together.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "framework/assets/AssetBundleUtility.h"
#include "platform/assets/AssetBundle.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/TextAsset.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/WorldComponentTypes.h"
#include "presentation/PresentationComponentTypes.h"
#include "presentation/light/QV2DLightSystem.h"
#include "presentation/light/QV2DLogicLightSystem.h"
#include "presentation/particle/SpriteParticleSystem.h"
#include "tests/presentation/light/LightScene.h"
#include "tests/support/EngineTest.h"
#include "tests/support/PackedContent.h"

namespace {

namespace fs = std::filesystem;
using AssetBundles::AssetBundleUtility;

// Packs the content's Map folder into real bundles once per test and hooks them into RenderAssets,
// so a sprite or material named inside a prefab is resolved from the bundles rather than from
// loose files. Instantiate then builds objects from the prefab bundle. The bundles stay in a
// member because the resolvers look them up at any later moment of the test.
class ShippedMapContentTest : public lktest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::RegisterWorldComponentTypes();
        RegisterPresentationComponentTypes();
        const fs::path shipped = fs::path(LK_SOURCE_DIR) / "content";
        // Paths are added relative to the content folder, with forward slashes, because the bundle
        // names below and the folder lookup in the resolvers both work on names such as
        // "Map/Textures".
        for (const auto& e : fs::recursive_directory_iterator(shipped / "Map"))
            if (e.is_regular_file())
                content.Add(fs::relative(e.path(), shipped).generic_string(), lktest::ReadFile(e.path()));
        // The prefab bundle is declared as depending on the other two, since its templates name
        // sprites and materials that are packed there.
        content.Declare(R"({"bundles": {"Map/Textures": [], "Map/Materials": [], "Map/Prefabs": ["Map/Textures", "Map/Materials"]}})");
        content.Pack();
        for (const char* folder : {"Map/Textures", "Map/Materials", "Map/Prefabs"}) {
            const std::string name = AssetBundleUtility::AssetBundlePathToAssetBundleName(folder);
            auto bundle = engine::AssetBundle::LoadFromFile(content.BundleFile(name).string(), content.OffsetOf(name));
            ASSERT_TRUE(bundle) << name;
            bundles[folder] = bundle;
        }
        // Splits the path at its last slash and uses the front part as the bundle key:
        // "Map/Textures/a.png" gives "Map/Textures". A value that is not text, or whose folder is
        // none of the three loaded ones, gives null. A path without a slash is taken whole as the
        // folder and so finds nothing either.
        auto find = [this](const nlohmann::json& v, engine::AssetType type) -> engine::AssetPtr {
            if (!v.is_string()) return nullptr;
            const std::string path = v.get<std::string>();
            const std::string folder = path.substr(0, path.find_last_of('/'));
            auto it = bundles.find(folder);
            return it == bundles.end() ? nullptr : it->second->LoadAsset(AssetBundleUtility::PackagePathToAssetsPath(path), type);
        };
        render::RenderAssets::SetSpriteResolver([find](const nlohmann::json& v) {
            return engine::AssetAs<engine::Sprite>(find(v, engine::AssetType::Sprite));
        });
        render::RenderAssets::SetMaterialResolver([find](const nlohmann::json& v) {
            return engine::AssetAs<render::Material>(find(v, engine::AssetType::Material));
        });
    }
    // The resolvers hold a lambda that captured this fixture, so they are emptied before it is
    // destroyed. Left in place, they would reach into a dead object when a later test resolves a
    // sprite or material.
    void TearDown() override {
        render::RenderAssets::SetSpriteResolver({});
        render::RenderAssets::SetMaterialResolver({});
        EngineTest::TearDown();
    }
    // Gives null when the asset is not an object template, which the test checks before it uses
    // the objects. The prefab name is given without its folder.
    engine::SceneObject* Instantiate(const std::string& prefab) {
        auto asset = bundles["Map/Prefabs"]->LoadAsset(AssetBundleUtility::PackagePathToAssetsPath("Map/Prefabs/" + prefab),
                                                       engine::AssetType::ObjectTemplate);
        auto tpl = engine::AssetAs<engine::ObjectTemplate>(asset);
        return tpl ? tpl->Instantiate() : nullptr;
    }
    lktest::PackedContent content;
    std::map<std::string, std::shared_ptr<engine::AssetBundle>> bundles;
};

TEST_F(ShippedMapContentTest, ALampLightsTheHouseAndTheSparksFly) {
    lktest::LightScene scene;
    engine::SceneObject* house = Instantiate("LitHouse.prefab");
    engine::SceneObject* lamp = Instantiate("StreetLamp.prefab");
    engine::SceneObject* sparks = Instantiate("ChimneySparks.prefab");
    ASSERT_TRUE(house && lamp && sparks);
    lamp->transform().SetPosition({0.5f, 0.0f, 0.0f});
    sparks->transform().SetPosition({0.0f, 0.6f, 0.0f});

    auto* body = house->FindChild("Model/Sprites/Body")->GetComponent<render::SpriteRenderer>();
    ASSERT_TRUE(body->sprite);
    ASSERT_TRUE(body->sharedMaterial());
    EXPECT_TRUE(body->sharedMaterial()->HasProperty("_LogicDarkColor"));
    auto* light = lamp->GetComponent<QV2DLogicLight>();
    ASSERT_TRUE(light);
    EXPECT_TRUE(light->isPseudo3DLight);
    EXPECT_TRUE(QV2DLogicLightSystem::Instance()->IsRegistered(light));
    auto* fx = sparks->GetComponent<SpriteParticleSystem>();
    ASSERT_TRUE(fx);
    EXPECT_EQ(fx->maxParticles, 30u);
    EXPECT_EQ(fx->textureSheetAnimation.spriteList.size(), 1u);
    ASSERT_TRUE(fx->particleMaterial);

    // The light system is switched on only after all three objects exist and stand in their
    // places; the frames that follow give it time to reach the house and the emitter time to
    // produce sparks.
    QV2DLightSystem::Instance()->LightOn();
    StepFrames(60);
    EXPECT_GT(QV2DLogicLightSystem::Instance()->GetLuminance(house), 0.0f);
    EXPECT_GT(body->color.r, 0.25f);  // brighter than the dark colour
    EXPECT_TRUE(body->material()->IsKeywordEnabled("PSEUDO3DFADE_ON") == false);
    // The luminance is read from the renderer's own material(), not from the shared one checked
    // above, so this shows that the light's result arrived at this one sprite.
    EXPECT_GT(body->material()->GetFloat("_P3DLuminance"), 0.0f);
    EXPECT_FALSE(fx->particles().empty());
}

}  // namespace
