/*
 * Prepares a text for an outline shader in two steps that run apart: UpdateMaterail sends the
 * settings as material properties, and ModifyMesh widens the glyph quads and stores texture bounds
 * in their vertices. Start makes the material before it sends the first values; later changes to
 * the fields reach it only through another UpdateMaterail.
 */
#include "ui/texteffects/OutlineShader.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/render/Shader.h"
#include "platform/ui/Text.h"

void OutlineShader::RegisterShader() {
    render::Shader::Register(std::make_shared<render::Shader>(
        kShaderName, std::vector<std::string>{"_MainTex", "_OutlineWidth", "_OutlineSoftness", "_OutlineColor"}));
}

void OutlineShader::Start() {
    text = sceneObject()->GetComponent<ui::Text>();
    if (text) {
        if (auto shader = render::Shader::Find(kShaderName)) material_ = std::make_shared<render::Material>(shader);
    }
    UpdateMaterail();
}

void OutlineShader::OnDestroy() { material_.reset(); }

void OutlineShader::UpdateMaterail() {
    if (!text || !material_) return;
    // OutlineWidth 1 at font size 48 gives 2; at size 12 it would be 0.5 and is raised to 1.
    const float w = std::clamp(OutlineWidth * float(text->fontSize()) / 24.0f, 1.0f, 10.0f);
    material_->SetFloat("_OutlineWidth", w);
    material_->SetFloat("_OutlineSoftness", float(OutlineSoltness));
    material_->SetColor("_OutlineColor", glm::vec4(OutlineColor) / 255.0f);
}

void OutlineShader::ModifyMesh(ui::VertexHelper& vh) {
    if (!isActiveAndEnabled()) return;
    vh.GetUIVertexStream(stream_);
    const size_t quads = stream_.size() >= 6 ? stream_.size() / 6 : 0;
    // Outward directions of the six corners: top-left, top-right, bottom-right, bottom-right,
    // bottom-left, top-left.
    static const glm::vec2 kOut[6] = {{-1, 1}, {1, 1}, {1, -1}, {1, -1}, {-1, -1}, {-1, 1}};
    for (size_t q = 0; q < quads; ++q) {
        ui::UIVertex* v = &stream_[q * 6];
        // Corners 0 and 2 lie opposite each other, so min and max give the bounds even for a glyph
        // mirrored in the texture.
        const glm::vec2 uvA(v[0].uv0), uvB(v[2].uv0);
        const glm::vec2 uvMin = glm::min(uvA, uvB), uvMax = glm::max(uvA, uvB);
        // Measured before the corner loop, which moves v[0] and v[2]. A quad 20 wide gets 2 on
        // either side and ends up 24 wide.
        const glm::vec2 d = glm::abs(glm::vec2(v[0].position) - glm::vec2(v[2].position)) * 0.1f;
        const glm::vec2 e = (uvMax - uvMin) * 0.1f;
        for (int k = 0; k < 6; ++k) {
            v[k].position.x += kOut[k].x * d.x;
            v[k].position.y += kOut[k].y * d.y;
            // uvMax is copied from the corners, so the exact comparison works: a coordinate at the
            // maximum goes up, the other goes down.
            for (int c = 0; c < 2; ++c) v[k].uv0[c] += v[k].uv0[c] == uvMax[c] ? e[c] : -e[c];
            v[k].uv1 = {uvMin, 0.0f, 0.0f};
            v[k].uv2 = {uvMax, 0.0f, 0.0f};
        }
    }
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream_);
}

