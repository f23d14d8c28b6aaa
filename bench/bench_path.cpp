// Both path finders on a 200 x 200-tile map with 100 to 500 rectangular obstacles, and random
// start and target cells off the obstacles. Figures per request: the time, the line casts, the
// share of paths that end at the target without running through a footprint, and the path
// length against a grid A* written here (8 neighbours, no corner cutting, octile heuristic) on
// the same cells; the A* is also the time anchor. A last suite times one line cast against 500
// colliders, anchored by the same segment tested against every collider's outline in turn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchCompare.h"
#include "framework/script/GameExUtility.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/physics2d/Shape2D.h"
#include "world/path/PathFinder.h"
#include "world/path/PathFinder2.h"
#include "world/path/TargetPos.h"

namespace {

using GameEx::GameExUtility;
// Compares two way-point finders with a grid search on one random tile map, then times a single
// line cast against a linear scan. BenchMap holds each obstacle twice, as blocked cells for its
// own A* and as a tagged polygon collider in the scene, so both sides face the same footprints.
// BM_Path sends every start and target pair through Request, checks the returned way points
// against the footprints, and then runs A* on the same cells. Finders and scene are process-wide,
// so each map begins with an engine reset and the requests run one at a time.
constexpr int kSide = 200;
constexpr int kPairs = 200;

glm::vec3 Tile(float x, float y) { return GameExUtility::TilePos2WorldPos({x, y, 0}); }

struct Rect {
    int x, y, w, h;
};

class BenchMap {
public:
    // The seed fixes the map and the pairs, so both finders meet the same task when they are given
    // the same seed and obstacle count.
    explicit BenchMap(int obstacles, unsigned seed) : blocked_(kSide * kSide, 0) {
        engine::Engine::Reset();
        std::mt19937 rng(seed);
        std::uniform_int_distribution<int> pos(2, kSide - 8), size(1, 5);
        int guard = 0;
        // Random placement can fail on a crowded map, so attempts are capped: for 100 obstacles
        // the loop stops after 9,999 tries. The map may then hold fewer than requested, which is
        // why the reports read obstacles() instead of the benchmark argument.
        while (static_cast<int>(rects_.size()) < obstacles && ++guard < obstacles * 100) {
            // Braced initialisers are evaluated left to right, so x, y, w and h take their draws
            // in that order.
            const Rect r{pos(rng), pos(rng), size(rng), size(rng)};
            // The margin of 1 leaves a ring of free cells round every footprint, so any obstacle
            // can be walked round and no start is walled in. A rectangle on cells 10 to 12 keeps
            // the next one in its row from starting before cell 14.
            if (Free(r, 1)) Place(r);
        }
        std::uniform_int_distribution<int> cell(0, kSide - 1);
        // This loop has no cap. It ends because 500 footprints of at most 25 cells cover no more
        // than 12,500 of the 40,000 cells. Equal ends are rejected, so the A* cost used as a
        // divisor later is above zero.
        while (static_cast<int>(pairs_.size()) < kPairs) {
            const glm::ivec2 a(cell(rng), cell(rng)), b(cell(rng), cell(rng));
            if (!Blocked(a) && !Blocked(b) && a != b) pairs_.push_back({a, b});
        }
        GameEx::TargetPos::Instance();
        GameEx::PathFinder::Instance()->isDebugLine = false;
        GameEx::PathFinder2::Instance()->isDebugLine = false;
    }

    // The centre of a cell, in world coordinates.
    static glm::vec3 Centre(const glm::ivec2& c) { return Tile(c.x + 0.5f, c.y + 0.5f); }
    const std::vector<std::pair<glm::ivec2, glm::ivec2>>& pairs() const { return pairs_; }
    // Cells outside the map count as blocked, which lets Free and AStar probe neighbours without
    // bounds checks of their own. The range tests must stay ahead of the lookup, since they keep
    // the row-major index inside blocked_.
    bool Blocked(const glm::ivec2& c) const {
        return c.x < 0 || c.y < 0 || c.x >= kSide || c.y >= kSide || blocked_[c.y * kSide + c.x];
    }
    int obstacles() const { return static_cast<int>(rects_.size()); }

