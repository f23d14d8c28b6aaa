#pragma once
// A state animator: a controller's engine clips played by state name, advanced each frame on
// scaled time and posing the object as the clip has it. A clip carries clip events (a time, a
// function name and a text parameter); when the playing state passes an event's time, the
// animator calls the handlers registered under that function name by components of its object.
// Handlers are found by their registered name only: an event whose name nobody registered is
// dropped. What was played and evaluated is recorded.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ui {

using engine::AnimationClip;
using AnimationEvent = engine::ClipEvent;

// Clips are shared: every animator with this controller sees the same clip objects.
struct AnimatorController {
    std::vector<std::shared_ptr<AnimationClip>> animationClips;
};

class ClipAnimator : public engine::Component {
public:
    using EventHandler = std::function<void(const AnimationEvent&)>;

    void SetController(std::shared_ptr<AnimatorController> c) { controller_ = std::move(c); }
    const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
    std::shared_ptr<AnimationClip> FindClip(const std::string& name) const;

    // Starts the state of that clip from its beginning (recorded even without such a clip).
    void Play(const std::string& state);
    // Evaluates the current state after advancing by dt (0 shows the first pose).
    void Evaluate(float dt);
    void Update() override;

    // `owner` is the component that registers; its handlers go when it is destroyed.
    void RegisterEventHandler(const std::string& functionName, engine::Object* owner, EventHandler handler);

    const std::vector<std::string>& played() const { return played_; }
    int evaluations() const { return evaluations_; }
    const AnimationClip* currentClip() const { return current_.get(); }
    float stateTime() const { return time_; }

private:
    void Advance(float dt);
    void FireBetween(float from, float to, bool includeFrom);
    void Dispatch(const AnimationEvent& e);

    struct Handler {
        std::string functionName;
        engine::Ref<engine::Object> owner;
        EventHandler fn;
    };
    std::shared_ptr<AnimatorController> controller_;
    std::shared_ptr<AnimationClip> current_;
    float time_ = 0.0f;
    bool fresh_ = false;  // the state has not advanced yet: events at its start still fire
    bool playing_ = false;
    std::vector<Handler> handlers_;
    std::vector<std::string> played_;
    int evaluations_ = 0;
};

}  // namespace ui
