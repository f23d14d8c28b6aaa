#pragma once
// The launch screen: status text and progress bar that follow the start-up.
#include <string>

#include "framework/core/ComponentSingleton.h"

class UILaunch : public ComponentSingleton<UILaunch> {
public:
    engine::SceneObject* UISceneObject() const { return uiSceneObject_.get(); }
    void SetUISceneObject(engine::SceneObject* obj) { uiSceneObject_ = obj; }

    // The launch screen's own elements come with the UI toolkit; until then their values live here.
    bool contentRootVisible = false;
    float sliderValue = 0.0f;
    std::string statusText;

private:
    engine::Ref<engine::SceneObject> uiSceneObject_;
};
