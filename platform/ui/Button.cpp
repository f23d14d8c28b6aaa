#include "platform/ui/Button.h"

#include <nlohmann/json.hpp>

#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FieldReader.h"

namespace ui {

bool Button::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(sceneObject());
}

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::ReadFields(Button& b, const nlohmann::json& fields) {
    FieldReader f(fields);
    f.Read("interactable", b.interactable_);
}

}  // namespace ui
