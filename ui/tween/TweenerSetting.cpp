#include "ui/tween/TweenerSetting.h"

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/FieldReader.h"

namespace UITweens {

void TweenerSetting::AutoPlay() {
    if (autoPlay) TweenPlay(true);
}
void TweenerSetting::PlayForward() { TweenPlay(true); }
void TweenerSetting::PlayReverse() { TweenPlay(false); }
ui::Tween TweenerSetting::TweenPlay(bool) { return {}; }

ui::Tween TweenerSetting::Keep(ui::Tween t) {
    engine::Ref<TweenerSetting> self(this);
    t.OnComplete([self] {
        if (self) self->nexaEvent.Invoke();
    });
    tween = t;
    return t;
}

ui::Graphic* TweenerSetting::FindImageOrRawImage() const {
    if (auto* image = sceneObject()->GetComponent<ui::Image>()) return image;
    return sceneObject()->GetComponent<ui::RawImage>();
}

ui::Tween TweenerSetting::SetTweenData(ui::Tween t) {
    try {
        t.SetDelay(delay).SetLoops(loop, loopType).SetEase(animationCurve).SetId(tweenGroup).SetUpdate(ignoreTimeScale);
        t.SetAutoKill(true);
    } catch (const std::exception& e) {
        engine::Debug::LogError(e.what());
    }
    return t;
}

void TweenerSetting::ReadSettingFields(TweenerSetting& s, const nlohmann::json& fields) {
    ui::FieldReader f(fields);
    f.Read("autoPlay", s.autoPlay);
    if (auto* keys = f.Get("animationCurve")) {
        if (!keys->is_array()) throw std::invalid_argument("field 'animationCurve': expected a list of keys");
        std::vector<engine::Keyframe> list;
        for (auto& k : *keys) {
            ui::FieldReader kf(k);
            engine::Keyframe key;
            kf.Read("time", key.time);
            kf.Read("value", key.value);
            kf.Read("inTangent", key.inTangent);
            kf.Read("outTangent", key.outTangent);
            list.push_back(key);
        }
        s.animationCurve = engine::AnimationCurve(std::move(list));
    }
    f.Read("ignoreTimeScale", s.ignoreTimeScale);
    f.Read("delay", s.delay);
    f.Read("duration", s.duration);
    f.Read("tweenGroup", s.tweenGroup);
    f.ReadEnum("loopType", s.loopType, {"Restart", "Yoyo", "Incremental"});
    f.Read("loop", s.loop);
}

}  // namespace UITweens
