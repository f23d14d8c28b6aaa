// The QV animator's late update: 2,000 animators with 3 frame players each, advanced one frame
// at a time, against an anchor that does the same frame arithmetic and sprite assignments in a
// plain loop over plain records. The two run in the same process in alternating rounds.
//
// Counters: ms_per_frame and anchor_ms_per_frame (the late update of all animators), ratio
// (anchor time / animator time), target (the least acceptable ratio), hot_us and anchor_us (per
// frame), allocs_per_frame (heap allocations of the animators' frames after warm-up; 0 wanted).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "platform/assets/Sprite.h"
#include "platform/assets/Texture2D.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/anim/QVAnimator.h"

#include "bench/AllocationCounter.h"

using lkbench::allocations;

namespace {

using Clock = std::chrono::steady_clock;

// Times the late update of many sprite animators against a plain loop that computes the same
// frames. Sprites and Controller build one shared clip set, and the benchmark gives every animator
// and every PlainPlayer its own renderers. Each iteration moves one common clock forward and then
// runs both sides on it, swapping which goes first. Both sides must keep the same player count,
// clip length and frame count, or the ratio loses its meaning.
constexpr int kAnimators = 2000;
constexpr int kPlayersEach = 3;
constexpr int kFrames = 8;
constexpr float kDt = 1.0f / 60.0f;
constexpr double kTarget = 0.25;

// Cuts a strip of 32 x 4 pixels into eight sprites of 4 x 4, one for each keyframe.
std::vector<std::shared_ptr<engine::Sprite>> Sprites() {
    auto texture = std::make_shared<engine::Texture2D>(4 * kFrames, 4);
    std::vector<std::shared_ptr<engine::Sprite>> out;
    for (int i = 0; i < kFrames; ++i) out.push_back(engine::Sprite::Create(texture, {4.0f * i, 0, 4, 4}, glm::vec2(0.5f)));
    return out;
}

std::shared_ptr<GameEx::QVAnimatorController> Controller(const std::vector<std::shared_ptr<engine::Sprite>>& sprites) {
    auto c = std::make_shared<GameEx::QVAnimatorController>();
    GameEx::QVAnimationState s;
    s.name = "Run";
    for (int p = 0; p < kPlayersEach; ++p) {
        GameEx::QVAnimationClip clip;
        // The paths Part0 to Part2 match the names of the child objects made under each animator's
        // root. Rename both together.
        clip.path = "Part" + std::to_string(p);
        clip.framerate = 24.0f;
        clip.loop = true;
        for (int i = 0; i < kFrames; ++i) clip.qvKeyframeList->push_back({sprites[i], i});
        s.qvAnimationClipList.push_back(clip);
    }
    c->StateList.push_back(s);
    return c;
}

// The anchor's record of one frame player.
struct PlainPlayer {
    // Time fields are in seconds: length is one loop, 8 / 24 = 0.333, and reciprocal is one
    // frame's share of a loop, 1 / 8. lastPlayed holds the number of whole loops already counted
    // in finishes.
    double cumulativeTime = 0.0, last = 0.0;
    float length = 0.0f, reciprocal = 0.0f;
    int frames = 0, current = 0;
    float lastPlayed = 0.0f;
    int finishes = 0;
    const std::vector<std::shared_ptr<engine::Sprite>>* sprites = nullptr;
    render::SpriteRenderer* target = nullptr;
};

// Adds the time since the player's last call, so the result depends on now and not on how often it
// is called. The first call counts from 0, where both last and the benchmark's clock start.
void PlainAdvance(std::vector<PlainPlayer>& players, double now) {
    for (PlainPlayer& p : players) {
        p.cumulativeTime += now - p.last;
        p.last = now;
        const float t = std::fmod(static_cast<float>(p.cumulativeTime), p.length);
        // The position in the loop becomes a fraction and then an index. At 0.45 s, t is 0.45 -
        // 0.333 = 0.117; divided by the length that is 0.35, and divided by 0.125 it is 2.8, so
        // frame 2 shows.
        p.current = static_cast<int>(std::floor(t / p.length / p.reciprocal));
        const float played = std::floor(static_cast<float>(p.cumulativeTime) / p.length);
        // At 0.45 s one whole loop has passed, so played is 1. Comparing with lastPlayed counts a
        // finish on the first update after a loop ends and not on the updates that follow.
        if (played > p.lastPlayed) {
            p.lastPlayed = played;
            ++p.finishes;
        }
        p.current %= p.frames;
        const std::shared_ptr<engine::Sprite>& s = (*p.sprites)[p.current];
        // Compares raw pointers so that an unchanged frame skips the shared_ptr assignment and its
        // reference counting. At 24 frames a second on a 60 Hz clock, the sprite changes on about
        // two updates in five.
        if (p.target->sprite.get() != s.get()) p.target->sprite = s;
    }
}

void BM_QVAnimatorLateUpdate(benchmark::State& state) {
    engine::Engine::Reset();
    const auto sprites = Sprites();
    const auto controller = Controller(sprites);
    std::vector<GameEx::QVAnimator*> animators;
    std::vector<PlainPlayer> plain;
    for (int a = 0; a < kAnimators; ++a) {
        auto* root = engine::SceneObject::Create("Building");
        auto* plainRoot = engine::SceneObject::Create("Plain");
        for (int p = 0; p < kPlayersEach; ++p) {
            engine::SceneObject::Create("Part" + std::to_string(p), root)->AddComponent<render::SpriteRenderer>();
            PlainPlayer pp;
            pp.frames = kFrames;
            pp.length = kFrames / 24.0f;
            pp.reciprocal = 1.0f / kFrames;
            pp.sprites = &sprites;
            // The anchor has renderers of its own. On shared ones, whichever side ran second would
            // find the sprite already set and skip the assignment.
            pp.target = engine::SceneObject::Create("Part", plainRoot)->AddComponent<render::SpriteRenderer>();
            plain.push_back(pp);
        }
        auto* animator = root->AddComponent<GameEx::QVAnimator>(controller);
        animator->Play("Run");
        animators.push_back(animator);
    }
    double now = 0.0;
    auto frame = [&] {
        now += kDt;
        // LateUpdate takes no argument, so the clock is set globally; PlainAdvance receives the
        // same value as a parameter.
        engine::Time::time = now;
    };
    auto animatorsFrame = [&] {
        for (GameEx::QVAnimator* a : animators) a->LateUpdate();
    };
    // 120 frames are 2 seconds, or six loops of 20 frames each.
    for (int i = 0; i < 120; ++i) {  // warm-up: every player has shown every frame and finished
        frame();
        animatorsFrame();
        PlainAdvance(plain, now);
    }
    double hot = 0.0, anchor = 0.0;
    long long allocs = 0, frames = 0;
    bool hotFirst = true;
    for (auto _ : state) {
        frame();
        for (int side = 0; side < 2; ++side) {
            // With hotFirst true the animators run at side 0, with false at side 1. Swapping each
            // iteration spreads effects such as warm caches and clock changes over both sides.
            const bool runHot = (side == 0) == hotFirst;
            const auto t0 = Clock::now();
            if (runHot) {
                // Read just around the animators' call, so allocations made by the anchor or the
                // clock step are not counted.
                const long long before = allocations.load();
                animatorsFrame();
                allocs += allocations.load() - before;
                hot += std::chrono::duration<double>(Clock::now() - t0).count();
            } else {
                PlainAdvance(plain, now);
                anchor += std::chrono::duration<double>(Clock::now() - t0).count();
            }
        }
        hotFirst = !hotFirst;
        ++frames;
    }
    const double n = static_cast<double>(frames);
    state.counters["ms_per_frame"] = 1e3 * hot / n;
    state.counters["anchor_ms_per_frame"] = 1e3 * anchor / n;
    state.counters["hot_us"] = 1e6 * hot / n;
    state.counters["anchor_us"] = 1e6 * anchor / n;
    // Above 1 the animators are faster than the loop. The target of 0.25 lets them take up to four
    // times as long, for example 4 ms against 1 ms.
    state.counters["ratio"] = hot > 0.0 ? anchor / hot : 0.0;
    state.counters["target"] = kTarget;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / n;
    state.SetLabel("QV animator late update, 2000 x 3 players | plain loop, same frame arithmetic and sprite assignments");
    engine::Engine::Reset();
}
// A fixed 600 iterations play 10 seconds of animation, 30 loops per player. The library's own time
// per iteration includes both sides, so the counters are the figures to read.
BENCHMARK(BM_QVAnimatorLateUpdate)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
