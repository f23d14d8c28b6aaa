#pragma once
// A button with press animations only: its press and release replace the toolkit's own, and a
// finger sliding off plays the release at once so the later release plays nothing.
#include <string>

#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClipAnimator.h"

namespace Corvo {

class ButtonEx : public ui::Button {
public:
    bool m_pressed = false;
    bool m_isExit = true;

    void OnEnable() override;
    void OnPointerDown(const ui::PointerEventData& e) override;
    void OnPointerUp(const ui::PointerEventData& e) override;
    void OnPointerExit(const ui::PointerEventData& e) override;

private:
    engine::Ref<ui::ClipAnimator> _animator;
};

}  // namespace Corvo
