#pragma once
// Draws a sprite at its object: the sprite's pivot sits on the object's position. Headless: it
// keeps what the map services read and write (sprite, sorting, tint); drawing is not done here.
#include <memory>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/assets/Sprite.h"
#include "platform/core/Bounds.h"
#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace render {

class SpriteRenderer : public engine::Component {
public:
    std::shared_ptr<engine::Sprite> sprite;
    int sortingLayerID = 0;
    int sortingOrder = 0;
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    // The drawn size in local units when the sprite is sliced or tiled.
    glm::vec2 size{1.0f, 1.0f};

    // The material every renderer using it shares; null for the default sprite material.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }

    // The world box of the drawn sprite; an empty box at the object's position without a sprite.
    engine::Bounds bounds() const;

    // Template field "color": [r, g, b, a] or {"r": .., "g": .., "b": .., "a": ..}.
    static void ReadFields(SpriteRenderer& r, const nlohmann::json& fields);

private:
    std::shared_ptr<Material> material_;
};

}  // namespace render
