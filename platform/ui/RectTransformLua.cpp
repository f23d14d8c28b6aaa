#include "platform/core/SceneObject.h"
#include "platform/lua/LuaModule.h"
#include "platform/ui/RectTransform.h"

// UI rectangles travel to the scripts as handles with their layout values.
void BindRectTransform(lua::Module& m) {
    using ui::RectTransform;
    m.Class<RectTransform>("engine.RectTransform")
        .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
        .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
        .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition)
        .Property("sceneObject", [](const RectTransform& r) { return r.sceneObject(); });
}
