#pragma once
// The UI's pointer dispatch. Each frame, before the components' Update, it reads the frame's
// touches (and the mouse when there is one), finds what lies under each pointer with every
// enabled raycaster (topmost first) and delivers the pointer events in this order: exit and
// enter as the pointer moves between objects; down to the nearest handler under a press;
// once the pointer has travelled the drag threshold from the press, begin drag and then drag to
// the nearest drag handler (which takes the press away from another pressed object); on release
// up to the pressed object wherever the pointer is, click when it is released over the object it
// pressed and the press was not taken away, end drag, and for a touch exit.
//
// Touches are pointers by their finger id; the mouse's left button is pointer -1 (right -2,
// middle -3). The last enabled event system is the current one.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/events/RaycastResult.h"

namespace ui {

class EventSystem : public engine::Component {
public:
    static constexpr int kMousePointerId = -1;

    // Pixels from the press point before a drag begins.
    int pixelDragThreshold = 10;

    static EventSystem* current();

    // Every hit at the record's position, topmost first.
    void RaycastAll(const PointerEventData& e, std::vector<RaycastResult>& results);
    // Whether that pointer is over an element that takes hits (the mouse by default).
    bool IsPointerOverGameObject(int pointerId = kMousePointerId) const;
    // The record of a pointer now down or over the screen; null when there is none.
    const PointerEventData* GetPointerData(int pointerId) const;

    // One frame's dispatch; the engine runs it before Update while the system is enabled.
    void Process();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Slot {
        bool used = false;
        PointerEventData data;
    };
    PointerEventData& Pointer(int id, bool& created);
    void Release(int id);
    void Raycast(PointerEventData& e);
    void ProcessTouch(const glm::vec2& position, int id, bool pressed, bool released);
    void ProcessMouse();
    void Press(PointerEventData& e, engine::SceneObject* over);
    void Unpress(PointerEventData& e, engine::SceneObject* over, bool exitAfter);
    void Move(PointerEventData& e, engine::SceneObject* over);
    void Drag(PointerEventData& e);
    void Scroll(PointerEventData& e, engine::SceneObject* over);

    std::vector<Slot> pointers_;
    std::vector<RaycastResult> hits_;
    int hook_ = 0;
};

}  // namespace ui
