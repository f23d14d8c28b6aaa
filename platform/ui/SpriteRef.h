#pragma once
// What an image draws: a rectangle of a texture's pixels with a pivot and borders. The texture's
// pixels are shared, so many sprites cut from one texture hold it once.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Rect.h"
#include "platform/render/RgbaImage.h"

namespace ui {

struct SpriteRef {
    std::shared_ptr<const render::RgbaImage> texture;
    // In texels, from the texture's lower-left corner (the image's bottom row is y 0).
    engine::Rect rect;
    // Fractions of `rect`.
    glm::vec2 pivot{0.5f};
    float pixelsPerUnit = 100.0f;
    // Left, bottom, right, top, in texels: the parts a sliced image does not stretch.
    glm::vec4 border{0.0f};
    std::string name;

    explicit operator bool() const { return texture && !texture->empty() && rect.width > 0 && rect.height > 0; }

    // The whole texture as one sprite.
    static SpriteRef Whole(std::shared_ptr<const render::RgbaImage> texture, std::string name = {}) {
        SpriteRef s;
        if (texture) s.rect = engine::Rect(0, 0, float(texture->width()), float(texture->height()));
        s.texture = std::move(texture);
        s.name = std::move(name);
        return s;
    }
};

}  // namespace ui
