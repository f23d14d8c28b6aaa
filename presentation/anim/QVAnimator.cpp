#include "presentation/anim/QVAnimator.h"

#include <cmath>
#include <limits>

#include "framework/utility/GameUtility.h"
#include "platform/assets/AssetReferences.h"
#include "platform/assets/TemplateFields.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"

namespace GameEx {

namespace {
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

// ---- entering a state ----

void QVAnimator::SetState(const std::string& stateName) {
    if (!qvAnimatorController) return;
    const std::string name = stateName;  // the argument may be a field that entering changes
    auto& states = qvAnimatorController->StateList;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name != name) continue;
        EnterState(states[i]);
        curState = name;
        QVAniInit();
    }
}

void QVAnimator::EnterState(const QVAnimationState& state) {
    ApplySpriteBindings(state);
    RestoreCachedCurves();
    for (const QVCurveBinding& b : state.qvCurveBindingList) {
        CacheCurveBinding(b);
        ApplyCurveBinding(b);
    }
    ReleaseFramePlayers();
    FillFramePlayers(state);
    SetAnimationClip(state.animationClip);
}

void QVAnimator::ApplySpriteBindings(const QVAnimationState& state) {
    for (const QVSpriteCurveBinding& b : state.qvSpriteCurveBindingList) {
        engine::SceneObject* child = Child(b.path);
        if (!child || !b.value) continue;
        if (auto* r = child->GetComponent<render::SpriteRenderer>()) r->sprite = engine::AssetAs<engine::Sprite>(b.value);
    }
}

void QVAnimator::RestoreCachedCurves() {
    for (const QVCurveBinding& b : cacheCurveBindingList) ApplyCurveBinding(b);
    cacheCurveBindingList.clear();
}

// Only a value that was read is kept: restoring an error value (a sorting order of -1) would
// write it into the object.
void QVAnimator::CacheCurveBinding(const QVCurveBinding& binding) {
    engine::SceneObject* child = Child(binding.path);
    if (!child) return;
    float value = 0.0f;
    if (!GameUtility::TryGetKeyFrameValue(child, binding.propertyName, binding.type, value)) return;
    cacheCurveBindingList.push_back({binding.path, binding.propertyName, binding.type, value});
}

void QVAnimator::ApplyCurveBinding(const QVCurveBinding& binding) const {
    engine::SceneObject* child = Child(binding.path);
    if (child) GameUtility::SetKeyFrameValue(child, binding.propertyName, binding.value, binding.type);
}

void QVAnimator::ReleaseFramePlayers() {
    for (auto& p : animationList)
        if (QVAnimation* a = p.get()) a->Clear();
    animationList.clear();
    ++playerGeneration;
}

void QVAnimator::FillFramePlayers(const QVAnimationState& state) {
    for (const QVAnimationClip& clip : state.qvAnimationClipList) {
        engine::SceneObject* child = Child(clip.path);
        if (!child) continue;
        QVAnimation* p = child->GetComponent<QVAnimation>();
        if (!p) p = child->AddComponent<QVAnimation>();
        p->framerate = clip.framerate;
        p->ignoreTimeScale = clip.ignoreTimeScale;
        p->loop = clip.loop;
        p->keyframes = clip.qvKeyframeList;
        p->speed = mSpeed;
        bool listed = false;
        for (auto& r : animationList) listed = listed || r.get() == p;
        if (!listed) animationList.emplace_back(p);
        framerate = clip.framerate;
    }
}

void QVAnimator::SetAnimationClip(const std::shared_ptr<engine::AnimationClip>& clip) {
    if (clip) {
        if (!ani) {
            ani = sceneObject()->AddComponent<engine::Animation>();
            PrepareAni();
        }
        engine::Animation* a = ani.get();
        a->RemoveClip(a->clip);
        a->AddClip(clip, clip->name);
        a->clip = clip;
        framerate = clip->frameRate;
        return;
    }
    if (engine::Animation* a = ani.get()) {
        a->RemoveClip(a->clip);
        engine::SceneObject::Destroy(a);
    }
    ani.reset();
}

// ---- choosing a state from the parameters ----

bool QVAnimator::IsCandidate(const QVAnimationState& state) const {
    for (const QVCondition& c : state.qvConditionList) {
        int value = -1;
        if (c.mode == QVConditionMode::Equals && FindInteger(c.name, value) && c.defaultValue == static_cast<float>(value))
            return true;
    }
    return false;
}

// Every property is walked: a differing bool is set to what the state wants, and the state fails.
bool QVAnimator::PropertiesMatch(const QVAnimationState& state) {
    bool match = true;
    for (const QVStateProperty& p : state.qvStatePropertyList) {
        switch (p.type) {
            case 1: {
                float v = 0.0f;
                if (!FindFloat(p.name, v) || v != p.defaultValue) match = false;
                break;
            }
            case 3: {
                int v = -1;
                if (!FindInteger(p.name, v) || static_cast<float>(v) != p.defaultValue) match = false;
                break;
            }
            case 4: {
                bool v = false;
                const bool wanted = p.defaultValue >= 1.0f;
                if (!FindBool(p.name, v)) {
                    match = false;
                } else if (v != wanted) {
                    SetBool(p.name, wanted);
                    match = false;
                }
                break;
            }
            default: break;
        }
    }
    return match;
}

