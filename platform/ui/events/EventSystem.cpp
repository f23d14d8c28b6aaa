/*
 * Turns the frame's touches and mouse state into pointer events on scene objects. Enabled systems
 * share a list whose last entry is the current one, and only that one processes input, from an
 * early-update hook. For each pointer it finds a slot, ray-casts for the topmost object and runs
 * the press, release, hover and drag steps on the slot's PointerEventData. That record carries the
 * press, the hovered chain and the drag from frame to frame, so the steps depend on their order.
 */
#include "platform/ui/events/EventSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/events/ExecuteEvents.h"

namespace ui {

namespace {

std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> all;
    return all;
}

// The list holds raw pointers, so an engine reset empties it to leave none behind from before the
// reset.
const bool kRegistered = [] {
    engine::Engine::AddResetHook([] { Systems().clear(); });
    return true;
}();

// Two presses of one object within this many seconds count as a double click.
constexpr float kMultiClickTime = 0.3f;

// Orders hits front to back. Camera depth, sorting layer and sorting order are compared only
// between different raycasters; after that the graphic's depth decides, then the shorter distance,
// then the order in which the hits were found.
bool Topmost(const RaycastResult& a, const RaycastResult& b) {
    if (a.module != b.module) {
        float da = a.eventCamera ? a.eventCamera->depth : 0.0f, db = b.eventCamera ? b.eventCamera->depth : 0.0f;
        if (a.eventCamera && b.eventCamera && da != db) return da > db;
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    }
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.index < b.index;
}

// Finds the nearest object that is an ancestor of both, or one of the two itself. For
// Panel/Button/Label and Panel/Icon it is Panel; objects in separate trees give null.
engine::SceneObject* CommonRoot(engine::SceneObject* a, engine::SceneObject* b) {
    for (engine::SceneObject* x = a; x; x = x->parent())
        for (engine::SceneObject* y = b; y; y = y->parent())
            if (x == y) return x;
    return nullptr;
}

// Also drops entries whose reference has become empty, so they do not pile up in the list.
void RemoveHovered(PointerEventData& e, engine::SceneObject* o) {
    auto& h = e.hovered;
    h.erase(std::remove_if(h.begin(), h.end(), [o](const auto& r) { return r.get() == o || !r; }), h.end());
}

void ExitAll(PointerEventData& e) {
    for (size_t i = 0; i < e.hovered.size(); ++i)
        ExecuteEvents::Execute<IPointerExitHandler>(e.hovered[i].get(), e,
                                                    [](IPointerExitHandler& h, const PointerEventData& d) { h.OnPointerExit(d); });
    e.hovered.clear();
}

// Moves the hover to `newEnter`, or to nothing when it is null. Exits run from the old object
// upwards and enters from the new one upwards, both stopping below the common ancestor. Going from
// Panel/A to Panel/B exits A and enters B, and Panel hears nothing because the pointer never left
// it.
void ExitAndEnter(PointerEventData& e, engine::SceneObject* newEnter) {
    // Without a previous object there is no parent chain to climb, so the hovered list is the
    // record of who is still owed an exit.
    if (!newEnter || !e.pointerEnter) {
        ExitAll(e);
        if (!newEnter) {
            e.pointerEnter.reset();
            return;
        }
    }
    engine::SceneObject* old = e.pointerEnter.get();
    // Staying on the same object sends nothing, which is why this can be called every frame.
    if (old == newEnter && old) return;
    engine::SceneObject* common = CommonRoot(old, newEnter);
    for (engine::SceneObject* t = old; t && t != common; t = t->parent()) {
        ExecuteEvents::Execute<IPointerExitHandler>(t, e, [](IPointerExitHandler& h, const PointerEventData& d) { h.OnPointerExit(d); });
        RemoveHovered(e, t);
    }
    // Set before the enter handlers run, so they already see the new object in the event data.
    e.pointerEnter = engine::Ref<engine::SceneObject>(newEnter);
    for (engine::SceneObject* t = newEnter; t && t != common; t = t->parent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(t, e,
                                                     [](IPointerEnterHandler& h, const PointerEventData& d) { h.OnPointerEnter(d); });
        e.hovered.emplace_back(t);
    }
}

}  // namespace

