#pragma once
// A member of a tween group that plays a state of the clip animator on its object instead of
// tweening; it makes no tween, so the group does not wait for it.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Object.h"
#include "platform/ui/ClipAnimator.h"
#include "ui/tween/TweenerSetting.h"

namespace UITweens {

class PlayAnimator : public TweenerSetting {
public:
    engine::Ref<ui::ClipAnimator> _Animator;
    std::string animName;

    void Awake() override;
    // Plays animName when the animator and its controller exist; returns none.
    ui::Tween TweenPlay(bool forward) override;

    // Fields: those of TweenerSetting, animName.
    static void ReadFields(PlayAnimator& p, const nlohmann::json& fields);
};

}  // namespace UITweens
