#pragma once
// The socket client's leveled log. Its level is also the client logger's gate for debug lines,
// so it stands here before the socket client itself.
#include <atomic>

namespace Pellnet {

enum class DEBUGLEVEL : int { DEBUG = 0, INFO = 1, WARNING = 2, ERROR = 3, NOLOG = 4 };

class Dbg {
public:
    // Scripts change it on the main thread; worker threads read it when they log, hence atomic.
    static inline std::atomic<DEBUGLEVEL> debugLevel{DEBUGLEVEL::DEBUG};
};

}  // namespace Pellnet