    // Through the inside of a footprint, other than one holding the target.
    bool PathCrosses(glm::vec3 from, const std::vector<glm::vec3>& path) const {
        for (const glm::vec3& p : path) {
            const glm::vec3 a = GameExUtility::WorldPos2TilePos(from, false), b = GameExUtility::WorldPos2TilePos(p, false);
            // Eight samples per tile, with at least two steps so that even a very short leg gets
            // its midpoint tested. A leg of 3 tiles gives 24 steps and 23 inner samples, 0.125
            // tile apart; the end points are not sampled.
            const int steps = std::max(2, static_cast<int>(glm::length(glm::vec2(b - a)) * 8));
            for (int i = 1; i < steps; ++i) {
                const glm::vec3 q = a + (b - a) * (static_cast<float>(i) / steps);
                if (Inside(q, path.back())) return true;
            }
            from = p;
        }
        return false;
    }

    // Tile length of a path from the start.
    static double Length(glm::vec3 from, const std::vector<glm::vec3>& path) {
        double len = 0;
        for (const glm::vec3& p : path) {
            const glm::vec3 a = GameExUtility::WorldPos2TilePos(from, false), b = GameExUtility::WorldPos2TilePos(p, false);
            len += glm::length(glm::vec2(b - a));
            from = p;
        }
        return len;
    }

    // 8-neighbour A* over cell centres; -1 without a path.
    double AStar(const glm::ivec2& s, const glm::ivec2& t) const {
        const double kDiag = std::sqrt(2.0);
        // Cost on an empty grid: 5 across and 2 up gives 5 + 0.414 * 2 = 5.83, two diagonal steps
        // and three straight ones. Obstacles can only lengthen that, so the estimate never exceeds
        // the real cost and the result is the shortest grid path.
        auto h = [&](const glm::ivec2& c) {
            const double dx = std::abs(c.x - t.x), dy = std::abs(c.y - t.y);
            return std::max(dx, dy) + (kDiag - 1) * std::min(dx, dy);
        };
        // Reuses the member's storage from one call to the next. Because this const method writes
        // to it, two searches on one map must not overlap.
        g_.assign(kSide * kSide, INFINITY);
        using Node = std::pair<double, int>;
        std::priority_queue<Node, std::vector<Node>, std::greater<>> open;
        g_[s.y * kSide + s.x] = 0;
        open.push({h(s), s.y * kSide + s.x});
        while (!open.empty()) {
            const auto [f, id] = open.top();
            open.pop();
            const glm::ivec2 c(id % kSide, id / kSide);
            // With this estimate a cell's cost is final when it leaves the queue, so the search
            // can stop here and not when the target is first pushed.
            if (c == t) return g_[id];
            // The queue cannot lower an entry's key, so an improved cell is pushed again and its
            // older entry stays behind. Subtracting the estimate recovers the cost the entry was
            // pushed with; if that is above the current cost, the entry is stale. The tolerance
            // absorbs rounding from adding and subtracting h.
            if (f - h(c) > g_[id] + 1e-9) continue;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    if (!dx && !dy) continue;
                    const glm::ivec2 n(c.x + dx, c.y + dy);
                    // A diagonal step needs both cells beside it free as well, otherwise the route
                    // would clip the corner of a footprint.
                    if (Blocked(n) || (dx && dy && (Blocked({c.x + dx, c.y}) || Blocked({c.x, c.y + dy})))) continue;
                    const double ng = g_[id] + (dx && dy ? kDiag : 1.0);
                    const int nid = n.y * kSide + n.x;
                    if (ng < g_[nid]) {
                        g_[nid] = ng;
                        open.push({ng + h(n), nid});
                    }
                }
        }
        return -1;
    }

private:
    // The margin widens only the cell test, not the edge test above it. Blocked reports cells
    // beyond the map as taken, so a margin that reaches over the border also refuses the
    // rectangle.
    bool Free(const Rect& r, int margin) const {
        if (r.x + r.w >= kSide || r.y + r.h >= kSide) return false;
        for (int x = r.x - margin; x < r.x + r.w + margin; ++x)
            for (int y = r.y - margin; y < r.y + r.h + margin; ++y)
                if (Blocked({x, y})) return false;
        return true;
    }
    // Writes the footprint in all three forms together: the rectangle for Inside, the cells for
    // AStar and the collider for the finders. A change to one has to be made to the others, or the
    // length ratio compares different maps.
    void Place(const Rect& r) {
        rects_.push_back(r);
        for (int x = r.x; x < r.x + r.w; ++x)
            for (int y = r.y; y < r.y + r.h; ++y) blocked_[y * kSide + x] = 1;
        auto* building = engine::SceneObject::Create("Building");
        auto* cell = engine::SceneObject::Create("CellPoint", building);
        const glm::vec3 a = Tile(r.x, r.y);
        cell->transform().SetPosition(a);
        auto* o = engine::SceneObject::Create("Obstruct", building);
        o->SetTag("ObjObstruct");
        o->SetLayer(12);
        o->transform().SetPosition(a);
        o->transform().SetLocalScale({static_cast<float>(r.w), static_cast<float>(r.h), 1});
        std::vector<glm::vec2> local;
        for (const glm::vec3& c : {a, Tile(r.x + r.w, r.y), Tile(r.x + r.w, r.y + r.h), Tile(r.x, r.y + r.h)}) {
            // The corners are taken back through the object's own transform, so position and scale
            // have to be set before this. The local points then land on the tile corners again
            // whatever the scale is.
            const glm::vec3 l = o->transform().InverseTransformPoint(c);
            local.emplace_back(l.x, l.y);
        }
        o->AddComponent<physics2d::PolygonCollider2D>()->points = local;
    }
    bool Inside(const glm::vec3& tile, const glm::vec3& target) const {
        const glm::vec3 tt = GameExUtility::WorldPos2TilePos(target, false);
        for (const Rect& r : rects_) {
            // Shrinks each footprint a little so that a path running along an edge or touching a
            // corner does not count as crossing. A rectangle at x = 10 with width 3 is entered
            // between 10.02 and 12.98.
            const float m = 0.02f;
            auto in = [&](const glm::vec3& q) {
                return q.x > r.x + m && q.x < r.x + r.w - m && q.y > r.y + m && q.y < r.y + r.h - m;
            };
            // A footprint that also holds the target is exempt, but only that one; the sample is
            // still tested against the rest.
            if (in(tile) && !in(tt)) return true;
        }
        return false;
    }

