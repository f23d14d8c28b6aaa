#pragma once
// The plain two-button tip of the start-up (its no-network prompt). Its texts are shown as given,
// not looked up by language key.
#include <functional>
#include <string>

#include "framework/core/ComponentSingleton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class UIGameTips : public ComponentSingleton<UIGameTips> {
public:
    using Callback = std::function<void()>;

    engine::SceneObject* UISceneObject() const { return uiSceneObject_.get(); }
    // A different object: finds the elements and hides the dialog.
    void SetUISceneObject(engine::SceneObject* obj);

    void Show(const std::string& title, const std::string& content, const std::string& confirmBtnStr,
              const std::string& cancelBtnStr, Callback confirmCB, Callback cancelCB);
    void Hide();
    // Whether Show can put the dialog on screen (its template was loaded and has its buttons).
    bool CanShow() const { return uiSceneObject_ && _confirmBtn && _cancelBtn; }
    void Dispose() override;

    engine::Ref<ui::Text> _titleText;
    engine::Ref<ui::Text> _contentText;
    engine::Ref<ui::Button> _confirmBtn;
    engine::Ref<ui::Text> _confirmBtnText;
    engine::Ref<ui::Button> _cancelBtn;
    engine::Ref<ui::Text> _cancelBtnText;

private:
    void SetUp(engine::SceneObject* obj);
    void ClearElements();
    void ClearClickLists();

    engine::Ref<engine::SceneObject> uiSceneObject_;
};
