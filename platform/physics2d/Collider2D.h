#pragma once
// A 2D collision shape on a scene object. Shapes live in the plane of world x and y; the object's
// world z plays no part, so raising a sprite toward the camera never changes what it touches.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Bounds.h"
#include "platform/core/Component.h"

namespace physics2d {

class Collider2D : public engine::Component {
public:
    glm::vec2 offset{0.0f, 0.0f};
    bool isTrigger = false;

    // The outline in world x and y, in order around the shape.
    virtual std::vector<glm::vec2> WorldOutline() const = 0;
    engine::Bounds bounds() const;

protected:
    // Local shape points (offset already applied) placed in the world by the object's transform.
    std::vector<glm::vec2> ToWorld(const std::vector<glm::vec2>& local) const;
};

}  // namespace physics2d
