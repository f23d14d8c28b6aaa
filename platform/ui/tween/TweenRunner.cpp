/*
 * Keeps a list of shared tweens and advances them from a poller that the first Play registers.
 * Tick skips sequence members and tweens started in the current frame, then drops whatever no
 * longer plays.
 */
#include "platform/ui/tween/TweenRunner.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/tween/Sequence.h"

namespace ui {

namespace {

struct Entry {
    TweenPtr tween;
    long long startFrame;  // the frame it started in; -1 when started between frames
};

struct RunnerState {
    std::vector<Entry> tweens;
    bool hooked = false;
};

RunnerState& State() {
    static bool resetHooked = false;
    static RunnerState s;
    // Kept apart from s, so a reset that clears s does not add this hook twice.
    if (!resetHooked) {
        resetHooked = true;
        // Reset drops the frame hooks, so the next tween hooks in again.
        engine::Engine::AddResetHook([] { s = RunnerState{}; });
    }
    return s;
}

void EnsureHooked() {
    auto& s = State();
    if (s.hooked) return;
    s.hooked = true;
    engine::Engine::AddPoller([] { TweenRunner::Tick(); });
}

// Every playing tween the runner knows, those inside sequences included.
template <typename F>
int KillWhere(F&& match, bool complete) {
    // Works on copies because Kill may run callbacks that start tweens and so change the list; the
    // shared pointers keep the hits alive meanwhile.
    auto copy = State().tweens;
    int n = 0;
    std::vector<TweenPtr> hits;
    for (auto& e : copy)
        if (e.tween->IsPlaying() && match(*e.tween)) hits.push_back(e.tween);
    for (auto& t : hits) {
        t->Kill(complete);
        ++n;
    }
    return n;
}

}  // namespace

void TweenRunner::Play(const TweenPtr& tween) {
    if (!tween) return;
    EnsureHooked();
    long long frame = engine::Engine::InFrame() ? engine::Time::frameCount : -1;
    State().tweens.push_back({tween, frame});
}

int TweenRunner::Kill(int id, bool complete) {
    return KillWhere([id](const Tween& t) { return t.id() == id; }, complete);
}

int TweenRunner::KillTarget(int64_t instanceId, bool complete) {
    return KillWhere([instanceId](const Tween& t) { return t.target() == instanceId; }, complete);
}

int TweenRunner::playingCount() {
    int n = 0;
    for (auto& e : State().tweens) n += e.tween->IsPlaying() && !e.tween->inSequence();
    return n;
}

void TweenRunner::Tick() {
    auto& s = State();
    // Tweens started during the walk are not in this copy and wait for a later Tick.
    auto copy = s.tweens;
    for (auto& e : copy) {
        Tween& t = *e.tween;
        // Members of a sequence are passed over because they move on its clock; advancing them
        // here would count the time twice.
        if (!t.IsPlaying() || t.inSequence() || e.startFrame == engine::Time::frameCount) continue;
        double dt = t.ignoreTimeScale() ? engine::Time::unscaledDeltaTime : engine::Time::deltaTime;
        engine::Engine::Guard("tween", [&] { t.Advance(dt); });
    }
    auto& list = State().tweens;
    // Erasing gives up only the runner's share; a tween held elsewhere lives on.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const Entry& e) { return !e.tween->IsPlaying(); }),
               list.end());
}

}  // namespace ui
