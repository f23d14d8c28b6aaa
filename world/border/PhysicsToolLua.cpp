/*
 * Binds the casts as static script functions. Each lambda calls the matching PhysicsTool method
 * and sends the outcome through Values, the one place where a hit is turned into script values.
 * RayCastLayersAt, which takes a screen point, is not bound.
 */
#include <optional>
#include <tuple>

#include "platform/core/SceneObject.h"
#include "platform/lua/LuaModule.h"
#include "platform/physics/SphereCollider.h"
#include "world/border/PhysicsTool.h"

namespace {
// A hit reaches the scripts as its point, distance and object; no hit as nil.
using HitValues = std::optional<std::tuple<glm::vec3, float, engine::SceneObject*>>;

HitValues Values(const std::optional<PhysicsTool::Hit>& hit) {
    // A hit without a collider also becomes nil, since the object is reached through the collider
    // on the next line.
    if (!hit || !hit->collider) return std::nullopt;
    return std::make_tuple(hit->point, hit->distance, hit->collider->sceneObject());
}
}  // namespace

void BindPhysicsTool(lua::Module& m) {
    m.Class<PhysicsTool>("PhysicsTool")
        .Static("Linecast",
                [](const glm::vec3& start, const glm::vec3& end) {
                    PhysicsTool::Hit hit;
                    // Linecast reports through a bool and an out parameter, unlike the other
                    // casts, so hit is read only after it returned true.
                    return PhysicsTool::Linecast(start, end, hit) ? Values(hit) : std::nullopt;
                })
        .Static("LineCastLayer",
                [](const glm::vec3& origin, const glm::vec3& direction, float distance, int layer) {
                    return Values(PhysicsTool::LineCastLayer(origin, direction, distance, layer));
                })
        .Static("RayCastLayer",
                [](float distance, int layer) { return Values(PhysicsTool::RayCastLayer(distance, layer)); })
        .Static("RayCastLayers",
                [](float distance, int32_t mask) { return Values(PhysicsTool::RayCastLayers(distance, mask)); })
        .Static("LineCastLayers", [](const glm::vec3& origin, const glm::vec3& direction, float distance, int32_t mask) {
            return Values(PhysicsTool::LineCastLayers(origin, direction, distance, mask));
        });
}
