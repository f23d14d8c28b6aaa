#pragma once
// 3D casts for the scripts: a segment, a ray from the main camera through the pointer, and a
// ray from a point, each against the sphere colliders of the given layers; none means no hit.
#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "platform/physics/Physics.h"

class PhysicsTool {
public:
    using Hit = physics::RaycastHit;

    static bool Linecast(const glm::vec3& start, const glm::vec3& end, Hit& hit);
    // Also draws a red debug line from the origin to origin + direction x distance.
    static std::optional<Hit> LineCastLayer(const glm::vec3& origin, const glm::vec3& direction, float distance,
                                            int layer);
    static std::optional<Hit> LineCastLayers(const glm::vec3& origin, const glm::vec3& direction, float distance,
                                             int32_t layerMask);
    // From the main camera through this frame's pointer position (the mouse, or the first touch
    // on a touch device); none without a main camera.
    static std::optional<Hit> RayCastLayer(float distance, int layer);
    static std::optional<Hit> RayCastLayers(float distance, int32_t layerMask);

    // The cast of RayCastLayers from a given screen point.
    static std::optional<Hit> RayCastLayersAt(const glm::vec2& screen, float distance, int32_t layerMask);
    // The last debug line drawn (there is no screen to draw it on headless).
    struct DebugLine {
        glm::vec3 from{0.0f}, to{0.0f};
        glm::vec4 color{1.0f, 0.0f, 0.0f, 1.0f};
    };
    static DebugLine lastDebugLine;
};