EventSystem* EventSystem::current() {
    auto& all = Systems();
    return all.empty() ? nullptr : all.back();
}

void EventSystem::OnEnable() {
    auto& all = Systems();
    // Removing the entry first keeps the list free of duplicates and moves a system that is
    // enabled again to the end, making it current.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    all.push_back(this);
    // Each enabled system has its own hook, so another can take over when the current one is
    // disabled; the check keeps input from being handled twice in a frame.
    if (!hook_) hook_ = engine::Engine::AddEarlyUpdateHook([this] {
            if (current() == this) Process();
        });
}

// May run twice, since OnDestroy calls it too: the second time there is nothing to erase and the
// hook is already 0.
void EventSystem::OnDisable() {
    auto& all = Systems();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    if (hook_) engine::Engine::RemoveHook(hook_);
    hook_ = 0;
}

void EventSystem::OnDestroy() { OnDisable(); }

void EventSystem::RaycastAll(const PointerEventData& e, std::vector<RaycastResult>& results) {
    results.clear();
    for (GraphicRaycaster* r : GraphicRaycaster::All())
        if (r->isActiveAndEnabled()) r->Raycast(e, results);
    // Numbered before sorting because std::sort does not keep equal elements in order; the index
    // makes ties come out the same way each time.
    for (size_t i = 0; i < results.size(); ++i) results[i].index = static_cast<int>(i);
    std::sort(results.begin(), results.end(), Topmost);
}

// A released touch is not found, even though its slot still holds its data.
const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    for (const Slot& s : pointers_)
        if (s.used && s.data.pointerId == pointerId) return &s.data;
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* e = GetPointerData(pointerId);
    return e && e->pointerEnter;
}

// Returns the pointer's active slot, or claims one: preferably a free slot last used by the same
// id, else another free one, else a new one. `created` tells the caller that the stored position
// is not a real previous position.
PointerEventData& EventSystem::Pointer(int id, bool& created) {
    created = false;
    Slot* free = nullptr;
    for (Slot& s : pointers_) {
        if (s.used && s.data.pointerId == id) return s.data;
        // A finger's old slot first: its last press still counts for a double tap.
        if (!s.used && (!free || (s.data.pointerId == id && free->data.pointerId != id))) free = &s;
    }
    if (!free) {
        pointers_.emplace_back();
        free = &pointers_.back();
        free->data.pointerId = id + 1;  // nothing to keep from an earlier press
    }
    created = true;
    free->used = true;
    PointerEventData& d = free->data;
    // Must be worked out before the reset below overwrites the id. Only the same pointer inherits
    // the press history; another finger taking the slot starts counting from zero.
    bool same = d.pointerId == id;
    auto lastPress = same ? d.lastPress : engine::Ref<engine::SceneObject>();
    float clickTime = same ? d.clickTime : 0.0f;
    int clickCount = same ? d.clickCount : 0;
    // Reused in place so that the hovered list keeps its storage.
    auto hovered = std::move(d.hovered);
    hovered.clear();
    d = PointerEventData{};
    d.hovered = std::move(hovered);
    d.pointerId = id;
    d.lastPress = lastPress;
    d.clickTime = clickTime;
    d.clickCount = clickCount;
    return d;
}

// Only frees the slot. The data stays in place, so Pointer can recover the last press when the
// finger comes back.
void EventSystem::Release(int id) {
    for (Slot& s : pointers_)
        if (s.used && s.data.pointerId == id) s.used = false;
}

void EventSystem::Raycast(PointerEventData& e) {
    RaycastAll(e, hits_);
    e.pointerCurrentRaycast.Clear();
    for (const RaycastResult& r : hits_)
        if (r.gameObject) {
            e.pointerCurrentRaycast = r;
            break;
        }
    // The list is scratch space shared by all pointers; clearing it keeps its storage for the next
    // cast.
    hits_.clear();
}

