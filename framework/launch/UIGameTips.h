#pragma once
// The two-button tip dialog.
#include <functional>
#include <string>

#include "framework/core/ComponentSingleton.h"

class UIGameTips : public ComponentSingleton<UIGameTips> {
public:
    using Callback = std::function<void()>;

    engine::SceneObject* UISceneObject() const { return uiSceneObject_.get(); }
    void SetUISceneObject(engine::SceneObject* obj) { uiSceneObject_ = obj; }

    void Show(const std::string& title, const std::string& content, const std::string& confirmBtnStr,
              const std::string& cancelBtnStr, Callback confirmCB, Callback cancelCB) {
        _title = title;
        _content = content;
        _confirmText = confirmBtnStr;
        _cancelText = cancelBtnStr;
        _confirmCB = std::move(confirmCB);
        _cancelCB = std::move(cancelCB);
        isShowing = true;
        ++showCount;
    }
    void Hide() { isShowing = false; }
    // The buttons' click listeners.
    void ClickConfirm() { if (auto cb = _confirmCB) cb(); }
    void ClickCancel() { if (auto cb = _cancelCB) cb(); }

    std::string _title, _content, _confirmText, _cancelText;
    bool isShowing = false;
    int showCount = 0;

private:
    Callback _confirmCB, _cancelCB;
    engine::Ref<engine::SceneObject> uiSceneObject_;
};
