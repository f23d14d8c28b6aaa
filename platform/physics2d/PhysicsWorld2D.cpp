/*
 * Files colliders in a uniform grid and answers box queries from it. Add and MarkChanged only
 * queue an entry; the next Candidates call refreshes the queue, refiles entries whose cells
 * changed and then gathers matches. A collider holds the index of its entry in proxy_, with
 * UINT32_MAX meaning unregistered, and freed slots are reused rather than erased so that the other
 * indices stay valid. An entry is filed either in cells or in the oversized list, or nowhere when
 * its shape has too few points.
 */
#include "platform/physics2d/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics2d/Collider2D.h"

namespace physics2d {

namespace {
// A shape wider than this many cells is walked by every query rather than filed cell by cell.
constexpr int64_t kMaxCells = 1024;
// Cell numbers below this bound fit in an int (at most about 2.147e9), so the casts in CellRange
// cannot overflow.
constexpr float kCellLimit = 1.0e9f;

// Gives the inclusive range of cells a box covers, or false when it is too far out or covers too
// many. Floor, not truncation, puts -0.5 in cell -1: a box from (-0.5, 0.2) to (1.5, 0.8) covers x
// -1..1 and y 0..0, three cells.
bool CellRange(const glm::vec2& lo, const glm::vec2& hi, glm::ivec2& cellLo, glm::ivec2& cellHi) {
    const float inv = 1.0f / PhysicsWorld2D::kCellSize;
    const glm::vec2 a = glm::floor(lo * inv), b = glm::floor(hi * inv);
    // Written as a negated "less than" so that NaN, which fails every comparison, is refused too.
    for (int i = 0; i < 2; ++i)
        if (!(std::fabs(a[i]) < kCellLimit && std::fabs(b[i]) < kCellLimit)) return false;
    cellLo = glm::ivec2(a);
    cellHi = glm::ivec2(b);
    // The product can exceed 32 bits, hence int64_t. A range of 32 by 32 cells is just accepted;
    // 33 by 32 is not.
    return (static_cast<int64_t>(cellHi.x) - cellLo.x + 1) * (static_cast<int64_t>(cellHi.y) - cellLo.y + 1) <=
           kMaxCells;
}

// Position of the collider in its object's component list; one that is not found gets the list's
// size and so sorts last.
size_t ComponentIndex(const Collider2D* c) {
    const auto& list = c->sceneObject()->components();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == c) return i;
    return list.size();
}
}  // namespace

PhysicsWorld2D& PhysicsWorld2D::Instance() {
    static PhysicsWorld2D* world = [] {
        // Never deleted, so the world remains usable while static objects are destroyed at exit.
        // The reset hook is added once, together with the world.
        auto* w = new PhysicsWorld2D();
        engine::Engine::AddResetHook([w] { w->Clear(); });
        return w;
    }();
    return *world;
}

void PhysicsWorld2D::Clear() {
    // Colliders that outlive the reset must forget their index, or a later Add would take them for
    // registered and return.
    for (Entry& e : entries_)
        if (e.collider) e.collider->proxy_ = UINT32_MAX;
    entries_.clear();
    free_.clear();
    changed_.clear();
    oversized_.clear();
    cells_.clear();
    candidates_.clear();
    count_ = 0;
}

