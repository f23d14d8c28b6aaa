/*
 * Draws a sprite, or a plain rectangle of colour, as one or more rectangles. Render first works
 * out the whole piece, its place in the element and its share of the texture, then cuts it for a
 * fill, splits it into nine for a sliced sprite or draws it as it is. SetNativeSize and DrawSliced
 * both turn sprite pixels into canvas units through PixelsPerCanvasUnit, so native sizes and
 * borders agree in scale.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/Mathf.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/AssetResolvers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FieldReader.h"
#include "platform/ui/RectTransform.h"

namespace ui {

namespace {

// One piece of the image: a rectangle in the element's space and the texels it shows (0..1).
struct Piece {
    engine::Rect local;
    glm::vec2 uvMin, uvMax;
};

void DrawPiece(UIDrawContext& ctx, const glm::mat4& m, const Piece& p, const render::TextureView* tex, const Color& tint) {
    DrawRect(ctx, m, p.local, p.uvMin, p.uvMax, tex, tint);
}

engine::Rect FitAspect(const engine::Rect& r, float aspect) {
    if (aspect <= 0.0f || r.height <= 0.0f) return r;
    // A 200 by 100 rectangle at aspect 1 is too wide, so it narrows to 100 by 100 and stays
    // centred; one that is too tall loses height instead.
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        return engine::Rect(r.center().x - w * 0.5f, r.y, w, r.height);
    }
    float h = r.width / aspect;
    return engine::Rect(r.x, r.center().y - h * 0.5f, r.width, h);
}

// Cuts a piece along one axis to the fill amount, from the low or the high end.
Piece Fill(Piece p, int axis, float amount, bool fromHigh) {
    // Rectangle and texels shrink by the same share, so the picture is cut and not squeezed: a
    // piece 200 wide at 0.25 from the high end keeps its last 50 units and, of texels 0 to 1, the
    // part from 0.75.
    float size = p.local.size()[axis] * amount;
    float uvSize = (p.uvMax[axis] - p.uvMin[axis]) * amount;
    glm::vec2 pos = p.local.position(), sz = p.local.size();
    if (fromHigh) {
        pos[axis] += sz[axis] - size;
        p.uvMin[axis] = p.uvMax[axis] - uvSize;
    } else {
        p.uvMax[axis] = p.uvMin[axis] + uvSize;
    }
    sz[axis] = size;
    p.local = engine::Rect(pos.x, pos.y, sz.x, sz.y);
    return p;
}

}  // namespace

void Image::SetFillAmount(float v) { fillAmount_ = engine::Mathf::Clamp01(v); }

// A sprite of 200 pixels per unit on a canvas with reference 100 gives 2 pixels per canvas unit.
// Without a canvas the reference is 100, and if either value is not positive the result is 1, so
// callers can divide by it.
float Image::PixelsPerCanvasUnit(const SpriteRef& s) const {
    Canvas* c = canvas();
    float ref = c ? c->referencePixelsPerUnit() : 100.0f;
    return ref > 0.0f && s.pixelsPerUnit > 0.0f ? s.pixelsPerUnit / ref : 1.0f;
}

void Image::SetNativeSize() {
    const SpriteRef& s = activeSprite();
    auto* rt = rectTransform();
    if (!s || !rt) return;
    float ppu = PixelsPerCanvasUnit(s);
    // With both anchors at one point the parent adds nothing, so the size delta is the whole size.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(glm::vec2(s.rect.width, s.rect.height) / ppu);
}

void Image::Render(UIDrawContext& ctx) const {
    auto* rt = rectTransform();
    if (!rt) return;
    Color tint = color();
    tint.a *= ctx.groupAlpha;
    if (tint.a <= 0.0f) return;
    const SpriteRef& s = activeSprite();
    render::TextureView view;
    // Stays null without a sprite and otherwise points at view, which must therefore live until
    // the last draw call.
    const render::TextureView* tex = nullptr;
    Piece whole{rt->rect(), glm::vec2(0.0f), glm::vec2(1.0f)};
    if (s) {
        view = render::TextureView::Of(*s.texture);
        tex = &view;
        glm::vec2 texSize(float(s.texture->width()), float(s.texture->height()));
        // The sprite's pixels become fractions of the texture: 64 to 128 in a texture 256 wide is
        // 0.25 to 0.5.
        whole.uvMin = s.rect.min() / texSize;
        whole.uvMax = s.rect.max() / texSize;
        if (preserveAspect_ && (type_ == ImageType::Simple || type_ == ImageType::Filled))
            whole.local = FitAspect(whole.local, s.rect.width / s.rect.height);
    }
    glm::mat4 m = transform().localToWorldMatrix();

    if (type_ == ImageType::Filled) {
        if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
            int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
            DrawPiece(ctx, m, Fill(whole, axis, fillAmount_, fillOrigin_ == 1), tex, tint);
        } else if (fillAmount_ >= 1.0f) {
            DrawPiece(ctx, m, whole, tex, tint);
        }
        return;
    }
    if (type_ == ImageType::Sliced && s && s.border != glm::vec4(0.0f)) DrawSliced(ctx, m, whole.local, s, tex, tint);
    else DrawPiece(ctx, m, whole, tex, tint);
}

// Nine pieces: the borders keep their size (shrunk evenly when the element is too small for them).
void Image::DrawSliced(UIDrawContext& ctx, const glm::mat4& m, const engine::Rect& r, const SpriteRef& s,
                       const render::TextureView* tex, const Color& tint) const {
    glm::vec4 b = s.border / PixelsPerCanvasUnit(s);  // left, bottom, right, top in canvas units
    // Borders of 10 and 30 in a width of 20 get a factor of 0.5 and become 5 and 15, leaving the
    // middle no width.
    float kx = b.x + b.z > r.width && b.x + b.z > 0 ? r.width / (b.x + b.z) : 1.0f;
    float ky = b.y + b.w > r.height && b.y + b.w > 0 ? r.height / (b.y + b.w) : 1.0f;
    float xs[4] = {r.xMin(), r.xMin() + b.x * kx, r.xMax() - b.z * kx, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + b.y * ky, r.yMax() - b.w * ky, r.yMax()};
    glm::vec2 texSize(float(s.texture->width()), float(s.texture->height()));
    // Texels use the unshrunk borders, so a shrunk corner still shows its whole border.
    float us[4] = {s.rect.xMin(), s.rect.xMin() + s.border.x, s.rect.xMax() - s.border.z, s.rect.xMax()};
    float vs[4] = {s.rect.yMin(), s.rect.yMin() + s.border.y, s.rect.yMax() - s.border.w, s.rect.yMax()};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter_) continue;
            Piece p{engine::Rect::MinMax(xs[i], ys[j], xs[i + 1], ys[j + 1]), glm::vec2(us[i], vs[j]) / texSize,
                    glm::vec2(us[i + 1], vs[j + 1]) / texSize};
            DrawPiece(ctx, m, p, tex, tint);
        }
}

void Image::ReadFields(Image& img, const nlohmann::json& fields) {
    ReadGraphicFields(img, fields);
    FieldReader f(fields);
    if (auto* v = f.Get("sprite")) img.sprite_ = AssetResolvers::ResolveSprite(*v);
    f.ReadEnum("type", img.type_, {"Simple", "Sliced", "Tiled", "Filled"});
    f.ReadEnum("fillMethod", img.fillMethod_, {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"});
    float amount = img.fillAmount_;
    // Goes through the setter so that a stored 1.5 is clamped to 1.
    if (f.Read("fillAmount", amount)) img.SetFillAmount(amount);
    f.Read("fillOrigin", img.fillOrigin_);
    f.Read("fillClockwise", img.fillClockwise_);
    f.Read("fillCenter", img.fillCenter_);
    f.Read("preserveAspect", img.preserveAspect_);
}

}  // namespace ui
