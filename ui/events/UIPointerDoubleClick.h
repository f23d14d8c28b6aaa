#pragma once
// A second press within `Interval` seconds of real time of the first raises onClick.
#include <limits>

#include "platform/core/Component.h"
#include "platform/ui/events/EventHandlers.h"
#include "ui/events/UIEvents.h"

class UIPointerDoubleClick : public engine::Component, public ui::IPointerDownHandler {
public:
    UIPointerEvent onClick;
    float Interval = 0.5f;
    // No press yet: the first press is never the second of a pair, however early it comes.
    float firstClicked = -std::numeric_limits<float>::infinity();
    float secondClicked = 0.0f;

    void OnPointerDown(const ui::PointerEventData& e) override;
};
