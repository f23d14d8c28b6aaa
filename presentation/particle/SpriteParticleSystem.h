/*
 * Holds an emitter's settings, its live particles and the clock both are measured against.
 * Emission reads the public fields afresh on each call, so a changed start value affects later
 * births, while living particles keep the values copied into their ParticleStruct. RateEmission
 * and BurstEmission each compare the given time with mStartTime and remember their progress in a
 * counter and a remainder of their own. Both pass due moments to CreateParticles, which takes a
 * renderer from the pool, fills a ParticleStruct, appends it to myParticlesList and reports the
 * spawn point to RefreshBoundsCache.
 */
#pragma once
// A 2D particle emitter whose particles are pooled sprite renderers, so that effects on the map
// sort and tint like every other map sprite. It emits at a rate and in timed bursts over a cone
// or a circle, changes each particle over its life, pre-warms looping effects, catches up the
// particles a slow frame skipped with their proper ages, and pauses while its culling proxy is
// off screen. Game time ("now") is the engine's scaled time since start.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "presentation/particle/SpriteParticleBounds.h"
#include "presentation/particle/SpriteParticlePool.h"
#include "presentation/particle/SpriteParticleValues.h"

// One burst entry, fired at time + k * interval seconds into the emitter's cycle. With time 1,
// interval 0.5 and cycles 3 it fires at 1, 1.5 and 2, provided the cycle lasts longer than that.
struct BurstsStruct {
    float time = 0.0f;
    uint32_t count = 0;
    uint32_t cycles = 0;  // 0: repeat until the cycle's end
    // Zero or less means a single firing, whatever cycles says.
    float interval = 0.0f;
    // Drawn again for each repeat, so some repeats of one burst can fire while others do not.
    float probability = 1.0f;
};

// The start values are fixed at birth and serve as the base for changes over the lifetime.
// CreateParticles stores a copy in the list, so later changes must be made to the list's element.
struct ParticleStruct {
    SpriteParticlePoolObject sppo;
    // Can lie before the frame that created the particle, because a caught-up particle gets the
    // moment it was due.
    float startTime = 0.0f;
    float pausedLength = 0.0f;
    glm::vec3 moveDirection{0.0f};
    float startLifetime = 0.0f;
    float startSpeed = 0.0f;
    float destiny = 0.0f;
    glm::vec3 startSize{1.0f};
    glm::vec3 startRotation{0.0f};
    glm::vec4 startColor{1.0f};
    // Shifts the birth forward by the paused time, so that time does not count as age: born at 10
    // with 3 seconds paused, the particle is 2 seconds old at 15.
    float StartTime() const { return startTime + pausedLength; }
};

enum class ParticleSysInputStateEnum { Play = 0, Pause = 1, Stop = 2, ForceStop = 3 };

class SpriteParticleSystem : public engine::Component {
public:
    float duration = 5.0f;
    // Also selects the length of the rate cycle, 1 second when looping and duration otherwise.
    // When off, emission requests Stop once the first cycle has ended.
    bool looping = true;
    bool prewarm = false;
    SpriteParticleSystemDefine::ConstantsValueType startDelay{0.0f, 0.0f, SpriteParticleSystemDefine::ValueRangeEnum::PositiveNumber};
    SpriteParticleSystemDefine::NormalValueType startLifetime{1.0f, 1.0f, SpriteParticleSystemDefine::ValueRangeEnum::NonZeroPositiveNumber};
    SpriteParticleSystemDefine::NormalValueType startSpeed{2.0f, 2.0f, SpriteParticleSystemDefine::ValueRangeEnum::Normal};
    SpriteParticleSystemDefine::NormalValueType startSize{1.0f, 1.0f, SpriteParticleSystemDefine::ValueRangeEnum::PositiveNumber};
    SpriteParticleSystemDefine::NormalValueType startRotation{0.0f, 0.0f, SpriteParticleSystemDefine::ValueRangeEnum::Normal};
    SpriteParticleSystemDefine::StartColorValueType startColor;
    SpriteParticleSystemDefine::SpaceEnum simulationSpace = SpriteParticleSystemDefine::SpaceEnum::Local;
    SpriteParticleSystemDefine::ScalingModeSpaceEnum scalingMode = SpriteParticleSystemDefine::ScalingModeSpaceEnum::Local;
    bool playOnAwake = true;
    // Particles that fall due while the list is full are dropped, not postponed.
    uint32_t maxParticles = 50;
    std::string cullingMode;
    bool isEmissionOn = true;
    float rateOverTime = 5.0f;
    std::vector<BurstsStruct> burstList;
    SpriteParticleSystemDefine::ShapeEnum shape = SpriteParticleSystemDefine::ShapeEnum::Cone2D;
    float cone2DAngle = 0.0f;  // half-opening angle, degrees
    float radius = 0.5f;
    // Share of the radius filled from the rim inward: 0 emits on the rim alone, 1 over the whole
    // disc, and 0.25 with a scaled radius of 2 at distances from 1.5 to 2.
    float circleRadiusThickness = 1.0f;
    float circleArc = 360.0f;
    SpriteParticleSystemDefine::StepModeEnum mode = SpriteParticleSystemDefine::StepModeEnum::Random;
    float spread = 0.0f;
    float speed = 1.0f;
    SpriteParticleSystemDefine::EmitFromEnum emitFrom = SpriteParticleSystemDefine::EmitFromEnum::Base;
    float volumeLength = 1.0f;
    SpriteParticleSystemDefine::ColorGradientValueType colorOverLifetime;
    SpriteParticleSystemDefine::CurveWithConstantsValueType sizeOverLifetime{1.0f, 1.0f, SpriteParticleSystemDefine::ValueRangeEnum::PositiveNumber};
    SpriteParticleSystemDefine::SeparateAxesValueType rotationOverLifetime;
    SpriteParticleSystemDefine::TextureSheetAnimationValueType textureSheetAnimation;
    std::shared_ptr<render::Material> particleMaterial;
    bool isDrawLine = false;

