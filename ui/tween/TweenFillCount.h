#pragma once
// Runs the fill amount of a filled image on its object.
#include <nlohmann/json_fwd.hpp>

#include "platform/core/Object.h"
#include "ui/tween/TweenerSetting.h"

namespace ui {
class Image;
}

namespace UITweens {

class TweenFillCount : public TweenerSetting {
public:
    float from = 0.0f;
    float to = 1.0f;

    // None unless the image is of the filled type; the image is found when first needed.
    ui::Tween TweenPlay(bool forward) override;
    // Finds the image (once) and switches it to the filled type.
    void SetEndToCurrentValue() override;

    // Fields: those of TweenerSetting, from, to.
    static void ReadFields(TweenFillCount& t, const nlohmann::json& fields);

private:
    engine::Ref<ui::Image> image;
};

}  // namespace UITweens
