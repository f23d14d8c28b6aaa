// Box queries among 10,000 box colliders spread over a 100 x 100 field: through the physics
// world's grid, against a scan of every registered collider's outline (the walk the grid saves),
// in alternating rounds. Also the heap allocations per query once warm, which must be none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "bench/BenchCompare.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Physics2D.h"

#include "bench/AllocationCounter.h"

using lkbench::allocations;

namespace {

using physics2d::Collider2D;
using physics2d::Physics2D;

constexpr int kSide = 100;

std::vector<Collider2D*> Field() {
    engine::Debug::SetConsoleOutput(false);
    engine::Engine::Reset();
    std::vector<Collider2D*> all;
    auto* root = engine::SceneObject::Create("Field");
    for (int i = 0; i < kSide * kSide; ++i) {
        auto* o = engine::SceneObject::Create("C", root);
        o->transform().SetPosition({static_cast<float>(i % kSide), static_cast<float>(i / kSide), 0.0f});
        o->SetLayer(10);
        auto* c = o->AddComponent<physics2d::BoxCollider2D>();
        c->size = {0.8f, 0.8f};
        all.push_back(c);
    }
    return all;
}

void BM_OverlapBoxAmongTenThousand(benchmark::State& state) {
    std::vector<Collider2D*> all = Field();
    physics2d::ContactFilter2D filter;
    filter.SetLayerMask(1 << 10);
    std::vector<Collider2D*> hits, scanned;
    hits.reserve(64);
    scanned.reserve(64);
    std::vector<glm::vec2> outline;
    int q = 0;
    auto center = [&] { return glm::vec2(static_cast<float>(q * 37 % kSide), static_cast<float>(q * 53 % kSide)); };
    Physics2D::OverlapBox(center(), {2.0f, 2.0f}, 0.0f, filter, hits);  // warm-up: the grid's cells exist
    long long before = 0, queries = 0, allocated = 0;
    lkbench::Compare(
        state, "physics: box query among 10,000 colliders (grid)", "scan of every collider's outline", 0.0,
        [&] {
            before = allocations.load();
            Physics2D::OverlapBox(center(), {2.0f, 2.0f}, 0.0f, filter, hits);
            allocated += allocations.load() - before;
            ++queries;
            benchmark::DoNotOptimize(hits.data());
        },
        [&] {
            // The bounding-box test alone over every collider, so the scan is the cheapest it can be.
            const glm::vec2 lo = center() - 1.0f, hi = center() + 1.0f;
            scanned.clear();
            for (Collider2D* c : all) {
                c->BuildWorldOutline(c->sceneObject()->transform().localToWorldMatrix(), outline);
                glm::vec2 a = outline[0], b = outline[0];
                for (const glm::vec2& p : outline) a = glm::min(a, p), b = glm::max(b, p);
                if (a.x <= hi.x && lo.x <= b.x && a.y <= hi.y && lo.y <= b.y) scanned.push_back(c);
            }
            benchmark::DoNotOptimize(scanned.data());
            ++q;
        });
    state.counters["allocations_per_query"] = queries ? static_cast<double>(allocated) / static_cast<double>(queries) : 0.0;
    state.counters["hits"] = static_cast<double>(hits.size());
    engine::Engine::Reset();
}
BENCHMARK(BM_OverlapBoxAmongTenThousand)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
