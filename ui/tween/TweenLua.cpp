/*
 * Registers the tween components with Lua. TweenerSetting carries the shared timing and play
 * methods, and the concrete tweens name it as their base and add only their own values.
 * TweenPlaying and UIBaseAnimation are registered without a base, as they are not single tweens
 * but work at the level of groups and pages.
 */
#include "platform/lua/LuaModule.h"
#include "ui/tween/PlayAnimator.h"
#include "ui/tween/TweenAlpha.h"
#include "ui/tween/TweenColor.h"
#include "ui/tween/TweenFade.h"
#include "ui/tween/TweenFillCount.h"
#include "ui/tween/TweenPlaying.h"
#include "ui/tween/TweenPosition.h"
#include "ui/tween/TweenRotation.h"
#include "ui/tween/TweenScale.h"
#include "ui/tween/UIBaseAnimation.h"

using namespace UITweens;

namespace {
// Binds a tween whose from and to scripts may read and write. T must have members of those names;
// their type may differ between tweens, since it is taken from the member pointer.
template <typename T>
void ValueTween(lua::Module& m, const char* path) {
    m.Class<T, TweenerSetting>(path).Property("from", &T::from).Property("to", &T::to);
}
}  // namespace

void BindTweenComponents(lua::Module& m) {
    // The tween property has a getter only, so scripts get the handle of the current tween but
    // cannot replace it. Virtual methods such as TweenPlay are bound through base member pointers,
    // and a call still reaches the override of the actual component.
    m.Class<TweenerSetting>("UITweens.TweenerSetting")
        .Method("PlayForward", &TweenerSetting::PlayForward)
        .Method("PlayReverse", &TweenerSetting::PlayReverse)
        .Method("AutoPlay", &TweenerSetting::AutoPlay)
        .Method("TweenPlay", &TweenerSetting::TweenPlay)
        .Method("SetStartToCurrentValue", &TweenerSetting::SetStartToCurrentValue)
        .Method("SetEndToCurrentValue", &TweenerSetting::SetEndToCurrentValue)
        .Property("autoPlay", &TweenerSetting::autoPlay)
        .Property("ignoreTimeScale", &TweenerSetting::ignoreTimeScale)
        .Property("delay", &TweenerSetting::delay)
        .Property("duration", &TweenerSetting::duration)
        .Property("tweenGroup", &TweenerSetting::tweenGroup)
        .Property("loop", &TweenerSetting::loop)
        .Property("tween", [](const TweenerSetting& s) { return s.tween; });
    ValueTween<TweenAlpha>(m, "UITweens.TweenAlpha");
    m.Class<TweenColor, TweenerSetting>("UITweens.TweenColor");  // colours are set in the layout
    ValueTween<TweenFade>(m, "UITweens.TweenFade");
    ValueTween<TweenFillCount>(m, "UITweens.TweenFillCount");
    ValueTween<TweenPosition>(m, "UITweens.TweenPosition");
    ValueTween<TweenRotation>(m, "UITweens.TweenRotation");
    ValueTween<TweenScale>(m, "UITweens.TweenScale");
    m.Class<PlayAnimator, TweenerSetting>("UITweens.PlayAnimator").Property("animName", &PlayAnimator::animName);
    m.Class<TweenPlaying>("UITweens.TweenPlaying")
        .Method("FindTweenerSetting", &TweenPlaying::FindTweenerSetting)
        .Method("TweenPlay", [](TweenPlaying& p, int id, std::optional<bool> stop, std::function<void()> cb) {
            // C++ default arguments do not carry over to a bound method pointer, so the wrapper
            // supplies the default: a call with only a group id plays it with stop as false.
            p.TweenPlay(id, stop.value_or(false), std::move(cb));
        })
        .Method("TweenPlayByArray", &TweenPlaying::TweenPlayByArray)
        .Method("StopAnim", &TweenPlaying::StopAnim)
        .Method("TweenKill", &TweenPlaying::TweenKill)
        .Method("BindTweenCallback", &TweenPlaying::BindTweenCallback)
        .Method("GetTweenGroupMaxDuration", &TweenPlaying::GetTweenGroupMaxDuration);
    m.Class<UIBaseAnimation>("UITweens.UIBaseAnimation")
        .Method("OnPageOpend", &UIBaseAnimation::OnPageOpend)
        .Method("OnPageClosed", &UIBaseAnimation::OnPageClosed);
}
