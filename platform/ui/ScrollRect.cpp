/*
 * Scrolls by writing the x of the content's anchored position, from 0 down to minus the scrollable
 * width. A drag records the pointer and the content position at its start, and each later event is
 * worked out from that pair instead of from the previous event, so errors don't add up.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace ui {

float ScrollRect::ScrollableWidth() const {
    const RectTransform* view = RectTransform::Of(sceneObject());
    if (!content || !view) return 0.0f;
    return content->rect().width - view->rect().width;
}

float ScrollRect::horizontalNormalizedPosition() const {
    const float l = ScrollableWidth();
    if (l <= 0.0f) return 0.0f;
    return -content->anchoredPosition().x / l;
}

void ScrollRect::SetHorizontalNormalizedPosition(float p) {
    if (!content) return;
    const float l = ScrollableWidth();
    glm::vec2 a = content->anchoredPosition();
    // Scrolling right moves the content left, hence the minus: content 300 wide in a view of 100
    // leaves 200, and p = 0.5 gives x = -100.
    a.x = l > 0.0f ? -p * l : 0.0f;
    content->SetAnchoredPosition(a);
}

// Measured in the view's space, which stays still while the content moves; in the content's space
// each move would shift the next reading.
bool ScrollRect::LocalPoint(const PointerEventData& e, const glm::vec2& screen, glm::vec2& local) const {
    RectTransform* view = RectTransform::Of(sceneObject());
    return view && RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, screen, e.pressEventCamera.get(), local);
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    dragging_ = false;
    if (e.button != InputButton::Left || !content || !enabled()) return;
    if (!LocalPoint(e, e.pressPosition, pointerStart_)) return;
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!dragging_ || !content || !enabled()) return;
    glm::vec2 local;
    if (!LocalPoint(e, e.position, local)) return;
    glm::vec2 a = content->anchoredPosition();
    // The inner max keeps the lower bound at or below 0, as std::clamp requires; narrower content
    // is held at 0.
    if (horizontal) a.x = std::clamp(contentStart_.x + local.x - pointerStart_.x, -std::max(0.0f, ScrollableWidth()), 0.0f);
    content->SetAnchoredPosition(a);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

}  // namespace ui
