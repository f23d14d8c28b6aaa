/*
 * Turns JSON values into sprites and materials through two replaceable callbacks, each kept in a
 * function-local static. The Resolve methods use whichever callback is set at that moment, so a
 * value looked up before its callback is installed gives null and is not retried here. Material
 * files and the built-in sprite take routes that do not use the callbacks.
 */
#include "platform/render/RenderAssets.h"

#include <nlohmann/json.hpp>

#include "platform/assets/AssetDecoders.h"
#include "platform/core/Debug.h"

namespace render {

namespace {

RenderAssets::SpriteResolver& Sprites() {
    static RenderAssets::SpriteResolver r;
    return r;
}
RenderAssets::MaterialResolver& Materials() {
    static RenderAssets::MaterialResolver r;
    return r;
}

}  // namespace

void RenderAssets::SetSpriteResolver(SpriteResolver r) { Sprites() = std::move(r); }
void RenderAssets::SetMaterialResolver(MaterialResolver r) { Materials() = std::move(r); }

std::shared_ptr<engine::Sprite> RenderAssets::ResolveSprite(const nlohmann::json& value) {
    if (value.is_null()) return nullptr;
    // Calling an empty std::function throws, so it is tested first; with no resolver the value
    // ends in the same warning as one that was not found.
    std::shared_ptr<engine::Sprite> s = Sprites() ? Sprites()(value) : nullptr;
    if (!s) engine::Debug::LogWarning("Sprite not found: " + value.dump());
    return s;
}

std::shared_ptr<Material> RenderAssets::ResolveMaterial(const nlohmann::json& value) {
    if (value.is_null()) return nullptr;
    std::shared_ptr<Material> m = Materials() ? Materials()(value) : nullptr;
    if (!m) engine::Debug::LogWarning("Material not found: " + value.dump());
    return m;
}

void RenderAssets::RegisterMaterialAssetKind() {
    engine::AssetDecoders::Register(".mat", engine::AssetType::Material, [](const engine::AssetSource& s) -> engine::AssetPtr {
        // A request for another type gets null before any parsing. Malformed JSON makes parse
        // throw, and nothing here catches it.
        if (s.requested != engine::AssetType::Material) return nullptr;
        return Material::FromJson(nlohmann::json::parse(s.bytes));
    });
}

std::shared_ptr<engine::Sprite> RenderAssets::LoadBuiltinSprite(const std::string& name) {
    if (name != "ZeroTexture4") return nullptr;
    // One texture for the process: the sprite is only ever read.
    static std::shared_ptr<engine::Texture2D> texture = [] {
        auto t = std::make_shared<engine::Texture2D>(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) t->SetPixel32(x, y, glm::u8vec4(0));
        t->name = "ZeroTexture4";
        return t;
    }();
    // Each call makes a new sprite over the shared texture.
    auto sprite = engine::Sprite::Create(texture, {0.0f, 0.0f, 4.0f, 4.0f}, glm::vec2(0.5f), 4.0f);
    sprite->name = "ZeroTexture4";
    return sprite;
}

}  // namespace render
