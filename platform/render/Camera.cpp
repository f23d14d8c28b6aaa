#include "platform/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/display/Display.h"
#include "platform/render/RenderTexture.h"

namespace render {

namespace {

std::vector<engine::Ref<Camera>>& Registry() {
    static std::vector<engine::Ref<Camera>> cameras;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        engine::Engine::AddResetHook([] { cameras.clear(); });
    }
    return cameras;
}

}  // namespace

int Camera::pixelWidth() const { return targetTexture_ ? targetTexture_->width() : engine::Display::width(); }
int Camera::pixelHeight() const { return targetTexture_ ? targetTexture_->height() : engine::Display::height(); }

float Camera::aspect() const {
    const int h = pixelHeight();
    return h > 0 ? float(pixelWidth()) / float(h) : 1.0f;
}

glm::mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        const float hh = orthographicSize, hw = orthographicSize * aspect();
        return glm::ortho(-hw, hw, -hh, hh, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::mat4 Camera::worldToCameraMatrix() const {
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * transform().worldToLocalMatrix();
}

glm::mat4 Camera::GetGPUProjectionMatrix(const glm::mat4& projection, bool /*renderIntoTexture*/) { return projection; }

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = projectionMatrix() * view;
    if (clip.w != 0.0f) clip /= clip.w;
    return {(clip.x * 0.5f + 0.5f) * float(pixelWidth()), (clip.y * 0.5f + 0.5f) * float(pixelHeight()), -view.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const float w = float(std::max(1, pixelWidth())), h = float(std::max(1, pixelHeight()));
    const glm::vec2 ndc(screen.x / w * 2.0f - 1.0f, screen.y / h * 2.0f - 1.0f);
    glm::vec3 view;
    if (orthographic) {
        view = {ndc.x * orthographicSize * aspect(), ndc.y * orthographicSize, -screen.z};
    } else {
        const float t = std::tan(glm::radians(fieldOfView) * 0.5f) * screen.z;
        view = {ndc.x * t * aspect(), ndc.y * t, -screen.z};
    }
    return glm::vec3(glm::inverse(worldToCameraMatrix()) * glm::vec4(view, 1.0f));
}

bool Camera::SeesBounds(const glm::vec3& min, const glm::vec3& max) const { return SeesBounds(CurrentView(), min, max); }

bool Camera::SeesBounds(const View& v, const glm::vec3& min, const glm::vec3& max) {
    const glm::mat4& view = v.worldToCamera;
    const glm::mat4& proj = v.projection;
    const float nearClipPlane = v.nearClip, farClipPlane = v.farClip;
    glm::vec2 lo(1e30f), hi(-1e30f);
    bool inDepth = false, anyInFront = false;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 p((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
        const glm::vec4 v = view * glm::vec4(p, 1.0f);
        const float dist = -v.z;
        if (dist >= nearClipPlane && dist <= farClipPlane) inDepth = true;
        glm::vec4 c = proj * v;
        if (c.w <= 0.0f) continue;
        anyInFront = true;
        const glm::vec2 ndc = glm::vec2(c) / c.w;
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    }
    if (!anyInFront || !inDepth) return false;
    return hi.x >= -1.0f && lo.x <= 1.0f && hi.y >= -1.0f && lo.y <= 1.0f;
}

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
    out.clear();
    for (auto& c : Registry())
        if (Camera* cam = c.get(); cam && cam->isActiveAndEnabled()) out.push_back(cam);
}

void Camera::OnEnable() {
    auto& r = Registry();
    r.erase(std::remove_if(r.begin(), r.end(), [this](auto& c) { return !c || c.get() == this; }), r.end());
    r.push_back(this);
}

void Camera::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove_if(r.begin(), r.end(), [this](auto& c) { return !c || c.get() == this; }), r.end());
}

}  // namespace render
