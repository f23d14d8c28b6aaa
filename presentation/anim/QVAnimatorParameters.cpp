// The animator's parameters and clip lengths.
#include "presentation/anim/QVAnimator.h"

namespace GameEx {

// ---- parameters ----

namespace {
// The first parameter of that name in the list, or null.
template <typename P>
P* FindParameter(std::vector<P>& list, const std::string& name) {
    // With duplicate names the first one is read and written, and later ones are out of reach. The
    // pointer refers into the vector, so it must not be kept across a change of the list.
    for (P& p : list)
        if (p.name == name) return &p;
    return nullptr;
}
}  // namespace

// Null covers both cases, no running controller and a controller without parameters, so callers
// need a single test.
QVAnimatorProperty* QVAnimator::Parameters() const {
    return qvAnimatorController ? qvAnimatorController->property.get() : nullptr;
}

// The output is written even when nothing is found, here with -1. The return value tells a missing
// parameter from one that really holds -1.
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

// Unlike the float and integer setters, this does not choose a state again. PropertiesMatch calls
// it during ChangeState, so choosing here would re-enter that walk.
void QVAnimator::SetBool(const std::string& name, bool value) {
    if (QVAnimatorProperty* p = Parameters())
        if (QVBool* found = FindParameter(p->qvBoolList, name)) found->defaultValue = value;
}

// Whether or not a parameter was written, the states are chosen again when asked.
void QVAnimator::SetFloat(const std::string& name, float value, bool isChangeState) {
    QVAnimatorProperty* p = Parameters();
    // Without a property object there is nothing to choose by, so the request to change state is
    // dropped too.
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
    // For a state with 12 key frames at 24 frames per second and a speed of 2, the frame length is
    // 12 / 24 = 0.5 seconds and the result is 1.0.
    if (qvAnimatorController) {
        for (const QVAnimationState& s : qvAnimatorController->StateList) {
            if (s.name != stateName) continue;
            if (s.animationClip) return s.animationClip->length() * mSpeed;
            if (!s.qvAnimationClipList.empty()) {
                const QVAnimationClip& c = s.qvAnimationClipList.front();
                const float d = (1.0f / c.framerate) * static_cast<float>(c.qvKeyframeList ? c.qvKeyframeList->size() : 0);
                // An empty key-frame list gives a length of zero, which is replaced by one frame
                // at the animator's current rate.
                return mSpeed * (d != 0.0f ? d : 1.0f / framerate);
            }
        }
    }
    // Reached for an unknown state, or one with neither kind of clip: the length of one frame
    // stands in.
    return (1.0f / framerate) * mSpeed;
}

}  // namespace GameEx
