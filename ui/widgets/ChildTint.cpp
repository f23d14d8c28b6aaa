#include "ui/widgets/ChildTint.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace Corvo {

void ChildTint::Collect(const ui::Button& button, bool blockText, const std::vector<ui::Graphic*>& cull) {
    graphics.clear();
    button.sceneObject()->VisitAll([&](engine::SceneObject* o) {
        for (ui::Graphic* g : o->GetComponents<ui::Graphic>()) {
            if (g == button.targetGraphic()) continue;
            if (blockText && o->GetComponent<ui::Text>()) continue;
            if (std::find(cull.begin(), cull.end(), g) != cull.end()) continue;
            graphics.emplace_back(g);
        }
    });
}

void ChildTint::Apply(const ui::Button& button, ui::SelectionState state, bool instant) const {
    if (!button.sceneObject()->activeInHierarchy()) return;
    if (button.transition() != ui::Transition::ColorTint) return;
    const auto& block = button.colors();
    ui::Color c = ui::StateColor(block, state) * block.colorMultiplier;
    for (auto& g : graphics)
        if (g) g->CrossFadeColor(c, instant ? 0.0f : block.fadeDuration, true, true);
}

}  // namespace Corvo
