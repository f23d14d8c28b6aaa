#pragma once
// What a graphic needs to draw itself: the target and the opacity of the canvas groups above it.
#include <glm/glm.hpp>

#include "platform/core/Rect.h"
#include "platform/render/Rasterizer.h"

namespace ui {

struct UIDrawContext {
    render::Rasterizer& raster;
    float groupAlpha = 1.0f;
};

// A rectangle of an element's own space, placed by its local-to-world matrix, showing the texels
// uvMin..uvMax of `texture` times `tint` (0..1 in the view's terms; `tint` alone without a
// texture). An empty rectangle draws nothing.
void DrawRect(UIDrawContext& ctx, const glm::mat4& localToWorld, const engine::Rect& local, glm::vec2 uvMin,
              glm::vec2 uvMax, const render::TextureView* texture, const glm::vec4& tint);

}  // namespace ui
