#include "platform/ui/Graphic.h"

#include <nlohmann/json.hpp>

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FieldReader.h"
#include "platform/ui/RectTransform.h"

namespace ui {

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(sceneObject()); }

Canvas* Graphic::canvas() const { return sceneObject()->GetComponentInParent<Canvas>(); }

void Graphic::ReadGraphicFields(Graphic& g, const nlohmann::json& fields) {
    FieldReader f(fields);
    f.Read("color", g.color_);
    f.Read("raycastTarget", g.raycastTarget_);
}

}  // namespace ui
