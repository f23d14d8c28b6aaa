// The UI's per-frame hot paths: the tween engine advancing 1,000 tweens and 100 sequences, and
// the outline effect rewriting a 1,000-character text. Each reports allocations per iteration
// (counted by a global operator new), which must be 0 once warm; the anchor is a plain loop
// writing the same values with no engine in between.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/VertexHelper.h"
#include "platform/ui/tween/TweenEngine.h"
#include "ui/texteffects/OutlineEx.h"

namespace {
std::atomic<long long> gAllocations{0};
}  // namespace

void* operator new(size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

constexpr int kTweens = 1000;
constexpr int kSequences = 100;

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
    engine::Time::deltaTime = engine::Time::unscaledDeltaTime = 1.0f / 60.0f;
    engine::Time::frameCount = 1;
    ui::TweenEngine::Tick();  // warm-up
    long long before = gAllocations.load();
    for (auto _ : state) {
        ui::TweenEngine::Tick();
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(gAllocations.load() - before) / double(state.iterations()));
    state.counters["tweens"] = kTweens + 2 * kSequences;
    engine::Engine::Reset();
}
BENCHMARK(BM_TweenEngineFrame);

// The anchor: the same objects moved by a bare loop.
void BM_TweenAnchorBareLoop(benchmark::State& state) {
    engine::Engine::Reset();
    std::vector<engine::SceneObject*> objs;
    for (int i = 0; i < kTweens + kSequences; ++i) objs.push_back(engine::SceneObject::Create("T"));
    float t = 0.0f;
    for (auto _ : state) {
        t += 1.0f / 60.0f;
        for (auto* o : objs) {
            glm::vec3 p = o->transform().localPosition();
            p.x = 100.0f * (t - float(int(t)));
            o->transform().SetLocalPosition(p);
        }
        benchmark::ClobberMemory();
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_TweenAnchorBareLoop);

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
    fill();
    outline->ModifyMesh(vh);  // warm-up: the pooled list and the helper grow once
    fill();
    outline->ModifyMesh(vh);
    long long before = gAllocations.load();
    for (auto _ : state) {
        fill();
        outline->ModifyMesh(vh);
        benchmark::DoNotOptimize(vh.currentVertCount());
    }
    state.counters["allocs_per_rebuild"] =
        benchmark::Counter(double(gAllocations.load() - before) / double(state.iterations()));
    state.counters["vertices_out"] = vh.currentVertCount();
    engine::Engine::Reset();
}
BENCHMARK(BM_OutlineExThousandCharacters);

// The anchor: copying the same stream eleven times with no effect logic.
void BM_OutlineAnchorCopy(benchmark::State& state) {
    const std::vector<ui::UIVertex> stream(6000);
    std::vector<ui::UIVertex> out;
    out.reserve(stream.size() * 11);
    for (auto _ : state) {
        out.clear();
        for (int k = 0; k < 11; ++k) out.insert(out.end(), stream.begin(), stream.end());
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_OutlineAnchorCopy);

}  // namespace

BENCHMARK_MAIN();
