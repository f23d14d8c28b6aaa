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
    // The drawn size in world units of a sliced or tiled sprite.
    glm::vec2 size{1.0f, 1.0f};
    bool flipX = false;
    bool flipY = false;

    // The material every renderer using it shares; null for the default sprite material.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }

    // Whether some camera sees it. Headless there are no cameras doing the culling, so a renderer
    // counts as seen until whoever stands in for them says otherwise; a change tells every
    // component of the object.
    bool isVisible() const { return visible_; }
    void SetVisible(bool on);

    // The world box of the drawn sprite; an empty box at the object's position without a sprite.
    engine::Bounds bounds() const;

    // Template fields "color": [r, g, b, a] or {"r": .., "g": .., "b": .., "a": ..}; "sortingOrder";
    // "size": [w, h]; "flipX", "flipY"; "sprite": an asset reference (see AssetReferences).
    static void ReadFields(SpriteRenderer& r, const nlohmann::json& fields);

private:
    std::shared_ptr<Material> material_;
    bool visible_ = true;
};

}  // namespace render