    std::vector<char> blocked_;
    std::vector<Rect> rects_;
    std::vector<std::pair<glm::ivec2, glm::ivec2>> pairs_;
    mutable std::vector<double> g_;
};

// One request of a finder from a to b; the way points.
template <typename Finder>
const std::vector<glm::vec3>& Request(const glm::vec3& a, const glm::vec3& b);

// The result is a reference to the finder's own list, which the next request clears, so the caller
// must finish with it first. The cast counter is zeroed here because BM_Path adds it up after each
// request.
template <>
const std::vector<glm::vec3>& Request<GameEx::PathFinder>(const glm::vec3& a, const glm::vec3& b) {
    auto* f = GameEx::PathFinder::Instance();
    GameEx::TargetPos::Instance()->SetPos(b);
    f->mFindPathList.clear();
    f->castCount = 0;
    f->RaycastPath2(a, b, true);
    return f->mFindPathList;
}

template <>
const std::vector<glm::vec3>& Request<GameEx::PathFinder2>(const glm::vec3& a, const glm::vec3& b) {
    GameEx::TargetPos::Instance()->SetPos(b);
    return GameEx::PathFinder2::Instance()->FindPathNow(a, b);
}

template <typename Finder>
void BM_Path(benchmark::State& state, const char* name) {
    BenchMap map(static_cast<int>(state.range(0)), 7);
    double hotSeconds = 0, anchorSeconds = 0, casts = 0, reached = 0, ratio = 0;
    int measured = 0, requests = 0;
    for (auto _ : state) {
        for (const auto& [s, t] : map.pairs()) {
            const glm::vec3 a = BenchMap::Centre(s), b = BenchMap::Centre(t);
            const std::vector<glm::vec3>* path = nullptr;
            // Only the request is inside the timer. The checks and the length below would
            // otherwise be charged to the finder.
            hotSeconds += lkbench::Time([&] { path = &Request<Finder>(a, b); });
            // The empty test guards back(). The last way point must equal the target exactly, so a
            // path that stops just short counts as not reached; its time and casts still enter the
            // averages.
            const bool ok = !path->empty() && path->back() == b && !map.PathCrosses(a, *path);
            const double len = BenchMap::Length(a, *path);
            casts += Finder::Instance()->castCount;
            double best = -1;
            anchorSeconds += lkbench::Time([&] { best = map.AStar(s, t); });
            ++requests;
            if (ok) {
                ++reached;
                if (best > 0) {
                    // The ratio can fall below 1, because way points are not bound to eight
                    // directions. For an offset of 5 by 2 tiles the straight line is 5.39 against
                    // 5.83 on the grid, a ratio of 0.92.
                    ratio += len / best;
                    ++measured;
                }
            }
        }
    }
    lkbench::Report(state, std::string(name) + " request, " + std::to_string(map.obstacles()) + " obstacles",
                    "grid A* 8-neighbour, same cells", hotSeconds, anchorSeconds, 1.0,
                    static_cast<double>(map.pairs().size()));
    state.counters["obstacles"] = map.obstacles();
    state.counters["casts_per_request"] = casts / std::max(requests, 1);
    state.counters["reached_share"] = reached / std::max(requests, 1);
    state.counters["length_vs_astar"] = measured ? ratio / measured : 0.0;
}

