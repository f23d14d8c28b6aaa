#include "platform/ui/GraphicRaycaster.h"

#include <nlohmann/json.hpp>

#include "platform/ui/FieldReader.h"

namespace ui {

void GraphicRaycaster::ReadFields(GraphicRaycaster& r, const nlohmann::json& fields) {
    FieldReader f(fields);
    f.Read("ignoreReversedGraphics", r.ignoreReversedGraphics);
    f.ReadEnum("blockingObjects", r.blockingObjects, {"None", "TwoD", "ThreeD", "All"});
}

}  // namespace ui
