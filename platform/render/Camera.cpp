#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/display/Display.h"

namespace engine {

float Camera::pixelWidth() const { return rect.width * static_cast<float>(Display::width()); }
float Camera::pixelHeight() const { return rect.height * static_cast<float>(Display::height()); }

float Camera::aspect() const {
    const float h = pixelHeight();
    return h > 0.0f ? pixelWidth() / h : 1.0f;
}

namespace {
// Half the view's width and height at one world unit in front (perspective) or in all (ortho).
glm::vec2 HalfExtent(const Camera& c) {
    const float halfH =
        c.orthographic ? c.orthographicSize : std::tan(glm::radians(c.fieldOfView) * 0.5f);
    return {halfH * c.aspect(), halfH};
}
}  // namespace

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    const float w = pixelWidth(), h = pixelHeight();
    // -1..1 across the viewport.
    const glm::vec2 ndc((w > 0.0f ? (screen.x - rect.x * Display::width()) / w : 0.5f) * 2.0f - 1.0f,
                        (h > 0.0f ? (screen.y - rect.y * Display::height()) / h : 0.5f) * 2.0f - 1.0f);
    const Transform& t = transform();
    const glm::quat q = t.rotation();
    const glm::vec3 right = q * glm::vec3(1, 0, 0), up = q * glm::vec3(0, 1, 0), forward = q * glm::vec3(0, 0, 1);
    const glm::vec2 half = HalfExtent(*this);
    Ray ray;
    if (orthographic) {
        ray.origin = t.position() + right * (ndc.x * half.x) + up * (ndc.y * half.y) + forward * nearClipPlane;
        ray.direction = forward;
    } else {
        const glm::vec3 d = forward + right * (ndc.x * half.x) + up * (ndc.y * half.y);
        ray.origin = t.position() + d * nearClipPlane;
        ray.direction = glm::normalize(d);
    }
    return ray;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const Transform& t = transform();
    const glm::vec3 local = glm::inverse(t.rotation()) * (world - t.position());
    const glm::vec2 half = HalfExtent(*this);
    glm::vec2 ndc(local.x / half.x, local.y / half.y);
    if (!orthographic) ndc /= (local.z != 0.0f ? local.z : 1e-6f);
    return {rect.x * Display::width() + (ndc.x + 1.0f) * 0.5f * pixelWidth(),
            rect.y * Display::height() + (ndc.y + 1.0f) * 0.5f * pixelHeight(), local.z};
}

}  // namespace engine
