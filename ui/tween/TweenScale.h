#pragma once
// Scales its object's transform (a rectangle transform as a plain one).
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "ui/tween/TweenerSetting.h"

namespace UITweens {

class TweenScale : public TweenerSetting {
public:
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};

    ui::Tween TweenPlay(bool forward) override;

    // Fields: those of TweenerSetting, from, to.
    static void ReadFields(TweenScale& t, const nlohmann::json& fields);
};

}  // namespace UITweens
