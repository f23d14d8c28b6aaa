#pragma once
// A graphic that shows a sprite (or a plain colour without one), tinted by its colour: simple,
// sliced (borders kept, middle stretched) or filled (cut along an axis by the fill amount).
#include <nlohmann/json_fwd.hpp>

#include "platform/ui/Graphic.h"
#include "platform/ui/SpriteRef.h"

namespace ui {

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

class Image : public Graphic {
public:
    const SpriteRef& sprite() const { return sprite_; }
    void SetSprite(SpriteRef s) { sprite_ = std::move(s); }
    // Shown instead of `sprite` while set.
    const SpriteRef& overrideSprite() const { return overrideSprite_; }
    void SetOverrideSprite(SpriteRef s) { overrideSprite_ = std::move(s); }
    const SpriteRef& activeSprite() const { return overrideSprite_ ? overrideSprite_ : sprite_; }

    ImageType type() const { return type_; }
    void SetType(ImageType t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v);
    // 0 fills from the left (bottom), 1 from the right (top).
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o) { fillOrigin_ = o; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool on) { fillClockwise_ = on; }
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool on) { fillCenter_ = on; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }

    // Sizes the element to the sprite's pixels at the canvas's reference pixels per unit.
    void SetNativeSize();

    // Tiled images draw as simple ones; radial fills draw whole once full and not at all before.
    void Render(UIDrawContext& ctx) const override;

    // Fields: color, raycastTarget, sprite (resolved through AssetResolvers), type, fillMethod,
    // fillAmount, fillOrigin, fillClockwise, fillCenter, preserveAspect.
    static void ReadFields(Image& img, const nlohmann::json& fields);

private:
    float PixelsPerCanvasUnit(const SpriteRef& s) const;
    void DrawSliced(UIDrawContext& ctx, const glm::mat4& m, const engine::Rect& r, const SpriteRef& s,
                    const render::TextureView* tex, const Color& tint) const;

    SpriteRef sprite_;
    SpriteRef overrideSprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool fillCenter_ = true;
    bool preserveAspect_ = false;
};

}  // namespace ui
