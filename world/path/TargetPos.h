#pragma once
// The marker on the target's cell: a small circle on the layer "TargetPos" and two long edges,
// "X" and "Y", along the grid's axes through it, so that a line cast toward the target, or one
// crossing the target's tile row or column near it, meets the marker.
#include <glm/glm.hpp>

#include "framework/core/ComponentSingleton.h"

namespace GameEx {

class TargetPos : public ComponentSingleton<TargetPos> {
public:
    // The layer used when the scene settings name no layer "TargetPos" (one of the finders'
    // default cast layers).
    static constexpr int kDefaultLayer = 13;

    void Init() override;
    void Dispose() override {}

    // Onto the world point of the cell that holds `pos`.
    void SetPos(const glm::vec3& pos);

    engine::SceneObject* x = nullptr;
    engine::SceneObject* y = nullptr;
};

}  // namespace GameEx
