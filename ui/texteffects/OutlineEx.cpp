/*
 * Builds the outline by running the inherited shadow step once per ring position over the vertex
 * list, and reads the effect's settings from JSON.
 */
#include "ui/texteffects/OutlineEx.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/SceneObject.h"
#include "platform/ui/FieldReader.h"
#include "platform/ui/Text.h"

namespace Corvo {

ui::Text* OutlineEx::FindText() {
    if (!text) text = sceneObject()->GetComponent<ui::Text>();
    return text.get();
}

float OutlineEx::Radius() const {
    const ui::Text* t = text.get();
    // At font size 76 the scale is 2, so effectDistance 0 gives a radius of 2.6; at size 19 it is
    // held at 1, giving 1.3.
    float scale = std::max(float(t ? t->fontSize() : 0) / 38.0f, limitScale);
    return scale * (effectDistance + 1.3f);
}

void OutlineEx::ModifyVertices(std::vector<ui::UIVertex>& verts) {
    if (!isActiveAndEnabled() || !FindText()) return;
    const int n = int(verts.size());
    if (verts.capacity() < size_t(n) * 11) verts.reserve(size_t(n) * 11);
    const float r = Radius();
    const ui::Color32 color = ToColor32(m_EffectColor);
    const float pi = 3.14159265358979f;
    for (int k = 0; k < m_firstSample; ++k) {
        // The directions start at 18 degrees and go on in steps of 36.
        float a = pi / 10.0f + float(k) * 2.0f * pi / 10.0f;
        // Each pass appends unchanged glyph copies at the end, and the next pass recolours those:
        // with n = 6, pass 0 works on 0..5 and pass 1 on 6..11.
        ApplyShadowZeroAlloc(verts, color, k * n, (k + 1) * n, r * std::cos(a), -r * std::sin(a));
    }
}

void OutlineEx::ReadFields(OutlineEx& o, const nlohmann::json& fields) {
    ui::FieldReader f(fields);
    f.Read("effectColor", o.m_EffectColor);
    f.Read("useGraphicAlpha", o.m_UseGraphicAlpha);
    f.Read("effectDistance", o.effectDistance);
}

}  // namespace Corvo
