/*
 * Records press and release as points in the element's own space and judges a click by the
 * distance between them. OnPointerUp only sets check; the next Update consumes it, so one release
 * is judged once.
 */
#include "ui/events/UIPointerClick.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransformUtility.h"

void UIPointerClick::Start() { _rect = engine::Ref<ui::RectTransform>(ui::RectTransform::Of(sceneObject())); }

glm::vec2 UIPointerClick::LocalPoint(const ui::PointerEventData& e) const {
    glm::vec2 local(0.0f);
    // Pressed before the element started: its rectangle is the element's own.
    ui::RectTransform* rt = _rect ? _rect.get() : ui::RectTransform::Of(sceneObject());
    if (rt) ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, e.position, e.enterEventCamera.get(), local);
    return local;
}

void UIPointerClick::OnPointerDown(const ui::PointerEventData& e) {
    startPos = LocalPoint(e);
    onPointerDown.Invoke(&e);
}

void UIPointerClick::OnPointerUp(const ui::PointerEventData& e) {
    endPos = LocalPoint(e);
    check = true;
    onPointerUp.Invoke(&e);
}

void UIPointerClick::Update() {
    if (!check) return;
    check = false;
    // Strictly less: from (0,0) to (3,4) is exactly 5 and raises nothing, while (3,3), about 4.24
    // away, does.
    if (glm::distance(startPos, endPos) < kClickDistance) onClickByDistance.Invoke();
}
