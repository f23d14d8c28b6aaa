/*
 * Moves a content sideways in timed steps by a routine; starting again first stops the running
 * one, so two never add up their steps.
 */
#include "ui/scroll/UIScrollViewAnimation.h"

#include <cmath>

void UIScrollViewAnimation::StartAnimation() {
    moveStep = 0.0f;
    StopAllRoutines();
    StartRoutine(Nudge(), "Nudge");
}

void UIScrollViewAnimation::StopAnimation() {
    moveStep = 0.0f;
    StopAllRoutines();
}

void UIScrollViewAnimation::OnBeginDrag(const ui::PointerEventData&) { StopAnimation(); }

engine::Routine UIScrollViewAnimation::Nudge() {
    // A zero step would never cover the distance.
    while (moveStep < Total && Step != 0.0f) {
        co_await engine::WaitForSeconds{0.02f};
        if (!contentRectTransform) co_return;
        contentRectTransform->SetAnchoredPosition(contentRectTransform->anchoredPosition() + glm::vec2(Step, 0.0f));
        // Distance counts without sign, as Step may be negative: -15 reaches a Total of 180 after
        // 12 steps.
        moveStep += std::fabs(Step);
    }
}
