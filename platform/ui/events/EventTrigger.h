/*
 * Turns each pointer event that reaches the component into calls of the listeners stored for its
 * type. The handler overrides differ only in the type they pass to Run, which walks the triggers
 * list in order. EntryFor lets code bind to the same entries that a layout fills.
 */
#pragma once
// Pointer events wired in a layout: each entry names an event and holds listeners for it. A
// subclass that overrides a handler calls the base handler first, so the layout's entries run
// before the subclass's own code.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Event.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/events/EventHandlers.h"

namespace ui {

// Each value is written out, so the order of the lines has no effect: Drag stays 5 although it
// stands before PointerDown, which is 2.
enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    Drag = 5,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
    Scroll = 7,
};

// Dispatch finds handlers by a cast to the handler interface, so this component counts as a
// handler of all ten events even while triggers is empty. A search up the hierarchy therefore
// stops at its object, and a parent's drag or scroll handler is not reached through it.
class EventTrigger : public engine::Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IScrollHandler {
public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        Event<const PointerEventData&> callback;
    };
    std::vector<Entry> triggers;

    // The entry for an event, made when missing.
    Event<const PointerEventData&>& EntryFor(EventTriggerType type);

    void OnPointerEnter(const PointerEventData& e) override { Run(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(const PointerEventData& e) override { Run(EventTriggerType::PointerExit, e); }
    void OnPointerDown(const PointerEventData& e) override { Run(EventTriggerType::PointerDown, e); }
    void OnPointerUp(const PointerEventData& e) override { Run(EventTriggerType::PointerUp, e); }
    void OnPointerClick(const PointerEventData& e) override { Run(EventTriggerType::PointerClick, e); }
    void OnInitializePotentialDrag(const PointerEventData& e) override {
        Run(EventTriggerType::InitializePotentialDrag, e);
    }
    void OnBeginDrag(const PointerEventData& e) override { Run(EventTriggerType::BeginDrag, e); }
    void OnDrag(const PointerEventData& e) override { Run(EventTriggerType::Drag, e); }
    void OnEndDrag(const PointerEventData& e) override { Run(EventTriggerType::EndDrag, e); }
    void OnScroll(const PointerEventData& e) override { Run(EventTriggerType::Scroll, e); }

private:
    void Run(EventTriggerType type, const PointerEventData& e) {
        // Entries that share a type all run: two PointerClick entries both fire on one click.
        for (auto& entry : triggers)
            if (entry.eventID == type) entry.callback.Invoke(e);
    }
};

// With several entries of one type the first is returned. The reference points into triggers, so
// use it before another entry is added, since growth of the vector can move the entries.
inline Event<const PointerEventData&>& EventTrigger::EntryFor(EventTriggerType type) {
    for (auto& e : triggers)
        if (e.eventID == type) return e.callback;
    triggers.push_back({type, {}});
    return triggers.back().callback;
}

}  // namespace ui
