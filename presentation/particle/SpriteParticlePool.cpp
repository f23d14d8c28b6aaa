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
        engine::Engine::AddResetHook([] { pool.reset(); });
    }
    return pool;
}

}  // namespace

SpriteParticlePool* SpriteParticlePool::Instance() {
    engine::Ref<SpriteParticlePool>& cur = Current();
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
    sr->color = glm::vec4(1.0f);
    ParticaleRenderers.push_back(obj);
}

void SpriteParticlePool::ReleaseObject(const SpriteParticlePoolObject* transObj) {
    if (!transObj) {
        engine::Debug::LogError("?");
        return;
    }
    Add(*transObj);
}

SpriteParticlePoolObject SpriteParticlePool::GetObject() {
    for (;;) {
        if (ParticaleRenderers.size() <= 1) AddNew();
        SpriteParticlePoolObject obj = ParticaleRenderers.front();
        ParticaleRenderers.pop_front();
        // A queued object destroyed from outside (with a scene, say) is dropped, never handed out.
        engine::SceneObject* o = obj.trans.get();
        if (o && !o->IsDestroying() && obj.spriteRenderer) return obj;
    }
}
