#pragma once
// A pressable element with its click listener list.
#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/ui/Event.h"

namespace ui {

class Button : public engine::Component {
public:
    Event<> onClick;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // Active, enabled, interactable and not locked by a canvas group.
    bool IsInteractable() const;

    // A completed press (pointer down and up on the button): runs the click list when the button
    // can be used; false when it could not.
    bool Press();

    // Fields: interactable. Click lists are wired by code, not by templates.
    static void ReadFields(Button& b, const nlohmann::json& fields);

private:
    bool interactable_ = true;
};

}  // namespace ui
