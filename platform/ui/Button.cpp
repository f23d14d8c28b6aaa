/*
 * Tracks the pointer with two flags, held and inside, and derives the button's look from them.
 * Each pointer handler that changes a flag calls EvaluateAndTransition, which asks
 * currentSelectionState for the state and hands it to DoStateTransition to tint the target
 * graphic. Clicks take a separate path: OnPointerClick goes through Press, which checks that the
 * button is usable before running the listeners.
 */
#include "platform/ui/Button.h"

#include <nlohmann/json.hpp>

#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FieldReader.h"
#include "platform/ui/Graphic.h"

namespace ui {

Color StateColor(const ColorBlock& block, SelectionState state) {
    switch (state) {
        case SelectionState::Normal: return block.normalColor;
        case SelectionState::Highlighted: return block.highlightedColor;
        case SelectionState::Pressed: return block.pressedColor;
        case SelectionState::Selected: return block.selectedColor;
        case SelectionState::Disabled: return block.disabledColor;
    }
    return Colors::black;
}

void Button::SetInteractable(bool on) {
    interactable_ = on;
    // An inactive button skips this; OnEnable brings its look up to date later.
    if (isActiveAndEnabled()) EvaluateAndTransition(false);
}

bool Button::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(sceneObject());
}

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

SelectionState Button::currentSelectionState() const {
    // The order of the tests decides: an unusable button is Disabled even while held, and a press
    // dragged off the button reads Normal until the pointer returns, when it is Pressed again.
    // Selected is not produced here.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown_ && isPointerInside_) return SelectionState::Pressed;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Button::OnPointerDown(const PointerEventData& e) {
    if (e.pointerId != 0) return;
    isPointerDown_ = true;
    // A press may arrive with no enter before it; without this the button would be held yet not
    // show Pressed.
    isPointerInside_ = true;
    EvaluateAndTransition(false);
}

void Button::OnPointerUp(const PointerEventData& e) {
    if (e.pointerId != 0) return;
    isPointerDown_ = false;
    EvaluateAndTransition(false);
}

void Button::OnPointerClick(const PointerEventData& e) {
    if (e.pointerId != 0) return;
    Press();
}

void Button::OnPointerEnter(const PointerEventData&) {
    isPointerInside_ = true;
    EvaluateAndTransition(false);
}

void Button::OnPointerExit(const PointerEventData&) {
    isPointerInside_ = false;
    EvaluateAndTransition(false);
}

// Instant, so an enabled button takes its state's colour at once instead of fading from an old
// one.
void Button::OnEnable() { EvaluateAndTransition(true); }

void Button::OnDisable() {
    // Cleared so that a button disabled in mid-press does not come back as Pressed when enabled
    // again.
    isPointerDown_ = false;
    isPointerInside_ = false;
}

void Button::EvaluateAndTransition(bool instant) { DoStateTransition(currentSelectionState(), instant); }

void Button::DoStateTransition(SelectionState state, bool instant) {
    Graphic* g = targetGraphic();
    if (transition_ != Transition::ColorTint || !g) return;
    g->CrossFadeColor(StateColor(colors_, state) * colors_.colorMultiplier, instant ? 0.0f : colors_.fadeDuration,
                      true, true);
}

void Button::ReadFields(Button& b, const nlohmann::json& fields) {
    FieldReader f(fields);
    // Written straight to the field, so no transition runs here; the look follows at the next
    // evaluation.
    f.Read("interactable", b.interactable_);
    int t = static_cast<int>(b.transition_);
    if (f.Read("transition", t)) b.transition_ = static_cast<Transition>(t);
    if (fields.is_object() && fields.contains("colors")) {
        FieldReader c(fields.at("colors"));
        c.Read("normalColor", b.colors_.normalColor);
        c.Read("highlightedColor", b.colors_.highlightedColor);
        c.Read("pressedColor", b.colors_.pressedColor);
        c.Read("selectedColor", b.colors_.selectedColor);
        c.Read("disabledColor", b.colors_.disabledColor);
        c.Read("colorMultiplier", b.colors_.colorMultiplier);
        c.Read("fadeDuration", b.colors_.fadeDuration);
    }
}

}  // namespace ui
