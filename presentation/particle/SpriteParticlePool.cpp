/*
 * Lends out sprite objects and takes them back through a first-in, first-out ring. GetObject pops
 * a record and ReleaseObject returns it through Add, which resets the object before queueing it. A
 * new object takes the same way through Add, so queued ones share one state: inactive, white and
 * under the pool's node.
 */
#include "presentation/particle/SpriteParticlePool.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderAssets.h"

namespace {

engine::Ref<SpriteParticlePool>& Current() {
    static engine::Ref<SpriteParticlePool> pool;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        // The static reference outlives an engine run, so a hook, registered once, clears it on
        // reset.
        engine::Engine::AddResetHook([] { pool.reset(); });
    }
    return pool;
}

}  // namespace

SpriteParticlePool* SpriteParticlePool::Instance() {
    engine::Ref<SpriteParticlePool>& cur = Current();
    // A pool that is gone or on its way out is replaced by a new one.
    if (SpriteParticlePool* p = cur.get(); p && !p->sceneObject()->IsDestroying()) return p;
    engine::SceneObject* obj = engine::SceneObject::Create("SpriteParticlePool");
    obj->transform().SetPosition({10000.0f, 10000.0f, -10000.0f});
    SpriteParticlePool* p = obj->AddComponent<SpriteParticlePool>();
    cur = p;
    return p;
}

const std::shared_ptr<engine::Sprite>& SpriteParticlePool::ZeroSpriteObj() {
    if (!isLoadedZeroTexture) {
        isLoadedZeroTexture = true;
        zeroSpriteObj = render::RenderAssets::LoadBuiltinSprite("ZeroTexture4");
    }
    return zeroSpriteObj;
}

void SpriteParticlePool::Start() { InitPool(); }

void SpriteParticlePool::InitPool() {
    for (int i = 0; i < DefaultCapacity; ++i) AddNew();
}

void SpriteParticlePool::AddNew() {
    engine::SceneObject* obj = engine::SceneObject::Create("SpriteParticle", sceneObject());
    auto* sr = obj->AddComponent<render::SpriteRenderer>();
    ++created_;
    SpriteParticlePoolObject rec{obj, sr};
    Add(rec);
}

void SpriteParticlePool::Add(const SpriteParticlePoolObject& obj) {
    engine::SceneObject* o = obj.trans.get();
    render::SpriteRenderer* sr = obj.spriteRenderer.get();
    if (!o || !sr || o->IsDestroying()) {
        engine::Debug::LogError("??");
        return;
    }
    o->SetActive(false);
    o->SetParent(sceneObject(), false);
    // Undoes the tint of the last borrower. The sprite is not touched here; the emitter clears it
    // before giving the object back.
    sr->color = glm::vec4(1.0f);
    Push(obj);
}

void SpriteParticlePool::Push(const SpriteParticlePoolObject& obj) {
    if (ParticaleRenderers.empty()) ParticaleRenderers.resize(UpperLimit);
    if (queued_ == ParticaleRenderers.size()) {
        std::vector<SpriteParticlePoolObject> grown(ParticaleRenderers.size() * 2);
        // Copies in queue order and restarts at slot 0: with 1000 full slots and head 300, old
        // slot 300 moves to 0 and old slot 299 to 999.
        for (size_t i = 0; i < queued_; ++i) grown[i] = ParticaleRenderers[(head_ + i) % ParticaleRenderers.size()];
        ParticaleRenderers.swap(grown);
        head_ = 0;
    }
    // With 1000 slots, head 998 and 5 queued, the records fill 998, 999, 0, 1 and 2, and the new
    // one goes to 3.
    ParticaleRenderers[(head_ + queued_) % ParticaleRenderers.size()] = obj;
    ++queued_;
}

// Must not be called on an empty queue; GetObject tops it up first.
SpriteParticlePoolObject SpriteParticlePool::Pop() {
    SpriteParticlePoolObject obj = std::move(ParticaleRenderers[head_]);
    ParticaleRenderers[head_] = {};
    head_ = (head_ + 1) % ParticaleRenderers.size();
    --queued_;
    return obj;
}

// Each borrowed record must come back once. A second release would queue the same object twice and
// lend it to two particles.
void SpriteParticlePool::ReleaseObject(const SpriteParticlePoolObject* transObj) {
    if (!transObj) {
        engine::Debug::LogError("?");
        return;
    }
    Add(*transObj);
}

SpriteParticlePoolObject SpriteParticlePool::GetObject() {
    for (;;) {
        if (queued_ <= 1) AddNew();
        SpriteParticlePoolObject obj = Pop();
        // A queued object destroyed from outside (with a scene, say) is dropped, never handed out.
        engine::SceneObject* o = obj.trans.get();
        if (o && !o->IsDestroying() && obj.spriteRenderer) return obj;
    }
}
