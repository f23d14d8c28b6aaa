#pragma once
// Facts of the device the client runs on. On the desktop they are plain values that tests and
// the main job set; a phone build fills them from the system.
#include <cstdint>
#include <optional>
#include <set>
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
    // Graphics facts: GPU region copies between textures, post-render image effects, the
    // texture formats the device cannot hold (engine format codes) and the driver's version text.
    bool copyTextureSupported = true;
    bool supportsImageEffects = true;
    std::set<int> unsupportedTextureFormats;
    std::string graphicsDeviceVersion = "Software Rasterizer 1.0";
};

class Device {
public:
    // Mutable on purpose: tests and the main job set the facts they need. Engine::Reset restores them.
    static DeviceFacts& Facts();
    static void ResetFacts();

    // "Android", "IOS", or "Editor" for every other platform.
    static std::string PlatformName();
    static int64_t FreeSpaceKb();
    static bool SupportsTextureFormat(int formatCode) { return Facts().unsupportedTextureFormats.count(formatCode) == 0; }
};

}  // namespace engine
