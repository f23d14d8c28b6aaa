/*
 * Runs an emitter: it starts, pauses and stops, ages and moves its particles, and keeps the
 * culling proxy fitted around them. Update first places the nodes, then, while playing, advances
 * live particles, lets the emission steps add new ones, and refits the proxy last. Time spent
 * paused is added to each particle and to the start time, so ages ignore it. The proxy's
 * visibility events come back as pauses and resumes, with isInvisiblePause telling such a pause
 * from one the caller asked for.
 */
#include "presentation/particle/SpriteParticleSystem.h"

#include <algorithm>
#include <exception>

#include "platform/core/Debug.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"

using namespace SpriteParticleSystemDefine;

namespace {
float Now() { return static_cast<float>(engine::Time::time); }
}  // namespace

glm::vec3 SpriteParticleSystem::GetScale() const {
    switch (scalingMode) {
        case ScalingModeSpaceEnum::Local: return transform().localScale();
        case ScalingModeSpaceEnum::Hierarchy: return transform().lossyScale();
    }
    return glm::vec3(1.0f);
}

float SpriteParticleSystem::GetShapeHight() const {
    switch (emitFrom) {
        // A volumeLength of 5 under a Y scale of 2 gives 10.
        case EmitFromEnum::volume: return volumeLength * GetScale().y;
        case EmitFromEnum::Base: return startSpeed.valueB * GetScale().y;
    }
    return 0.0f;
}

// Called from both Start and Play, as Play may come first. Nodes already held are left alone, and
// existing children of the right name are reused instead of doubled.
void SpriteParticleSystem::EnsureNodes() {
    engine::SceneObject* self = sceneObject();
    if (!particleNode) {
        engine::SceneObject* node = self->FindChild("ParticleNode");
        if (!node) node = engine::SceneObject::Create("ParticleNode", self);
        node->transform().SetLocalPosition(glm::vec3(0.0f));
        node->transform().SetLocalScale(glm::vec3(1.0f));
        node->transform().SetLocalEulerAngles(glm::vec3(0.0f));
        particleNode = node;
    }
    if (!particleBounds) {
        engine::SceneObject* b = self->FindChild("Bounds");
        if (!b) b = engine::SceneObject::Create("Bounds", self);
        b->transform().SetLocalPosition(glm::vec3(0.0f));
        b->transform().SetLocalScale(glm::vec3(1.0f));
        b->transform().SetLocalEulerAngles(glm::vec3(0.0f));
        SpriteParticleBounds* proxy = b->GetComponent<SpriteParticleBounds>();
        if (!proxy) proxy = b->AddComponent<SpriteParticleBounds>();
        // Has to precede SetBounds, which creates the proxy's renderer and hands it the material
        // at that moment.
        proxy->myMaterial = particleMaterial;
        proxy->SetBounds(glm::vec3(0.0f), glm::vec3(1.0f));
        engine::Ref<SpriteParticleSystem> me(this);
        proxy->BecameVisible.Add([me] {
            if (SpriteParticleSystem* s = me.get()) s->OnBecameVisible();
        });
        proxy->BecameInvisible.Add([me] {
            if (SpriteParticleSystem* s = me.get()) s->OnBecameInvisible();
        });
        particleBounds = proxy;
    }
}

void SpriteParticleSystem::Start() {
    EnsureNodes();
    if (!particleNode) {
        isError = true;
        engine::Debug::LogError("粒子系统错误");
    }
    if (!particleBounds) engine::Debug::LogError("边界初始化失败");
    if (playOnAwake) Play();
}

// Clears the five flags before setting those of the new state. Stop keeps isPlaying so that live
// particles finish, while isEmitting stays off. The two pause markers are not touched here, so
// callers reset them.
void SpriteParticleSystem::SetState(ParticleSysInputStateEnum state) {
    isPlaying = isEmitting = isPaused = isStopped = isWillStop = false;
    switch (state) {
        case ParticleSysInputStateEnum::Play: isPlaying = isEmitting = true; break;
        case ParticleSysInputStateEnum::Pause: isPaused = true; break;
        case ParticleSysInputStateEnum::Stop: isPlaying = isWillStop = true; break;
        case ParticleSysInputStateEnum::ForceStop: isStopped = true; break;
    }
}

