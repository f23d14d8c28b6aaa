// Emission: slots counted from game time, so a slow frame emits the particles it skipped with
// their proper ages; bursts on the same scheme; particle creation over the emitter's shape.
#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "presentation/particle/SpriteParticleSystem.h"

using namespace SpriteParticleSystemDefine;
using engine::Random;

namespace {
// Tolerance in seconds for deciding on which side of a cycle boundary a moment falls.
constexpr float kSlack = 0.0001f;
}  // namespace

// Splits the time since the start into a cycle index n and a position a. If a cycle boundary was
// crossed, it first finishes the cycle of the last call and any cycles skipped whole, then emits
// the current cycle's slots between the stored remainder and a.
void SpriteParticleSystem::RateEmission(float now) {
    const float D = looping ? 1.0f : duration;
    const float e = now - mStartTime;
    if (e < 0.0f) return;  // still in the start delay
    const float a = std::fmod(e, D);
    const int n = static_cast<int>(std::floor(e / D));
    // A zero rate still has to advance the cycle count and reach the Stop request, so only the
    // slots are skipped and the division is avoided.
    const bool emits = rateOverTime > 0.0f;
    const float I = emits ? 1.0f / rateOverTime : 0.0f;
    if (n > lastNormalEmissionCount) {
        const int m = n - lastNormalEmissionCount - 1;
        lastNormalEmissionCount = n;
        if (!looping) SetState(ParticleSysInputStateEnum::Stop);
        for (int k = m; k >= 0 && emits; --k) {
            // Without looping only the cycle in progress at the last call can emit; nothing
            // follows it.
            if (!looping && k != m) break;
            // A cycle that was skipped whole starts after its t = 0 slot, which is the previous
            // cycle's last one.
            const float r = (k == m && lastNormalEmissionRemainderTime != 0.0f) ? lastNormalEmissionRemainderTime : 0.0f;
            const int slots = static_cast<int>(std::ceil((D - r) / I));
            for (int f = 0; f < slots; ++f) {
                // Slots are counted back from the cycle's own end.
                const float t = I * (D * rateOverTime - float(f));
                const bool inCycle = looping ? t <= D : t < D - kSlack;
                // Looping at rate 5, with the last call at 0.95 s and this one at 1.1 s: k is 0, a
                // is 0.1 and the slot t = 1.0 passes, giving an age of 0.1.
                if (t > r && inCycle) CreateParticles(1, D * float(k) + a + (D - t), now);
            }
        }
        lastNormalEmissionRemainderTime = 0.0f;
        if (!looping) return;
    }
    if (emits) {
        const int slots = static_cast<int>(std::floor(a / I));
        for (int j = 1; j <= slots; ++j) {
            // At rate 5 with remainder 0.25 and a = 0.65, slot 0.2 is already done, while 0.4 and
            // 0.6 emit with ages 0.25 and 0.05.
            const float t = I * float(j);
            if (t <= a && t > lastNormalEmissionRemainderTime) CreateParticles(1, a - t, now);
        }
    }
    lastNormalEmissionRemainderTime = a == 0.0f ? kSlack : a;
}

namespace {
// Repeats of a burst within `span` of the cycle; one when it has no usable interval.
int Repeats(const BurstsStruct& b, float span) {
    if (b.interval <= 0.0f) return 1;
    if (b.cycles > 0) return int(b.cycles);
    // With time 0.5, interval 0.4 and span 1.4 this gives 3 repeats, at 0.5, 0.9 and 1.3. A span
    // that ends before the burst's time gives zero or less, so the caller's loop does not run.
    return static_cast<int>(std::floor((span - b.time) / b.interval)) + 1;
}
// The draw stops at 0.999, so probability 1 passes each time, and the strict comparison makes 0
// fail each time.
bool Lucky(const BurstsStruct& b) { return Random::Range(0.0f, 0.999f) < b.probability; }
}  // namespace

void SpriteParticleSystem::BurstEmission(float now) {
    if (burstList.empty()) return;
    const float D = duration;
    const float e = now - mStartTime;
    if (e < 0.0f) return;
    const float a = std::fmod(e, D);
    const int n = static_cast<int>(std::floor(e / D));
    if (n > lastBurstEmissionCount) {
        const int m = n - lastBurstEmissionCount - 1;
        lastBurstEmissionCount = n;
        if (!looping) SetState(ParticleSysInputStateEnum::Stop);
        for (int k = m; k >= 0; --k) {
            if (!looping && k != m) break;
            // The negative start lets a burst at t = 0 pass the strict test below when its cycle
            // has not been handled at all.
            const float r = (k == m && lastBurstEmissionRemainderTime != 0.0f) ? lastBurstEmissionRemainderTime : -kSlack;
            for (const BurstsStruct& b : burstList) {
                const int reps = Repeats(b, D);
                for (int l = 0; l < reps; ++l) {
                    const float t = b.time + b.interval * float(l);
                    // A repeat landing on the cycle's end is left out because the next cycle's t =
                    // 0 stands for the same moment. Lucky comes last so that only due repeats
                    // consume a random draw.
                    if (t > r && t < D - kSlack && Lucky(b)) CreateParticles(b.count, D * float(k) + a + (D - t), now);
                }
            }
        }
        lastBurstEmissionRemainderTime = 0.0f;
        if (!looping) return;
    }
    for (const BurstsStruct& b : burstList) {
        const int reps = Repeats(b, a);
        for (int l = 0; l < reps; ++l) {
            const float t = b.time + b.interval * float(l);
            // A moment already reached by the last frame has fired; only the cycle's very start
            // (remainder 0) may fire at the remainder itself.
            const bool fresh = lastBurstEmissionRemainderTime == 0.0f ? t >= 0.0f : t > lastBurstEmissionRemainderTime;
            if (t <= a && fresh && Lucky(b)) CreateParticles(b.count, a - t, now);
        }
    }
    // A nonzero remainder keeps a burst at t = 0 from firing again on the next call.
    lastBurstEmissionRemainderTime = a == 0.0f ? kSlack : a;
}

