#include "ui/tween/TweenRotation.h"

#include <nlohmann/json.hpp>

#include "platform/core/SceneObject.h"
#include "ui/tween/TweenFields.h"
#include "platform/ui/tween/TweenEngine.h"

namespace UITweens {

ui::Tween TweenRotation::TweenPlay(bool forward) {
    engine::SceneObject* obj = sceneObject();
    if (!obj) return {};
    glm::vec3 start = forward ? from : to, end = forward ? to : from;
    obj->transform().SetEulerAngles(start);
    return Keep(SetTweenData(ui::TweenEngine::LocalRotate(*obj, end, duration)));
}

void TweenRotation::ReadFields(TweenRotation& t, const nlohmann::json& fields) {
    ReadFromTo(t, fields);
}

}  // namespace UITweens