void PhysicsWorld2D::Add(Collider2D* c) {
    if (c->proxy_ != UINT32_MAX) return;
    uint32_t id;
    if (!free_.empty()) {
        id = free_.back();
        free_.pop_back();
    } else {
        id = static_cast<uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[id];
    e.collider = c;
    e.outline.clear();
    // An empty range (0 to -1) means "filed nowhere"; a reused slot must start that way, so that
    // the first Refresh notices any real range.
    e.cellLo = glm::ivec2(0);
    e.cellHi = glm::ivec2(-1);
    e.oversized = false;
    e.changed = false;
    c->proxy_ = id;
    ++count_;
    MarkChanged(c);
}

void PhysicsWorld2D::Remove(Collider2D* c) {
    const uint32_t id = c->proxy_;
    // The second test makes sure that the slot still belongs to this collider.
    if (id >= entries_.size() || entries_[id].collider != c) return;
    Unfile(id);
    Entry& e = entries_[id];
    // A queued id has to leave the queue, since Refresh would otherwise follow the null collider.
    if (e.changed) changed_.erase(std::find(changed_.begin(), changed_.end(), id));
    e.changed = false;
    e.collider = nullptr;
    c->proxy_ = UINT32_MAX;
    free_.push_back(id);
    --count_;
}

void PhysicsWorld2D::MarkChanged(Collider2D* c) {
    const uint32_t id = c->proxy_;
    // The flag keeps each id in the queue at most once, however often its collider changes between
    // queries.
    if (id >= entries_.size() || entries_[id].collider != c || entries_[id].changed) return;
    entries_[id].changed = true;
    changed_.push_back(id);
}

void PhysicsWorld2D::Refresh(uint32_t id) {
    Entry& e = entries_[id];
    e.changed = false;
    const glm::mat4& world = e.collider->sceneObject()->transform().localToWorldMatrix();
    e.collider->BuildWorldOutline(world, e.outline);
    e.kind = e.collider->shapeKind();
    e.radius = e.kind == ShapeKind2D::Circle ? std::fabs(e.collider->WorldRadius(world)) : 0.0f;
    // With fewer points than this, the range stays empty and no query finds the entry; a polygon
    // of two points is one such case.
    const size_t minimum = e.kind == ShapeKind2D::Polygon ? 3 : e.kind == ShapeKind2D::Edge ? 2 : 1;
    glm::ivec2 cellLo(0), cellHi(-1);
    bool oversized = false;
    if (e.outline.size() >= minimum) {
        e.lo = e.hi = e.outline[0];
        for (const glm::vec2& p : e.outline) {
            e.lo = glm::min(e.lo, p);
            e.hi = glm::max(e.hi, p);
        }
        // A circle's outline is its centre alone: centre (2, 3) with radius 0.5 gives a box from
        // (1.5, 2.5) to (2.5, 3.5).
        e.lo -= glm::vec2(e.radius);
        e.hi += glm::vec2(e.radius);
        oversized = !CellRange(e.lo, e.hi, cellLo, cellHi);
        // CellRange may have written a range before refusing it; emptying it keeps the entry out
        // of the cells.
        if (oversized) cellLo = glm::ivec2(0), cellHi = glm::ivec2(-1);
    }
    // A small move inside the same cells ends here, with only the outline and box updated.
    if (oversized == e.oversized && cellLo == e.cellLo && cellHi == e.cellHi) return;
    // Unfile reads the old range, so it must run before the new one is stored.
    Unfile(id);
    e.cellLo = cellLo;
    e.cellHi = cellHi;
    e.oversized = oversized;
    File(id);
}

void PhysicsWorld2D::File(uint32_t id) {
    Entry& e = entries_[id];
    if (e.oversized) {
        oversized_.push_back(id);
        return;
    }
    for (int x = e.cellLo.x; x <= e.cellHi.x; ++x)
        for (int y = e.cellLo.y; y <= e.cellHi.y; ++y) cells_[Key(x, y)].push_back(id);
}

void PhysicsWorld2D::Unfile(uint32_t id) {
    Entry& e = entries_[id];
    // Moves the last id into the gap, which is quick but gives up the order within a cell.
    auto drop = [id](std::vector<uint32_t>& list) {
        auto it = std::find(list.begin(), list.end(), id);
        if (it == list.end()) return;
        *it = list.back();
        list.pop_back();
    };
    if (e.oversized) drop(oversized_);
    for (int x = e.cellLo.x; x <= e.cellHi.x; ++x)
        for (int y = e.cellLo.y; y <= e.cellHi.y; ++y)
            if (auto it = cells_.find(Key(x, y)); it != cells_.end()) drop(it->second);
    e.oversized = false;
    e.cellLo = glm::ivec2(0);
    e.cellHi = glm::ivec2(-1);
}

// The returned pointers lead into entries_, so they hold only until a collider is added, as that
// can move the entries.
const std::vector<const PhysicsWorld2D::Entry*>& PhysicsWorld2D::Candidates(const glm::vec2& lo,
                                                                          const glm::vec2& hi) {
    for (size_t i = 0; i < changed_.size(); ++i) Refresh(changed_[i]);
    changed_.clear();
    candidates_.clear();
    // When the counter wraps to 0, old stamps are wiped so that none can match by chance. Current
    // stamps start at 1, so a new entry's 0 never matches.
    if (++stamp_ == 0) {
        for (Entry& e : entries_) e.stamp = 0;
        stamp_ = 1;
    }
    // A shape filed in four cells comes up four times; the stamp lets it through once.
    auto consider = [&](uint32_t id) {
        Entry& e = entries_[id];
        if (e.stamp == stamp_) return;
        e.stamp = stamp_;
        if (e.lo.x <= hi.x && lo.x <= e.hi.x && e.lo.y <= hi.y && lo.y <= e.hi.y) candidates_.push_back(&e);
    };
    // Oversized entries hold no cells, so neither path below would reach them.
    for (uint32_t id : oversized_) consider(id);
    glm::ivec2 cellLo, cellHi;
    if (!CellRange(lo, hi, cellLo, cellHi)) {
        // A query box too large for the grid looks at every filed entry.
        for (uint32_t id = 0; id < entries_.size(); ++id)
            if (entries_[id].collider && entries_[id].cellLo.x <= entries_[id].cellHi.x) consider(id);
        return candidates_;
    }
    for (int x = cellLo.x; x <= cellHi.x; ++x)
        for (int y = cellLo.y; y <= cellHi.y; ++y)
            if (auto it = cells_.find(Key(x, y)); it != cells_.end())
                for (uint32_t id : it->second) consider(id);
    return candidates_;
}

void PhysicsWorld2D::SortInSceneOrder(std::vector<Collider2D*>& colliders) {
    std::sort(colliders.begin(), colliders.end(), [](const Collider2D* a, const Collider2D* b) {
        if (a->sceneObject() == b->sceneObject()) return ComponentIndex(a) < ComponentIndex(b);
        return engine::SceneObject::InSceneOrder(a->sceneObject(), b->sceneObject());
    });
}

}  // namespace physics2d
