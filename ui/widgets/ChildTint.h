#pragma once
// The child colour tint shared by the game's buttons: the graphics below a button that follow its
// colour transition, and the cross-fade onto them.
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace Corvo {

struct ChildTint {
    std::vector<engine::Ref<ui::Graphic>> graphics;

    // Every graphic below the button (inactive ones too) but the target, texts when blockText,
    // and the culled ones.
    void Collect(const ui::Button& button, bool blockText, const std::vector<ui::Graphic*>& cull);
    void Apply(const ui::Button& button, ui::SelectionState state, bool instant) const;
};

}  // namespace Corvo
