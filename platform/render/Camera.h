#pragma once
// A camera: where the view is seen from and how screen pixels map to rays into the world. It
// looks along its transform's forward axis (+z) with +y up; screen pixels count from the lower
// left of the render size. The viewport is the fraction of the screen it draws into.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Rect.h"

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

class Camera : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 5.0f;  // half the view's height in world units
    float fieldOfView = 60.0f;      // vertical, in degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};

    float pixelWidth() const;
    float pixelHeight() const;
    float aspect() const;

    // The ray through a screen pixel, starting on the near plane (z of the point is ignored).
    Ray ScreenPointToRay(const glm::vec3& screen) const;
    // Screen x and y of a world point; z is its distance in front of the camera.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
};

}  // namespace engine
