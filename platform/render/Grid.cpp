/*
 * Scales the cell index by the cell size, axis by axis, and lets the owner's transform place the
 * result; without an owner the local point is returned.
 */
#include "platform/render/Grid.h"

#include "platform/assets/TemplateFields.h"
#include "platform/core/SceneObject.h"

namespace engine {

glm::vec3 Grid::CellToWorld(const glm::ivec3& cell) const {
    const glm::vec3 local = glm::vec3(cell) * cellSize;
    return sceneObject() ? sceneObject()->transform().TransformPoint(local) : local;
}

void Grid::ReadFields(Grid& g, const nlohmann::json& fields) { TemplateFields(fields, nullptr).Read("cellSize", g.cellSize); }

}  // namespace engine
