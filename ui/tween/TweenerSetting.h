#pragma once
// Base of the tween components a window layout puts on its elements: one tween each, with its
// timing and a group number by which the window's TweenPlaying plays it together with others.
#include <nlohmann/json_fwd.hpp>

#include "platform/core/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/ui/Event.h"
#include "platform/ui/tween/Tween.h"

namespace ui {
class Graphic;
}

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
    // The last tween made; a dead handle once that tween is gone.
    ui::Tween tween;

    virtual void AutoPlay();
    virtual void PlayForward();
    virtual void PlayReverse();
    // Applies the start value at once and plays towards the end value; a dead handle (none)
    // without a target.
    virtual ui::Tween TweenPlay(bool forward);
    virtual void SetStartToCurrentValue() {}
    virtual void SetEndToCurrentValue() {}

    void OnEnable() override { SetStartToCurrentValue(); }
    void Start() override { AutoPlay(); }

    // Fields: autoPlay, animationCurve (list of {time, value, inTangent, outTangent}),
    // ignoreTimeScale, delay, duration, tweenGroup, loopType, loop.
    static void ReadSettingFields(TweenerSetting& s, const nlohmann::json& fields);

protected:
    // The common finishing of a new tween: delay, loops, easing, id, time scale, disposal on
    // completion. A failure is logged and the tween comes back as it was.
    ui::Tween SetTweenData(ui::Tween t);
    // Remembers the tween and raises nexaEvent when it completes (every subclass does this).
    ui::Tween Keep(ui::Tween t);
    // What the colour tweens drive: the image of this object, or else its raw image.
    ui::Graphic* FindImageOrRawImage() const;
};

}  // namespace UITweens
