/*
 * Switches an animation's state flags and releases its finish callback.
 */
#include "presentation/gameanim/GameAnimationBase.h"

#include "platform/core/Engine.h"

void GameAnimationBase::OnCreate(GameAnimationOnFinish, const std::vector<GameAnimationParam>&) {
    isInit = true;
    isFinish = false;
}

void GameAnimationBase::OnFinish() {
    isInit = false;
    isFinish = true;
    if (_onFinish) {
        GameAnimationOnFinish cb = std::move(_onFinish);
        // A moved-from function is left unspecified, so it is emptied explicitly.
        _onFinish = nullptr;
        engine::Engine::Guard("game animation finish", cb);
    }
}
