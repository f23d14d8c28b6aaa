/*
 * Fades a graphic's alpha between from and to, looking the graphic up on first use and keeping it.
 */
#include "ui/tween/TweenAlpha.h"

#include <nlohmann/json.hpp>

#include "platform/core/SceneObject.h"
#include "ui/tween/TweenFields.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/tween/TweenEngine.h"

namespace UITweens {

ui::Graphic* TweenAlpha::FindGraphic() {
    if (!graphic) graphic = FindImageOrRawImage();
    return graphic.get();
}

void TweenAlpha::SetStartToCurrentValue() {
    if (auto* g = FindGraphic()) from = g->color().a;
}

ui::Tween TweenAlpha::TweenPlay(bool forward) {
    ui::Graphic* g = FindGraphic();
    if (!g) return {};
    float start = forward ? from : to, end = forward ? to : from;
    // Fade receives only the end value, so the start has to be set first. With from 0 and to 1,
    // playing backward sets 1 and fades to 0.
    g->SetAlpha(start);
    return Keep(SetTweenData(ui::TweenEngine::Fade(*g, end, duration)));
}

void TweenAlpha::ReadFields(TweenAlpha& t, const nlohmann::json& fields) {
    ReadFromTo(t, fields);
}

}  // namespace UITweens