void SpriteParticleSystem::Play() {
    EnsureNodes();
    const float now = Now();
    if (isPaused) {
        isInvisiblePause = false;
        isPlaying = true;
        isPaused = false;
        // An emitter paused while running out goes on running out and does not emit again.
        if (isPauseOnEnd) {
            isEmitting = false;
            isWillStop = true;
        } else {
            isEmitting = true;
            isPauseOnEnd = false;
            isWillStop = false;
        }
        isStopped = false;
        // Paused at 10 and resumed at 13, d is 3. A particle born at 8 was 2 seconds old at the
        // pause and still is, and the emission clock shifts by the same 3.
        const float d = now - pausedTime;
        for (size_t i = myParticlesList.size(); i-- > 0;) myParticlesList[i].pausedLength += d;
        mStartTime += d;
        // If the proxy is still out of view, a looping emitter goes straight back into a
        // visibility pause.
        if (!isVisible) OnBecameInvisible();
        return;
    }
    if (prewarm) ForceStop();
    mStartTime = now;
    // With startLifetime.valueB at 4 and now at 100, the start is set to 96.004, just under one
    // lifetime back.
    if (looping && prewarm) mStartTime = now - 0.999f * startLifetime.valueB;
    rotationOverLifetime.PreSampling();
    // The delay moves the start into the future; a prewarmed emitter skips it.
    if (!prewarm) mStartTime += startDelay.GetValue();
    isInvisiblePause = isPaused = isStopped = isWillStop = isPauseOnEnd = false;
    isPlaying = isEmitting = true;
    lastEmissionedCount = lastNormalEmissionCount = lastBurstEmissionCount = 0;
    lastEmissionRemainderTime = lastNormalEmissionRemainderTime = lastBurstEmissionRemainderTime = 0.0f;
    if (!isVisible) OnBecameInvisible();
}

void SpriteParticleSystem::Pause(bool) {
    if (isPaused) {
        isInvisiblePause = false;  // an explicit pause is not undone by visibility
        return;
    }
    // Must be noted before the next line clears isWillStop, since Play needs it to resume the
    // run-out.
    if (isWillStop) isPauseOnEnd = true;
    isInvisiblePause = isPlaying = isEmitting = isStopped = isWillStop = false;
    isPaused = true;
    pausedTime = Now();
}

// 1 lets live particles finish, 0 removes them at once, and other values do nothing. In a
// visibility pause particles do not age, so a gentle stop could not run out and becomes a forced
// one.
void SpriteParticleSystem::Stop(int stopBehavior) {
    if (stopBehavior == 1) {
        if (!isPaused) {
            SetState(ParticleSysInputStateEnum::Stop);
            isPauseOnEnd = isInvisiblePause = false;
        } else if (isInvisiblePause) {
            ForceStop();
        }
    } else if (stopBehavior == 0) {
        ForceStop();
    }
}

void SpriteParticleSystem::ForceStop() {
    // Walks from the end, so erasing does not move entries still to be visited.
    for (size_t i = myParticlesList.size(); i-- > 0;) {
        ReleaseParticle(myParticlesList[i]);
        myParticlesList.erase(myParticlesList.begin() + std::ptrdiff_t(i));
    }
    SetState(ParticleSysInputStateEnum::ForceStop);
    isPauseOnEnd = isInvisiblePause = false;
    if (SpriteParticleBounds* b = particleBounds.get()) b->ResetBounds();
}

void SpriteParticleSystem::ReleaseParticle(ParticleStruct& p) {
    // The pool does not clear the sprite, so it is dropped here before the object goes back.
    if (render::SpriteRenderer* sr = p.sppo.spriteRenderer.get()) sr->sprite.reset();
    SpriteParticlePool::Instance()->ReleaseObject(&p.sppo);
}

void SpriteParticleSystem::OnBecameVisible() {
    isVisible = true;
    if (isInvisiblePause) Play();
}

void SpriteParticleSystem::OnBecameInvisible() {
    isVisible = false;
    // Only a looping emitter is paused out of view; a one-shot keeps running so that it can end.
    if (looping && isPlaying && !isWillStop) {
        Pause();
        // Set after Pause, which clears it.
        isInvisiblePause = true;
    }
}

void SpriteParticleSystem::UpdateNode() {
    engine::SceneObject* node = particleNode.get();
    if (!node) return;
    // In world space the node is pinned to the origin each frame, so moving the emitter does not
    // carry live particles along.
    if (simulationSpace == SpaceEnum::World) node->transform().SetPosition(glm::vec3(0.0f));
    else node->transform().SetLocalPosition(glm::vec3(0.0f));
    SpriteParticleBounds* proxy = particleBounds.get();
    if (scalingMode == ScalingModeSpaceEnum::Hierarchy) {
        node->transform().SetLocalScale(glm::vec3(1.0f));
        if (proxy) proxy->SetTransScale(glm::vec3(1.0f));
    } else if (scalingMode == ScalingModeSpaceEnum::Local) {
        const glm::vec3 ws = transform().lossyScale();
        glm::vec3 s(0.0f);
        // With a parent scale of 2 and an own scale of 3 the world scale is 6; s is 3 / 6 = 0.5,
        // which leaves the node at 3. A zero on any axis gives zero scale instead of a division by
        // zero.
        if (ws.x != 0.0f && ws.y != 0.0f && ws.z != 0.0f) s = transform().localScale() / ws;  // cancel the parents
        node->transform().SetLocalScale(s);
        if (proxy) proxy->SetTransScale(s);
    }
    node->transform().SetLocalEulerAngles(-transform().eulerAngles());
}

