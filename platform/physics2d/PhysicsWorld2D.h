#pragma once
// The registry of the enabled 2D colliders: each has an entry with its cached world outline and
// bounding box, filed in a uniform grid of cells. A query brings changed entries up to date
// (only those whose transform or shape changed since), then looks only at the cells its box
// covers. Entries, cells and the query's scratch lists are reused, so queries allocate nothing
// once the grid has seen its cells. Shapes of other kinds join by implementing
// `Collider2D::BuildWorldOutline`; new queries build on `Candidates` and `SortInSceneOrder`.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics2d/Collider2D.h"

namespace physics2d {

class PhysicsWorld2D {
public:
    struct Entry {
        Collider2D* collider = nullptr;
        std::vector<glm::vec2> outline;  // world x and y
        ShapeKind2D kind = ShapeKind2D::Polygon;
        float radius = 0.0f;             // circles: around the one outline point
        glm::vec2 lo{0.0f}, hi{0.0f};    // bounding box of the outline
        glm::ivec2 cellLo{0}, cellHi{-1};  // cells the entry is filed in (none when lo > hi)
        bool oversized = false;            // filed in the list every query walks instead
        bool changed = false;
        uint32_t stamp = 0;
    };

    static PhysicsWorld2D& Instance();

    void Add(Collider2D* c);
    void Remove(Collider2D* c);
    void MarkChanged(Collider2D* c);

    // Entries whose bounding box meets [lo, hi] (touching counts), each once, in no set order.
    // The list is reused by the next call.
    const std::vector<const Entry*>& Candidates(const glm::vec2& lo, const glm::vec2& hi);
    // Puts colliders in the order of the depth-first walk of the loaded scenes.
    static void SortInSceneOrder(std::vector<Collider2D*>& colliders);

    size_t Count() const { return count_; }
    static constexpr float kCellSize = 1.0f;

private:
    PhysicsWorld2D() = default;
    void Clear();
    void Refresh(uint32_t id);
    void File(uint32_t id);
    void Unfile(uint32_t id);
    static int64_t Key(int x, int y) {
        return (static_cast<int64_t>(x) << 32) ^ static_cast<int64_t>(static_cast<uint32_t>(y));
    }

    std::vector<Entry> entries_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> changed_;
    std::vector<uint32_t> oversized_;
    std::unordered_map<int64_t, std::vector<uint32_t>> cells_;
    std::vector<const Entry*> candidates_;
    uint32_t stamp_ = 0;
    size_t count_ = 0;
};

}  // namespace physics2d
