#pragma once
// The process-wide pool of sprite-renderer objects that particles borrow. It parks them inactive
// far from the map, starts with 200 and grows one at a time when nearly empty; it never shrinks.
#include <vector>
#include <memory>

#include "platform/assets/Sprite.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"

struct SpriteParticlePoolObject {
    engine::Ref<engine::SceneObject> trans;
    engine::Ref<render::SpriteRenderer> spriteRenderer;
};

class SpriteParticlePool : public engine::Component {
public:
    static constexpr int UpperLimit = 1000;
    static constexpr int DefaultCapacity = 200;

    // Created on first use as the scene object "SpriteParticlePool" at (10000, 10000, -10000).
    static SpriteParticlePool* Instance();

    engine::SceneObject* TransRoot() const { return sceneObject(); }
    // The built-in "ZeroTexture4", loaded on first use; a failed load is not retried.
    const std::shared_ptr<engine::Sprite>& ZeroSpriteObj();

    SpriteParticlePoolObject GetObject();
    void ReleaseObject(const SpriteParticlePoolObject* transObj);
    void ReEnqueue() {}
    void InitPool();

    size_t queuedCount() const { return queued_; }
    // Objects the pool ever made.
    int createdCount() const { return created_; }

    void Start() override;

private:
    void AddNew();
    void Add(const SpriteParticlePoolObject& obj);

    bool isLoadedZeroTexture = false;
    std::shared_ptr<engine::Sprite> zeroSpriteObj;
    // First in, first out, as a ring over storage that only grows, so taking and giving back
    // never allocates once the pool is warm.
    std::vector<SpriteParticlePoolObject> ParticaleRenderers;
    size_t head_ = 0;
    size_t queued_ = 0;
    void Push(const SpriteParticlePoolObject& obj);
    SpriteParticlePoolObject Pop();
    int created_ = 0;
};
