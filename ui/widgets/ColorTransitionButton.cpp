#include "ui/widgets/ColorTransitionButton.h"

#include <nlohmann/json.hpp>

#include "platform/ui/FieldReader.h"

namespace Corvo {

void ColorTransitionButton::OnEnable() {
    tint_.Collect(*this, BlockText, _CullGraphics);
    ui::Button::OnEnable();
}

void ColorTransitionButton::DoStateTransition(ui::SelectionState state, bool instant) {
    ui::Button::DoStateTransition(state, instant);
    tint_.Apply(*this, state, instant);
}

void ColorTransitionButton::ReadFields(ColorTransitionButton& b, const nlohmann::json& fields) {
    ui::Button::ReadFields(b, fields);
    ui::FieldReader(fields).Read("BlockText", b.BlockText);
}

}  // namespace Corvo
