#pragma once
// A scroll view as far as the paged views drive it: a content rectangle moved inside the view's
// own rectangle. The normalised horizontal position runs from 0 (content's left edge at the
// view's left edge) to 1 (its right edge at the view's right edge); the content is taken as
// anchored and pivoted at its left edge.
//
// A drag on the view moves the content sideways with the finger, from where it pressed (the
// drag threshold's pixels are not lost), held inside the scrollable range; it has no elastic
// edges and no glide after the finger lifts (the page view does its own).
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/events/EventHandlers.h"

namespace ui {

class RectTransform;

class ScrollRect : public engine::Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    engine::Ref<RectTransform> content;
    bool horizontal = true;

    // 0 when the content is no wider than the view.
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float p);
    void StopMovement() {}

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

private:
    float ScrollableWidth() const;
    bool LocalPoint(const PointerEventData& e, const glm::vec2& screen, glm::vec2& local) const;

    bool dragging_ = false;
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
};

}  // namespace ui
