#pragma once
// The notice dialog of the content update: a title, a text and one to three buttons, all shown
// by language key. One shared dialog: a new tip replaces the texts and buttons of an open one.
// Callers either pass callbacks or wait for the answer with WaitForResponse and read
// LastClickIndex.
#include <functional>
#include <string>
#include <vector>

#include "framework/core/ComponentSingleton.h"
#include "framework/launch/LaunchLocalisedText.h"
#include "platform/ui/Button.h"
#include "ui/tween/TweenPlaying.h"

class UINoticeTip : public ComponentSingleton<UINoticeTip> {
public:
    using Callback = std::function<void()>;
    using Args = std::vector<std::string>;

    // The button last pressed; -1 while the shown tip is unanswered.
    static inline int LastClickIndex = -1;

    engine::SceneObject* UISceneObject() const { return uiSceneObject_.get(); }
    // A different object: finds the elements and resets the view with the current IsShowing.
    void SetUISceneObject(engine::SceneObject* obj);

    // `arg`: format arguments of the content text.
    void ShowOneButtonTip(const std::string& title, const std::string& content, const std::string& btnText,
                          Callback callback, const Args& arg = {});
    void ShowTwoButtonTip(const std::string& title, const std::string& content, const std::string& btnText1,
                          const std::string& btnText2, Callback callback1, Callback callback2, const Args& arg = {});
    void ShowThreeButtonTip(const std::string& title, const std::string& content, const std::string& btnText1,
                            const std::string& btnText2, const std::string& btnText3, Callback callback1,
                            Callback callback2, Callback callback3);
    void HideTip();

    // Resumes in the frame after a button of a shown tip was pressed. After a tip that could not
    // be shown it keeps waiting (with an error line) for one that is, rather than answering with
    // the index of an older tip.
    engine::Routine WaitForResponse();
    bool isDone() const;
    float progress() const { return 0.0f; }

    bool IsShowing = false;
    LaunchLocalisedText titleText;
    LaunchLocalisedText noticeText;
    std::vector<engine::Ref<ui::Button>> m_btnList;
    std::vector<LaunchLocalisedText> m_btnTextList;
    engine::Ref<UITweens::TweenPlaying> tweenPlaying;

    void Dispose() override;

private:
    struct ButtonSpec {
        std::string textKey;
        Callback callback;
    };
    void SetUp(engine::SceneObject* obj);
    void ClearElements();
    void Show(const std::string& title, const std::string& content, const Args& arg, std::vector<ButtonSpec> buttons);
    void ResetView(bool show);
    void BindButton(size_t index, Callback callback);

    engine::Ref<engine::SceneObject> uiSceneObject_;
};
