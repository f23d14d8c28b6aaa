/*
 * Runs pooled animations. A play call takes an object from the pool or makes one, sets it up and
 * appends it to the running list; Update advances the list, collects the finished ones and moves
 * them to the pool after the walk.
 */
#include "presentation/gameanim/GameAnimationManager.h"

#include <algorithm>

#include "ui/tween/UICollectionDropAnim.h"

// The cast holds because Update files each object under its exact runtime type. The one pooled
// longest is reused first.
template <typename T>
std::shared_ptr<T> GameAnimationManager::Take() {
    auto it = __animations_pool.find(std::type_index(typeid(T)));
    if (it != __animations_pool.end() && !it->second.empty()) {
        auto anim = std::static_pointer_cast<T>(it->second.front());
        it->second.erase(it->second.begin());
        return anim;
    }
    return std::make_shared<T>();
}

void GameAnimationManager::PlayDropAnim(GameAnimationOnFinish onFinish, engine::SceneObject* target,
                                        const glm::vec3& currPos, const glm::vec3& targetPos, float times,
                                        float gravitySpeed) {
    auto anim = Take<UICollectionDropAnim>();
    // The order is a contract with the animation's OnCreate, which gets these values by position:
    // target, start, end, duration, gravity.
    std::vector<GameAnimationParam> params{engine::Ref<engine::SceneObject>(target), currPos, targetPos, times,
                                           gravitySpeed};
    anim->OnCreate(std::move(onFinish), params);
    __animations_update.push_back(anim);
}

void GameAnimationManager::Init() {
    __animations_update.clear();
    __animations_pool.clear();
    _needClear.clear();
}

void GameAnimationManager::Dispose() {
    if (walking_) {
        disposeAfterWalk_ = true;
        return;
    }
    __animations_update.clear();
    _needClear.clear();
}

void GameAnimationManager::Update() {
    walking_ = true;
    const size_t count = __animations_update.size();
    for (size_t i = 0; i < count && i < __animations_update.size(); ++i) {
        // This copy keeps the animation alive and reachable even if a callback grows the list and
        // moves its storage.
        AnimationPtr anim = __animations_update[i];
        engine::Engine::Guard("game animation", [&] { anim->Update(); });
        if (anim->IsFinish()) _needClear.push_back(anim);
    }
    walking_ = false;
    // walking_ is already false, so Dispose now clears at once. Animations that finished in this
    // walk are then dropped, not pooled.
    if (disposeAfterWalk_) {
        disposeAfterWalk_ = false;
        Dispose();
        return;
    }
    if (_needClear.empty()) return;
    for (auto& anim : _needClear) {
        auto it = std::find(__animations_update.begin(), __animations_update.end(), anim);
        if (it != __animations_update.end()) __animations_update.erase(it);
        IGameAnimation& ref = *anim;
        __animations_pool[std::type_index(typeid(ref))].push_back(anim);
    }
    _needClear.clear();
}
