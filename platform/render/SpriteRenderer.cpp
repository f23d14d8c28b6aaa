#include "platform/render/SpriteRenderer.h"

#include "platform/assets/TemplateFields.h"
#include "platform/core/SceneObject.h"

namespace render {

engine::Bounds SpriteRenderer::bounds() const {
    const engine::Transform& t = sceneObject()->transform();
    if (!sprite) return {t.position(), glm::vec3(0.0f)};
    const glm::vec2 size = sprite->size();
    const glm::vec2 lo = -sprite->pivot() * size;
    const glm::vec2 corners[4] = {lo, lo + glm::vec2(size.x, 0.0f), lo + size, lo + glm::vec2(0.0f, size.y)};
    glm::vec3 min = t.TransformPoint(glm::vec3(corners[0], 0.0f)), max = min;
    for (const glm::vec2& c : corners) {
        const glm::vec3 w = t.TransformPoint(glm::vec3(c, 0.0f));
        min = glm::min(min, w);
        max = glm::max(max, w);
    }
    return engine::Bounds::FromMinMax(min, max);
}

void SpriteRenderer::ReadFields(SpriteRenderer& r, const nlohmann::json& fields) {
    engine::TemplateFields(fields, nullptr).Read("color", r.color);
}

}  // namespace render
