#include "platform/core/SceneObject.h"
#include "platform/lua/LuaModule.h"
#include "platform/ui/RectTransform.h"

// Rectangles travel to the scripts as handles that the widgets take back (a guide mask's target,
// a follower's parent rectangle).
void BindRectTransform(lua::Module& m) {
    m.Class<ui::RectTransform>("engine.RectTransform")
        .Property("sceneObject", [](const ui::RectTransform& r) { return r.sceneObject(); })
        .Property("anchoredPosition", [](const ui::RectTransform& r) { return r.anchoredPosition(); },
                  [](ui::RectTransform& r, glm::vec2 p) { r.SetAnchoredPosition(p); })
        .Property("sizeDelta", [](const ui::RectTransform& r) { return r.sizeDelta(); },
                  [](ui::RectTransform& r, glm::vec2 s) { r.SetSizeDelta(s); });
}
