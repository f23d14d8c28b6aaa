#pragma once
// Forwards the Android back key to the scripts and the SDK. This first form answers OnInit.
#include "framework/core/ComponentSingleton.h"

namespace Sdk::CorvoQv {

class SdkSceneObject : public ComponentSingleton<SdkSceneObject> {
public:
    void OnInit() { ++initCount; }
    int initCount = 0;
};

}  // namespace Sdk::CorvoQv
