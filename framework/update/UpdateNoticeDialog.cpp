#include "framework/update/UpdateNoticeDialog.h"

#include "framework/launch/UINoticeTip.h"
#include "framework/log/Logger.h"
#include "platform/core/Engine.h"

namespace {

const char* const kNotShown = "AssetbundleUpdater: the notice dialog could not ask \"";

// A question is on screen; reset with the engine.
bool open = false;

const bool kRegistered = [] {
    engine::Engine::AddResetHook([] { open = false; });
    return true;
}();

bool Show(const UpdateNoticeDialog::Question& q, const std::shared_ptr<int>& pressed) {
    UINoticeTip* tip = UINoticeTip::Instance();
    auto press = [pressed](int i) { return [pressed, i] { *pressed = i; }; };
    if (q.buttons.size() >= 2)
        tip->ShowTwoButtonTip(q.title, q.content, q.buttons[0], q.buttons[1], press(0), press(1), q.args);
    else if (!q.buttons.empty())
        tip->ShowOneButtonTip(q.title, q.content, q.buttons[0], press(0), q.args);
    return tip->IsShowing;
}

}  // namespace

engine::Routine UpdateNoticeDialog::Ask(Question question, std::shared_ptr<int> answer) {
    (void)kRegistered;
    // A question never replaces one that is open: its answer would be lost.
    if (open) co_await engine::WaitWhile{[] { return open; }};
    open = true;
    auto pressed = std::make_shared<int>(-1);
    if (!Show(question, pressed)) {
        Logger::LogError(kNotShown + question.content + "\"; going on with answer " +
                         std::to_string(question.fallback));
        *pressed = question.fallback;
    } else {
        // A dialog destroyed meanwhile answers nothing; the fallback stands in for it.
        // A named wait: a temporary of the co_await holding a capture is destroyed twice by
        // this compiler.
        engine::WaitUntil answered{[pressed] { return *pressed >= 0 || !UINoticeTip::ExistingInstance(); }};
        co_await answered;
        if (*pressed < 0) *pressed = question.fallback;
    }
    open = false;
    if (answer) *answer = *pressed;
}
