#pragma once
// What every target shares: a quiet engine log.
#include "platform/core/Debug.h"

namespace lkfuzz {

// The engine log's console sink off, once: readers log what they refuse, and a fuzzer runs them
// millions of times.
inline void QuietLog() {
    static const bool quiet = [] {
        engine::Debug::SetConsoleOutput(false);
        return true;
    }();
    (void)quiet;
}

}  // namespace lkfuzz
