#pragma once
// Where a frame's time goes, for benchmarks: while a sink is set, the engine times each
// component hook it calls (by the component's type), each engine hook list and the routines,
// and the whole frame, and hands every timing to the sink. With no sink nothing is timed.
#include <functional>
#include <string>

namespace engine {

class FrameProfiler {
public:
    // `what`: "Update", "FixedUpdate", "LateUpdate", "routines", an engine hook list ("render",
    // "poll", ...) or "frame" (the whole frame, reported last); `owner`: the component's type
    // name for component hooks, else empty.
    using Sink = std::function<void(const char* what, const std::string& owner, double seconds)>;

    static void SetSink(Sink sink);
    static bool Active() { return active_; }
    static void Report(const char* what, const std::string& owner, double seconds);

private:
    static inline bool active_ = false;
};

}  // namespace engine
