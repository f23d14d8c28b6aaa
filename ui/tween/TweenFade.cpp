/*
 * Fades a canvas group and switches its pointer blocking to match the alpha it is heading for.
 */
#include "ui/tween/TweenFade.h"

#include <nlohmann/json.hpp>

#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/tween/TweenFields.h"
#include "platform/ui/tween/TweenEngine.h"

namespace UITweens {

// Leaves from as it is and does not read the group's alpha. Once either method has found the
// group, this returns at once.
void TweenFade::SetStartToCurrentValue() {
    if (canvasGroup) return;
    canvasGroup = sceneObject()->GetComponent<ui::CanvasGroup>();
    if (canvasGroup && isInitAffectRaycast) canvasGroup->SetBlocksRaycasts(from > 0.0f);
}

ui::Tween TweenFade::TweenPlay(bool forward) {
    if (!canvasGroup) canvasGroup = sceneObject()->GetComponent<ui::CanvasGroup>();
    ui::CanvasGroup* g = canvasGroup.get();
    if (!g) return {};
    float start = forward ? from : to, end = forward ? to : from;
    g->SetAlpha(start);
    // Set when the fade starts, not when it ends: 0 to 1 blocks pointers from the first frame, and
    // 1 to 0 stops blocking while the group is still visible.
    g->SetBlocksRaycasts(end > 0.0f);
    return Keep(SetTweenData(ui::TweenEngine::Fade(*g, end, duration)));
}

void TweenFade::ReadFields(TweenFade& t, const nlohmann::json& fields) {
    ui::FieldReader f = ReadFromTo(t, fields);
    f.Read("isInitAffectRaycast", t.isInitAffectRaycast);
}

}  // namespace UITweens
