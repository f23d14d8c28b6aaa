/*
 * Starts the state animName on the object's clip animator and returns an empty tween, which
 * TweenGroup::Play leaves out of its sequence.
 */
#include "ui/tween/PlayAnimator.h"

#include <nlohmann/json.hpp>

#include "platform/core/SceneObject.h"
#include "platform/ui/FieldReader.h"

namespace UITweens {

void PlayAnimator::Awake() { _Animator = sceneObject()->GetComponent<ui::ClipAnimator>(); }

ui::Tween PlayAnimator::TweenPlay(bool) {
    // Repeats the lookup of Awake for when that found nothing or has not run yet.
    if (!_Animator) _Animator = sceneObject()->GetComponent<ui::ClipAnimator>();
    if (_Animator && _Animator->controller()) _Animator->Play(animName);
    return {};
}

void PlayAnimator::ReadFields(PlayAnimator& p, const nlohmann::json& fields) {
    ReadSettingFields(p, fields);
    ui::FieldReader f(fields);
    f.Read("animName", p.animName);
}

}  // namespace UITweens
