/*
 * Answers opacity and input queries by walking from an object up through its parents on every
 * call. Nothing is cached, so a changed group or a new parent shows in the next query. A disabled
 * group is skipped whole, so its ignoreParentGroups flag does not end the walk either.
 */
#include "platform/ui/CanvasGroup.h"

#include <nlohmann/json.hpp>

#include "platform/core/Mathf.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/FieldReader.h"

namespace ui {

void CanvasGroup::SetAlpha(float a) { alpha_ = engine::Mathf::Clamp01(a); }

float CanvasGroup::EffectiveAlpha(const engine::SceneObject* obj) {
    float a = 1.0f;
    for (const engine::SceneObject* o = obj; o; o = o->parent()) {
        auto* g = o->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        // The group's own alpha counts before the flag can stop the walk: nested groups at 0.5 and
        // 0.5 give 0.25.
        a *= g->alpha_;
        if (g->ignoreParentGroups_) break;
    }
    return a;
}

bool CanvasGroup::AllowsInteraction(const engine::SceneObject* obj) {
    for (const engine::SceneObject* o = obj; o; o = o->parent()) {
        auto* g = o->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        if (!g->interactable_) return false;
        if (g->ignoreParentGroups_) break;
    }
    return true;
}

void CanvasGroup::ReadFields(CanvasGroup& g, const nlohmann::json& fields) {
    FieldReader f(fields);
    float a = g.alpha_;
    if (f.Read("alpha", a)) g.SetAlpha(a);
    f.Read("interactable", g.interactable_);
    f.Read("blocksRaycasts", g.blocksRaycasts_);
    f.Read("ignoreParentGroups", g.ignoreParentGroups_);
}

}  // namespace ui
