/*
 * Converts between world, camera and screen space, tests boxes against the view and keeps the list
 * of enabled cameras. The matrices flip z to suit the projection, while the point and ray
 * conversions work straight from the rotation and HalfExtent; a change to the projection must be
 * made on both paths. OnEnable and OnDisable maintain the registry, which main and GetAllCameras
 * walk, skipping references that have gone dead.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/display/Display.h"
#include "platform/render/RenderTexture.h"

namespace engine {

namespace {

// The first use also adds the hook that empties the list at an engine reset; the flag keeps it
// from being added again.
std::vector<Ref<Camera>>& Registry() {
    static std::vector<Ref<Camera>> cameras;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::AddResetHook([] { cameras.clear(); });
    }
    return cameras;
}

// Half the view's width and height at one world unit in front (perspective) or in all (ortho).
glm::vec2 HalfExtent(const Camera& c) {
    // The field of view is vertical and in degrees: 90 gives tan(45°) = 1, and with an aspect of 2
    // the result is (2, 1).
    const float halfH = c.orthographic ? c.orthographicSize : std::tan(glm::radians(c.fieldOfView) * 0.5f);
    return {halfH * c.aspect(), halfH};
}

}  // namespace

float Camera::targetWidth() const {
    return targetTexture_ ? static_cast<float>(targetTexture_->width()) : static_cast<float>(Display::width());
}
float Camera::targetHeight() const {
    return targetTexture_ ? static_cast<float>(targetTexture_->height()) : static_cast<float>(Display::height());
}
// rect holds fractions of the target, so a width of 0.5 on a target of 1920 gives 960 pixels.
float Camera::pixelWidth() const { return rect.width * targetWidth(); }
float Camera::pixelHeight() const { return rect.height * targetHeight(); }

glm::vec3 Camera::forward() const { return transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f); }

float Camera::aspect() const {
    const float h = pixelHeight();
    // A viewport without height falls back to a square aspect instead of dividing by zero.
    return h > 0.0f ? pixelWidth() / h : 1.0f;
}

glm::mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        const float hh = orthographicSize, hw = orthographicSize * aspect();
        return glm::ortho(-hw, hw, -hh, hh, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::mat4 Camera::worldToCameraMatrix() const {
    // Without scale: a scaled camera object must not change what the camera sees.
    const Transform& t = transform();
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // The mirror is applied after the inverse: a point 5 units ahead gets view z -5, which is why
    // SeesBounds negates z to get a distance.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

// The projection is handed back unchanged, whatever the flag says.
glm::mat4 Camera::GetGPUProjectionMatrix(const glm::mat4& projection, bool /*renderIntoTexture*/) { return projection; }

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    // The viewport's offset is taken off before scaling: with rect.x 0.5 on a target 1000 wide and
    // w = 500, screen x 750 gives 0.5 and then 0, the centre. A viewport without size also counts
    // as its centre.
    const float w = pixelWidth(), h = pixelHeight();
    // -1..1 across the viewport.
    const glm::vec2 ndc((w > 0.0f ? (screen.x - rect.x * targetWidth()) / w : 0.5f) * 2.0f - 1.0f,
                        (h > 0.0f ? (screen.y - rect.y * targetHeight()) / h : 0.5f) * 2.0f - 1.0f);
    const Transform& t = transform();
    const glm::quat q = t.rotation();
    const glm::vec3 right = q * glm::vec3(1, 0, 0), up = q * glm::vec3(0, 1, 0), forward = q * glm::vec3(0, 0, 1);
    const glm::vec2 half = HalfExtent(*this);
    Ray ray;
    if (orthographic) {
        // Orthographic rays all share one direction; only the origin shifts across the near plane.
        ray.origin = t.position() + right * (ndc.x * half.x) + up * (ndc.y * half.y) + forward * nearClipPlane;
        ray.direction = forward;
    } else {
        // d has a forward part of exactly 1, so d * nearClipPlane ends on the near plane. It must
        // therefore be normalized only after the origin is set.
        const glm::vec3 d = forward + right * (ndc.x * half.x) + up * (ndc.y * half.y);
        ray.origin = t.position() + d * nearClipPlane;
        ray.direction = glm::normalize(d);
    }
    return ray;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const Transform& t = transform();
    // In camera axes, local.z is the depth ahead of the camera and is returned as the result's z.
    const glm::vec3 local = glm::inverse(t.rotation()) * (world - t.position());
    const glm::vec2 half = HalfExtent(*this);
    glm::vec2 ndc(local.x / half.x, local.y / half.y);
    // Points at zero depth use a tiny divisor instead. Points behind the camera come out mirrored,
    // so callers should check for a negative z.
    if (!orthographic) ndc /= (local.z != 0.0f ? local.z : 1e-6f);
    return {rect.x * targetWidth() + (ndc.x + 1.0f) * 0.5f * pixelWidth(),
            rect.y * targetHeight() + (ndc.y + 1.0f) * 0.5f * pixelHeight(), local.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const float w = pixelWidth(), h = pixelHeight();
    const glm::vec2 ndc((w > 0.0f ? (screen.x - rect.x * targetWidth()) / w : 0.5f) * 2.0f - 1.0f,
                        (h > 0.0f ? (screen.y - rect.y * targetHeight()) / h : 0.5f) * 2.0f - 1.0f);
    const glm::vec2 half = HalfExtent(*this);
    // In perspective the sideways offset grows with depth: at a field of view of 90, aspect 1, ndc
    // x 0.5 and depth 10, local x is 5. This undoes the division in WorldToScreenPoint.
    const float spread = orthographic ? 1.0f : screen.z;
    const glm::vec3 local(ndc.x * half.x * spread, ndc.y * half.y * spread, screen.z);
    return transform().position() + transform().rotation() * local;
}

