#pragma once
// Draws a sprite at its object: the sprite's pivot sits on the object's position. Headless: it
// keeps what the map services read and write (sprite, sorting, tint, materials) and is culled
// against the cameras every frame so that its visibility callbacks fire; it is rasterised only
// when a picture of the screen is taken.
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/assets/Sprite.h"
#include "platform/core/Bounds.h"
#include "platform/core/Component.h"
#include "platform/render/Callbacks.h"
#include "platform/render/Material.h"

namespace engine {
class TemplateFields;
}

namespace render {

enum class SpriteDrawMode { Simple = 0, Sliced = 1, Tiled = 2 };

class SpriteRenderer : public engine::Component {
public:
    std::shared_ptr<engine::Sprite> sprite;
    int sortingLayerID = 0;
    int sortingOrder = 0;
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    // The drawn size in local units when sliced or tiled.
    glm::vec2 size{1.0f, 1.0f};
    bool flipX = false;
    bool flipY = false;

    // The material every renderer using it shares. Setting it drops this renderer's own copy.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own copy of its material, made from the shared one on first use (an empty
    // material when it has none); from then on it is the renderer's shared material too.
    Material* material();

    // The world box of the drawn sprite; an empty box at the object's position without a sprite.
    engine::Bounds bounds() const;

    // Whether some camera that draws its layer sees it, as of the last frame's culling. With no
    // camera at all (headless tools and tests) nothing culls, so an enabled renderer counts as seen
    // until something says otherwise. A change raises the callbacks and tells every component of
    // the object.
    bool isVisible() const { return visible_; }
    void SetVisible(bool on);
    Callbacks becameVisible{"renderer became visible"};
    Callbacks becameInvisible{"renderer became invisible"};

    // Enabled renderers of active objects, in the order they were enabled.
    static std::vector<SpriteRenderer*> all();
    // Tests every renderer against the cameras and raises the visibility changes (the frame's
    // render step does this).
    static void UpdateVisibility();

    void OnEnable() override;
    void OnDisable() override;

    // Template fields: "color" [r, g, b, a] or {"r":..}, "sprite" and "material" (asset paths
    // through the render asset resolvers, else an asset reference), "sortingOrder", "sortingLayer"
    // (a layer name), "drawMode" (0 simple, 1 sliced, 2 tiled), "size" [w, h], "flipX", "flipY".
    static void ReadFields(SpriteRenderer& r, const nlohmann::json& fields);

private:
    static constexpr size_t kUnlisted = static_cast<size_t>(-1);
    void Unlist();
    static void Compact();

    std::shared_ptr<Material> material_;
    bool ownMaterial_ = false;
    bool visible_ = false;
    size_t registrySlot_ = kUnlisted;  // place in the list of enabled renderers
};

}  // namespace render
