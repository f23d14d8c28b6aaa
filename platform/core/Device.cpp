#include "platform/core/Device.h"

#include <sys/statvfs.h>

#include <limits>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"

namespace engine {

DeviceFacts& Device::Facts() {
    static DeviceFacts facts;
    // Registered once, on first use, however many threads get here first.
    static const bool registered = [] {
        Engine::AddResetHook([] { facts = DeviceFacts{}; });
        return true;
    }();
    (void)registered;
    return facts;
}

void Device::ResetFacts() { Facts() = DeviceFacts{}; }

std::string Device::PlatformName() {
    switch (Application::platform) {
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::IPhonePlayer: return "IOS";
        default: return "Editor";
    }
}

int64_t Device::FreeSpaceKb() {
    if (auto set = Facts().freeSpaceKb) return *set;
    const std::string& dir = Application::persistentDataPath.empty() ? std::string(".") : Application::persistentDataPath;
    struct statvfs st {};
    // An unmeasurable folder must not stop an update for want of space it may well have.
    if (::statvfs(dir.c_str(), &st) != 0) return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(st.f_bavail) * static_cast<int64_t>(st.f_frsize) / 1024;
}

}  // namespace engine
