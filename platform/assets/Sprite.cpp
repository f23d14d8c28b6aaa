/*
 * Builds sprites through two factories that share one set of checks, since the longer one calls
 * the shorter and then sets extrusion and mesh type; bad arguments throw before a sprite is
 * allocated.
 */
#include "platform/assets/Sprite.h"

#include <stdexcept>

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, glm::vec2 pivot,
                                       float pixelsPerUnit, glm::vec4 border) {
    if (!texture) throw std::invalid_argument("Sprite: no texture");
    // Negating the comparison also refuses NaN, and size() relies on a non-zero divisor.
    if (!(pixelsPerUnit > 0.0f)) throw std::invalid_argument("Sprite: pixelsPerUnit must be above 0");
    // Touching the far edge is allowed: in a 64-pixel-wide texture, x 32 with width 32 passes and
    // width 33 throws.
    if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 ||
        rect.x + rect.width > static_cast<float>(texture->width()) ||
        rect.y + rect.height > static_cast<float>(texture->height()))
        throw std::invalid_argument("Sprite: rectangle lies outside the texture");
    auto s = std::make_shared<Sprite>();
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    s->pixelsPerUnit_ = pixelsPerUnit;
    s->border_ = border;
    return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, glm::vec2 pivot,
                                       float pixelsPerUnit, unsigned extrude, SpriteMeshType meshType,
                                       glm::vec4 border) {
    auto s = Create(std::move(texture), rect, pivot, pixelsPerUnit, border);
    s->extrude_ = extrude;
    s->meshType_ = meshType;
    return s;
}

}  // namespace engine
