#pragma once
// Marks a canvas whose graphics take pointer hits. The pointer system that consults it comes with
// the touch input; here it only carries its settings.
#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"

namespace ui {

enum class BlockingObjects { None = 0, TwoD = 1, ThreeD = 2, All = 3 };

class GraphicRaycaster : public engine::Component {
public:
    bool ignoreReversedGraphics = true;
    BlockingObjects blockingObjects = BlockingObjects::None;

    // Fields: ignoreReversedGraphics, blockingObjects.
    static void ReadFields(GraphicRaycaster& r, const nlohmann::json& fields);
};

}  // namespace ui
