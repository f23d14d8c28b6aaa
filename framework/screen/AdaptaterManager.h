#pragma once
// Screen adaptation of the UI. This first form only answers the start-up's call.
#include "framework/core/ComponentSingleton.h"

class AdaptaterManager : public ComponentSingleton<AdaptaterManager> {
public:
    void InitAdaptater() { ++initCount; }
    int initCount = 0;
};
