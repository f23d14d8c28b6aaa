#pragma once
// A shadow mesh effect and its vertex-copy step, which the outline builds on.
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/Color.h"
#include "platform/ui/VertexHelper.h"

namespace Corvo {

class Shadow : public ui::BaseMeshEffect {
public:
    static constexpr float kMaxEffectDistance = 600.0f;

    ui::Color m_EffectColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 m_EffectDistance{1.0f, -1.0f};
    bool m_UseGraphicAlpha = true;

    // One shadow layer: each vertex of [start, end) is copied to the end of the list, then moved
    // by (x, y) and recoloured in place, so the originals end up after (above) the copies.
    void ApplyShadowZeroAlloc(std::vector<ui::UIVertex>& verts, const ui::Color32& color, int start, int end, float x,
                              float y) const;
    void ModifyMesh(ui::VertexHelper& vh) override;
};

// Turns the mesh hook into ModifyVertices on the triangle stream, through a pooled list.
class ModifiedShadow : public Shadow {
public:
    void ModifyMesh(ui::VertexHelper& vh) override;
    virtual void ModifyVertices(std::vector<ui::UIVertex>& verts) = 0;
};

ui::Color32 ToColor32(const ui::Color& c);

}  // namespace Corvo