void BM_PathFinder(benchmark::State& state) { BM_Path<GameEx::PathFinder>(state, "PathFinder"); }
void BM_PathFinder2(benchmark::State& state) { BM_Path<GameEx::PathFinder2>(state, "PathFinder2"); }

void BM_LinecastAgainst500(benchmark::State& state) {
    BenchMap map(500, 11);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> u(0, kSide);
    std::vector<std::pair<glm::vec2, glm::vec2>> lines;
    for (int i = 0; i < 256; ++i) {
        const glm::vec3 a = Tile(u(rng), u(rng)), b = Tile(u(rng), u(rng));
        lines.push_back({{a.x, a.y}, {b.x, b.y}});
    }
    // Outlines are built once before the timing, so the anchor pays for the segment tests and not
    // for transforming corners.
    std::vector<std::vector<glm::vec2>> outlines;
    for (engine::SceneObject* o : engine::SceneObject::FindGameObjectsWithTag("ObjObstruct"))
        outlines.push_back(o->GetComponent<physics2d::PolygonCollider2D>()->WorldOutline());
    physics2d::RaycastHit2D hits[10];
    size_t i = 0;
    int found = 0;
    lkbench::Compare(
        state, "Linecast, 500 colliders", "segment against every outline", 1.0,
        [&] {
            const auto& [a, b] = lines[i++ % lines.size()];
            // The mask 0x3000 has bits 12 and 13 set; Place puts the obstacles on layer 12. At
            // most ten hits fit in the buffer.
            found += physics2d::Physics2D::Linecast(a, b, 0x3000, hits, 10);
        },
        [&] {
            const auto& [a, b] = lines[i % lines.size()];
            physics2d::SegmentHit h;
            for (const auto& o : outlines)
                found += physics2d::ShapeSegmentCast({physics2d::ShapeKind2D::Polygon, o.data(), o.size(), 0}, a, b, h);
        });
    benchmark::DoNotOptimize(found);
}

}  // namespace

// Three iterations of 200 pairs make 600 requests for each obstacle count, each followed by an A*
// run.
BENCHMARK(BM_PathFinder)->Arg(100)->Arg(300)->Arg(500)->Unit(benchmark::kMicrosecond)->Iterations(3);
BENCHMARK(BM_PathFinder2)->Arg(100)->Arg(300)->Arg(500)->Unit(benchmark::kMicrosecond)->Iterations(3);
BENCHMARK(BM_LinecastAgainst500)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
