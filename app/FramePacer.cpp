#include "app/FramePacer.h"

#include <chrono>
#include <thread>

namespace app {

namespace {

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SleepFor(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

}  // namespace

FramePacer::FramePacer(double fps, bool paced) : FramePacer(fps, paced, SteadySeconds, SleepFor) {}

FramePacer::FramePacer(double fps, bool paced, Clock clock, Sleep sleep)
    : period_(1.0 / fps), paced_(paced), clock_(std::move(clock)), sleep_(std::move(sleep)) {}

float FramePacer::NextFrame() {
    if (!paced_) return static_cast<float>(period_);
    double now = clock_();
    if (!started_) {
        // The first frame has no predecessor: it counts as one nominal frame.
        started_ = true;
        last_ = now - period_;
        deadline_ = now;
    }
    if (now < deadline_) {
        sleep_(deadline_ - now);
        now = clock_();
    }
    const double elapsed = now - last_;
    last_ = now;
    // Behind by more than a frame: start a new schedule from here rather than catch up.
    deadline_ = now - deadline_ > period_ ? now + period_ : deadline_ + period_;
    return static_cast<float>(elapsed);
}

}  // namespace app
