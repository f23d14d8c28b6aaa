/*
 * Forwards each press and release at once to its own event, passing the address of the caller's
 * event data, and keeps no state between the two.
 */
#pragma once
// Press and release of its element, for the scripts.
#include "platform/core/Component.h"
#include "platform/ui/events/EventHandlers.h"
#include "ui/events/UIEvents.h"

class UIPointerDownUp : public engine::Component, public ui::IPointerDownHandler, public ui::IPointerUpHandler {
public:
    UIPointerEvent onPressDown;
    UIPointerEvent onPressUp;

    void OnPointerDown(const ui::PointerEventData& e) override { onPressDown.Invoke(&e); }
    void OnPointerUp(const ui::PointerEventData& e) override { onPressUp.Invoke(&e); }
};
