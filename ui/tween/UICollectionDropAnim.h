#pragma once
// The drop of a collected item: thrown from point A so that it reaches point B's height after
// `time` seconds under gravity g, it bounces up at 30 % of its speed and settles 0.3 × time later.
#include <glm/glm.hpp>

#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "presentation/gameanim/GameAnimationBase.h"

enum class DropTweenStage { One = 1, Two = 2, Three = 3 };

class UICollectionDropAnim : public GameAnimationBase {
public:
    UICollectionDropAnim() = default;

    // ob: target object, point A, point B, time, g.
    void OnCreate(GameAnimationOnFinish onFinish, const std::vector<GameAnimationParam>& ob) override;
    void Update() override;

    engine::Ref<engine::SceneObject> _target;
    float time = 1.0f;
    glm::vec3 pointA{0.0f}, pointB{0.0f};
    float g = -8.0f;
    glm::vec3 _speed{0.0f}, _gravity{0.0f}, vt{0.0f};
    bool _rollingOver = false;
    float dTime = 0.0f;
    DropTweenStage _dropStage = DropTweenStage::One;
};
