#pragma once
// A cell grid on a scene object: integer cells laid out along the object's local x and y axes,
// cell (0, 0, 0) at the object's origin.
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/Component.h"

namespace engine {

class Grid : public Component {
public:
    glm::vec3 cellSize{1.0f, 1.0f, 0.0f};

    // The world position of the cell's corner.
    glm::vec3 CellToWorld(const glm::ivec3& cell) const;

    // Template field "cellSize": [x, y, z].
    static void ReadFields(Grid& g, const nlohmann::json& fields);
};

}  // namespace engine
