#pragma once
// Tints the image (or else the raw image) on its object from one colour to another. It takes none
// of the common timing (no delay, loops, curve or id): the colour runs linearly on scaled time.
#include <nlohmann/json_fwd.hpp>

#include "platform/core/Object.h"
#include "platform/ui/Color.h"
#include "ui/tween/TweenerSetting.h"

namespace ui {
class Graphic;
}

namespace UITweens {

class TweenColor : public TweenerSetting {
public:
    ui::Color from = ui::Colors::white;
    ui::Color to = ui::Colors::white;

    ui::Tween TweenPlay(bool forward) override;
    // The image's current colour becomes `from`.
    void SetStartToCurrentValue() override;

    // Fields: those of TweenerSetting, from, to.
    static void ReadFields(TweenColor& t, const nlohmann::json& fields);

private:
    ui::Graphic* FindGraphic();
    engine::Ref<ui::Graphic> mSr;
};

}  // namespace UITweens
