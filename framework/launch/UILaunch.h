#pragma once
// The launch screen: a background chosen by the sales area, and a status line and progress bar
// that follow the content update.
#include <string>

#include "framework/core/ComponentSingleton.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

class UILaunch : public ComponentSingleton<UILaunch> {
public:
    static constexpr const char* kLoadingKey = "Dic_UI_UILoading_01";
    static constexpr const char* kDownloadKey = "Dic_UI_UILaunch_01";

    engine::SceneObject* UISceneObject() const { return uiSceneObject_.get(); }
    // A different object rebuilds the references; none leaves them as they are.
    void SetUISceneObject(engine::SceneObject* obj);

    engine::Ref<engine::SceneObject> ConentRoot;
    engine::Ref<ui::Text> statusText;
    engine::Ref<ui::Slider> slider;

    void SetContentRootVisible(bool visible);
    // Shows "BgRoot/BG_TW" for the area "tw", "BgRoot/BG_EN" for every other one.
    void ShowBackgroundOfArea(const std::string& area);

    // The content update's callbacks.
    void OnUpdateBegin(float sizeKb);
    void OnUpdateProgress(float fraction, float sizeKb);
    void OnUpdateEnd();

    void Dispose() override;

private:
    void SetUp(engine::SceneObject* obj);
    void SetStatus(const std::string& text);
    void SetProgress(float value);
    static std::string DownloadText(const std::string& percent, float sizeKb);

    engine::Ref<engine::SceneObject> uiSceneObject_;
};
