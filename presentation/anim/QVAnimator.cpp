/*
 * Plays a set of sprite frame players and the Animation component of the same object as one
 * animation. Awake clones the controller, hooks the players' events and stops everything; Play
 * starts both sides, and LateUpdate advances the frame players while isPlaying is set. A player's
 * finish event comes back through OnFrameFinish, which moves on to the follow-up state. Visibility
 * events pause the whole once no player is in view and resume it when one returns. The stepping
 * methods pause first, then move players and clip together.
 */
#include "presentation/anim/QVAnimator.h"

#include <cmath>
#include <limits>

#include "platform/assets/AssetReferences.h"
#include "platform/assets/TemplateFields.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"

namespace GameEx {

namespace {
// Comparing with <= turns away zero and negative rates, and this smallest value itself.
constexpr float kSmallestPositive = std::numeric_limits<float>::denorm_min();
}  // namespace

engine::SceneObject* QVAnimator::Child(const std::string& path) const {
    return path.empty() ? sceneObject() : sceneObject()->FindChild(path);
}

std::shared_ptr<engine::AnimationClip> QVAnimator::GetClip() const {
    engine::Animation* a = ani.get();
    return a ? a->clip : nullptr;
}

// ---- waking ----

void QVAnimator::Awake() {
    qvAnimatorController = controllerAsset ? controllerAsset->Clone() : nullptr;
    cacheCurveBindingList.clear();
    // Players are initialized before Stop because its Reset draws a frame through the target that
    // OnInit caches.
    QVAniInit();
    ani = sceneObject()->GetComponent<engine::Animation>();
    PrepareAni();
    Stop(false);
}

void QVAnimator::PrepareAni() {
    engine::Animation* a = ani.get();
    if (!a) return;
    a->playAutomatically = false;
    a->cullingType = engine::AnimationCullingType::BasedOnRenderers;
}

// Each event is hooked only while it has no handler, so a player reused across states keeps one.
void QVAnimator::QVAniInit() {
    // Handlers test a Ref at each call instead of capturing this, since the players are components
    // with a lifetime of their own.
    const engine::Ref<QVAnimator> self(this);
    for (size_t i = 0; i < animationList.size(); ++i) {
        QVAnimation* p = animationList[i].get();
        if (!p) continue;
        p->OnInit();
        if (p->BecameVisibleEvent.Count() == 0)
            p->BecameVisibleEvent.Add([self] {
                if (QVAnimator* a = self.get()) a->OnFrameVisible();
            });
        if (p->BecameInvisibleEvent.Count() == 0)
            p->BecameInvisibleEvent.Add([self] {
                if (QVAnimator* a = self.get()) a->OnFrameInvisible();
            });
        if (p->FinishEvent.Count() == 0)
            p->FinishEvent.Add([self] {
                if (QVAnimator* a = self.get()) a->OnFrameFinish();
            });
    }
}

// ---- playing ----

void QVAnimator::StartPlaying() {
    SetEnabled(true);
    isPlaying = true;
    for (size_t i = 0; i < animationList.size(); ++i)
        if (QVAnimation* p = animationList[i].get()) p->Play(false);
    if (engine::Animation* a = ani.get(); a && a->clip) {
        a->SetEnabled(true);
        a->Play();
    }
}

void QVAnimator::Play() {
    if (framerate <= kSmallestPositive) return;
    StartPlaying();
}

void QVAnimator::Play(const std::string& stateName) {
    if (framerate <= kSmallestPositive) return;
    // The rate is tested before this, so with a rate that cannot play the state is not switched
    // either.
    SetState(stateName);
    StartPlaying();
}

void QVAnimator::Pause() {
    SetEnabled(false);
    isPlaying = false;
    for (auto& p : animationList)
        if (QVAnimation* a = p.get()) a->Pause();
    if (engine::Animation* a = ani.get(); a && a->clip) {
        if (engine::AnimationState* s = a->GetState(a->clip->name)) s->enabled = false;
        a->SetEnabled(false);
    }
}

void QVAnimator::Stop(bool playing) {
    SetEnabled(false);
    isPlaying = false;
    if (framerate <= kSmallestPositive) return;
    for (auto& p : animationList)
        if (QVAnimation* a = p.get()) {
            a->Reset();
            a->Pause();
        }
    engine::Animation* a = ani.get();
    if (!a || !a->clip) return;
    if (engine::AnimationState* s = a->GetState(a->clip->name)) {
        s->time = 0.0f;
        s->enabled = false;
    }
    // With playing false the object is posed at time 0 before the component stops; with true that
    // pose is skipped.
    if (!playing) {
        a->Sample();
        a->clip->SampleAnimation(sceneObject(), 0.0f);
    }
    a->Stop();
    a->SetEnabled(false);
}

void QVAnimator::LateUpdate() {
    if (!isPlaying) return;
    // By index with the size read each time: a finish event may switch the state, which empties
    // and refills the list. The walk ends there, so no released player is advanced again.
    const uint32_t generation = playerGeneration;
    for (size_t i = 0; i < animationList.size(); ++i) {
        if (QVAnimation* p = animationList[i].get()) p->DoUpdate();
        // The isPlaying test ends the walk when a handler pauses the animator without changing the
        // state.
        if (generation != playerGeneration || !isPlaying) break;
    }
}

void QVAnimator::SetSpeed(float value) {
    mSpeed = value;
    if (engine::Animation* a = ani.get(); a && a->clip)
        if (engine::AnimationState* s = a->GetState(a->clip->name)) s->speed = value;
    for (auto& p : animationList)
        if (QVAnimation* a = p.get()) a->speed = value;
}

// ---- stepping ----

engine::AnimationState* QVAnimator::ClipState() const {
    engine::Animation* a = ani.get();
    return a && a->clip ? a->GetState(a->clip->name) : nullptr;
}

// direction +1 next, -1 back. A clip shorter than one frame has no frame but 0.
void QVAnimator::StepClip(int direction) {
    engine::AnimationState* s = ClipState();
    if (!s) return;
    engine::Animation* a = ani.get();
    const float t = 1.0f / a->clip->frameRate;
    // A clip of 0.5 seconds at 24 per second has 12 frames. The value can be fractional; whole
    // drops the rest.
    const float frames = s->length() / t;
    const int whole = static_cast<int>(frames);
    float k = 0.0f;
    if (whole > 0) {
        const float current = std::floor(frames * s->normalizedTime());
        if (direction > 0) {
            // From frame 11 of 12, 12 wraps to 0.
            k = std::fmod(current + 1.0f, static_cast<float>(whole));
        } else {
            k = current - 1.0f;
            // From frame 0 of 12 this gives 11, the last frame.
            if (k < 0.0f) k = frames - 1.0f;
            k = std::fmod(k, static_cast<float>(whole));
        }
    }
    s->SetNormalizedTime(frames > 0.0f ? k / frames : 0.0f);
    a->Sample();
    a->clip->SampleAnimation(sceneObject(), t * k);
}

void QVAnimator::NextStep() {
    // Pausing first keeps LateUpdate from moving on from the stepped frame.
    Pause();
    for (auto& p : animationList)
        if (QVAnimation* q = p.get()) q->NextStep();
    StepClip(+1);
}

void QVAnimator::BackStep() {
    Pause();
    for (auto& p : animationList)
        if (QVAnimation* q = p.get()) q->BackStep();
    StepClip(-1);
}

void QVAnimator::GotoFrame(uint32_t index) {
    Pause();
    for (auto& p : animationList)
        if (QVAnimation* q = p.get()) q->GotoFrame(index);
    engine::AnimationState* s = ClipState();
    if (!s) return;
    engine::Animation* a = ani.get();
    const float t = 1.0f / a->clip->frameRate;
    const float frames = s->length() / t;
    const int whole = static_cast<int>(frames);
    // Index 30 on 12 frames sets normalized time 2.5, while the pose below uses the remainder,
    // frame 6, which at 24 per second lies at 0.25 seconds.
    s->SetNormalizedTime(whole > 0 ? static_cast<float>(static_cast<double>(index) / frames) : 0.0f);
    const uint32_t frame = whole > 0 ? index % static_cast<uint32_t>(whole) : 0;
    a->clip->SampleAnimation(sceneObject(), t * static_cast<float>(frame));
    // Unlike the step methods, a jump with a clip goes on playing.
    Play();
}

// ---- frame player events and visibility ----

void QVAnimator::OnFrameFinish() {
    if (!enabled() || !isPlaying || !qvAnimatorController) return;
    auto& states = qvAnimatorController->StateList;
    // Later states are compared with the new state, so a chain in list order runs in one event.
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name != curState || states[i].transitionsStateName.empty()) continue;
        const std::string next = states[i].transitionsStateName;
        // With A leading to B and B to C, listed in that order, finishing A ends in C; with B
        // listed before A, it stops at B. next is a copy, so the name does not depend on the list
        // while the state switches.
        Play(next);
    }
}

