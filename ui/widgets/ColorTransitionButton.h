#pragma once
// A button whose colour tint is cross-faded onto its child graphics as well; no animations, no
// sound.
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/ui/Button.h"
#include "ui/widgets/ChildTint.h"

namespace Corvo {

class ColorTransitionButton : public ui::Button {
public:
    bool BlockText = false;
    std::vector<ui::Graphic*> _CullGraphics;

    void OnEnable() override;
    const ChildTint& tint() const { return tint_; }

    // Fields of the button plus BlockText.
    static void ReadFields(ColorTransitionButton& b, const nlohmann::json& fields);

protected:
    void DoStateTransition(ui::SelectionState state, bool instant) override;

private:
    ChildTint tint_;
};

}  // namespace Corvo
