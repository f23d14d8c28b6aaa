#pragma once
// An open chain of segments through local points (shifted by `offset`). It has no inside: a
// shape overlaps it only by meeting one of its segments. The default is one segment of unit
// length along local x, centred on the object.
#include "platform/physics2d/Collider2D.h"

namespace physics2d {

class EdgeCollider2D : public Collider2D {
public:
    ShapeField<std::vector<glm::vec2>> points{this, {glm::vec2(-0.5f, 0.0f), glm::vec2(0.5f, 0.0f)}};

    void BuildWorldOutline(const glm::mat4& world, std::vector<glm::vec2>& out) const override;
    ShapeKind2D shapeKind() const override { return ShapeKind2D::Edge; }
};

}  // namespace physics2d