bool Camera::SeesBounds(const glm::vec3& min, const glm::vec3& max) const { return SeesBounds(CurrentView(), min, max); }

bool Camera::SeesBounds(const View& v, const glm::vec3& min, const glm::vec3& max) {
    // Starts inside out, so that the first projected corner sets both limits.
    glm::vec2 lo(1e30f), hi(-1e30f);
    bool inDepth = false, anyInFront = false;
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick min or max per axis, which runs through all eight corners.
        const glm::vec3 p((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
        const glm::vec4 view = v.worldToCamera * glm::vec4(p, 1.0f);
        const float dist = -view.z;
        if (dist >= v.nearClip && dist <= v.farClip) inDepth = true;
        const glm::vec4 c = v.projection * view;
        // A corner behind a perspective camera has w at or below 0, and dividing by it would
        // mirror the corner into view.
        if (c.w <= 0.0f) continue;
        anyInFront = true;
        const glm::vec2 ndc = glm::vec2(c) / c.w;
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    }
    if (!anyInFront || !inDepth) return false;
    // Compares the rectangle around the projected corners with the -1..1 view, edges included, so
    // a box just outside a corner of the view can still pass.
    return hi.x >= -1.0f && lo.x <= 1.0f && hi.y >= -1.0f && lo.y <= 1.0f;
}

// Registry order decides between several tagged cameras: the one enabled longest wins.
Camera* Camera::main() {
    for (auto& c : Registry())
        if (Camera* cam = c.get(); cam && cam->isActiveAndEnabled() && cam->sceneObject()->CompareTag("MainCamera"))
            return cam;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    GetAllCameras(out);
    return out;
}

void Camera::GetAllCameras(std::vector<Camera*>& out) {
    // Emptied first, so callers can pass the same vector again and keep its capacity.
    out.clear();
    for (auto& c : Registry())
        if (Camera* cam = c.get(); cam && cam->isActiveAndEnabled()) out.push_back(cam);
}

void Camera::OnEnable() {
    auto& r = Registry();
    // Removing this camera before adding it prevents duplicates and puts a camera that is enabled
    // again at the end. Dead references are swept out in the same pass.
    r.erase(std::remove_if(r.begin(), r.end(), [this](auto& c) { return !c || c.get() == this; }), r.end());
    r.push_back(this);
}

void Camera::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove_if(r.begin(), r.end(), [this](auto& c) { return !c || c.get() == this; }), r.end());
}

}  // namespace engine
