/*
 * Copies and recolours vertices to lay shadows under a mesh. Both mesh hooks take the triangle
 * stream into a pooled list, change it and write it back; Shadow adds one offset layer, while
 * ModifiedShadow leaves the change to ModifyVertices.
 */
#include "ui/texteffects/Shadow.h"

#include <algorithm>
#include <cmath>

#include "framework/core/ObjectPool.h"

namespace Corvo {

ui::Color32 ToColor32(const ui::Color& c) {
    auto b = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

void Shadow::ApplyShadowZeroAlloc(std::vector<ui::UIVertex>& verts, const ui::Color32& color, int start, int end,
                                  float x, float y) const {
    const size_t needed = verts.size() + size_t(end - start);
    // Room for all the copies is made at once, so no push_back in the loop has to move the
    // storage.
    if (verts.capacity() < needed) verts.reserve(needed);
    for (int i = start; i < end; ++i) {
        verts.push_back(verts[size_t(i)]);
        ui::UIVertex& v = verts[size_t(i)];
        v.position.x += x;
        v.position.y += y;
        ui::Color32 c = color;
        // Reads the vertex's own alpha, so it must come before the colour is overwritten: 128 with
        // 128 gives 64.
        if (m_UseGraphicAlpha) c.a = uint8_t(int(c.a) * int(v.color.a) / 255);
        v.color = c;
    }
}

void Shadow::ModifyMesh(ui::VertexHelper& vh) {
    if (!isActiveAndEnabled()) return;
    auto list = ListPool<ui::UIVertex>::Get();
    vh.GetUIVertexStream(*list);
    ApplyShadowZeroAlloc(*list, ToColor32(m_EffectColor), 0, int(list->size()), m_EffectDistance.x,
                         m_EffectDistance.y);
    // Without Clear the old triangles would stay beside the new stream.
    vh.Clear();
    vh.AddUIVertexTriangleStream(*list);
    ListPool<ui::UIVertex>::Release(list);
}

void ModifiedShadow::ModifyMesh(ui::VertexHelper& vh) {
    if (!isActiveAndEnabled()) return;
    auto list = ListPool<ui::UIVertex>::Get();
    vh.GetUIVertexStream(*list);
    ModifyVertices(*list);
    vh.Clear();
    vh.AddUIVertexTriangleStream(*list);
    ListPool<ui::UIVertex>::Release(list);
}

}  // namespace Corvo
