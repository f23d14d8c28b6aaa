#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/display/Display.h"

namespace render {

Camera* Camera::main() {
    for (engine::SceneObject* o : engine::SceneObject::FindGameObjectsWithTag("MainCamera"))
        if (auto* c = o->GetComponent<Camera>(); c && c->isActiveAndEnabled()) return c;
    return nullptr;
}

int Camera::pixelWidth() const { return engine::Display::width(); }
int Camera::pixelHeight() const { return engine::Display::height(); }

float Camera::aspect() const {
    int h = pixelHeight();
    return h > 0 ? float(pixelWidth()) / float(h) : 1.0f;
}

glm::vec3 Camera::forward() const { return transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f); }

namespace {
// Half the view's height in world units at distance d along the forward axis.
float HalfHeight(const Camera& c, float d) {
    if (c.orthographic) return c.orthographicSize;
    return d * std::tan(glm::radians(c.fieldOfView) * 0.5f);
}
}  // namespace

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    float w = float(pixelWidth()), h = float(pixelHeight());
    float half = HalfHeight(*this, local.z);
    if (half == 0.0f || h == 0.0f) return {0.0f, 0.0f, local.z};
    float ppu = (h * 0.5f) / half;  // pixels per world unit at that distance
    return {w * 0.5f + local.x * ppu, h * 0.5f + local.y * ppu, local.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    float w = float(pixelWidth()), h = float(pixelHeight());
    float half = HalfHeight(*this, screen.z);
    float upp = h > 0.0f ? half / (h * 0.5f) : 0.0f;  // world units per pixel
    glm::vec3 local((screen.x - w * 0.5f) * upp, (screen.y - h * 0.5f) * upp, screen.z);
    return transform().position() + transform().rotation() * local;
}

void Camera::ScreenPointToRay(const glm::vec2& screen, glm::vec3& origin, glm::vec3& direction) const {
    origin = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    if (orthographic) {
        direction = forward();
    } else {
        glm::vec3 far = ScreenToWorldPoint({screen.x, screen.y, farClipPlane});
        direction = glm::normalize(far - origin);
    }
}

}  // namespace render
