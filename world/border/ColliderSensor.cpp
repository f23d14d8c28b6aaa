/*
 * Finds the colliders inside a circle, turns them into scene objects and raises an event when they
 * differ from those last reported. Subclasses supply the mask and decide when Check runs; Check
 * fills temp, compares it with lastObjArray through Changed, and copies it there only when it
 * reports.
 */
#include "world/border/ColliderSensor.h"

#include <algorithm>

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/TemplateFields.h"
#include "platform/core/SceneObject.h"
#include "platform/physics2d/Physics2D.h"

void ColliderSensor::Check(int32_t mask, bool force) {
    const glm::vec3 at = sceneObject()->transform().position();
    const int n = physics2d::Physics2D::OverlapCircle({at.x, at.y}, radius, mask, results, kBufferSize);
    temp.clear();
    // One entry per collider, so an object with two colliders in the circle is listed twice.
    for (int i = 0; i < n; ++i) temp.push_back(results[i]->sceneObject());
    isSendChange = Changed();
    // isSendChange keeps the result of the comparison, so it stays false on a report made only by
    // force.
    if (!isSendChange && !force) return;
    // Stored before the event, so a check started by a listener compares against the set now being
    // reported.
    lastObjArray.assign(temp.begin(), temp.end());
    OnPlayerCollider.Invoke(temp);
}

// Both ways, so that [A, B] -> [A, A] reports B's departure.
bool ColliderSensor::Changed() const {
    if (temp.size() != lastObjArray.size()) return true;
    for (engine::SceneObject* o : temp)
        if (std::find(lastObjArray.begin(), lastObjArray.end(), o) == lastObjArray.end()) return true;
    // A reference that has become empty counts as a departure.
    for (const auto& o : lastObjArray)
        if (!o || std::find(temp.begin(), temp.end(), o.get()) == temp.end()) return true;
    return false;
}

namespace {
// Takes the base class, so it serves both sensors and can be registered directly for
// PlayerColliderEvent.
void ReadSensorFields(ColliderSensor& c, const engine::TemplateFields& f) {
    f.Read("radius", c.radius);
    f.Read("isOpenPlayerCollider", c.isOpenPlayerCollider);
}
}  // namespace

void RegisterColliderSensorTypes() {
    engine::ComponentRegistry::Register<Physics2DColliderEvent>(
        "Physics2DColliderEvent", [](Physics2DColliderEvent& c, const engine::TemplateFields& f) {
            ReadSensorFields(c, f);
            f.Read("defaultMaskLayer", c.defaultMaskLayer);
            f.Read("layerMask", c.layerMask);
        });
    engine::ComponentRegistry::Register<PlayerColliderEvent>("PlayerColliderEvent", ReadSensorFields);
}
