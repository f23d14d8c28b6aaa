#include "ui/tween/UICollectionDropAnim.h"

#include "platform/core/Time.h"

namespace {
template <typename T>
T ParamAt(const std::vector<GameAnimationParam>& ob, size_t i, T fallback) {
    if (i < ob.size())
        if (auto* v = std::get_if<T>(&ob[i])) return *v;
    return fallback;
}
}  // namespace

void UICollectionDropAnim::OnCreate(GameAnimationOnFinish onFinish, const std::vector<GameAnimationParam>& ob) {
    GameAnimationBase::OnCreate(onFinish, ob);
    _onFinish = std::move(onFinish);
    _target = ParamAt<engine::Ref<engine::SceneObject>>(ob, 0, {});
    pointA = ParamAt(ob, 1, glm::vec3(0.0f));
    pointB = ParamAt(ob, 2, glm::vec3(0.0f));
    time = ParamAt(ob, 3, 1.0f);
    g = ParamAt(ob, 4, -8.0f);
    if (!_target) return;
    _speed = {(pointB.x - pointA.x) / time, (pointB.y - pointA.y) / time - g * time / 2.0f, 0.0f};
    _gravity = glm::vec3(0.0f);
    dTime = 0.0f;
    _rollingOver = false;
    vt = _speed;
    _dropStage = DropTweenStage::One;
}

void UICollectionDropAnim::Update() {
    if (!isInit || isFinish) return;
    if (!_target) return OnFinish();
    if (_dropStage == DropTweenStage::Three) return;
    const float dt = engine::Time::deltaTime;
    dTime += dt;
    _gravity.y = dTime * g;
    vt = _gravity + _speed;
    if (dTime >= time && !_rollingOver) {
        vt.y = -vt.y;
        _speed = vt * 0.3f;
        _rollingOver = true;
        dTime = 0.0f;
        _dropStage = DropTweenStage::Two;
    }
    // Along the item's own axes.
    engine::Transform& t = _target->transform();
    t.Translate(t.rotation() * (vt * dt));
    if (_rollingOver && _dropStage == DropTweenStage::Two && dTime >= 0.3f * time) {
        _dropStage = DropTweenStage::Three;
        OnFinish();
    }
}
