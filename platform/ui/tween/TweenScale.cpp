/*
 * Scales its object between from and to with a tween, leaving timing, easing and the start of play
 * to the base class.
 */
#include "platform/ui/tween/TweenScale.h"

#include <nlohmann/json.hpp>

#include "platform/core/SceneObject.h"
#include "platform/ui/FieldReader.h"

namespace UITweens {

ui::TweenPtr TweenScale::TweenPlay(bool forward) {
    engine::SceneObject* obj = sceneObject();
    if (!obj) return nullptr;
    glm::vec3 start = forward ? from : to, end = forward ? to : from;
    obj->transform().SetLocalScale(start);
    // The step holds a Ref and tests it, as the object may be destroyed while the tween still
    // runs.
    engine::Ref<engine::SceneObject> target(obj);
    auto t = std::make_shared<ui::Tween>(duration, [target, start, end](float e) {
        // With start 1 and end 3, e 0.5 gives 2.
        if (target) target->transform().SetLocalScale(start + (end - start) * e);
    });
    t->SetTarget(obj->GetInstanceID());
    return SetTweenData(t);
}

void TweenScale::ReadFields(TweenScale& t, const nlohmann::json& fields) {
    ReadSettingFields(t, fields);
    ui::FieldReader f(fields);
    f.Read("from", t.from);
    f.Read("to", t.to);
}

}  // namespace UITweens
