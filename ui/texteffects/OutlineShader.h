#pragma once
// An outline drawn by the text's own material of the shader "Unlit/outline": each glyph quad is
// enlarged by a tenth on every side and told its own texture rectangle (minimum in the second
// texture coordinates, maximum in the third) so the shader samples around the glyph only. The
// shader is looked up by name when the component starts; without it there is no material and
// nothing is sent. The material belongs to this component and goes with it.
#include <memory>

#include "platform/core/Object.h"
#include "platform/render/Material.h"
#include "platform/ui/VertexHelper.h"

namespace ui {
class Text;
}

class OutlineShader : public ui::BaseMeshEffect {
public:
    static constexpr const char* kShaderName = "Unlit/outline";

    float OutlineWidth = 1.0f;
    int OutlineSoltness = 5;
    ui::Color32 OutlineColor{0, 0, 0, 255};

    // Registers the client's "Unlit/outline" shader with its three properties (and the glyph
    // texture); run once at start-up.
    static void RegisterShader();

    void Start() override;
    void OnDestroy() override;
    // Sends width (scaled by the font size, kept within 1..10), softness and colour.
    void UpdateMaterail();
    void ModifyMesh(ui::VertexHelper& vh) override;

    const std::shared_ptr<render::Material>& material() const { return material_; }

private:
    engine::Ref<ui::Text> text;
    std::shared_ptr<render::Material> material_;
    std::vector<ui::UIVertex> stream_;  // kept between rebuilds
};

