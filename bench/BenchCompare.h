#pragma once
// Side-by-side figures for the benchmark table: a hot path and its anchor run in the same
// process, in alternating rounds (each round starts with the other one, so caches, frequency
// steps and allocator state favour neither), and the suite reports
//   ratio  = the hot path's speed relative to the anchor (anchor time / hot-path time),
//   target = the least ratio the hot path must reach,
// with the label "hot path | anchor". bench/bench_table.py gathers these counters from the
// JSON output of every suite into one table; a suite plugs in by calling Report (or Compare).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace lkbench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// Times one call of `fn` in seconds.
template <typename Fn>
double Time(Fn&& fn) {
    const auto t0 = Clock::now();
    fn();
    return Seconds(t0);
}

// Publishes the table's columns for one benchmark. `hotSeconds` and `anchorSeconds` are the
// summed times of the same amount of work on either side.
inline void Report(benchmark::State& state, const std::string& hotPath, const std::string& anchor,
                   double hotSeconds, double anchorSeconds, double target, double workPerRound = 1.0) {
    const double rounds = static_cast<double>(state.iterations()) * workPerRound;
    state.counters["ratio"] = hotSeconds > 0.0 ? anchorSeconds / hotSeconds : 0.0;
    state.counters["target"] = target;
    state.counters["hot_us"] = rounds > 0 ? hotSeconds * 1e6 / rounds : 0.0;
    state.counters["anchor_us"] = rounds > 0 ? anchorSeconds * 1e6 / rounds : 0.0;
    state.SetLabel(hotPath + " | " + anchor);
}

// Runs `hot` and `anchor` once per benchmark iteration, alternating which goes first, and
// reports their ratio. Both must do the same work.
template <typename Hot, typename Anchor>
void Compare(benchmark::State& state, const std::string& hotPath, const std::string& anchor, double target,
             Hot&& hot, Anchor&& anchorFn, double workPerRound = 1.0) {
    double hotSeconds = 0.0, anchorSeconds = 0.0;
    bool hotFirst = true;
    for (auto _ : state) {
        if (hotFirst) {
            hotSeconds += Time(hot);
            anchorSeconds += Time(anchorFn);
        } else {
            anchorSeconds += Time(anchorFn);
            hotSeconds += Time(hot);
        }
        hotFirst = !hotFirst;
    }
    Report(state, hotPath, anchor, hotSeconds, anchorSeconds, target, workPerRound);
}

}  // namespace lkbench
