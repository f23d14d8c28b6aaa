#include "platform/ui/ScrollRect.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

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
    a.x = l > 0.0f ? -p * l : 0.0f;
    content->SetAnchoredPosition(a);
}

}  // namespace ui
