/*
 * Resolves assets that JSON values name by path, for the engine, UI and render layers, whose hooks
 * all end in FindAsset. That lookup asks the manager just for cached assets and cached bundles,
 * and a miss comes back as null, or as an empty SpriteRef for UI sprites. The hooks hold no state,
 * so the manager is fetched afresh on each call.
 */
#include "framework/assets/TemplateAssetResolvers.h"

#include <nlohmann/json.hpp>

#include "framework/assets/AssetBundleManager.h"
#include "framework/assets/AssetBundleUtility.h"
#include "platform/assets/AssetBundle.h"
#include "platform/assets/AssetReferences.h"
#include "platform/assets/Sprite.h"
#include "platform/render/RenderAssets.h"
#include "platform/ui/AssetResolvers.h"
#include "platform/ui/Font.h"
#include "platform/ui/SpriteFromAsset.h"

using AssetBundles::AssetBundleManager;

namespace {

engine::AssetPtr FindAsset(const nlohmann::json& value, engine::AssetType type) {
    if (!value.is_string()) return nullptr;
    const std::string path = value.get<std::string>();
    AssetBundleManager* manager = AssetBundleManager::ExistingInstance();
    if (!manager) return nullptr;
    // A cached asset of another type does not end the search: a path cached as a Material but
    // asked for as a Sprite goes on to the bundle.
    if (engine::AssetPtr cached = manager->GetAssetCache(path); cached && cached->type() == type) return cached;
    std::string bundleName, assetName;
    if (!manager->MapAssetPath(path, bundleName, assetName)) return nullptr;
    std::shared_ptr<engine::AssetBundle> bundle = manager->GetAssetBundleCache(bundleName);
    if (!bundle) return nullptr;
    // The bundle is asked by the path converted from the full package path, not by assetName, and
    // the result is not put in the manager's cache here.
    return bundle->LoadAsset(AssetBundles::AssetBundleUtility::PackagePathToAssetsPath(path), type);
}

}  // namespace

void InstallTemplateAssetResolvers() {
    engine::AssetReferences::SetResolver(
        [](const nlohmann::json& value, engine::AssetType type) { return FindAsset(value, type); });
    ui::AssetResolvers::SetSpriteResolver([](const nlohmann::json& value) -> ui::SpriteRef {
        auto sprite = engine::AssetAs<engine::Sprite>(FindAsset(value, engine::AssetType::Sprite));
        return sprite ? ui::SpriteFromAsset(*sprite) : ui::SpriteRef{};
    });
    render::RenderAssets::SetSpriteResolver([](const nlohmann::json& value) {
        return engine::AssetAs<engine::Sprite>(FindAsset(value, engine::AssetType::Sprite));
    });
    render::RenderAssets::SetMaterialResolver([](const nlohmann::json& value) {
        return engine::AssetAs<render::Material>(FindAsset(value, engine::AssetType::Material));
    });
    ui::AssetResolvers::SetFontResolver([](const nlohmann::json& value) -> std::shared_ptr<ui::Font> {
        return engine::AssetAs<ui::Font>(FindAsset(value, engine::AssetType::Font));
    });
}
