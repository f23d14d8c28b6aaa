#pragma once
// A graphic that shows a whole texture, not a sprite: a texture asset or a render texture (a
// camera's live picture), the part `uvRect` names stretched over its rectangle and tinted by its
// colour. Without a texture it is a plain rectangle of its colour.
#include <memory>
#include <variant>

#include <nlohmann/json_fwd.hpp>

#include "platform/assets/Texture2D.h"
#include "platform/core/Rect.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Graphic.h"

namespace ui {

using RawImageTexture = std::variant<std::shared_ptr<engine::Texture2D>, std::shared_ptr<render::RenderTexture>>;

class RawImage : public Graphic {
public:
    const RawImageTexture& texture() const { return texture_; }
    void SetTexture(RawImageTexture t) { texture_ = std::move(t); }
    // Null when the texture is of the other kind, or none.
    std::shared_ptr<engine::Texture2D> texture2D() const;
    std::shared_ptr<render::RenderTexture> renderTexture() const;

    // The part of the texture shown, in fractions of its size from its lower-left corner.
    const engine::Rect& uvRect() const { return uvRect_; }
    void SetUVRect(const engine::Rect& r) { uvRect_ = r; }

    void Render(UIDrawContext& ctx) const override;

    // Fields: color, raycastTarget, uvRect.
    static void ReadFields(RawImage& img, const nlohmann::json& fields);

private:
    RawImageTexture texture_;
    engine::Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace ui
