#include "ui/tween/TweenPosition.h"

#include <nlohmann/json.hpp>

#include "platform/core/SceneObject.h"
#include "ui/tween/TweenFields.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/tween/TweenEngine.h"

namespace UITweens {

void TweenPosition::SetStartToCurrentValue() {
    if (!component) component = ui::RectTransform::Of(sceneObject());
    if (!component) World = true;
}

ui::Tween TweenPosition::TweenPlay(bool forward) {
    engine::SceneObject* obj = sceneObject();
    if (!obj) return {};
    if (!component) component = ui::RectTransform::Of(obj);
    glm::vec3 start = forward ? from : to, end = forward ? to : from;
    ui::TweenEngine::KillTarget(obj->GetInstanceID());
    ui::Tween t;
    if (auto* rt = static_cast<ui::RectTransform*>(component.get())) {
        rt->SetAnchoredPosition3D(start);
        t = ui::TweenEngine::AnchorPos3D(*rt, end, duration);
    } else if (World) {
        obj->transform().SetPosition(start);
        t = ui::TweenEngine::Move(*obj, end, duration);
    } else {
        obj->transform().SetLocalPosition(start);
        t = ui::TweenEngine::LocalMove(*obj, end, duration);
    }
    return Keep(SetTweenData(t));
}

void TweenPosition::ReadFields(TweenPosition& t, const nlohmann::json& fields) {
    ui::FieldReader f = ReadFromTo(t, fields);
    f.Read("World", t.World);
}

}  // namespace UITweens
