/*
 * Puts an object at one end of a path and builds a tween that carries it to the other, with one
 * helper choosing between anchored, world and local position.
 */
#include "platform/ui/tween/TweenPosition.h"

#include <nlohmann/json.hpp>

#include "platform/core/SceneObject.h"
#include "platform/ui/FieldReader.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/tween/TweenRunner.h"

namespace UITweens {

namespace {
void Place(engine::SceneObject* obj, bool world, const glm::vec3& p) {
    // A rectangle transform takes precedence, so `world` has no effect on UI elements.
    if (auto* rt = ui::RectTransform::Of(obj)) rt->SetAnchoredPosition3D(p);
    else if (world) obj->transform().SetPosition(p);
    else obj->transform().SetLocalPosition(p);
}
}  // namespace

void TweenPosition::SetStartToCurrentValue() {
    if (!ui::RectTransform::Of(sceneObject())) World = true;
}

ui::TweenPtr TweenPosition::TweenPlay(bool forward) {
    engine::SceneObject* obj = sceneObject();
    if (!obj) return nullptr;
    glm::vec3 start = forward ? from : to, end = forward ? to : from;
    Place(obj, World, start);
    // Stops the runner's playing tweens on this object, whatever they animate, before the new one
    // can compete with them.
    ui::TweenRunner::KillTarget(obj->GetInstanceID());
    engine::Ref<engine::SceneObject> target(obj);
    bool world = World;
    // Ends and mode are captured by value, so editing the fields does not disturb a running tween.
    // Backward from 0 to 10, e = 0.25 gives 7.5.
    auto t = std::make_shared<ui::Tween>(duration, [target, world, start, end](float e) {
        if (target) Place(target.get(), world, start + (end - start) * e);
    });
    t->SetTarget(obj->GetInstanceID());
    return SetTweenData(t);
}

void TweenPosition::ReadFields(TweenPosition& t, const nlohmann::json& fields) {
    ReadSettingFields(t, fields);
    ui::FieldReader f(fields);
    f.Read("from", t.from);
    f.Read("to", t.to);
    f.Read("World", t.World);
}

}  // namespace UITweens
