/*
 * Places an element's local rectangle in the target by transforming three of its corners and
 * handing them to the rasterizer, so rotation, scale and skew carry over.
 */
#include "platform/ui/UIDrawContext.h"

namespace ui {

void DrawRect(UIDrawContext& ctx, const glm::mat4& localToWorld, const engine::Rect& local, glm::vec2 uvMin,
              glm::vec2 uvMax, const render::TextureView* texture, const glm::vec4& tint) {
    if (local.width <= 0.0f || local.height <= 0.0f) return;
    auto world = [&](float x, float y) { return glm::vec2(localToWorld * glm::vec4(x, y, 0.0f, 1.0f)); };
    render::Quad q;
    q.lowerLeft = world(local.xMin(), local.yMin());
    q.lowerRight = world(local.xMax(), local.yMin());
    q.upperLeft = world(local.xMin(), local.yMax());
    q.uvMin = uvMin;
    q.uvMax = uvMax;
    // The group opacity in `ctx` is not applied here; it has to be in the tint already.
    q.tint = tint;
    ctx.raster.DrawQuad(q, texture);
}

}  // namespace ui
