#pragma once
// Short code-driven animations that GameAnimationManager advances once per frame and pools by
// their runtime type once they finish.
#include <functional>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"

using GameAnimationOnFinish = std::function<void()>;
// One creation parameter: a target object, a point, or a number.
using GameAnimationParam = std::variant<std::monostate, engine::Ref<engine::SceneObject>, glm::vec3, float>;

class IGameAnimation {
public:
    virtual ~IGameAnimation() = default;
    virtual void OnCreate(GameAnimationOnFinish onFinish, const std::vector<GameAnimationParam>& ob) = 0;
    virtual void Update() = 0;
    virtual void FixedUpdate() = 0;
    virtual bool IsFinish() = 0;
};

class GameAnimationBase : public IGameAnimation {
public:
    // Initialised and not finished; subclasses read their parameters and keep onFinish.
    void OnCreate(GameAnimationOnFinish onFinish, const std::vector<GameAnimationParam>& param) override;
    void Update() override {}
    void FixedUpdate() override {}
    bool IsFinish() override { return isFinish; }
    // Finished; the kept callback runs (once: it is dropped before it runs).
    void OnFinish();

    GameAnimationOnFinish _onFinish;
    bool isInit = false;
    bool isFinish = false;

protected:
    GameAnimationBase() = default;
};
