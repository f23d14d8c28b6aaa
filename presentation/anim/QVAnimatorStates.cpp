// Entering a state by name, and choosing states from the parameters.
#include "framework/utility/GameUtility.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/anim/QVAnimator.h"

namespace GameEx {

// ---- entering a state ----

void QVAnimator::SetState(const std::string& stateName) {
    if (!qvAnimatorController) return;
    const std::string name = stateName;  // the argument may be a field that entering changes
    auto& states = qvAnimatorController->StateList;
    // The loop does not stop at the first match: states that share the name are entered in list
    // order, and the clips of the last one stay.
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name != name) continue;
        EnterState(states[i]);
        curState = name;
        QVAniInit();
    }
}

// The order matters. The former state's curve values are put back before new ones are cached;
// otherwise the cache would record the former pose as the object's own. Old frame players are
// released before the list is filled again, and the engine clip comes last so that its frame rate
// wins.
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

// Sprites are set without being cached, so a sprite stays until another state or a frame player
// replaces it. A missing child, sprite or renderer skips the binding.
void QVAnimator::ApplySpriteBindings(const QVAnimationState& state) {
    for (const QVSpriteCurveBinding& b : state.qvSpriteCurveBindingList) {
        engine::SceneObject* child = Child(b.path);
        if (!child || !b.value) continue;
        if (auto* r = child->GetComponent<render::SpriteRenderer>()) r->sprite = engine::AssetAs<engine::Sprite>(b.value);
    }
}

// Puts back the values that the current state's bindings overwrote, then empties the list so that
// the next state records its own.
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

// Each player is cleared before the list lets go of it, since the component stays on its child and
// may be taken up again by FillFramePlayers.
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
        // A player left from an earlier state is reused; one is added when the child has none.
        QVAnimation* p = child->GetComponent<QVAnimation>();
        if (!p) p = child->AddComponent<QVAnimation>();
        p->framerate = clip.framerate;
        p->ignoreTimeScale = clip.ignoreTimeScale;
        p->loop = clip.loop;
        p->keyframes = clip.qvKeyframeList;
        p->speed = mSpeed;
        // Two clips with the same path share one player, and the later clip's settings replace the
        // earlier ones. Listing it once keeps a walk over the list from handling it twice.
        bool listed = false;
        for (auto& r : animationList) listed = listed || r.get() == p;
        if (!listed) animationList.emplace_back(p);
        // After the loop this holds the rate of the last clip whose child was found.
        framerate = clip.framerate;
    }
}

void QVAnimator::SetAnimationClip(const std::shared_ptr<engine::AnimationClip>& clip) {
    if (clip) {
        if (!ani) {
            ani = sceneObject()->AddComponent<engine::Animation>();
            // Runs for a newly added component; later states with a clip reuse the component and
            // just swap the clip.
            PrepareAni();
        }
        engine::Animation* a = ani.get();
        a->RemoveClip(a->clip);
        a->AddClip(clip, clip->name);
        a->clip = clip;
        framerate = clip->frameRate;
        return;
    }
    // A state without an engine clip removes the component altogether, and resetting the reference
    // makes the next state that has one add it anew.
    if (engine::Animation* a = ani.get()) {
        a->RemoveClip(a->clip);
        engine::SceneObject::Destroy(a);
    }
    ani.reset();
}

// ---- choosing a state from the parameters ----

bool QVAnimator::IsCandidate(const QVAnimationState& state) const {
    // One matching Equals condition on an existing integer is enough. With level at 1, a condition
    // on level with value 1 makes the state a candidate. A state without conditions is not one, so
    // it can be reached by name but not through parameters.
    for (const QVCondition& c : state.qvConditionList) {
        int value = -1;
        if (c.mode == QVConditionMode::Equals && FindInteger(c.name, value) && c.defaultValue == static_cast<float>(value))
            return true;
    }
    return false;
}

// Every property is walked: a differing bool is set to what the state wants, and the state fails.
bool QVAnimator::PropertiesMatch(const QVAnimationState& state) {
    // All properties must hold, unlike the conditions, where one suffices; an empty list matches.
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
                // The wanted bool is stored as a float: 1 means true and 0 means false.
                const bool wanted = p.defaultValue >= 1.0f;
                if (!FindBool(p.name, v)) {
                    match = false;
                } else if (v != wanted) {
                    // The written value stays after the state fails. If open is false and the
                    // state wants 1, open becomes true here, and a later check of the same
                    // property passes.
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
        // IsCandidate must be asked first: PropertiesMatch may write bools, and the short circuit
        // keeps states that are no candidates from changing parameters.
        if (!IsCandidate(states[i]) || !PropertiesMatch(states[i])) continue;
        // The walk goes on after a match, so with several matching states each is entered and
        // started in list order and the last remains current.
        EnterState(states[i]);
        curState = states[i].name;
        QVAniInit();
        StartPlaying();
    }
}

}  // namespace GameEx
