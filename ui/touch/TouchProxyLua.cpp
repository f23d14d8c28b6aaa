/*
 * Exposes TouchProxy and the Collider2D values that scripts need from its hits. Reading eventData
 * yields a copy, so a script has to assign the whole value back for a changed field to reach the
 * proxy.
 */
#include "framework/core/ComponentSingletonLua.h"
#include "platform/core/SceneObject.h"
#include "platform/lua/LuaModule.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/Camera.h"
#include "ui/touch/TouchEventDataLua.h"
#include "ui/touch/TouchProxy.h"


void BindTouchProxy(lua::Module& m) {
    m.Class<physics2d::Collider2D>("engine.Collider2D")
        .Property("gameObject", [](const physics2d::Collider2D& c) { return c.sceneObject(); })
        .Property("isTrigger", &physics2d::Collider2D::isTrigger)
        .Property("offset", [](const physics2d::Collider2D& c) { return c.offset.value(); });
    ComponentSingletonFace(m.Class<TouchProxy>("TouchProxy"))
        .Method("InitLuaCallbacks", &TouchProxy::InitLuaCallbacks)
        .Method("SetCamera", &TouchProxy::SetCamera)
        .Method("ISTouche", &TouchProxy::ISTouche)
        .Method("SetClick", &TouchProxy::SetClick)
        .Method("SetMoveRayRaycast", &TouchProxy::SetMoveRayRaycast)
        .Method("GetCurPositon", &TouchProxy::GetCurPositon)
        .Property("eventData", [](const TouchProxy& t) { return t.eventData; },
                  [](TouchProxy& t, TouchProxy::EventData e) {
                      // The current hits are put into the incoming value before it replaces
                      // eventData, so an assignment from Lua changes the other fields but never
                      // the hit list.
                      e.hitList = t.eventData.hitList;
                      t.eventData = std::move(e);
                  });
}