// Tracks particle positions only; the proxy's SetBounds adds the room for sprite size.
void SpriteParticleSystem::RefreshBoundsCache(const glm::vec3& p) {
    spriteParticleBounds.x = std::min(spriteParticleBounds.x, p.x);
    spriteParticleBounds.y = std::min(spriteParticleBounds.y, p.y);
    spriteParticleBounds.z = std::max(spriteParticleBounds.z, p.x);
    spriteParticleBounds.w = std::max(spriteParticleBounds.w, p.y);
}

void SpriteParticleSystem::ResetBoundsCache() {
    // The minimum starts above the maximum, so the first particle replaces both. Left unchanged,
    // these values are what SetBounds recognises as empty.
    spriteParticleBounds = {SpriteParticleBounds::kEmptyMin, SpriteParticleBounds::kEmptyMin,
                            -SpriteParticleBounds::kEmptyMin, -SpriteParticleBounds::kEmptyMin};
}

void SpriteParticleSystem::OverLifetime(ParticleStruct& p, float now, float dt, bool firstFrame) {
    // Position in the lifetime from 0 to 1: started at 10 with a lifetime of 4, a particle is at
    // 0.25 when now is 11.
    const float t = engine::Mathf::InverseLerp(p.StartTime(), p.StartTime() + p.startLifetime, now);
    engine::SceneObject* obj = p.sppo.trans.get();
    render::SpriteRenderer* sr = p.sppo.spriteRenderer.get();
    if (!obj || !sr) throw std::runtime_error("a particle's pooled object is gone");
    if (sizeOverLifetime.isOn) obj->transform().SetLocalScale(p.startSize * sizeOverLifetime.GetValue(t, p.destiny));
    if (colorOverLifetime.isOn) sr->color = p.startColor * colorOverLifetime.GetValue(t, p.destiny);
    if (!firstFrame && rotationOverLifetime.isOn) {
        // Rotation accumulates as a step per frame, so startRotation holds the current angle
        // rather than the initial one. Size and colour are instead derived afresh from their start
        // values.
        p.startRotation -= rotationOverLifetime.GetValue(t, p.destiny) * dt;
        obj->transform().SetLocalEulerAngles(p.startRotation);
    }
    if (textureSheetAnimation.isOn) sr->sprite = textureSheetAnimation.GetSprite(t, p.destiny);
}

void SpriteParticleSystem::UpdateParticles(float now, float dt) {
    ResetBoundsCache();
    for (size_t i = myParticlesList.size(); i-- > 0;) {
        ParticleStruct& p = myParticlesList[i];
        try {
            // Age without pauses: started at 8, paused for 3, now 15 gives 4, so a lifetime of 4
            // has just ended.
            if (p.startLifetime <= now - (p.startTime + p.pausedLength)) {
                ReleaseParticle(p);
                myParticlesList.erase(myParticlesList.begin() + std::ptrdiff_t(i));
                continue;
            }
            engine::SceneObject* obj = p.sppo.trans.get();
            if (!obj) throw std::runtime_error("a particle's pooled object is gone");
            const glm::vec3 pos = obj->transform().position() + p.moveDirection * p.startSpeed * dt;
            obj->transform().SetPosition(pos);
            // Recorded before the lifetime effects, so a particle that throws in them still counts
            // towards the bounds.
            RefreshBoundsCache(pos);
            OverLifetime(p, now, dt, false);
        } catch (const std::exception&) {
            // One broken particle is skipped for this frame; the rest go on.
            continue;
        }
    }
}

void SpriteParticleSystem::RefreshProxy() {
    SpriteParticleBounds* proxy = particleBounds.get();
    if (!proxy) return;
    float k = startSize.valueB;
    if (sizeOverLifetime.isOn && startSize.valueB < sizeOverLifetime.valueB) k = startSize.valueB * sizeOverLifetime.valueB;
    const glm::vec3 scale = GetScale();
    proxy->SetBounds(spriteParticleBounds, textureSheetAnimation.GetSpriteSize() * k * glm::vec2(scale.x, scale.y));
}

void SpriteParticleSystem::Update() {
    UpdateNode();
    // While paused the proxy is not refitted. It keeps its last sprite size, so it can come into
    // view again and resume the emitter.
    if (!isPlaying) return;
    const float now = Now(), dt = engine::Time::deltaTime;
    // Taken before the particles advance, so a stopping emitter ends in the update after the one
    // that removed its last particle.
    const bool wasEmpty = myParticlesList.empty();
    UpdateParticles(now, dt);
    if (wasEmpty && isWillStop) {
        SetState(ParticleSysInputStateEnum::ForceStop);
        isPauseOnEnd = isInvisiblePause = false;
    }
    if (isEmissionOn && isEmitting) {
        RateEmission(now);
        BurstEmission(now);
    }
    RefreshProxy();
}

// The pool rejects an object under destruction and logs an error, so such particles are not
// offered to it.
void SpriteParticleSystem::OnDestroy() {
    // Particles go back to the pool unless they are going down with the emitter's node.
    for (auto& p : myParticlesList)
        if (engine::SceneObject* o = p.sppo.trans.get(); o && !o->IsDestroying()) ReleaseParticle(p);
    myParticlesList.clear();
}
