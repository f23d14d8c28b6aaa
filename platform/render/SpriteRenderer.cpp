#include "platform/render/SpriteRenderer.h"

#include "platform/assets/AssetReferences.h"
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

void SpriteRenderer::SetVisible(bool on) {
    if (on == visible_) return;
    visible_ = on;
    // Copied: a handler may add or remove components of the object.
    std::vector<engine::Ref<engine::Component>> targets;
    for (auto& c : sceneObject()->components()) targets.emplace_back(c.get());
    for (auto& c : targets) {
        if (!c) continue;
        if (on)
            c->OnBecameVisible();
        else
            c->OnBecameInvisible();
    }
}

void SpriteRenderer::ReadFields(SpriteRenderer& r, const nlohmann::json& fields) {
    engine::TemplateFields f(fields, nullptr);
    f.Read("color", r.color);
    f.Read("sortingOrder", r.sortingOrder);
    f.Read("size", r.size);
    f.Read("flipX", r.flipX);
    f.Read("flipY", r.flipY);
    if (f.Has("sprite")) r.sprite = engine::AssetReferences::ResolveAs<engine::Sprite>(fields["sprite"], engine::AssetType::Sprite);
}

}  // namespace render
