// Frames of the engine loop on a scene of 2,000 objects with a small per-frame hook each, paced
// at 60 frames per second (each frame waits for its slot on the wall clock, as the main job does)
// and unpaced (frames back to back). The paced figure is set against the 60 frames a second
// should give; the unpaced one is the headroom over 60 frames per second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "bench/BenchCompare.h"
#include "platform/core/Component.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace {

constexpr int kObjects = 2000;
constexpr double kFps = 60.0;
constexpr double kSeconds = 1.0;

struct Spinner : engine::Component {
    float angle = 0.0f;
    void Update() override {
        angle += 1.0f;
        transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
    }
};

void Populate() {
    engine::Debug::SetConsoleOutput(false);
    engine::Engine::Reset();
    auto* root = engine::SceneObject::Create("Root");
    for (int i = 0; i < kObjects; ++i) engine::SceneObject::Create("O" + std::to_string(i), root)->AddComponent<Spinner>();
}

// Frames completed in kSeconds of wall time.
int RunFor(bool paced) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration<double>(kSeconds);
    const auto slot = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / kFps));
    int frames = 0;
    for (auto next = start + slot; Clock::now() < end; next += slot) {
        engine::Engine::Step(static_cast<float>(1.0 / kFps));
        ++frames;
        if (paced) std::this_thread::sleep_until(next);
    }
    return frames;
}

void BM_EngineLoopPaced(benchmark::State& state) {
    Populate();
    int frames = 0;
    for (auto _ : state) frames = RunFor(true);
    const double expected = kFps * kSeconds;
    state.counters["frames"] = frames;
    state.counters["ratio"] = frames / expected;
    state.counters["target"] = 0.95;
    state.SetLabel("engine loop paced at 60 fps, 2,000 objects: frames in 1 s | the 60 frames a paced second gives");
    engine::Engine::Reset();
}
BENCHMARK(BM_EngineLoopPaced)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EngineLoopUnpaced(benchmark::State& state) {
    Populate();
    int frames = 0;
    for (auto _ : state) frames = RunFor(false);
    state.counters["frames"] = frames;
    state.counters["ratio"] = frames / (kFps * kSeconds);
    state.counters["target"] = 1.0;
    state.SetLabel("engine loop unpaced, 2,000 objects: frames in 1 s | 60 frames");
    engine::Engine::Reset();
}
BENCHMARK(BM_EngineLoopUnpaced)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