glm::vec3 SpriteParticleSystem::EmitPosition(float tau, glm::vec3& direction) {
    const glm::vec3 scale = GetScale();
    const float R = radius * scale.x;
    const glm::vec3 P = transform().position();
    const glm::quat rot = transform().rotation();
    switch (shape) {
        case ShapeEnum::Circle: {
            const float d = Random::Range(engine::Mathf::Lerp(R, 0.0f, circleRadiusThickness), R);
            const float phi = Random::Range(0.0f, circleArc) * engine::Mathf::Deg2Rad;
            direction = rot * glm::vec3(std::cos(phi), std::sin(phi), 0.0f);
            return P + direction * d;
        }
        case ShapeEnum::Cone2D: {
            float h = 0.0f, offset = 0.0f;
            if (emitFrom == EmitFromEnum::volume) {
                h = volumeLength * scale.y;
                offset = Random::Range(0.0f, h);
            } else {
                // In this mode h cancels out of the direction while it is above zero, so it need
                // not equal the speed drawn later for the particle. The absolute value keeps the
                // cone pointing the same way for negative speeds.
                h = std::fabs(startSpeed.GetValue(tau)) * scale.y;
            }
            const float W = h * std::tan(cone2DAngle * engine::Mathf::Deg2Rad) * 2.0f + 2.0f * R;
            const float x = Random::Range(0.0f, W);
            const glm::vec3 top(x - W / 2.0f, h, 0.0f);
            // Takes the same fraction across the base as x has across the top, so rays fan out
            // evenly. With R 0.5, 45 degrees and h 2, W is 5, and x = 5 joins base 0.5 to top 2.5,
            // exactly 45 degrees. The zero test avoids 0 / 0 for a cone with neither radius nor
            // angle.
            const glm::vec3 base((W == 0.0f ? 0.0f : x / W) * 2.0f * R - R, 0.0f, 0.0f);
            direction = rot * engine::Mathf::Normalize(top - base);
            return (rot * base + P) + direction * offset;
        }
    }
    direction = glm::vec3(0.0f);
    return P;
}

void SpriteParticleSystem::CreateParticles(uint32_t count, float elapsedTime, float now) {
    engine::SceneObject* node = particleNode.get();
    if (!node) return;
    const float s = now - elapsedTime;
    // Start values are sampled at the birth moment, not at now: with duration 5, a birth 7 s after
    // the start gives 0.4.
    const float tau = engine::Mathf::InverseLerp(0.0f, duration, std::fmod(s - mStartTime, duration));
    for (uint32_t i = 0; i < count && myParticlesList.size() < maxParticles; ++i) {
        ParticleStruct p;
        glm::vec3 pos = EmitPosition(tau, p.moveDirection);
        p.destiny = Random::value();
        const float v = startSize.GetValue(tau);
        p.startSize = glm::vec3(v);
        p.startRotation = {0.0f, 0.0f, -startRotation.GetValue(tau)};
        p.startColor = startColor.GetValue(tau);
        p.sppo = SpriteParticlePool::Instance()->GetObject();
        engine::SceneObject* obj = p.sppo.trans.get();
        render::SpriteRenderer* sr = p.sppo.spriteRenderer.get();
        // The pooled renderer may still hold its previous user's sprite.
        sr->sprite.reset();
        obj->SetParent(node, true);
        p.startTime = s;
        p.pausedLength = 0.0f;
        p.startLifetime = startLifetime.GetValue(tau);
        p.startSpeed = startSpeed.GetValue(tau);
        if (elapsedTime > 0.0f) {
            // Moves a late particle to where its start speed would have carried it: speed 2 and
            // age 0.25 give 0.5 units.
            pos += p.moveDirection * p.startSpeed * elapsedTime;
            if (rotationOverLifetime.isOn) {
                const float age = std::fmod(elapsedTime, p.startLifetime);
                p.startRotation = rotationOverLifetime.GetPrewarmAngle(
                    p.startRotation, engine::Mathf::InverseLerp(0.0f, p.startLifetime, age), age, p.destiny);
            }
        }
        obj->transform().SetPosition(pos);
        obj->transform().SetLocalScale(p.startSize);
        obj->transform().SetLocalEulerAngles(p.startRotation);
        obj->SetActive(true);
        sr->color = p.startColor;
        if (particleMaterial && sr->sharedMaterial() != particleMaterial) sr->SetSharedMaterial(particleMaterial);
        OverLifetime(p, now, 0.0f, true);
        // The list takes a copy, so p has to be complete, including what OverLifetime changed in
        // it, before this point.
        myParticlesList.push_back(p);
        RefreshBoundsCache(pos);
    }
}