void EventSystem::Process() {
    if (!isActiveAndEnabled()) return;
    const auto& touches = input::Input::touches();
    for (size_t i = 0; i < touches.size(); ++i) {
        // Copied, so its values stay fixed while handlers run.
        const input::Touch t = touches[i];
        bool released = t.phase == input::TouchPhase::Ended || t.phase == input::TouchPhase::Canceled;
        ProcessTouch(t.position, t.fingerId, t.phase == input::TouchPhase::Began, released);
    }
    if (!touches.empty()) ui::Pointer::primaryPosition = touches.front().position;
    if (input::Input::mousePresent()) ProcessMouse();
}

void EventSystem::ProcessTouch(const glm::vec2& position, int id, bool pressed, bool released) {
    bool created = false;
    PointerEventData& e = Pointer(id, created);
    // A new touch has no earlier position to subtract, so its first delta is zero instead of a
    // jump from the origin.
    e.delta = created || pressed ? glm::vec2(0.0f) : position - e.position;
    e.position = position;
    e.button = InputButton::Left;
    e.scrollDelta = glm::vec2(0.0f);
    Raycast(e);
    engine::SceneObject* over = e.pointerCurrentRaycast.gameObject.get();
    e.enterEventCamera = engine::Ref<engine::Camera>(const_cast<engine::Camera*>(e.pointerCurrentRaycast.eventCamera));
    if (pressed) Press(e, over);
    // A lifted finger is over nothing, so the release also sends the exits, and Move is skipped
    // because it would enter the object again.
    if (released) {
        Unpress(e, over, true);
        Release(id);
        return;
    }
    Move(e, over);
    Drag(e);
}

// Unlike a touch, the mouse keeps its slot after a release, because it goes on hovering with no
// button held.
void EventSystem::ProcessMouse() {
    bool created = false;
    PointerEventData& e = Pointer(kMousePointerId, created);
    glm::vec2 position = input::Input::mousePosition();
    e.delta = created ? glm::vec2(0.0f) : position - e.position;
    e.position = position;
    e.button = InputButton::Left;
    e.scrollDelta = input::Input::mouseScrollDelta();
    Raycast(e);
    engine::SceneObject* over = e.pointerCurrentRaycast.gameObject.get();
    e.enterEventCamera = engine::Ref<engine::Camera>(const_cast<engine::Camera*>(e.pointerCurrentRaycast.eventCamera));
    // Press comes before release, so a click that starts and ends within one frame still gets
    // both, in the right order.
    if (input::Input::frame().mouseDown[0]) Press(e, over);
    if (input::Input::frame().mouseUp[0]) Unpress(e, over, false);
    Scroll(e, over);
    Move(e, over);
    Drag(e);
}

// Starts a press: resets the click and drag state, brings the hover up to date, then picks the
// press target and the drag target, which may be different objects.
void EventSystem::Press(PointerEventData& e, engine::SceneObject* over) {
    e.eligibleForClick = true;
    e.delta = glm::vec2(0.0f);
    e.dragging = false;
    e.useDragThreshold = true;
    e.pressPosition = e.position;
    e.pointerPressRaycast = e.pointerCurrentRaycast;
    e.pressEventCamera = e.enterEventCamera;
    if (e.pointerEnter.get() != over) ExitAndEnter(e, over);
    engine::SceneObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over, e, [](IPointerDownHandler& h, const PointerEventData& d) { h.OnPointerDown(d); });
    // An element that answers clicks but not presses still becomes the press target; otherwise
    // Unpress could not match it and would send no click.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    float now = static_cast<float>(engine::Time::unscaledTime);
    if (pressed && pressed == e.lastPress.get()) {
        // Presses at 1.0 s and 1.2 s on one object count 1, then 2; a third at 1.6 s comes 0.4 s
        // later and starts again at 1.
        e.clickCount = now - e.clickTime < kMultiClickTime ? e.clickCount + 1 : 1;
    } else {
        e.clickCount = 1;
    }
    e.clickTime = now;
    e.pointerPress = engine::Ref<engine::SceneObject>(pressed);
    e.lastPress = e.pointerPress;
    e.rawPointerPress = engine::Ref<engine::SceneObject>(over);
    // Looked up apart from the press target, so a press on a child can turn into a drag of its
    // parent.
    engine::SceneObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    e.pointerDrag = engine::Ref<engine::SceneObject>(drag);
    if (drag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, e, [](IInitializePotentialDragHandler& h, const PointerEventData& d) { h.OnInitializePotentialDrag(d); });
}

