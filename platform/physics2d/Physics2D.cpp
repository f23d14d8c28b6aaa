#include "platform/physics2d/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics2d/Collider2D.h"

namespace physics2d {

namespace {

using Outline = std::vector<glm::vec2>;

float Cross(const glm::vec2& a, const glm::vec2& b) { return a.x * b.y - a.y * b.x; }

bool OnSegment(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

bool SegmentsIntersect(const glm::vec2& p1, const glm::vec2& p2, const glm::vec2& q1, const glm::vec2& q2) {
    const float d1 = Cross(q2 - q1, p1 - q1), d2 = Cross(q2 - q1, p2 - q1);
    const float d3 = Cross(p2 - p1, q1 - p1), d4 = Cross(p2 - p1, q2 - p1);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    return (d1 == 0 && OnSegment(p1, q1, q2)) || (d2 == 0 && OnSegment(p2, q1, q2)) ||
           (d3 == 0 && OnSegment(q1, p1, p2)) || (d4 == 0 && OnSegment(q2, p1, p2));
}

bool Inside(const glm::vec2& p, const Outline& poly) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const glm::vec2 &a = poly[i], &b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

float PointSegmentDistance(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

float SegmentDistance(const glm::vec2& p1, const glm::vec2& p2, const glm::vec2& q1, const glm::vec2& q2) {
    if (SegmentsIntersect(p1, p2, q1, q2)) return 0.0f;
    return std::min({PointSegmentDistance(p1, q1, q2), PointSegmentDistance(p2, q1, q2),
                     PointSegmentDistance(q1, p1, p2), PointSegmentDistance(q2, p1, p2)});
}

bool PolygonsOverlap(const Outline& a, const Outline& b) {
    if (a.size() < 3 || b.size() < 3) return false;
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t j = 0; j < b.size(); ++j)
            if (SegmentsIntersect(a[i], a[(i + 1) % a.size()], b[j], b[(j + 1) % b.size()])) return true;
    return Inside(a[0], b) || Inside(b[0], a);
}

struct Capsule {
    glm::vec2 a, b;
    float radius;
};

bool CapsuleOverlaps(const Capsule& c, const Outline& poly) {
    if (poly.size() < 3) return false;
    if (Inside(c.a, poly)) return true;
    for (size_t j = 0; j < poly.size(); ++j)
        if (SegmentDistance(c.a, c.b, poly[j], poly[(j + 1) % poly.size()]) <= c.radius) return true;
    return false;
}

glm::vec2 Rotate(const glm::vec2& v, float degrees) {
    if (degrees == 0.0f) return v;
    const float r = glm::radians(degrees), cs = std::cos(r), sn = std::sin(r);
    return {v.x * cs - v.y * sn, v.x * sn + v.y * cs};
}

void ForEachCollider(const std::function<void(Collider2D&)>& fn) {
    engine::SceneManager::ForEachObject([&](engine::SceneObject* o) {
        if (!o->activeInHierarchy() || o->IsDestroying()) return;
        for (Collider2D* c : o->GetComponents<Collider2D>())
            if (c->enabled()) fn(*c);
    });
}

}  // namespace

bool Physics2D::Passes(const Collider2D& c, const ContactFilter2D& filter) {
    if (c.isTrigger && !filter.useTriggers) return false;
    if (!filter.useLayerMask) return true;
    const int layer = c.sceneObject()->layer();
    return layer >= 0 && layer < 32 && (filter.layerMask & (int32_t{1} << layer)) != 0;
}

int Physics2D::OverlapBox(const glm::vec2& center, const glm::vec2& size, float angleDegrees,
                          const ContactFilter2D& filter, std::vector<Collider2D*>& results) {
    results.clear();
    const glm::vec2 h = size * 0.5f;
    const Outline box = {center + Rotate({-h.x, -h.y}, angleDegrees), center + Rotate({h.x, -h.y}, angleDegrees),
                         center + Rotate({h.x, h.y}, angleDegrees), center + Rotate({-h.x, h.y}, angleDegrees)};
    ForEachCollider([&](Collider2D& c) {
        if (Passes(c, filter) && PolygonsOverlap(box, c.WorldOutline())) results.push_back(&c);
    });
    return static_cast<int>(results.size());
}

int Physics2D::OverlapCapsule(const glm::vec2& center, const glm::vec2& size, CapsuleDirection2D direction,
                              float angleDegrees, int32_t layerMask, Collider2D** buffer, int capacity) {
    const bool vertical = direction == CapsuleDirection2D::Vertical;
    const float radius = (vertical ? size.x : size.y) * 0.5f;
    const float half = std::max(0.0f, (vertical ? size.y : size.x) * 0.5f - radius);
    const glm::vec2 axis = Rotate(vertical ? glm::vec2(0.0f, half) : glm::vec2(half, 0.0f), angleDegrees);
    const Capsule capsule{center - axis, center + axis, radius};
    ContactFilter2D filter;
    filter.SetLayerMask(layerMask);
    filter.useTriggers = true;
    int count = 0;
    ForEachCollider([&](Collider2D& c) {
        if (count < capacity && Passes(c, filter) && CapsuleOverlaps(capsule, c.WorldOutline())) buffer[count++] = &c;
    });
    return count;
}

}  // namespace physics2d
