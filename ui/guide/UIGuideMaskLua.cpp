/*
 * Publishes the guide mask to scripts, mostly by binding its methods directly. Small lambdas step
 * in where the signatures differ or a reference has to be turned into a plain pointer. The
 * material accessors and the state getters other than raycastTarget are not bound, so scripts
 * shape the highlight through the centre and radius methods.
 */
#include "platform/core/SceneObject.h"
#include "platform/lua/LuaModule.h"
#include "platform/lua/RectValue.h"
#include "platform/ui/EventLua.h"
#include "ui/guide/UIGuideMask.h"

// Rectangles are tables {x=, y=, width=, height=}; for the pass-through and click rectangles x
// and y are the centre, for the highlight the circle's centre.
void BindUIGuideMask(lua::Module& m) {
    // The quoted names are what scripts call, so renaming a C++ method must leave them unchanged.
    // SetHighAreaCenter fills the fourth component with 0, and Raycast passes a null camera;
    // called from a script it still updates the mask's press tracking.
    m.Class<UIGuideMask>("UIGuideMask")
        .Property("onClick", ui::EventProperty(&UIGuideMask::onClick))
        .Property("onClickRect", ui::EventProperty(&UIGuideMask::onClickRect))
        .Property("target", [](const UIGuideMask& g) { return g.target.get(); })
        .Property("targetHighArea", [](const UIGuideMask& g) { return g.targetHighArea.get(); })
        .Method("OpenHighAreaBySceneObject", &UIGuideMask::OpenHighAreaBySceneObject)
        .Method("OpenHighAreaByRect", &UIGuideMask::OpenHighAreaByRect)
        .Method("SetHighAreaCenter",
                [](UIGuideMask& g, glm::vec3 c) { g.SetHighAreaCenter(glm::vec4(c.x, c.y, c.z, 0.0f)); })
        .Method("SetHighAreaRadius", &UIGuideMask::SetHighAreaRadius)
        .Method("CloseHighArea", &UIGuideMask::CloseHighArea)
        .Method("OpenRaycastBySceneObject", &UIGuideMask::OpenRaycastBySceneObject)
        .Method("OpenRaycastByRect", &UIGuideMask::OpenRaycastByRect)
        .Method("OpenRaycast", &UIGuideMask::OpenRaycast)
        .Method("CloseRaycast", &UIGuideMask::CloseRaycast)
        .Method("OpenClickByRect", &UIGuideMask::OpenClickByRect)
        .Method("CloseClickByRect", &UIGuideMask::CloseClickByRect)
        .Method("RegisterCallback", &UIGuideMask::RegisterCallback)
        .Method("UnRegisterCallback", &UIGuideMask::UnRegisterCallback)
        .Method("Raycast", [](UIGuideMask& g, glm::vec2 p) { return g.Raycast(p, nullptr); })
        .Property("raycastTarget", [](const UIGuideMask& g) { return g.raycastTarget(); });
}
