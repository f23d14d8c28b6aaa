#pragma once
// Moves its object: a UI element by its anchored 3D position, a plain object by its world or
// local position.
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/core/Object.h"
#include "ui/tween/TweenerSetting.h"

namespace UITweens {

class TweenPosition : public TweenerSetting {
public:
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    bool World = false;

    // Earlier tweens of the object are killed first.
    ui::Tween TweenPlay(bool forward) override;
    // A plain object (no rectangle transform) moves in world space.
    void SetStartToCurrentValue() override;

    // Fields: those of TweenerSetting, from, to, World.
    static void ReadFields(TweenPosition& t, const nlohmann::json& fields);

private:
    engine::Ref<engine::Component> component;  // the rectangle transform, when there is one
};

}  // namespace UITweens
