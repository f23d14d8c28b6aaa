#pragma once
// A camera looking along its object's forward axis (+z in its own space, y up). Orthographic
// cameras (the map's and the UI's) map the screen onto a box of half-height `orthographicSize`
// world units around their position; a perspective one uses its vertical field of view. Screen
// points are pixels of the display, origin lower-left; z of a screen point is the distance from
// the camera along its forward axis.
#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace render {

class Camera : public engine::Component {
public:
    bool orthographic = true;
    float orthographicSize = 5.0f;
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;

    // The first active, enabled camera tagged "MainCamera"; null when there is none.
    static Camera* main();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // The ray through a screen point: its origin on the near plane and its unit direction.
    void ScreenPointToRay(const glm::vec2& screen, glm::vec3& origin, glm::vec3& direction) const;
    glm::vec3 forward() const;
};

}  // namespace render
