#pragma once
// Draws a tile map laid on its object's grid. The client only ever swaps its material (the 2D
// light switch); there is no tile map for it to draw headless, so it holds its sorting and its
// material and is never rasterised.
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace render {

class TilemapRenderer : public engine::Component {
public:
    int sortingLayerID = 0;
    int sortingOrder = 0;

    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }

    // Template fields: "sortingLayer" (a name), "sortingOrder", "material".
    static void ReadFields(TilemapRenderer& r, const nlohmann::json& fields);

private:
    std::shared_ptr<Material> material_;
};

}  // namespace render
