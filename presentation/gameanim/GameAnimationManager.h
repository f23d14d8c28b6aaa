#pragma once
// Advances every running game animation once per frame and keeps finished ones in a pool by
// their runtime type, for the next animation of that type.
//
// The walk takes the count of running animations when it starts and goes by index: one started
// from a finish callback joins the list and first moves in the next frame, and a Dispose during
// the walk takes effect once the walk is over.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "framework/core/ComponentSingleton.h"
#include "presentation/gameanim/GameAnimationBase.h"

class GameAnimationManager : public ComponentSingleton<GameAnimationManager> {
public:
    using AnimationPtr = std::shared_ptr<IGameAnimation>;

    // A collected item thrown from currPos towards targetPos in `times` seconds under
    // gravitySpeed, bouncing once.
    void PlayDropAnim(GameAnimationOnFinish onFinish, engine::SceneObject* target, const glm::vec3& currPos,
                      const glm::vec3& targetPos, float times, float gravitySpeed);

    void Init() override;
    // Drops the running animations (the pool stays).
    void Dispose() override;
    void Update() override;

    std::vector<AnimationPtr> __animations_update;
    std::unordered_map<std::type_index, std::vector<AnimationPtr>> __animations_pool;
    std::vector<AnimationPtr> _needClear;

private:
    template <typename T>
    std::shared_ptr<T> Take();
    bool walking_ = false;
    bool disposeAfterWalk_ = false;
};
