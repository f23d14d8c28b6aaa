#pragma once
// The platform SDK's facts about the build and the device. `gameKey` is the game's secret with
// the SDK: it is handed to no log and to no script.
#include "services/platformsdk/NexaBridgeOperations.h"

namespace PlatformSdk {

class ConfigInterface {
public:
    virtual ~ConfigInterface() = default;

    PLATFORM_SDK_CONFIG_OPERATIONS(PLATFORM_SDK_DECLARE_ABSTRACT)
};

}  // namespace PlatformSdk
