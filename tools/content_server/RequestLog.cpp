/*
 * Counts answers in flight and records requests behind one mutex, for callers on several threads.
 * Each Begin needs one End, or the count stays too high.
 */
#include "tools/content_server/RequestLog.h"

#include <algorithm>

namespace contentserver {

int RequestLog::Begin() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++inFlight_;
    maxInFlight_ = std::max(maxInFlight_, inFlight_);
    return inFlight_;
}

void RequestLog::End() {
    std::lock_guard<std::mutex> lock(mutex_);
    --inFlight_;
}

void RequestLog::Add(const RequestRecord& record) {
    std::function<void(const RequestRecord&)> sink;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        records_.push_back(record);
        // The sink is copied and called after unlocking, so it may use the log itself; calls from
        // several threads can overlap.
        sink = sink_;
    }
    if (sink) sink(record);
}

std::vector<RequestRecord> RequestLog::Records() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return records_;
}

int RequestLog::InFlight() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return inFlight_;
}

int RequestLog::MaxInFlight() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return maxInFlight_;
}

void RequestLog::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    records_.clear();
    // Running answers will still call End, so with 3 in flight the peak restarts at 3.
    maxInFlight_ = inFlight_;
}

void RequestLog::SetSink(std::function<void(const RequestRecord&)> sink) {
    std::lock_guard<std::mutex> lock(mutex_);
    sink_ = std::move(sink);
}

}  // namespace contentserver
