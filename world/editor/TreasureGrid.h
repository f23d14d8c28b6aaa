#pragma once
// One cell of a treasure board laid out in the editing scene, with the art objects it shows.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class SceneObject;
}

namespace MapEditor {

class TreasureGrid : public engine::Component {
public:
    int32_t TemplateId = 0;
    int32_t Event = 0;
    int32_t Status = 1;
    engine::Ref<engine::SceneObject> Icon;
    engine::Ref<engine::SceneObject> Chess;
    engine::Ref<engine::SceneObject> Gray;
    engine::Ref<engine::SceneObject> White;

    // A cell is exported as part of its column, never on its own.
    void ExportSelf() {}
};

}  // namespace MapEditor
