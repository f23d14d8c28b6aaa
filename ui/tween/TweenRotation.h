#pragma once
// Turns its object: the start angles are set as world Euler angles, then the local angles run to
// the end angles component-wise (so 0 to 360 on z is one whole turn).
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "ui/tween/TweenerSetting.h"

namespace UITweens {

class TweenRotation : public TweenerSetting {
public:
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};

    ui::Tween TweenPlay(bool forward) override;

    // Fields: those of TweenerSetting, from, to.
    static void ReadFields(TweenRotation& t, const nlohmann::json& fields);
};

}  // namespace UITweens
