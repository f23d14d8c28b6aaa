/*
 * Keeps a sprite around an emitter's particles and passes its visibility events on to whoever
 * subscribed. The renderer is made on first need by MySpriteRenderer, which the sizing methods go
 * through, so myMaterial has to be set before any of them runs.
 */
#include "presentation/particle/SpriteParticleBounds.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "presentation/particle/SpriteParticlePool.h"

render::SpriteRenderer* SpriteParticleBounds::MySpriteRenderer() {
    if (render::SpriteRenderer* r = mySpriteRenderer.get()) return r;
    // The scale is saved here and put back below, so setting up the renderer leaves the
    // transform's scale as it was.
    const glm::vec3 scale = transform().localScale();
    auto* r = sceneObject()->AddComponent<render::SpriteRenderer>();
    r->sprite = SpriteParticlePool::Instance()->ZeroSpriteObj();
    r->SetSharedMaterial(myMaterial);
    r->drawMode = render::SpriteDrawMode::Sliced;
    r->size = {1.0f, 1.0f};
    transform().SetLocalScale(scale);
    engine::Ref<SpriteParticleBounds> self(this);
    r->becameVisible.Add([self] {
        if (SpriteParticleBounds* b = self.get()) b->BecameVisible.Invoke();
    });
    r->becameInvisible.Add([self] {
        if (SpriteParticleBounds* b = self.get()) b->BecameInvisible.Invoke();
    });
    mySpriteRenderer = r;
    return r;
}

void SpriteParticleBounds::SetTransScale(const glm::vec3& scale) { transform().SetLocalScale(scale); }

void SpriteParticleBounds::SetBounds(const glm::vec3& center, const glm::vec3& size) {
    transform().SetLocalPosition(center);
    transform().SetLocalScale(size);
    // With a sprite size of one, the local scale alone gives the box its extent.
    MySpriteRenderer()->size = {1.0f, 1.0f};
}

void SpriteParticleBounds::SetBounds(const glm::vec4& b, const glm::vec2& maxSpriteSize) {
    // Exact comparison works because the emitter's empty cache is assigned from these same
    // constants, not computed.
    if (b.x == kEmptyMin && b.y == kEmptyMin && b.z == -kEmptyMin && b.w == -kEmptyMin) {
        ResetBounds();
        return;
    }
    const glm::vec3 ws = transform().lossyScale();
    if (ws.x == 0.0f || ws.y == 0.0f) {
        // A flattened proxy has no size to give; it shows nothing until it has a scale again.
        ResetBounds();
        return;
    }
    const float m = std::max(maxSpriteSize.x, maxSpriteSize.y);
    // With a largest sprite of 2 by 1 the padding is 2.2 and 2.1. Bounds (0, 0, 4, 2) become 8.4
    // by 6.2 around (2, 1), and a world scale of 2 makes the size 4.2 by 3.1.
    const float padX = m + 0.1f * maxSpriteSize.x, padY = m + 0.1f * maxSpriteSize.y;
    const glm::vec2 lo(b.x - padX, b.y - padY), hi(b.z + padX, b.w + padY);
    transform().SetPosition({(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, 0.0f});
    MySpriteRenderer()->size = {(hi.x - lo.x) / ws.x, (hi.y - lo.y) / ws.y};
}

// Leaves the scale at zero, so the world-unit SetBounds keeps ending here until SetTransScale or
// the centre-and-size overload gives a scale again.
void SpriteParticleBounds::ResetBounds() {
    transform().SetLocalPosition(glm::vec3(0.0f));
    transform().SetLocalScale(glm::vec3(0.0f));
    MySpriteRenderer()->size = {0.0f, 0.0f};
}