// Ends a press in a fixed order: pointer up, then a click if one is due, then the end of a drag,
// and last the hover change.
void EventSystem::Unpress(PointerEventData& e, engine::SceneObject* over, bool exitAfter) {
    engine::SceneObject* pressed = e.pointerPress.get();
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, e, [](IPointerUpHandler& h, const PointerEventData& d) { h.OnPointerUp(d); });
    engine::SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // The click handler is looked up where the pointer is now, so pressing one element and
    // releasing over another gives no click.
    if (pressed && pressed == clickHandler && e.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(pressed, e,
                                                     [](IPointerClickHandler& h, const PointerEventData& d) { h.OnPointerClick(d); });
    e.eligibleForClick = false;
    e.pointerPress.reset();
    e.rawPointerPress.reset();
    if (e.pointerDrag && e.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(e.pointerDrag.get(), e,
                                                [](IEndDragHandler& h, const PointerEventData& d) { h.OnEndDrag(d); });
    // Cleared only after the handler has run, so OnEndDrag still sees the drag as active.
    e.dragging = false;
    e.pointerDrag.reset();
    if (exitAfter) {
        ExitAndEnter(e, nullptr);
    } else if (over != e.pointerEnter.get()) {
        ExitAndEnter(e, over);
    }
}

void EventSystem::Move(PointerEventData& e, engine::SceneObject* over) { ExitAndEnter(e, over); }

void EventSystem::Drag(PointerEventData& e) {
    if (!e.IsPointerMoving() || !e.pointerDrag) return;
    if (!e.dragging) {
        glm::vec2 d = e.pressPosition - e.position;
        float t = static_cast<float>(pixelDragThreshold);
        // Compares squared lengths to avoid a square root. With a threshold of 10, an offset of
        // (6, 7) gives 85, below 100, and does not start a drag; (8, 8) gives 128 and does.
        if (e.useDragThreshold && glm::dot(d, d) < t * t) return;
        ExecuteEvents::Execute<IBeginDragHandler>(e.pointerDrag.get(), e,
                                                  [](IBeginDragHandler& h, const PointerEventData& d2) { h.OnBeginDrag(d2); });
        // Set after the begin handler, which therefore still sees false. The same call goes on to
        // send the first OnDrag.
        e.dragging = true;
    }
    // When one object is both pressed and dragged, the press stays and can still end in a click.
    if (e.pointerPress != e.pointerDrag) {
        // The drag takes the press away from the pressed object: it is released, with no click.
        ExecuteEvents::Execute<IPointerUpHandler>(e.pointerPress.get(), e,
                                                  [](IPointerUpHandler& h, const PointerEventData& d) { h.OnPointerUp(d); });
        e.eligibleForClick = false;
        e.pointerPress.reset();
        e.rawPointerPress.reset();
    }
    ExecuteEvents::Execute<IDragHandler>(e.pointerDrag.get(), e, [](IDragHandler& h, const PointerEventData& d) { h.OnDrag(d); });
}

void EventSystem::Scroll(PointerEventData& e, engine::SceneObject* over) {
    if (e.scrollDelta == glm::vec2(0.0f)) return;
    // Starts at the object under the pointer and climbs, so scrolling over a child reaches a
    // parent that handles it.
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(over, e, [](IScrollHandler& h, const PointerEventData& d) { h.OnScroll(d); });
}

}  // namespace ui
