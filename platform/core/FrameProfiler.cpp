/*
 * Keeps one process-wide sink and forwards timings to it.
 */
#include "platform/core/FrameProfiler.h"

namespace engine {

namespace {
FrameProfiler::Sink& TheSink() {
    static FrameProfiler::Sink sink;
    return sink;
}
}  // namespace

void FrameProfiler::SetSink(Sink sink) {
    TheSink() = std::move(sink);
    // An empty sink makes this false, so setting one turns timing off.
    active_ = static_cast<bool>(TheSink());
}

void FrameProfiler::Report(const char* what, const std::string& owner, double seconds) {
    if (TheSink()) TheSink()(what, owner, seconds);
}

}  // namespace engine
