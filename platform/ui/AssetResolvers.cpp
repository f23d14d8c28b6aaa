/*
 * Turns JSON values from widget fields into sprites and fonts through two replaceable functions
 * kept for the whole process.
 */
#include "platform/ui/AssetResolvers.h"

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/ui/Font.h"

namespace ui {

namespace {
// Built on first use, so a resolver can be installed even during static initialisation.
AssetResolvers::SpriteResolver& Sprites() {
    static AssetResolvers::SpriteResolver r;
    return r;
}
AssetResolvers::FontResolver& Fonts() {
    static AssetResolvers::FontResolver r;
    return r;
}
}  // namespace

void AssetResolvers::SetSpriteResolver(SpriteResolver resolver) { Sprites() = std::move(resolver); }
void AssetResolvers::SetFontResolver(FontResolver resolver) { Fonts() = std::move(resolver); }

SpriteRef AssetResolvers::ResolveSprite(const nlohmann::json& value) {
    if (value.is_null()) return {};
    SpriteRef s;
    // An empty std::function throws when called, hence the test.
    if (Sprites()) s = Sprites()(value);
    if (!s) engine::Debug::LogWarning("UI sprite not found: " + value.dump());
    return s;
}

std::shared_ptr<Font> AssetResolvers::ResolveFont(const nlohmann::json& value) {
    if (value.is_null()) return nullptr;
    std::shared_ptr<Font> f;
    if (Fonts()) f = Fonts()(value);
    // Tried after the resolver, so an installed font wins over the built-in one; is_string guards
    // get, which throws on other types.
    if (!f && value.is_string() && Font::IsBuiltInName(value.get<std::string>())) f = Font::BuiltIn();
    if (!f) engine::Debug::LogWarning("UI font not found: " + value.dump());
    return f;
}

}  // namespace ui
