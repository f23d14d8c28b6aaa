/*
 * Queues messages and runs them one by one through a routine that moves a single text object
 * across the bar. AddMessage fills the queue and starts the routine when none is marked as
 * scrolling; Scrolling takes from the front, waits out the tween and hides the bar once the queue
 * is empty.
 */
#include "ui/scroll/ScrollNotice.h"

#include "platform/core/Debug.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/tween/TweenEngine.h"

void ScrollNotice::Init() {
    engine::Debug::Log("ScrollNotice Init");
    m_MsgQueue.clear();
    rtText = m_TxtMsg ? ui::RectTransform::Of(m_TxtMsg->sceneObject()) : nullptr;
}

void ScrollNotice::AddMessage(const std::string& text) {
    engine::Debug::Log("ScrollNotice AddMessage");
    if (!sceneObject()->activeInHierarchy()) {
        engine::Debug::Log("ScrollNotice activate");
        sceneObject()->SetActive(true);
        // Init empties the queue, so it has to come before the push, or the new message would go
        // too.
        Init();
    }
    m_MsgQueue.push_back(text);
    engine::Debug::Log("ScrollNotice queued");
    if (!isScrolling_) StartRoutine(Scrolling(), "Scrolling");
}

engine::Routine ScrollNotice::Scrolling() {
    for (;;) {
        if (m_MsgQueue.empty()) {
            isScrolling_ = false;
            sceneObject()->SetActive(false);
            co_return;
        }
        std::string msg = std::move(m_MsgQueue.front());
        m_MsgQueue.pop_front();
        if (!m_TxtMsg || !rtText) co_return;
        m_TxtMsg->SetText(msg);
        const float w = m_TxtMsg->preferredWidth();
        rtText->SetSizeDelta({w, rtText->sizeDelta().y});
        // The text travels its own width beyond kLeftX: a width of 220 means 220 + 1180 = 1400
        // units, ending at x = -620, in 14 s at speed 100.
        const float distance = w + (kStartX - kLeftX);
        const float duration = distance / speed;
        isScrolling_ = true;
        engine::SceneObject* textObj = rtText->sceneObject();
        glm::vec3 p = textObj->transform().localPosition();
        p.x = kStartX;
        textObj->transform().SetLocalPosition(p);
        move_ = ui::TweenEngine::LocalMoveX(*textObj, kStartX - distance, duration);
        co_await engine::WaitForSeconds{duration};
        co_await engine::WaitForNextFrame{};
    }
}

void ScrollNotice::OnDisable() {
    isScrolling_ = false;
    move_.Kill();
}
