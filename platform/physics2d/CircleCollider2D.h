#pragma once
// A circle of `radius` round `offset` in the object's local plane. Its world radius follows the
// larger of the object's world x and y scales, so a scaled marker keeps a round shape.
#include "platform/physics2d/Collider2D.h"

namespace physics2d {

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float r) {
        radius_ = r;
        ShapeChanged();
    }

    void BuildWorldOutline(const glm::mat4& world, std::vector<glm::vec2>& out) const override;
    ShapeKind2D shapeKind() const override { return ShapeKind2D::Circle; }
    float WorldRadius(const glm::mat4& world) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace physics2d