    // Lua-visible verbs.
    void Play();
    void Pause(bool internalEvent = false);
    void Stop(int stopBehavior);
    bool IsAlive() const { return isPlaying || isPaused; }
    void InitParticale() {}
    float GetShapeHight() const;
    glm::vec3 GetSpawnPointPosition() const { return transform().position(); }
    glm::vec3 GetScale() const;

    bool IsPlaying() const { return isPlaying; }
    bool IsEmitting() const { return isEmitting; }
    bool IsPaused() const { return isPaused; }
    bool IsStopped() const { return isStopped; }
    bool IsInvisiblePaused() const { return isInvisiblePause; }
    bool IsError() const { return isError; }
    engine::SceneObject* MyTransform() const { return sceneObject(); }
    engine::SceneObject* ParticleNode() const { return particleNode.get(); }
    SpriteParticleBounds* ParticleBounds() const { return particleBounds.get(); }
    float cone2DTopWidth() const { return radius * GetScale().x * 2.0f; }
    float cone2DBottomWidth() const { return radius * GetScale().x * 2.0f; }
    float Radius() const { return radius * GetScale().x; }
    void SetRadius(float r) { radius = r; }
    float Duration() const { return duration; }
    // The lower limit keeps duration usable as the divisor in the emission code. A write to the
    // field itself does not pass through here.
    void SetDuration(float d) { duration = d < 0.05f ? 0.05f : d; }
    float RateOverTime() const { return rateOverTime; }
    void SetRateOverTime(float r) { rateOverTime = r < 0.0f ? 0.0f : r; }

    // Refers to the live list, so creating particles can reallocate it; do not keep element
    // references across an update.
    const std::vector<ParticleStruct>& particles() const { return myParticlesList; }
    const glm::vec4& bounds() const { return spriteParticleBounds; }

    void RefreshBoundsCache(const glm::vec3& position);
    void ResetBoundsCache();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Template fields (the editor's settings), see SpriteParticleFields.cpp.
    static void ReadFields(SpriteParticleSystem& s, const nlohmann::json& fields);

private:
    void EnsureNodes();
    void SetState(ParticleSysInputStateEnum state);
    void ForceStop();
    void OnBecameVisible();
    void OnBecameInvisible();
    void UpdateNode();
    void UpdateParticles(float now, float dt);
    void OverLifetime(ParticleStruct& p, float now, float dt, bool firstFrame);
    void ReleaseParticle(ParticleStruct& p);
    void RefreshProxy();

    // Emission (SpriteParticleSystemEmission.cpp).
    void RateEmission(float now);
    void BurstEmission(float now);
    void CreateParticles(uint32_t count, float elapsedTime, float now);
    glm::vec3 EmitPosition(float tau, glm::vec3& direction);

    engine::Ref<engine::SceneObject> particleNode;
    engine::Ref<SpriteParticleBounds> particleBounds;
    bool isVisible = false;
    bool isInvisiblePause = false;
    std::vector<ParticleStruct> myParticlesList;
    int lastEmissionedCount = 0;
    float lastEmissionRemainderTime = 0.0f;
    // Index of the cycle the last emission call was in. Rate and bursts count separately because a
    // looping rate cycle lasts 1 second and a burst cycle lasts duration.
    int lastNormalEmissionCount = 0;
    int lastBurstEmissionCount = 0;
    // Seconds into that cycle already handled. Zero means nothing of the cycle has been handled
    // yet, which is why a call landing exactly on its start stores a tiny value instead.
    float lastNormalEmissionRemainderTime = 0.0f;
    float lastBurstEmissionRemainderTime = 0.0f;
    glm::vec4 spriteParticleBounds{SpriteParticleBounds::kEmptyMin, SpriteParticleBounds::kEmptyMin,
                                   -SpriteParticleBounds::kEmptyMin, -SpriteParticleBounds::kEmptyMin};
    // Zero point of the emission cycles. It may lie ahead of the current time, and emission then
    // waits until it is reached.
    float mStartTime = 0.0f;
    bool isPlaying = false;
    bool isEmitting = false;
    bool isError = false;
    bool isPaused = false;
    float pausedTime = 0.0f;
    bool isStopped = true;
    bool isWillStop = false;
    bool isPauseOnEnd = false;
};
