#include "ui/widgets/ButtonEx.h"

#include "platform/core/SceneObject.h"
#include "ui/widgets/QVButton.h"

namespace Corvo {

void ButtonEx::OnEnable() {
    if (!_animator) _animator = sceneObject()->GetComponent<ui::ClipAnimator>();
    ui::Button::OnEnable();
}

void ButtonEx::OnPointerDown(const ui::PointerEventData&) {
    m_pressed = true;
    if (!_animator) return;
    m_isExit = false;
    _animator->Play(QVButton::DownAnimName);
    DoStateTransition(ui::SelectionState::Pressed, false);
}

void ButtonEx::OnPointerUp(const ui::PointerEventData&) {
    m_pressed = false;
    if (!_animator || m_isExit) return;
    _animator->Play(QVButton::ClickAnimName);
    DoStateTransition(ui::SelectionState::Normal, false);
}

void ButtonEx::OnPointerExit(const ui::PointerEventData& e) {
    ui::Button::OnPointerExit(e);
    if (!m_pressed || !_animator) return;
    _animator->Play(QVButton::ClickAnimName);
    m_pressed = false;
    m_isExit = true;
    DoStateTransition(ui::SelectionState::Normal, false);
}

}  // namespace Corvo
