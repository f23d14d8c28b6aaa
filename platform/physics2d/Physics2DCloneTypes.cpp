/*
 * Tells SceneObjectClone how to carry a box or polygon collider's state over to a copy. Each
 * registered function writes the source's shape, offset and trigger flag into the target collider,
 * so a field added to either type must be added here too.
 */
#include "platform/physics2d/Physics2DCloneTypes.h"

#include <vector>

#include "platform/core/SceneObjectClone.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/PolygonCollider2D.h"

namespace physics2d {

void RegisterPhysics2DCloneTypes() {
    // Whole values are assigned, so the collision layer hears of each shape change.
    engine::SceneObjectClone::Register<BoxCollider2D>([](const BoxCollider2D& from, BoxCollider2D& to) {
        to.size = glm::vec2(from.size);
        to.offset = glm::vec2(from.offset);
        to.isTrigger = from.isTrigger;
    });
    engine::SceneObjectClone::Register<PolygonCollider2D>([](const PolygonCollider2D& from, PolygonCollider2D& to) {
        to.points = std::vector<glm::vec2>(from.points);
        to.offset = glm::vec2(from.offset);
        to.isTrigger = from.isTrigger;
    });
}

}  // namespace physics2d
