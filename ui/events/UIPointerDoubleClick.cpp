/*
 * Measures each press against firstClicked, which only a press outside Interval moves: 10.0 s then
 * 10.3 s raises onClick.
 */
#include "ui/events/UIPointerDoubleClick.h"

#include "platform/core/Time.h"

void UIPointerDoubleClick::OnPointerDown(const ui::PointerEventData& e) {
    float now = static_cast<float>(engine::Time::realtimeSinceStartup);
    secondClicked = now;
    if (now - firstClicked < Interval) {
        onClick.Invoke(&e);
    } else {
        firstClicked = now;
    }
}
