#pragma once
// Fades the canvas group on its object; the group takes pointers only while it fades towards
// a visible alpha.
#include <nlohmann/json_fwd.hpp>

#include "platform/core/Object.h"
#include "ui/tween/TweenerSetting.h"

namespace ui {
class CanvasGroup;
}

namespace UITweens {

class TweenFade : public TweenerSetting {
public:
    float from = 1.0f;
    float to = 1.0f;
    bool isInitAffectRaycast = true;

    ui::Tween TweenPlay(bool forward) override;
    // Finds the group once; with isInitAffectRaycast it blocks pointers exactly when from > 0.
    void SetStartToCurrentValue() override;

    // Fields: those of TweenerSetting, from, to, isInitAffectRaycast.
    static void ReadFields(TweenFade& t, const nlohmann::json& fields);

private:
    engine::Ref<ui::CanvasGroup> canvasGroup;
};

}  // namespace UITweens
