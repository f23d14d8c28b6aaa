/*
 * Splits hit detection in two. Raycast notes a hit but answers false to ordinary queries, and the
 * next Update, if a touch has just begun, runs its own query to learn what lies on top.
 */
#include "ui/events/UIPointerRaycast.h"

#include "platform/input/Input.h"
#include "platform/ui/events/EventSystem.h"

bool UIPointerRaycast::Raycast(const glm::vec2& screenPoint, const engine::Camera* eventCamera) {
    isRaycasted = ui::Graphic::Raycast(screenPoint, eventCamera);
    return isRaycastTesting && isRaycasted;
}

void UIPointerRaycast::Start() {
    eventData = ui::PointerEventData{};
    eventData.delta = glm::vec2(0.0f);
    eventData.button = ui::InputButton::Left;
}

void UIPointerRaycast::Update() {
    if (!isRaycasted) return;
    isRaycasted = false;
    if (input::Input::touchCount() < 1) return;
    const input::Touch& t = input::Input::GetTouch(0);
    if (t.phase != input::TouchPhase::Began) return;
    touchPosition = glm::vec3(t.position, 0.0f);
    eventData.position = t.position;
    ui::EventSystem* system = ui::EventSystem::current();
    if (!system) return;
    // While this is set Raycast reports real hits, so this graphic can appear in the results; it
    // must be cleared straight after.
    isRaycastTesting = true;
    system->RaycastAll(eventData, results_);
    isRaycastTesting = false;
    for (const auto& r : results_) {
        if (!r.gameObject) continue;
        if (r.gameObject.get() == sceneObject()) onPressDown.Invoke();
        // Only the first result with a live object counts, so another element listed ahead of this
        // one suppresses the event.
        break;
    }
    results_.clear();
}
