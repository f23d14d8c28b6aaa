#pragma once
// The invisible culling proxy of an emitter (its child "Bounds"): a transparent sliced sprite
// fitted around the live particles, whose visibility pauses and resumes the emitter.
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/Callbacks.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"

class SpriteParticleBounds : public engine::Component {
public:
    bool isShowBounds = false;
    render::Callbacks BecameVisible{"particle bounds became visible"};
    render::Callbacks BecameInvisible{"particle bounds became invisible"};
    std::shared_ptr<render::Material> myMaterial;

    engine::Transform& MyTransform() const { return transform(); }
    render::SpriteRenderer* MySpriteRenderer();

    void SetTransScale(const glm::vec3& scale);
    void SetBounds(const glm::vec3& center, const glm::vec3& size);
    // `v4bounds` = (min x, min y, max x, max y) of the live particles in world units.
    void SetBounds(const glm::vec4& v4bounds, const glm::vec2& maxSpriteSize);
    void ResetBounds();

    static constexpr float kEmptyMin = 9999999.0f;

private:
    engine::Ref<render::SpriteRenderer> mySpriteRenderer;
};
