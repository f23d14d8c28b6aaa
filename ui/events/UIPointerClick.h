#pragma once
// Relays the pointer notifications of its element to the scripts, and a click that counts only
// when the pointer travelled less than 5 local units between press and release: it comes in the
// update after the release, also for a release that is not a click of the toolkit.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/events/EventHandlers.h"
#include "ui/events/UIEvents.h"

class UIPointerClick : public engine::Component,
                       public ui::IPointerClickHandler,
                       public ui::IPointerDownHandler,
                       public ui::IPointerUpHandler,
                       public ui::IPointerEnterHandler,
                       public ui::IPointerExitHandler {
public:
    glm::vec2 startPos{0.0f};
    glm::vec2 endPos{0.0f};
    engine::Ref<ui::RectTransform> _rect;
    bool check = false;
    UIPointerEvent onClick;
    UIPointerEvent onPointerDown;
    UIPointerEvent onPointerUp;
    UIPointerEvent onPointerEnter;
    UIPointerEvent onPointerExit;
    UIPlainEvent onClickByDistance;

    static constexpr float kClickDistance = 5.0f;

    void OnPointerClick(const ui::PointerEventData& e) override { onClick.Invoke(&e); }
    void OnPointerDown(const ui::PointerEventData& e) override;
    void OnPointerUp(const ui::PointerEventData& e) override;
    void OnPointerEnter(const ui::PointerEventData& e) override { onPointerEnter.Invoke(&e); }
    void OnPointerExit(const ui::PointerEventData& e) override { onPointerExit.Invoke(&e); }

    void Start() override;
    void Update() override;

private:
    glm::vec2 LocalPoint(const ui::PointerEventData& e) const;
};
