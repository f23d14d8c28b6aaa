#pragma once
// Where the facade finds the platform SDK's two bridges. The client installs none: with the SDK
// switched off nothing asks for them, and only the facade's test switch puts the Android
// implementations here.
#include <memory>
#include <string>

#include "services/platformsdk/ConfigInterface.h"
#include "services/platformsdk/GameInterface.h"

namespace Sdk::CorvoQv {
struct CorvoQvSdkTestSwitch;  // defined by the tests alone
}

namespace PlatformSdk {

class PlatformGame {
public:
    static inline const std::string LOG_TAG = "CORVO_SDK_TAG";

    // Null while nothing is installed.
    static GameInterface* game();
    static ConfigInterface* config();

private:
    static inline std::shared_ptr<GameInterface> _gameInterface;
    static inline std::shared_ptr<ConfigInterface> _configInterface;
    friend struct Sdk::CorvoQv::CorvoQvSdkTestSwitch;
    friend struct PlatformGameReset;
};

}  // namespace PlatformSdk
