/*
 * Fades the alpha of the graphic on the component's own object between from and to, swapping the
 * two ends for backward play.
 */
#include "platform/ui/tween/TweenAlpha.h"

#include <nlohmann/json.hpp>

#include "platform/core/Mathf.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/FieldReader.h"
#include "platform/ui/Graphic.h"

namespace UITweens {

ui::Graphic* TweenAlpha::FindGraphic() {
    if (!graphic_) graphic_ = sceneObject()->GetComponent<ui::Graphic>();
    return graphic_.get();
}

void TweenAlpha::SetStartToCurrentValue() {
    if (auto* g = FindGraphic()) from = g->color().a;
}

ui::TweenPtr TweenAlpha::TweenPlay(bool forward) {
    ui::Graphic* g = FindGraphic();
    if (!g) return nullptr;
    float start = forward ? from : to, end = forward ? to : from;
    // Set at once because the tween does not call its setter until its delay has passed.
    g->SetAlpha(start);
    engine::Ref<ui::Graphic> target(g);
    // The setter holds a Ref and tests it on each step, so it does nothing once the graphic is
    // gone. The unclamped lerp lets an easing curve overshoot the end values.
    auto t = std::make_shared<ui::Tween>(duration, [target, start, end](float e) {
        if (target) target->SetAlpha(engine::Mathf::LerpUnclamped(start, end, e));
    });
    t->SetTarget(g->GetInstanceID());
    return SetTweenData(t);
}

void TweenAlpha::ReadFields(TweenAlpha& t, const nlohmann::json& fields) {
    ReadSettingFields(t, fields);
    ui::FieldReader f(fields);
    f.Read("from", t.from);
    f.Read("to", t.to);
}

}  // namespace UITweens
