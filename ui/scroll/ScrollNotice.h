#pragma once
// A marquee bar: queued messages scroll across it from right to left, one after another; the
// bar hides itself after the last. Messages are shown as plain text as they came.
#include <deque>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/tween/Tween.h"

class ScrollNotice : public engine::Component {
public:
    static constexpr float kStartX = 780.0f;
    static constexpr float kLeftX = -400.0f;

    engine::Ref<ui::Text> m_TxtMsg;
    float speed = 100.0f;

    void Init();
    void AddMessage(const std::string& text);
    engine::Routine Scrolling();

    void Start() override { Init(); }
    // A bar switched off mid-message is no longer scrolling: the next message starts afresh.
    void OnDisable() override;

    bool isScrolling() const { return isScrolling_; }
    size_t queued() const { return m_MsgQueue.size(); }

private:
    engine::Ref<ui::RectTransform> rtText;
    std::deque<std::string> m_MsgQueue;
    bool isScrolling_ = false;
    ui::Tween move_;
};
