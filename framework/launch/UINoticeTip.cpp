/*
 * Runs one shared dialog through show, press and answer. Handing over a scene object fills the
 * element references; each tip then goes through Show, which clears the previous one, binds the
 * buttons it was given and sets the texts. A press closes the dialog and records its index in the
 * static LastClickIndex, which together with answerIsStale decides when WaitForResponse resumes.
 * Without a scene object Show logs an error and displays nothing.
 */
#include "framework/launch/UINoticeTip.h"

#include <exception>

#include "framework/launch/DialogElements.h"
#include "framework/log/Logger.h"
#include "platform/core/Engine.h"
#include "platform/core/StringUtil.h"

namespace {

const char* const kNotSetUp = "UINoticeTip: set UISceneObject before showing a tip; nothing is shown";
const char* const kTooFewButtons = "UINoticeTip: the tip needs {0} buttons, its template has {1}; nothing is shown";
const char* const kWaitWithoutTip = "UINoticeTip.WaitForResponse: no tip is shown; waiting until one is shown and answered";

// Set when a tip could not be shown: the last index then answers an older tip.
bool answerIsStale = false;

// Both values outlive the dialog object, so without this hook an answer from before an engine
// reset would still count after it.
const bool kRegistered = [] {
    engine::Engine::AddResetHook([] {
        UINoticeTip::LastClickIndex = -1;
        answerIsStale = false;
    });
    return true;
}();

// Index 0 is a real answer, hence the test against -1. If an older tip left 1 and a later Show
// failed, the stale flag still makes this false.
bool Answered() { return !answerIsStale && UINoticeTip::LastClickIndex != -1; }

}  // namespace

bool UINoticeTip::isDone() const { return Answered(); }

void UINoticeTip::SetUISceneObject(engine::SceneObject* obj) {
    (void)kRegistered;
    launchui::AdoptDialogObject(
        uiSceneObject_, obj, "UINoticeTip", [this](engine::SceneObject* o) { SetUp(o); },
        [this] { ClearElements(); });
}

void UINoticeTip::SetUp(engine::SceneObject* obj) {
    using launchui::RequireElement;
    ClearElements();
    titleText = LaunchLocalisedText(RequireElement<ui::Text>(obj, "Root/TipTitle", "Text"));
    noticeText = LaunchLocalisedText(RequireElement<ui::Text>(obj, "Root/TipContent", "Text"));
    engine::SceneObject* group = launchui::RequireChild(obj, "Root/BtnGroup");
    // With three children under BtnGroup the paths end in Btn0, Btn1 and Btn2; one index serves
    // both lists.
    for (size_t i = 0; i < group->childCount(); ++i) {
        std::string path = "Root/BtnGroup/Btn" + std::to_string(i);
        m_btnList.emplace_back(RequireElement<ui::Button>(obj, path, "Button"));
        m_btnTextList.emplace_back(RequireElement<ui::Text>(obj, path + "/BtnText", "Text"));
    }
    tweenPlaying = obj->GetComponent<UITweens::TweenPlaying>();
    // Buttons stay hidden and unbound until the next Show, even when IsShowing is true.
    ResetView(IsShowing);
}

void UINoticeTip::ClearElements() {
    titleText = LaunchLocalisedText();
    noticeText = LaunchLocalisedText();
    m_btnList.clear();
    m_btnTextList.clear();
    tweenPlaying.reset();
}

// Showing clears the last answer, while closing keeps it for a waiter to read. Either way all
// buttons are hidden and lose their listeners, so a replaced tip's callbacks cannot fire.
void UINoticeTip::ResetView(bool show) {
    IsShowing = show;
    if (show) {
        LastClickIndex = -1;
        answerIsStale = false;
    }
    if (auto* obj = uiSceneObject_.get()) obj->SetActive(show);
    for (auto& ref : m_btnList)
        if (ui::Button* b = ref.get()) {
            b->sceneObject()->SetActive(false);
            b->onClick.RemoveAllListeners();
        }
}

void UINoticeTip::BindButton(size_t index, Callback callback) {
    ui::Button* button = m_btnList[index].get();
    if (!button) return;
    button->sceneObject()->SetActive(true);
    // The answer is recorded and the dialog closed before the callback runs, so a callback that
    // shows a follow-up tip keeps it open.
    engine::Ref<UINoticeTip> self(this);
    // The answer is static, so it is recorded even when the Ref no longer yields a dialog.
    button->onClick.AddListener([self, index, callback = std::move(callback)] {
        if (UINoticeTip* me = self.get()) me->ResetView(false);
        LastClickIndex = static_cast<int>(index);
        answerIsStale = false;
        if (callback) callback();
    });
}

void UINoticeTip::Show(const std::string& title, const std::string& content, const Args& arg,
                       std::vector<ButtonSpec> buttons) {
    if (!uiSceneObject_ || !titleText.text()) {
        answerIsStale = true;
        Logger::LogError(kNotSetUp);
        return;
    }
    // Checked before ResetView, so three buttons asked of a two-button template leave the current
    // view untouched.
    if (m_btnList.size() < buttons.size()) {
        answerIsStale = true;
        Logger::LogError(engine::text::Format(kTooFewButtons, {std::to_string(buttons.size()),
                                                               std::to_string(m_btnList.size())}));
        return;
    }
    // Has to precede the loop, since it would undo the bindings made there. Template buttons
    // beyond the given count stay hidden.
    ResetView(true);
    for (size_t i = 0; i < buttons.size(); ++i) {
        m_btnTextList[i].SetLanguageKeyRefresh(buttons[i].textKey);
        BindButton(i, std::move(buttons[i].callback));
    }
    titleText.SetLanguageKeyRefresh(title);
    noticeText.SetLanguageKeyRefresh(content, arg);
    if (auto* player = tweenPlaying.get()) player->TweenPlay(0, false);
}

void UINoticeTip::ShowOneButtonTip(const std::string& title, const std::string& content, const std::string& btnText,
                                   Callback callback, const Args& arg) {
    Show(title, content, arg, {{btnText, std::move(callback)}});
}

void UINoticeTip::ShowTwoButtonTip(const std::string& title, const std::string& content, const std::string& btnText1,
                                   const std::string& btnText2, Callback callback1, Callback callback2,
                                   const Args& arg) {
    Show(title, content, arg, {{btnText1, std::move(callback1)}, {btnText2, std::move(callback2)}});
}

void UINoticeTip::ShowThreeButtonTip(const std::string& title, const std::string& content,
                                     const std::string& btnText1, const std::string& btnText2,
                                     const std::string& btnText3, Callback callback1, Callback callback2,
                                     Callback callback3) {
    Show(title, content, {},
         {{btnText1, std::move(callback1)}, {btnText2, std::move(callback2)}, {btnText3, std::move(callback3)}});
}

// Leaves LastClickIndex alone, so a caller waiting on an unanswered tip keeps waiting.
void UINoticeTip::HideTip() {
    if (auto* obj = uiSceneObject_.get()) obj->SetActive(false);
}

engine::Routine UINoticeTip::WaitForResponse() {
    // Only the statics are read once waiting: the dialog may be disposed while a caller waits.
    if (answerIsStale) Logger::LogError(kWaitWithoutTip);
    co_await engine::WaitUntil{[] { return Answered(); }};
}

// The statics are kept, so an answer already given can still be read afterwards.
void UINoticeTip::Dispose() {
    if (auto* obj = uiSceneObject_.get()) engine::SceneObject::Destroy(obj);
    uiSceneObject_.reset();
    ClearElements();
}
