/*
 * Casts segments and rays in 3D and hands back the hit, if there is one. The pointer variants turn
 * a screen position into a ray through the main camera; they and the ray casts from a point end in
 * Cast, while Linecast asks the physics directly with all layers. Methods with a layer parameter
 * take an index and convert it with LayerBit, those with layerMask take ready bits.
 */
#include "world/border/PhysicsTool.h"

#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace {
// Layer 3 gives 8. An index outside 0 to 31 gives 0, which Cast answers with no hit, and avoids an
// undefined shift. Shifting unsigned lets layer 31 reach the top bit.
int32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? static_cast<int32_t>(uint32_t{1} << layer) : 0; }

std::optional<PhysicsTool::Hit> Cast(const glm::vec3& origin, const glm::vec3& direction, float distance,
                                     int32_t mask) {
    PhysicsTool::Hit hit;
    if (mask == 0 || !physics::Physics::Raycast(origin, direction, distance, mask, hit)) return std::nullopt;
    return hit;
}
}  // namespace

PhysicsTool::DebugLine PhysicsTool::lastDebugLine;

bool PhysicsTool::Linecast(const glm::vec3& start, const glm::vec3& end, Hit& hit) {
    return physics::Physics::Linecast(start, end, physics::Physics::kAllLayers, hit);
}

std::optional<PhysicsTool::Hit> PhysicsTool::RayCastLayersAt(const glm::vec2& screen, float distance,
                                                             int32_t layerMask) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return std::nullopt;
    const engine::Ray ray = camera->ScreenPointToRay({screen, 0.0f});
    return Cast(ray.origin, ray.direction, distance, layerMask);
}

std::optional<PhysicsTool::Hit> PhysicsTool::RayCastLayer(float distance, int layer) {
    return RayCastLayersAt(input::Input::mousePosition(), distance, LayerBit(layer));
}

std::optional<PhysicsTool::Hit> PhysicsTool::RayCastLayers(float distance, int32_t layerMask) {
    return RayCastLayersAt(input::Input::mousePosition(), distance, layerMask);
}

std::optional<PhysicsTool::Hit> PhysicsTool::LineCastLayer(const glm::vec3& origin, const glm::vec3& direction,
                                                           float distance, int layer) {
    lastDebugLine = {origin, origin + direction * distance, {1.0f, 0.0f, 0.0f, 1.0f}};
    return Cast(origin, direction, distance, LayerBit(layer));
}

std::optional<PhysicsTool::Hit> PhysicsTool::LineCastLayers(const glm::vec3& origin, const glm::vec3& direction,
                                                            float distance, int32_t layerMask) {
    return Cast(origin, direction, distance, layerMask);
}
