#pragma once
// The UI root and the launch dialogs built in code, with the element paths their dialogs look up:
// what their object templates hold, without the template loader.
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/tween/TweenPlaying.h"
#include "ui/tween/TweenScale.h"

namespace lktest {

inline ui::RectTransform* UiElement(const std::string& name, engine::SceneObject* parent) {
    return ui::RectTransform::Create(name, parent);
}

inline ui::Text* UiText(const std::string& name, engine::SceneObject* parent, const std::string& value = {}) {
    ui::Text* t = UiElement(name, parent)->sceneObject()->AddComponent<ui::Text>();
    t->SetText(value);
    return t;
}

inline ui::Button* UiButton(const std::string& name, engine::SceneObject* parent) {
    auto* obj = UiElement(name, parent)->sceneObject();
    obj->AddComponent<ui::Image>();
    return obj->AddComponent<ui::Button>();
}

inline engine::SceneObject* UiLayer(const std::string& name, engine::SceneObject* parent, int order) {
    auto* obj = UiElement(name, parent)->sceneObject();
    auto* canvas = obj->AddComponent<ui::Canvas>();
    canvas->SetSortingLayerName("UI");
    canvas->SetSortingOrder(order);
    auto* scaler = obj->AddComponent<ui::CanvasScaler>();
    scaler->SetUiScaleMode(ui::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1280.0f, 720.0f});
    scaler->SetMatchWidthOrHeight(1.0f);
    obj->AddComponent<ui::GraphicRaycaster>();
    return obj;
}

// "UIRoot" with its layers "LuanchLayer" and, unless left out, "TopTopLayer".
inline engine::SceneObject* BuildUIRoot(bool withTopLayer = true) {
    auto* root = engine::SceneObject::Create("UIRoot");
    UiLayer("LuanchLayer", root, 0);
    if (withTopLayer) UiLayer("TopTopLayer", root, 100);
    return root;
}

// The launch screen: "BgRoot" with its backgrounds and "IDContent", "ContentRoot" with the status
// text "LoadingDesc" and the bar "SliderBar".
inline engine::SceneObject* BuildLaunchScreen(engine::SceneObject* parent = nullptr) {
    auto* obj = UiElement("UILaunch", parent)->sceneObject();
    auto* bg = UiElement("BgRoot", obj)->sceneObject();
    UiElement("BG_EN", bg)->sceneObject()->AddComponent<ui::Image>();
    UiElement("BG_TW", bg)->sceneObject()->AddComponent<ui::Image>();
    UiText("IDContent", bg);
    auto* content = UiElement("ContentRoot", obj)->sceneObject();
    UiText("LoadingDesc", content, "template text");
    auto* bar = UiElement("SliderBar", content)->sceneObject();
    auto* fill = UiElement("Fill", bar);
    fill->sceneObject()->AddComponent<ui::Image>();
    bar->AddComponent<ui::Slider>()->SetFillRect(fill);
    return obj;
}

// The two-button tip: "Root/TipTitle", "Root/TipContent", "BtnGroup/Btn1/BtnText1",
// "BtnGroup/Btn2/BtnText2".
inline engine::SceneObject* BuildGameTips(engine::SceneObject* parent = nullptr) {
    auto* obj = UiElement("UIGameSystemTip3", parent)->sceneObject();
    auto* root = UiElement("Root", obj)->sceneObject();
    UiText("TipTitle", root);
    UiText("TipContent", root);
    auto* group = UiElement("BtnGroup", obj)->sceneObject();
    UiText("BtnText1", UiButton("Btn1", group)->sceneObject());
    UiText("BtnText2", UiButton("Btn2", group)->sceneObject());
    return obj;
}

// The notice dialog with `buttons` buttons "Root/BtnGroup/Btn<i>/BtnText"; its tween group 0
// pops "Root" from 0.8 to full size in 0.2 seconds.
inline engine::SceneObject* BuildNoticeTip(int buttons = 3, engine::SceneObject* parent = nullptr) {
    auto* obj = UiElement("UIGameSystemTip", parent)->sceneObject();
    obj->AddComponent<UITweens::TweenPlaying>();
    auto* root = UiElement("Root", obj)->sceneObject();
    auto* pop = root->AddComponent<UITweens::TweenScale>();
    pop->from = glm::vec3(0.8f, 0.8f, 1.0f);
    pop->to = glm::vec3(1.0f);
    pop->duration = 0.2f;
    UiText("TipTitle", root, "template title");
    UiText("TipContent", root, "template content");
    auto* group = UiElement("BtnGroup", root)->sceneObject();
    for (int i = 0; i < buttons; ++i)
        UiText("BtnText", UiButton("Btn" + std::to_string(i), group)->sceneObject(), "template button");
    return obj;
}

}  // namespace lktest
