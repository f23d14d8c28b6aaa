#pragma once
// Fades the alpha of the image on its object (or else of its raw image).
#include <nlohmann/json_fwd.hpp>

#include "platform/core/Object.h"
#include "ui/tween/TweenerSetting.h"

namespace ui {
class Graphic;
}

namespace UITweens {

class TweenAlpha : public TweenerSetting {
public:
    float from = 1.0f;
    float to = 1.0f;

    ui::Tween TweenPlay(bool forward) override;
    // The image's current alpha becomes `from`.
    void SetStartToCurrentValue() override;

    // Fields: those of TweenerSetting, from, to.
    static void ReadFields(TweenAlpha& t, const nlohmann::json& fields);

private:
    ui::Graphic* FindGraphic();
    engine::Ref<ui::Graphic> graphic;
};

}  // namespace UITweens
