#pragma once
// A scroll view as far as the paged views drive it: a content rectangle moved inside the view's
// own rectangle. The normalised horizontal position runs from 0 (content's left edge at the
// view's left edge) to 1 (its right edge at the view's right edge); the content is taken as
// anchored and pivoted at its left edge.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ui {

class RectTransform;

class ScrollRect : public engine::Component {
public:
    engine::Ref<RectTransform> content;

    // 0 when the content is no wider than the view.
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float p);
    void StopMovement() {}

private:
    float ScrollableWidth() const;
};

}  // namespace ui
