#pragma once
// How world-renderer fields that name assets become assets (sprites and materials by package
// path; the asset layer installs the resolvers once at start-up, until then they resolve to
// none), the ".mat" asset kind, and the built-in resources loaded by name.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/assets/Sprite.h"
#include "platform/render/Material.h"

namespace render {

class RenderAssets {
public:
    using SpriteResolver = std::function<std::shared_ptr<engine::Sprite>(const nlohmann::json&)>;
    using MaterialResolver = std::function<std::shared_ptr<Material>(const nlohmann::json&)>;
    static void SetSpriteResolver(SpriteResolver r);
    static void SetMaterialResolver(MaterialResolver r);
    // None for null; a value that does not resolve logs a warning naming it and gives none.
    static std::shared_ptr<engine::Sprite> ResolveSprite(const nlohmann::json& value);
    static std::shared_ptr<Material> ResolveMaterial(const nlohmann::json& value);

    // Registers ".mat" files as materials with the asset decoders.
    static void RegisterMaterialAssetKind();

    // A built-in sprite by name: "ZeroTexture4" is a 4 x 4 fully transparent sprite (drawn for
    // visibility tests, showing nothing). Null for another name.
    static std::shared_ptr<engine::Sprite> LoadBuiltinSprite(const std::string& name);
};

}  // namespace render
