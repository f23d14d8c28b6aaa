/*
 * Runs an image's fill amount between from and to, for images of the filled type.
 */
#include "ui/tween/TweenFillCount.h"

#include <nlohmann/json.hpp>

#include "platform/core/SceneObject.h"
#include "ui/tween/TweenFields.h"
#include "platform/ui/Image.h"
#include "platform/ui/tween/TweenEngine.h"

namespace UITweens {

// Leaves to as it is and does not read the fill amount. It must come before the first TweenPlay to
// switch the type, since an image that is already found makes it return early.
void TweenFillCount::SetEndToCurrentValue() {
    if (image) return;
    image = sceneObject()->GetComponent<ui::Image>();
    if (image) image->SetType(ui::ImageType::Filled);
}

ui::Tween TweenFillCount::TweenPlay(bool forward) {
    // A layout built at run time never had an editor reset to find the image.
    if (!image) image = sceneObject()->GetComponent<ui::Image>();
    ui::Image* img = image.get();
    // Another image type is left untouched and yields no tween, so a group does not wait for it.
    if (!img || img->type() != ui::ImageType::Filled) return {};
    float start = forward ? from : to, end = forward ? to : from;
    img->SetFillAmount(start);
    return Keep(SetTweenData(ui::TweenEngine::FillAmount(*img, end, duration)));
}

void TweenFillCount::ReadFields(TweenFillCount& t, const nlohmann::json& fields) {
    ReadFromTo(t, fields);
}

}  // namespace UITweens
