/*
 * Draws one rectangle showing part of a texture asset or a render texture. Render asks both
 * accessors, of which at most one gives a texture, and leaves tex null when neither has a picture
 * to show. The colour's alpha is multiplied by the group's, and at zero nothing is drawn.
 */
#include "platform/ui/RawImage.h"

#include <nlohmann/json.hpp>

#include "platform/core/SceneObject.h"
#include "platform/ui/FieldReader.h"
#include "platform/ui/RectTransform.h"

namespace ui {

std::shared_ptr<engine::Texture2D> RawImage::texture2D() const {
    auto* t = std::get_if<std::shared_ptr<engine::Texture2D>>(&texture_);
    return t ? *t : nullptr;
}

std::shared_ptr<render::RenderTexture> RawImage::renderTexture() const {
    auto* t = std::get_if<std::shared_ptr<render::RenderTexture>>(&texture_);
    return t ? *t : nullptr;
}

void RawImage::Render(UIDrawContext& ctx) const {
    auto* rt = rectTransform();
    if (!rt) return;
    Color tint = color();
    tint.a *= ctx.groupAlpha;
    if (tint.a <= 0.0f) return;
    render::TextureView view;
    const render::TextureView* tex = nullptr;
    glm::vec2 uvMin = uvRect_.min(), uvMax = uvRect_.max();
    if (auto t = texture2D(); t && !t->IsDestroyed() && t->width() > 0 && t->height() > 0) {
        // Asset textures keep their bottom row first and the view reads rows top first, so v
        // runs down from the top here.
        view = render::TextureView{t->pixels().data(), t->width(), t->height(), 4};
        tex = &view;
        // A uvRect covering v 0 to 0.25, the lowest quarter, becomes 1 to 0.75; the minimum ends
        // up the larger so that the picture stands upright.
        uvMin.y = 1.0f - uvMin.y;
        uvMax.y = 1.0f - uvMax.y;
    } else if (auto r = renderTexture(); r && !r->image().empty()) {
        view = render::TextureView::Of(r->image());
        tex = &view;
    }
    DrawRect(ctx, transform().localToWorldMatrix(), rt->rect(), uvMin, uvMax, tex, tint);
}

void RawImage::ReadFields(RawImage& img, const nlohmann::json& fields) {
    ReadGraphicFields(img, fields);
    FieldReader(fields).Read("uvRect", img.uvRect_);
}

}  // namespace ui