void QVAnimator::ChangeState() {
    if (!qvAnimatorController) return;
    auto& states = qvAnimatorController->StateList;
    for (size_t i = 0; i < states.size(); ++i) {
        if (!IsCandidate(states[i]) || !PropertiesMatch(states[i])) continue;
        EnterState(states[i]);
        curState = states[i].name;
        QVAniInit();
        StartPlaying();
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
    const float frames = s->length() / t;
    const int whole = static_cast<int>(frames);
    float k = 0.0f;
    if (whole > 0) {
        const float current = std::floor(frames * s->normalizedTime());
        if (direction > 0) {
            k = std::fmod(current + 1.0f, static_cast<float>(whole));
        } else {
            k = current - 1.0f;
            if (k < 0.0f) k = frames - 1.0f;
            k = std::fmod(k, static_cast<float>(whole));
        }
    }
    s->SetNormalizedTime(frames > 0.0f ? k / frames : 0.0f);
    a->Sample();
    a->clip->SampleAnimation(sceneObject(), t * k);
}

void QVAnimator::NextStep() {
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
    s->SetNormalizedTime(whole > 0 ? static_cast<float>(static_cast<double>(index) / frames) : 0.0f);
    const uint32_t frame = whole > 0 ? index % static_cast<uint32_t>(whole) : 0;
    a->clip->SampleAnimation(sceneObject(), t * static_cast<float>(frame));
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
        Play(next);
    }
}

void QVAnimator::OnBecameVisible() { OnFrameVisible(); }
void QVAnimator::OnBecameInvisible() { OnFrameInvisible(); }

void QVAnimator::OnFrameVisible() {
    if (!IsBecameVisible && IsBecameInvisible) Play();
    IsBecameVisible = true;
    IsBecameInvisible = false;
}

void QVAnimator::OnFrameInvisible() {
    if (IsBecameInvisible) return;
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

// ---- parameters ----

namespace {
// The first parameter of that name in the list, or null.
template <typename P>
P* FindParameter(std::vector<P>& list, const std::string& name) {
    for (P& p : list)
        if (p.name == name) return &p;
    return nullptr;
}
}  // namespace

QVAnimatorProperty* QVAnimator::Parameters() const {
    return qvAnimatorController ? qvAnimatorController->property.get() : nullptr;
}

bool QVAnimator::FindInteger(const std::string& name, int& value) const {
    QVAnimatorProperty* p = Parameters();
    const QVInteger* found = p ? FindParameter(p->qvIntegerList, name) : nullptr;
    value = found ? found->defaultValue : -1;
    return found != nullptr;
}

bool QVAnimator::FindFloat(const std::string& name, float& value) const {
    QVAnimatorProperty* p = Parameters();
    const QVFloat* found = p ? FindParameter(p->qvFloatList, name) : nullptr;
    value = found ? found->defaultValue : 0.0f;
    return found != nullptr;
}

bool QVAnimator::FindBool(const std::string& name, bool& value) const {
    QVAnimatorProperty* p = Parameters();
    const QVBool* found = p ? FindParameter(p->qvBoolList, name) : nullptr;
    value = found ? found->defaultValue : false;
    return found != nullptr;
}

bool QVAnimator::GetBool(const std::string& name) const {
    bool v = false;
    FindBool(name, v);
    return v;
}
float QVAnimator::GetFloat(const std::string& name) const {
    float v = 0.0f;
    FindFloat(name, v);
    return v;
}
int QVAnimator::GetInteger(const std::string& name) const {
    int v = -1;
    FindInteger(name, v);
    return v;
}

void QVAnimator::SetBool(const std::string& name, bool value) {
    if (QVAnimatorProperty* p = Parameters())
        if (QVBool* found = FindParameter(p->qvBoolList, name)) found->defaultValue = value;
}

// Whether or not a parameter was written, the states are chosen again when asked.
void QVAnimator::SetFloat(const std::string& name, float value, bool isChangeState) {
    QVAnimatorProperty* p = Parameters();
    if (!p) return;
    if (QVFloat* found = FindParameter(p->qvFloatList, name)) found->defaultValue = value;
    if (isChangeState) ChangeState();
}

void QVAnimator::SetInteger(const std::string& name, int value, bool isChangeState) {
    QVAnimatorProperty* p = Parameters();
    if (!p) return;
    if (QVInteger* found = FindParameter(p->qvIntegerList, name)) found->defaultValue = value;
    if (isChangeState) ChangeState();
}

// The speed multiplies the length (it does not divide it), as the scripts expect.
float QVAnimator::GetClipTimeLength(const std::string& stateName) const {
    if (qvAnimatorController) {
        for (const QVAnimationState& s : qvAnimatorController->StateList) {
            if (s.name != stateName) continue;
            if (s.animationClip) return s.animationClip->length() * mSpeed;
            if (!s.qvAnimationClipList.empty()) {
                const QVAnimationClip& c = s.qvAnimationClipList.front();
                const float d = (1.0f / c.framerate) * static_cast<float>(c.qvKeyframeList ? c.qvKeyframeList->size() : 0);
                return mSpeed * (d != 0.0f ? d : 1.0f / framerate);
            }
        }
    }
    return (1.0f / framerate) * mSpeed;
}

void QVAnimator::ReadFields(QVAnimator& a, const engine::TemplateFields& f) {
    if (f.Has("controllerAsset"))
        a.controllerAsset = engine::AssetReferences::ResolveAs<QVAnimatorController>(f.json()["controllerAsset"], engine::AssetType::Data);
}

}  // namespace GameEx