void QVAnimator::OnBecameVisible() { OnFrameVisible(); }
void QVAnimator::OnBecameInvisible() { OnFrameInvisible(); }

void QVAnimator::OnFrameVisible() {
    // Only a return from invisible resumes; a first sighting just sets the flags.
    if (!IsBecameVisible && IsBecameInvisible) Play();
    IsBecameVisible = true;
    IsBecameInvisible = false;
}

void QVAnimator::OnFrameInvisible() {
    if (IsBecameInvisible) return;
    // One player not yet reported invisible keeps the animation going; with no live players it
    // pauses at once.
    for (auto& p : animationList)
        if (QVAnimation* a = p.get(); a && !a->IsBecameInvisible()) return;
    IsBecameVisible = false;
    IsBecameInvisible = true;
    Pause();
}

void QVAnimator::OnDestroy() {
    for (auto& p : animationList)
        if (QVAnimation* a = p.get()) engine::SceneObject::Destroy(a);
    animationList.clear();
}

void QVAnimator::ReadFields(QVAnimator& a, const engine::TemplateFields& f) {
    // Awake clones this asset, so the fields have to be read before it runs. Without the field the
    // pointer stays as it was.
    if (f.Has("controllerAsset"))
        a.controllerAsset = engine::AssetReferences::ResolveAs<QVAnimatorController>(f.json()["controllerAsset"], engine::AssetType::Data);
}

}  // namespace GameEx
