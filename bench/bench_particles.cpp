// The sprite particles' frame: 50 emitters, each holding 100 live particles (50 born and 50
// dying per second), on screen. The anchor is the same frame with every emitter paused (the
// frame's own cost: culling, the emitters' node upkeep), so the ratio is what the live particles
// cost. After a warm-up the frames must not allocate: allocs_per_frame counts every operator new
// in the timed frames.
//
// Counters: ms_per_frame, anchor_ms_per_frame, hot_us, ratio (anchor frame time over the live
// frame time, as the benchmark table reads it), target (none set), allocs_per_frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "presentation/particle/SpriteParticleSystem.h"

#include "bench/AllocationCounter.h"

namespace {
auto& gAllocs = lkbench::allocations;
}  // namespace

namespace {

constexpr int kEmitters = 50;
constexpr float kDt = 1.0f / 60.0f;

struct Effects {
    std::vector<SpriteParticleSystem*> emitters;

    Effects() {
        engine::Engine::Reset();
        auto* cam = engine::SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0.0f, 0.0f, -10.0f});
        cam->AddComponent<engine::Camera>()->orthographicSize = 40.0f;
        auto tex = std::make_shared<engine::Texture2D>(4, 4);
        auto sprite = engine::Sprite::Create(tex, {0.0f, 0.0f, 4.0f, 4.0f}, glm::vec2(0.5f), 8.0f);
        for (int i = 0; i < kEmitters; ++i) {
            auto* s = engine::SceneObject::Create("FX" + std::to_string(i))->AddComponent<SpriteParticleSystem>();
            s->transform().SetPosition({float(i % 10) * 6.0f - 27.0f, float(i / 10) * 6.0f - 12.0f, 0.0f});
            s->SetRateOverTime(50.0f);
            s->startLifetime = SpriteParticleSystemDefine::NormalValueType(2.0f, 2.0f, SpriteParticleSystemDefine::ValueRangeEnum::NonZeroPositiveNumber);
            s->startSpeed = SpriteParticleSystemDefine::NormalValueType(0.5f, 0.5f, SpriteParticleSystemDefine::ValueRangeEnum::Normal);
            s->maxParticles = 100;
            s->textureSheetAnimation.spriteList = {sprite};
            s->sizeOverLifetime.isOn = true;
            s->colorOverLifetime.isOn = true;
            s->rotationOverLifetime.isOn = true;
            s->rotationOverLifetime.valueZB = 90.0f;
            emitters.push_back(s);
        }
        for (int i = 0; i < 240; ++i) engine::Engine::Step(kDt);  // four seconds: every emitter full
    }
    ~Effects() { engine::Engine::Reset(); }

    size_t live() const {
        size_t n = 0;
        for (auto* e : emitters) n += e->particles().size();
        return n;
    }
};

void BM_Particles50EmittersOf100(benchmark::State& state) {
    Effects fx;
    double ms = 0.0, anchor = 0.0;
    long long frames = 0, allocs = 0;
    for (auto _ : state) {
        const long long before = gAllocs.load();
        const auto t0 = std::chrono::steady_clock::now();
        engine::Engine::Step(kDt);
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        allocs += gAllocs.load() - before;
        ++frames;
    }
    state.counters["live_particles"] = double(fx.live());
    for (auto* e : fx.emitters) e->Pause();
    for (long long i = 0; i < frames; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        engine::Engine::Step(kDt);
        anchor += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["ms_per_frame"] = ms / double(frames);
    state.counters["anchor_ms_per_frame"] = anchor / double(frames);
    state.counters["ratio"] = anchor / std::max(1e-9, ms);
    state.counters["target"] = 0.0;
    state.counters["hot_us"] = 1000.0 * ms / double(frames);
    state.SetLabel("sprite particles: 50 emitters of 100, per frame | the same frame, emitters paused");
    state.counters["allocs_per_frame"] = double(allocs) / double(frames);
}
BENCHMARK(BM_Particles50EmittersOf100)->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace

BENCHMARK_MAIN();
