#pragma once
// A closed polygon of local points (shifted by `offset`); it may be concave.
#include "platform/physics2d/Collider2D.h"

namespace physics2d {

class PolygonCollider2D : public Collider2D {
public:
    ShapeField<std::vector<glm::vec2>> points{this, {}};

    void BuildWorldOutline(const glm::mat4& world, std::vector<glm::vec2>& out) const override;
};

}  // namespace physics2d
