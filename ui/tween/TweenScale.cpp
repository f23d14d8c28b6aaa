#include "ui/tween/TweenScale.h"

#include <nlohmann/json.hpp>

#include "platform/core/SceneObject.h"
#include "ui/tween/TweenFields.h"
#include "platform/ui/tween/TweenEngine.h"

namespace UITweens {

ui::Tween TweenScale::TweenPlay(bool forward) {
    engine::SceneObject* obj = sceneObject();
    if (!obj) return {};
    glm::vec3 start = forward ? from : to, end = forward ? to : from;
    obj->transform().SetLocalScale(start);
    return Keep(SetTweenData(ui::TweenEngine::Scale(*obj, end, duration)));
}

void TweenScale::ReadFields(TweenScale& t, const nlohmann::json& fields) {
    ReadFromTo(t, fields);
}

}  // namespace UITweens
