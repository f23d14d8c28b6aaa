#pragma once
// The pause before a retry that follows a failure: 1 second, then twice as long each time, up to
// 30 seconds, so that a server that keeps failing is never asked in a tight loop.
#include <algorithm>

class RetryBackoff {
public:
    static constexpr float kFirst = 1.0f;
    static constexpr float kLongest = 30.0f;

    // The pause before this retry; the next one will be longer.
    float Next() {
        float now = next_;
        next_ = std::min(next_ * 2.0f, kLongest);
        return now;
    }
    // After a success the next failure starts from the first pause again.
    void Reset() { next_ = kFirst; }

private:
    float next_ = kFirst;
};
