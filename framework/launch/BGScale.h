#pragma once
// On the launch background: sizes it to the screen's aspect when it starts, in the UI's reference
// units, so wide phones are covered edge to edge and narrow ones keep the picture's proportions.
#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"

class BGScale : public engine::Component {
public:
    void Start() override;

    // Nothing to read; templates name the component only.
    static void ReadFields(BGScale& s, const nlohmann::json& fields);
};
