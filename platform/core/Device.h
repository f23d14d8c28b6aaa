#pragma once
// Facts of the device the client runs on. On the desktop they are plain values that tests and
// the main job set; a phone build fills them from the system.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

struct DeviceFacts {
    NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    // The engine's name of the system language ("English", "ChineseSimplified", ...).
    std::string systemLanguage = "English";
    int screenWidth = 1280;
    int screenHeight = 720;
    // Free storage in kilobytes; unset: measured on the file system of the persistent folder.
    std::optional<int64_t> freeSpaceKb;
};

class Device {
public:
    // Mutable on purpose: tests and the main job set the facts they need. Engine::Reset restores them.
    static DeviceFacts& Facts();
    static void ResetFacts();

    // "Android", "IOS", or "Editor" for every other platform.
    static std::string PlatformName();
    static int64_t FreeSpaceKb();
};

}  // namespace engine
