#pragma once
// The sprite animator of buildings, characters and decorations: a state machine read from a
// QVAnimatorController (worked on as a deep copy). Entering a state poses child objects, hands
// each child's frame clip to a QVAnimation player and plays at most one engine clip through a
// clip animation component on the same object. Scripts set parameters (which may switch the
// state) or play a state by name. It pauses itself while all its frame players are off screen.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/core/Component.h"
#include "presentation/anim/QVAnimation.h"
#include "presentation/anim/QVAnimatorController.h"

namespace engine {
class TemplateFields;
}

namespace GameEx {

class QVAnimator : public engine::Component {
public:
    QVAnimator() = default;
    // The controller that waking copies (templates set it through their fields instead).
    explicit QVAnimator(std::shared_ptr<QVAnimatorController> controller) : controllerAsset(std::move(controller)) {}

    std::shared_ptr<QVAnimatorController> controllerAsset;

    bool IsPlaying() const { return isPlaying; }
    std::shared_ptr<engine::AnimationClip> GetClip() const;
    const std::shared_ptr<QVAnimatorController>& GetRuntimeController() const { return qvAnimatorController; }

    void Play();
    void Play(const std::string& stateName);
    void Pause();
    void Stop(bool playing = false);
    void NextStep();
    void BackStep();
    void GotoFrame(uint32_t index);
    // The state's engine clip length, else its first frame clip's duration, times the speed.
    float GetClipTimeLength(const std::string& stateName) const;

    bool GetBool(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    void SetFloat(const std::string& name, float value, bool isChangeState = true);
    void SetInteger(const std::string& name, int value, bool isChangeState = true);

    float speed() const { return mSpeed; }
    void SetSpeed(float value);

    engine::Animation* Ani() const { return ani.get(); }
    uint32_t FrameIndex() const { return frameIndex; }
    void SetFrameIndex(uint32_t v) { frameIndex = v; }
    float Framerate() const { return framerate; }
    void SetFramerate(float v) { framerate = v; }
    const std::string& CurState() const { return curState; }
    void SetCurState(const std::string& v) { curState = v; }
    bool isBecameVisible() const { return IsBecameVisible; }
    bool isBecameInvisible() const { return IsBecameInvisible; }
    const std::vector<engine::Ref<QVAnimation>>& AnimationList() const { return animationList; }
    const std::vector<QVCurveBinding>& CacheCurveBindingList() const { return cacheCurveBindingList; }

    void Awake() override;
    void LateUpdate() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
    void OnDestroy() override;

    // Template field "controllerAsset": an asset reference to a ".qvcontroller" file.
    static void ReadFields(QVAnimator& a, const engine::TemplateFields& fields);

private:
    // Entering a state.
    void SetState(const std::string& stateName);
    void EnterState(const QVAnimationState& state);
    void ApplySpriteBindings(const QVAnimationState& state);
    void RestoreCachedCurves();
    void CacheCurveBinding(const QVCurveBinding& binding);
    void ApplyCurveBinding(const QVCurveBinding& binding) const;
    void ReleaseFramePlayers();
    void FillFramePlayers(const QVAnimationState& state);
    void SetAnimationClip(const std::shared_ptr<engine::AnimationClip>& clip);
    void PrepareAni();
    void QVAniInit();
    // Choosing a state from the parameters.
    void ChangeState();
    bool IsCandidate(const QVAnimationState& state) const;
    bool PropertiesMatch(const QVAnimationState& state);
    void StartPlaying();
    // Stepping the engine clip.
    engine::AnimationState* ClipState() const;
    void StepClip(int direction);
    // Frame player events.
    void OnFrameFinish();
    void OnFrameVisible();
    void OnFrameInvisible();

    QVAnimatorProperty* Parameters() const;
    bool FindInteger(const std::string& name, int& value) const;
    bool FindFloat(const std::string& name, float& value) const;
    bool FindBool(const std::string& name, bool& value) const;
    engine::SceneObject* Child(const std::string& path) const;

    std::shared_ptr<QVAnimatorController> qvAnimatorController;
    engine::Ref<engine::Animation> ani;
    std::vector<engine::Ref<QVAnimation>> animationList;
    uint32_t frameIndex = 0;
    float framerate = 24.0f;
    bool IsBecameVisible = false;
    bool IsBecameInvisible = false;
    bool isPlaying = false;
    std::string curState;
    std::vector<QVCurveBinding> cacheCurveBindingList;
    float mSpeed = 1.0f;
    // Counts releases of the frame player list: a walk over the list stops when it changes.
    uint32_t playerGeneration = 0;
};

}  // namespace GameEx
