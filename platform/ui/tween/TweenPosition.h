#pragma once
// Moves its object: a UI element by its anchored position, a plain object by its world or local
// position.
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/ui/tween/TweenerSetting.h"

namespace UITweens {

class TweenPosition : public TweenerSetting {
public:
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    bool World = false;

    ui::TweenPtr TweenPlay(bool forward) override;
    // A plain object (no rectangle transform) moves in world space.
    void SetStartToCurrentValue() override;

    // Fields: those of TweenerSetting, from, to, World.
    static void ReadFields(TweenPosition& t, const nlohmann::json& fields);
};

}  // namespace UITweens
