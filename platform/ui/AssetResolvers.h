#pragma once
// How widget fields that name assets become assets. An object template names a sprite or a font
// by a JSON value (an asset path, or whatever the content packer writes); the asset layer installs
// the resolvers once at start-up. Until then sprites resolve to none, and fonts only to the
// built-in one ("Arial.ttf").
#include <functional>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "platform/ui/SpriteRef.h"

namespace ui {

class Font;

class AssetResolvers {
public:
    using SpriteResolver = std::function<SpriteRef(const nlohmann::json& value)>;
    using FontResolver = std::function<std::shared_ptr<Font>(const nlohmann::json& value)>;

    static void SetSpriteResolver(SpriteResolver resolver);
    static void SetFontResolver(FontResolver resolver);

    // None for null; a value that does not resolve logs a warning naming it and gives none.
    static SpriteRef ResolveSprite(const nlohmann::json& value);
    static std::shared_ptr<Font> ResolveFont(const nlohmann::json& value);
};

}  // namespace ui
