/*
 * Ties a collider to the physics world. Enabling registers it there and as a watcher of its
 * transform; after that, moves and shape changes only mark it as changed. The ToWorld helpers
 * serve the derived shapes, which supply their local points through BuildWorldOutline.
 */
#include "platform/physics2d/Collider2D.h"

#include "platform/core/SceneObject.h"
#include "platform/physics2d/PhysicsWorld2D.h"

namespace physics2d {

Collider2D::~Collider2D() {
    // Still registered here means that no OnDisable came first, so both registrations are undone
    // now.
    if (proxy_ != UINT32_MAX) {
        PhysicsWorld2D::Instance().Remove(this);
        if (sceneObject()) sceneObject()->transform().RemoveWatcher(this);
    }
}

void Collider2D::OnEnable() {
    sceneObject()->transform().AddWatcher(this);
    PhysicsWorld2D::Instance().Add(this);
}

void Collider2D::OnDisable() {
    sceneObject()->transform().RemoveWatcher(this);
    PhysicsWorld2D::Instance().Remove(this);
}

void Collider2D::TransformChanged() { PhysicsWorld2D::Instance().MarkChanged(this); }

void Collider2D::ShapeChanged() {
    // Shape values may be assigned before the collider is enabled, when there is no entry to mark.
    if (proxy_ != UINT32_MAX) PhysicsWorld2D::Instance().MarkChanged(this);
}

void Collider2D::ToWorld(const glm::mat4& world, const glm::vec2* local, size_t count, std::vector<glm::vec2>& out) {
    out.clear();
    for (size_t i = 0; i < count; ++i) {
        // The fourth component of 1 makes the object's translation count; z is then dropped.
        const glm::vec3 w = glm::vec3(world * glm::vec4(glm::vec3(local[i], 0.0f), 1.0f));
        out.emplace_back(w.x, w.y);
    }
}

void Collider2D::ToWorld(const glm::mat4& world, const std::vector<glm::vec2>& local, const glm::vec2& shift,
                         std::vector<glm::vec2>& out) {
    out.clear();
    for (const glm::vec2& p : local) {
        const glm::vec3 w = glm::vec3(world * glm::vec4(glm::vec3(p + shift, 0.0f), 1.0f));
        out.emplace_back(w.x, w.y);
    }
}

std::vector<glm::vec2> Collider2D::WorldOutline() const {
    std::vector<glm::vec2> out;
    BuildWorldOutline(sceneObject()->transform().localToWorldMatrix(), out);
    return out;
}

engine::Bounds Collider2D::bounds() const {
    const std::vector<glm::vec2> outline = WorldOutline();
    // An edge chain without points ends up here and gets a box of zero size at the object's
    // position.
    if (outline.empty()) {
        const glm::vec3 p = sceneObject()->transform().position();
        return {glm::vec3(p.x, p.y, 0.0f), glm::vec3(0.0f)};
    }
    glm::vec2 lo = outline[0], hi = outline[0];
    for (const glm::vec2& p : outline) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return engine::Bounds::FromMinMax(glm::vec3(lo, 0.0f), glm::vec3(hi, 0.0f));
}

}  // namespace physics2d
