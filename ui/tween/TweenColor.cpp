/*
 * Runs a graphic's colour between from and to, with the graphic looked up on first use and kept.
 */
#include "ui/tween/TweenColor.h"

#include <nlohmann/json.hpp>

#include "platform/core/SceneObject.h"
#include "ui/tween/TweenFields.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/tween/TweenEngine.h"

namespace UITweens {

ui::Graphic* TweenColor::FindGraphic() {
    if (!mSr) mSr = FindImageOrRawImage();
    return mSr.get();
}

void TweenColor::SetStartToCurrentValue() {
    if (auto* g = FindGraphic()) from = g->color();
}

ui::Tween TweenColor::TweenPlay(bool forward) {
    ui::Graphic* g = FindGraphic();
    if (!g) return {};
    const ui::Color& start = forward ? from : to;
    const ui::Color& end = forward ? to : from;
    g->SetColor(start);
    // Kills the tweens registered under this graphic's id, so that two do not write its colour at
    // once. It comes before the new tween is made, which it could otherwise kill too.
    ui::TweenEngine::KillTarget(g->GetInstanceID());
    return Keep(ui::TweenEngine::Color(*g, end, duration));
}

void TweenColor::ReadFields(TweenColor& t, const nlohmann::json& fields) {
    ReadFromTo(t, fields);
}

}  // namespace UITweens
