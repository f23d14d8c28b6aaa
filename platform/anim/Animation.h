#pragma once
// The clip-playing component: clips held by name, one state per clip (time, speed, enabled), the
// default clip played by Play(). Enabled states advance in Update by the scaled frame time and
// pose the object; events between the old and the new time call the named message of the
// object's components with their text. With culling by renderers it advances only while a
// sprite renderer of the object or of its children is visible.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"

namespace engine {

class AnimationState {
public:
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float time = 0.0f;
    float speed = 1.0f;
    bool enabled = false;

    float length() const { return clip ? clip->length() : 0.0f; }
    // time / length; 0 for a clip without length.
    float normalizedTime() const;
    void SetNormalizedTime(float t) { time = t * length(); }
};

enum class AnimationCullingType { AlwaysAnimate = 0, BasedOnRenderers = 1 };

class Animation : public Component {
public:
    std::shared_ptr<AnimationClip> clip;
    bool playAutomatically = true;
    AnimationCullingType cullingType = AnimationCullingType::AlwaysAnimate;

    // A name used again replaces that state's clip.
    void AddClip(std::shared_ptr<AnimationClip> c, const std::string& clipName);
    void RemoveClip(const std::string& clipName);
    void RemoveClip(const std::shared_ptr<AnimationClip>& c);
    int GetClipCount() const { return static_cast<int>(states_.size()); }
    // Null when no clip has that name.
    AnimationState* GetState(const std::string& clipName);

    // Plays the default clip (false without one) or the named one, stopping the others. A state
    // goes on from its present time; Stop (or reaching the end) puts it back to the start.
    bool Play();
    bool Play(const std::string& clipName);
    void Stop();
    bool isPlaying() const;
    // Poses the object as every enabled state has it now.
    void Sample();

    void Start() override;
    void Update() override;

private:
    void FireEvents(const AnimationState& s, float from, float to);

    std::vector<std::unique_ptr<AnimationState>> states_;
};

}  // namespace engine
