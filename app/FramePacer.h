#pragma once
// The frame clock of the headless loop. Paced, it holds each frame to its slot of real time at
// the chosen rate, as a device's display does, and hands the engine the real time that passed,
// so stall watches and timers mean what they say; a frame that ran long is not made up for by a
// burst of short ones. Unpaced, it steps as fast as it can with the nominal frame time, for
// tests and benchmarks.
#include <functional>

namespace app {

class FramePacer {
public:
    // Seconds on a steady clock, and a sleep of so many seconds.
    using Clock = std::function<double()>;
    using Sleep = std::function<void(double seconds)>;

    // The steady clock and a real sleep.
    FramePacer(double fps, bool paced);
    FramePacer(double fps, bool paced, Clock clock, Sleep sleep);

    // Waits for the next frame's slot (paced) and gives its frame time in seconds.
    float NextFrame();

private:
    double period_;
    bool paced_;
    Clock clock_;
    Sleep sleep_;
    bool started_ = false;
    double last_ = 0.0;      // when the previous frame began
    double deadline_ = 0.0;  // when the next frame may begin
};

}  // namespace app
