#pragma once
// Small maps for the path finders: obstacles on the diamond grid as the map's authors set them
// up (a building with its "CellPoint" and a footprint collider tagged "ObjObstruct" whose local
// scale holds the size in cells), and a check that a leg never runs through a footprint.
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "framework/script/GameExUtility.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "tests/support/EngineTest.h"
#include "world/path/PathRequests.h"

namespace lktest {

inline glm::vec3 Tile(float x, float y) { return GameEx::GameExUtility::TilePos2WorldPos({x, y, 0}); }

// The same world point in x and y, to float rounding.
MATCHER_P(Near, p, "") { return std::fabs(arg.x - p.x) <= 1e-5f && std::fabs(arg.y - p.y) <= 1e-5f; }

// Queues one request of a character at `start` with a finder, serves it in one frame and gives
// the way points its callback received.
template <typename Finder>
std::vector<glm::vec3> ServeOne(const glm::vec3& start, const glm::vec3& target) {
    auto* actor = engine::SceneObject::Create("Actor");
    actor->transform().SetPosition(start);
    std::vector<glm::vec3> got;
    auto cb = std::make_shared<GameEx::FindCallBackDelegate::Native>([&](const std::vector<glm::vec3>& p) { got = p; });
    Finder::Instance()->FindPath(actor, target, GameEx::FindCallBackDelegate::FromNative(cb));
    engine::Engine::Step(0.02f);
    return got;
}

struct Footprint {
    std::array<glm::vec3, 4> corners;
};

class PathMap {
public:
    // A building whose footprint starts at tile (ox, oy) and covers sx by sy cells.
    engine::SceneObject* Obstacle(int ox, int oy, int sx, int sy, int layer = 12) {
        auto* building = engine::SceneObject::Create("Building");
        auto* cell = engine::SceneObject::Create("CellPoint", building);
        const glm::vec3 a = Tile(ox, oy);
        cell->transform().SetPosition(a);
        auto* obstacle = engine::SceneObject::Create("Obstruct", building);
        obstacle->SetTag("ObjObstruct");
        obstacle->SetLayer(layer);
        obstacle->transform().SetPosition(a);
        obstacle->transform().SetLocalScale({static_cast<float>(sx), static_cast<float>(sy), 1});
        Footprint f{{a, Tile(ox + sx, oy), Tile(ox + sx, oy + sy), Tile(ox, oy + sy)}};
        std::vector<glm::vec2> local;
        for (const glm::vec3& c : f.corners) {
            const glm::vec3 l = obstacle->transform().InverseTransformPoint(c);
            local.emplace_back(l.x, l.y);
        }
        obstacle->AddComponent<physics2d::PolygonCollider2D>()->points = local;
        footprints.push_back(f);
        return obstacle;
    }

    // Whether the segment runs through the inside of a footprint (touching its sides or corners
    // is walking along it).
    bool Crosses(const glm::vec3& a, const glm::vec3& b, const glm::vec3* allowedInside = nullptr) const {
        for (const Footprint& f : footprints) {
            // A target inside a footprint can only be reached by entering that one.
            if (allowedInside && DeepInside(f, *allowedInside)) continue;
            std::vector<float> cuts{0.0f, 1.0f};
            for (int i = 0; i < 4; ++i) {
                float t;
                if (Cut(a, b, f.corners[i], f.corners[(i + 1) % 4], t)) cuts.push_back(t);
            }
            std::sort(cuts.begin(), cuts.end());
            for (size_t i = 0; i + 1 < cuts.size(); ++i) {
                if (cuts[i + 1] - cuts[i] < 1e-4f) continue;
                const glm::vec3 m = a + (b - a) * ((cuts[i] + cuts[i + 1]) * 0.5f);
                if (DeepInside(f, m)) return true;
            }
        }
        return false;
    }

    bool PathCrosses(const glm::vec3& start, const std::vector<glm::vec3>& path) const {
        glm::vec3 from = start;
        for (const glm::vec3& p : path) {
            if (Crosses(from, p, &path.back())) return true;
            from = p;
        }
        return false;
    }

    std::vector<Footprint> footprints;

private:
    static float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }
    static bool Cut(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, float& t) {
        const glm::vec2 r(b - a), s(d - c), w(c - a);
        const float den = Cross(r, s);
        if (den == 0.0f) return false;
        t = Cross(w, s) / den;
        const float u = Cross(w, r) / den;
        return t > 0.0f && t < 1.0f && u >= 0.0f && u <= 1.0f;
    }
    // Inside by the tile coordinates, farther than a little from every side.
    static bool DeepInside(const Footprint& f, const glm::vec3& p) {
        const glm::vec3 t = GameEx::GameExUtility::WorldPos2TilePos(p, false);
        const glm::vec3 lo = GameEx::GameExUtility::WorldPos2TilePos(f.corners[0], false);
        const glm::vec3 hi = GameEx::GameExUtility::WorldPos2TilePos(f.corners[2], false);
        const float m = 0.01f;
        return t.x > lo.x + m && t.x < hi.x - m && t.y > lo.y + m && t.y < hi.y - m;
    }
};

// A test of one finder on a small map.
template <typename Finder>
class PathFinderFixture : public EngineTest {
protected:
    std::vector<glm::vec3> Serve(const glm::vec3& start, const glm::vec3& target) {
        return ServeOne<Finder>(start, target);
    }
    PathMap map;
};

}  // namespace lktest
