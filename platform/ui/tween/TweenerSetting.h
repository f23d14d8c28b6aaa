#pragma once
// Base of the tween components a window layout puts on its elements: one tween each, with its
// timing and a group number by which the window's TweenPlaying plays it together with others.
#include <nlohmann/json_fwd.hpp>

#include "platform/core/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/ui/Event.h"
#include "platform/ui/tween/Tween.h"

namespace UITweens {

class TweenerSetting : public engine::Component {
public:
    bool autoPlay = false;
    engine::AnimationCurve animationCurve{{{0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.0f}}};
    bool ignoreTimeScale = true;
    float delay = 0.0f;
    float duration = 1.0f;
    int tweenGroup = 0;
    ui::LoopType loopType = ui::LoopType::Restart;
    int loop = 0;
    ui::Event<> nexaEvent;
    ui::TweenPtr tween;

    virtual void AutoPlay();
    virtual void PlayForward();
    virtual void PlayReverse();
    // Applies the start value at once and plays towards the end value; none without a target.
    virtual ui::TweenPtr TweenPlay(bool forward);
    virtual void SetStartToCurrentValue() {}
    virtual void SetEndToCurrentValue() {}

    void OnEnable() override { SetStartToCurrentValue(); }
    void Start() override { AutoPlay(); }

protected:
    // The common finishing of a new tween: delay, loops, easing, id, time scale, completion event;
    // then it starts playing.
    ui::TweenPtr SetTweenData(ui::TweenPtr t);
    // Fields: autoPlay, animationCurve (list of {time, value, inTangent, outTangent}),
    // ignoreTimeScale, delay, duration, tweenGroup, loopType, loop.
    static void ReadSettingFields(TweenerSetting& s, const nlohmann::json& fields);
};

}  // namespace UITweens
