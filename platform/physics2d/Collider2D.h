#pragma once
// A 2D collision shape on a scene object. Shapes live in the plane of world x and y; the object's
// world z plays no part, so raising a sprite toward the camera never changes what it touches.
// An enabled collider on an active object sits in the physics world, which keeps its world
// outline until the collider's transform or shape changes.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Bounds.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace physics2d {

class Collider2D;

// How a collider's world outline is read: a closed polygon, an open chain of segments, or a
// circle whose outline is its one centre point with `PhysicsWorld2D::Entry::radius` around it.
enum class ShapeKind2D { Polygon = 0, Edge = 1, Circle = 2 };

// A shape value of a collider (offset, size, points): assigning a new value tells the physics
// world, which rebuilds the collider's world outline before the next query. Change it by
// assigning the whole value, not by writing into it.
template <typename T>
class ShapeField : public T {
public:
    ShapeField(Collider2D* owner, const T& v) : T(v), owner_(owner) {}
    ShapeField(const ShapeField&) = delete;
    ShapeField& operator=(const ShapeField&) = delete;
    ShapeField& operator=(const T& v);
    const T& value() const { return *this; }

private:
    Collider2D* owner_;
};

class Collider2D : public engine::Component, private engine::TransformWatcher {
public:
    Collider2D() = default;
    ~Collider2D() override;

    ShapeField<glm::vec2> offset{this, glm::vec2(0.0f)};
    bool isTrigger = false;

    // The outline in world x and y, in order around the shape.
    std::vector<glm::vec2> WorldOutline() const;
    // The same into `out` (emptied first), from the given world matrix of the object.
    virtual void BuildWorldOutline(const glm::mat4& world, std::vector<glm::vec2>& out) const = 0;
    virtual ShapeKind2D shapeKind() const { return ShapeKind2D::Polygon; }
    // The world radius round the outline's points (circles only).
    virtual float WorldRadius(const glm::mat4& /*world*/) const { return 0.0f; }
    engine::Bounds bounds() const;

    // The shape changed in a way an assignment did not announce.
    void ShapeChanged();

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Local shape points (offset already applied) placed in the world by the object's transform.
    static void ToWorld(const glm::mat4& world, const glm::vec2* local, size_t count, std::vector<glm::vec2>& out);
    // Local points shifted by `shift`, then placed in the world.
    static void ToWorld(const glm::mat4& world, const std::vector<glm::vec2>& local, const glm::vec2& shift,
                        std::vector<glm::vec2>& out);

private:
    friend class PhysicsWorld2D;
    void TransformChanged() override;

    uint32_t proxy_ = UINT32_MAX;  // the physics world's entry while registered
};

template <typename T>
ShapeField<T>& ShapeField<T>::operator=(const T& v) {
    T::operator=(v);
    owner_->ShapeChanged();
    return *this;
}

}  // namespace physics2d
