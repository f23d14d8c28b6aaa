#pragma once
// A pressable element with its click listener list. It is also a selectable: it follows pointer
// events (down, up, click, enter, exit) through the normal, highlighted, pressed, selected and
// disabled states and shows them on its target graphic by its transition.
#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Color.h"
#include "platform/ui/Event.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/events/EventHandlers.h"

namespace ui {

enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };
enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };

struct ColorBlock {
    Color normalColor = Colors::white;
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

class Button : public engine::Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
public:
    Event<> onClick;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Active, enabled, interactable and not locked by a canvas group.
    bool IsInteractable() const;

    // A completed press (pointer down and up on the button): runs the click list when the button
    // can be used; false when it could not.
    bool Press();

    // Pointer events, raised by the event dispatch (or a test) on the element under the pointer.
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;

    Transition transition() const { return transition_; }
    void SetTransition(Transition t) { transition_ = t; }
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& c) { colors_ = c; }
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void SetTargetGraphic(Graphic* g) { targetGraphic_ = engine::Ref<Graphic>(g); }
    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return isPointerInside_; }
    bool isPointerHeld() const { return isPointerDown_; }

    void OnEnable() override;
    void OnDisable() override;

    // Fields: interactable, transition (0..3), colors {normalColor, ..., colorMultiplier,
    // fadeDuration}. Click lists are wired by code, not by templates.
    static void ReadFields(Button& b, const nlohmann::json& fields);

protected:
    // Shows a state; the toolkit's own form tints the target graphic.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransition(bool instant);
    bool& pointerDownFlag() { return isPointerDown_; }

private:
    bool interactable_ = true;
    bool isPointerInside_ = false;
    bool isPointerDown_ = false;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    engine::Ref<Graphic> targetGraphic_;
};

// The colour a colour block gives a state (black for none of them).
Color StateColor(const ColorBlock& block, SelectionState state);

}  // namespace ui
