#pragma once
// A short automatic nudge of a scroll content, hinting that it scrolls: Step units every 0.02 s
// of game time until Total units have been covered. A drag stops it.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/events/EventHandlers.h"

// A drag reaches it from the event system when it sits beside the scroll view it nudges.
class UIScrollViewAnimation : public engine::Component, public ui::IBeginDragHandler {
public:
    engine::Ref<ui::RectTransform> contentRectTransform;
    float Total = 180.0f;
    float Step = -15.0f;

    void StartAnimation();
    void StopAnimation();
    void OnBeginDrag(const ui::PointerEventData& eventData) override;

    float moved() const { return moveStep; }

private:
    engine::Routine Nudge();
    float moveStep = 0.0f;
};
