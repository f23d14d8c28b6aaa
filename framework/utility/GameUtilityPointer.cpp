// The pointer queries of the scripts: is the first touch over the UI, and what it is over.
#include <vector>

#include "framework/utility/GameUtility.h"
#include "platform/input/Input.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/events/EventSystem.h"

bool GameUtility::IsPointerOverSceneObject() {
    ui::EventSystem* system = ui::EventSystem::current();
    if (!system || input::Input::touchCount() == 0) return false;
    return system->IsPointerOverGameObject(input::Input::GetTouch(0).fingerId);
}

bool GameUtility::GetPointerOverSceneObject(engine::SceneObject*& pressObject) {
    pressObject = nullptr;
    // A true answer also proves that there is a current event system and a touch 0, which the
    // lines below use without checking.
    if (!IsPointerOverSceneObject()) return false;
    ui::PointerEventData e(input::Input::GetTouch(0).fingerId, input::Input::GetTouch(0).position);
    // Static, so the buffer is reused between calls; it is emptied before returning so that no hit
    // outlives the query.
    static std::vector<ui::RaycastResult> hits;
    ui::EventSystem::current()->RaycastAll(e, hits);
    for (const auto& h : hits)
        if (h.gameObject) {
            pressObject = h.gameObject.get();
            break;
        }
    hits.clear();
    // Still true when no hit carried an object: pressObject is then null and callers must test it
    // separately.
    return true;
}
