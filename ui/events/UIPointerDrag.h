/*
 * Forwards the begin, move and end of a drag straight to three separate events. Nothing is stored
 * or filtered here, so the order and number of events are those of the incoming calls.
 */
#pragma once
// The drag of its element, for the scripts.
#include "platform/core/Component.h"
#include "platform/ui/events/EventHandlers.h"
#include "ui/events/UIEvents.h"

class UIPointerDrag : public engine::Component,
                      public ui::IBeginDragHandler,
                      public ui::IDragHandler,
                      public ui::IEndDragHandler {
public:
    UIPointerEvent onBeginDrag;
    UIPointerEvent onDrag;
    UIPointerEvent onEndDrag;

    void OnBeginDrag(const ui::PointerEventData& e) override { onBeginDrag.Invoke(&e); }
    void OnDrag(const ui::PointerEventData& e) override { onDrag.Invoke(&e); }
    void OnEndDrag(const ui::PointerEventData& e) override { onEndDrag.Invoke(&e); }
};
