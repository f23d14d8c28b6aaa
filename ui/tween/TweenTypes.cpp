#include "ui/tween/TweenTypes.h"

#include "platform/assets/ComponentRegistry.h"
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

namespace UITweens {

namespace {
template <typename T>
void Reading(const char* name) {
    engine::ComponentRegistry::Register<T>(name,
                                           [](T& c, const engine::TemplateFields& f) { T::ReadFields(c, f.json()); });
}
}  // namespace

void RegisterTweenTypes() {
    Reading<TweenPlaying>("TweenPlaying");
    Reading<TweenAlpha>("TweenAlpha");
    Reading<TweenColor>("TweenColor");
    Reading<TweenFade>("TweenFade");
    Reading<TweenFillCount>("TweenFillCount");
    Reading<TweenPosition>("TweenPosition");
    Reading<TweenRotation>("TweenRotation");
    Reading<TweenScale>("TweenScale");
    Reading<PlayAnimator>("PlayAnimator");
    engine::ComponentRegistry::Register<UIBaseAnimation>("UIBaseAnimation",
                                                         [](UIBaseAnimation&, const engine::TemplateFields&) {});
}

}  // namespace UITweens
