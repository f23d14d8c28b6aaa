#pragma once
// The socket client's leveled log. Its level is also the client logger's gate for debug lines,
// so it stands here before the socket client itself. Only errors produce output: they are held
// back 5 seconds by the SDK component and then reported through the error log. Callable from any
// thread.
#include <atomic>
#include <string>

namespace Pellnet {

enum class DEBUGLEVEL : int { DEBUG = 0, INFO = 1, WARNING = 2, ERROR = 3, NOLOG = 4 };

class Dbg {
public:
    // Scripts change it on the main thread; worker threads read it when they log, hence atomic.
    static inline std::atomic<DEBUGLEVEL> debugLevel{DEBUGLEVEL::DEBUG};

    static void DEBUG_MSG(const std::string&) {}
    static void INFO_MSG(const std::string&) {}
    static void WARNING_MSG(const std::string&) {}
    static void ERROR_MSG(const std::string& text);
    // "[yyyy-MM-dd HH:mm:ss fff] " in local time.
    static std::string getHead();
    static void profileStart(const std::string&) {}
    static void profileEnd(const std::string&) {}
};

}  // namespace Pellnet
