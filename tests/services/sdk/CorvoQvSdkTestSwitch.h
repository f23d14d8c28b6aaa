#pragma once
// The one way onto the platform SDK's path: the switch plus an install of the real Android
// bridges, which then talk to whatever Java side the test put in place. The engine reset turns
// the path off and forgets the bridges again.
#include <memory>

#include "services/platformsdk/ConfigInterfaceImplAndroid.h"
#include "services/platformsdk/GameInterfaceImplAndroid.h"
#include "services/platformsdk/PlatformGame.h"
#include "services/sdk/CorvoQvSdk.h"

namespace Sdk::CorvoQv {

struct CorvoQvSdkTestSwitch {
    static void TurnOn() {
        CorvoQvSdk::sdkPathOn_ = true;
        PlatformSdk::PlatformGame::_gameInterface = std::make_shared<PlatformSdk::GameInterfaceImplAndroid>();
        PlatformSdk::PlatformGame::_configInterface = std::make_shared<PlatformSdk::ConfigInterfaceImplAndroid>();
    }
    // The switch alone: the path is on but nothing was installed.
    static void TurnOnWithoutBridges() { CorvoQvSdk::sdkPathOn_ = true; }
};

}  // namespace Sdk::CorvoQv
