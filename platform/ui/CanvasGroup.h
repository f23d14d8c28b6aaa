#pragma once
// Fades and locks a whole subtree: its alpha multiplies every graphic below, and it can stop the
// elements below from taking input or pointer hits.
#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"

namespace engine {
class SceneObject;
}

namespace ui {

class CanvasGroup : public engine::Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    // The groups above this one no longer count.
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    // The product of the enabled groups' alphas over `obj` and its ancestors.
    static float EffectiveAlpha(const engine::SceneObject* obj);
    // False when an enabled group over `obj` is not interactable.
    static bool AllowsInteraction(const engine::SceneObject* obj);

    // Fields: alpha, interactable, blocksRaycasts, ignoreParentGroups.
    static void ReadFields(CanvasGroup& g, const nlohmann::json& fields);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace ui
