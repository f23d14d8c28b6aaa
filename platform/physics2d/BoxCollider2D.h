#pragma once
// A rectangle of `size` centred on `offset` in the object's local plane.
#include "platform/physics2d/Collider2D.h"

namespace physics2d {

class BoxCollider2D : public Collider2D {
public:
    ShapeField<glm::vec2> size{this, glm::vec2(1.0f, 1.0f)};

    void BuildWorldOutline(const glm::mat4& world, std::vector<glm::vec2>& out) const override;
};

}  // namespace physics2d
