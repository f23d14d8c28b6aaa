#include "services/net/Dbg.h"

#include <chrono>
#include <ctime>
#include <iomanip>
#include <sstream>

#include "platform/core/Engine.h"
#include "services/sdk/SdkSceneObject.h"

namespace Pellnet {

void Dbg::ERROR_MSG(const std::string& text) {
    if (debugLevel.load() > DEBUGLEVEL::ERROR) return;
    using Sdk::CorvoQv::SdkSceneObject;
    // Socket threads must not look up (or create) the component; their reports start their delay
    // on the main thread.
    if (engine::Engine::IsMainThread())
        SdkSceneObject::Instance()->DelayCallFunc(getHead(), text);
    else
        SdkSceneObject::QueueDelayCall(getHead(), text);
}

std::string Dbg::getHead() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&t, &local);
    std::ostringstream out;
    out << "[" << std::put_time(&local, "%Y-%m-%d %H:%M:%S") << " " << std::setw(3) << std::setfill('0') << ms << "] ";
    return out.str();
}

}  // namespace Pellnet
