#pragma once
// A rectangle of `size` centred on `offset` in the object's local plane.
#include "platform/physics2d/Collider2D.h"

namespace physics2d {

class BoxCollider2D : public Collider2D {
public:
    glm::vec2 size{1.0f, 1.0f};

    std::vector<glm::vec2> WorldOutline() const override;
};

}  // namespace physics2d
