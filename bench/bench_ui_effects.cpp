// The UI's per-frame hot paths: the tween engine advancing 1,000 tweens and 100 sequences, and
// the outline effect rewriting a 1,000-character text. Each is compared with an anchor doing the
// same writes with no engine in between (a bare loop over the same objects; a bare copy of the
// stream eleven times), in alternating rounds, and counts the hot path's allocations per round,
// which must be 0 once warm. Targets: the engine's frame within ten times the bare writes (it
// eases, loops and checks handles for every tween), the outline within four times the copy.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/BenchCompare.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/VertexHelper.h"
#include "platform/ui/tween/TweenEngine.h"
#include "ui/texteffects/OutlineEx.h"

namespace {

constexpr int kTweens = 1000;
constexpr int kSequences = 100;

// Counts the allocations of the calls it wraps only, so an anchor's own do not count.
struct AllocationTally {
    long long total = 0;
    template <typename Fn>
    void Run(Fn&& fn) {
        const long long before = lkbench::allocations.load();
        fn();
        total += lkbench::allocations.load() - before;
    }
};

// Endless loops, so the set stays the same from frame to frame.
void MakeTweens(std::vector<engine::SceneObject*>& objs, std::vector<float>& sink) {
    sink.assign(kSequences, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        auto* o = engine::SceneObject::Create("T");
        objs.push_back(o);
        ui::TweenEngine::LocalMoveX(*o, 100.0f, 1.0f).SetLoops(-1, ui::LoopType::Yoyo);
    }
    for (int i = 0; i < kSequences; ++i) {
        ui::Sequence s = ui::TweenEngine::CreateSequence();
        s.Insert(0.0f, ui::TweenEngine::To(0.5f, [&sink, i](float e) { sink[size_t(i)] = e; }).SetLoops(-1));
        s.Insert(0.25f, ui::TweenEngine::Scale(*objs[size_t(i)], {2, 2, 2}, 0.5f).SetLoops(-1));
    }
}

void BM_TweenEngineFrame(benchmark::State& state) {
    engine::Engine::Reset();
    std::vector<engine::SceneObject*> objs;
    std::vector<float> sink;
    MakeTweens(objs, sink);
    // The anchor's own objects, moved by hand to the same kinds of values.
    std::vector<engine::SceneObject*> bare;
    for (int i = 0; i < kTweens; ++i) bare.push_back(engine::SceneObject::Create("B"));
    std::vector<float> bareSink(kSequences, 0.0f);
    engine::Time::deltaTime = engine::Time::unscaledDeltaTime = 1.0f / 60.0f;
    engine::Time::frameCount = 1;
    ui::TweenEngine::Tick();  // warm-up
    AllocationTally allocs;
    float t = 0.0f;
    lkbench::Compare(
        state, "tween engine: 1000 tweens + 100 sequences, one frame", "bare loop writing the same values", 0.1,
        [&] { allocs.Run([] { ui::TweenEngine::Tick(); }); },
        [&] {
            t += 1.0f / 60.0f;
            const float f = t - float(int(t));
            for (auto* o : bare) {
                glm::vec3 p = o->transform().localPosition();
                p.x = 100.0f * (int(t) % 2 ? 1.0f - f : f);
                o->transform().SetLocalPosition(p);
            }
            for (int i = 0; i < kSequences; ++i) {
                bareSink[size_t(i)] = f;
                bare[size_t(i)]->transform().SetLocalScale(glm::vec3(1.0f + f));
            }
            benchmark::ClobberMemory();
        });
    state.counters["allocs_per_frame"] = double(allocs.total) / double(state.iterations());
    state.counters["tweens"] = kTweens + 2 * kSequences;
    engine::Engine::Reset();
}
BENCHMARK(BM_TweenEngineFrame)->Unit(benchmark::kMicrosecond);

std::vector<ui::UIVertex> Quads(int characters) {
    std::vector<ui::UIVertex> v(static_cast<size_t>(characters) * 4);
    for (size_t i = 0; i < v.size(); ++i) v[i].position = {float(i), 0.0f, 0.0f};
    return v;
}

void BM_OutlineExThousandCharacters(benchmark::State& state) {
    engine::Engine::Reset();
    auto* obj = ui::RectTransform::Create("Label")->sceneObject();
    obj->AddComponent<ui::Text>()->SetFontSize(38);
    auto* outline = obj->AddComponent<Corvo::OutlineEx>();
    const std::vector<ui::UIVertex> glyphs = Quads(1000);
    ui::VertexHelper vh;
    auto fill = [&] {
        vh.Clear();
        for (size_t i = 0; i < glyphs.size(); i += 4) {
            const ui::UIVertex quad[4] = {glyphs[i], glyphs[i + 1], glyphs[i + 2], glyphs[i + 3]};
            vh.AddUIVertexQuad(quad);
        }
    };
    for (int i = 0; i < 2; ++i) {  // warm-up: the pooled list and the helper grow once
        fill();
        outline->ModifyMesh(vh);
    }
    // The anchor: the same triangle stream copied eleven times, with no effect logic.
    const std::vector<ui::UIVertex> stream(6000);
    std::vector<ui::UIVertex> out;
    out.reserve(stream.size() * 11);
    AllocationTally allocs;
    lkbench::Compare(
        state, "OutlineEx on a 1000-character text", "bare copy of the stream eleven times", 0.25,
        [&] {
            allocs.Run([&] {
                fill();
                outline->ModifyMesh(vh);
            });
            benchmark::DoNotOptimize(vh.currentVertCount());
        },
        [&] {
            out.clear();
            for (size_t i = 0; i < glyphs.size(); i += 4)  // the same fill as the hot path
                for (int k : {0, 1, 2, 2, 3, 0}) out.push_back(glyphs[i + size_t(k)]);
            for (int k = 0; k < 10; ++k)
                for (size_t j = 0; j < stream.size(); ++j) out.push_back(out[j]);
            benchmark::DoNotOptimize(out.data());
        });
    state.counters["allocs_per_rebuild"] = double(allocs.total) / double(state.iterations());
    state.counters["vertices_out"] = vh.currentVertCount();
    engine::Engine::Reset();
}
BENCHMARK(BM_OutlineExThousandCharacters)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
