/*
 * Binds the light switch, the logic light component and the material switch to Lua. Script values
 * pass through ReadObject or ReadObjects where a destroyed object must be tolerated, becoming null
 * pointers that the C++ side receives in their place. Lists arrive as optional values, so a
 * missing list stays distinct from an empty one. Colours cross as tables and are converted in both
 * directions.
 */
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/ComponentSingletonLua.h"
#include "platform/lua/LuaModule.h"
#include "platform/render/ColorTable.h"
#include "presentation/light/QV2DLightSystem.h"
#include "presentation/light/QV2DLogicLight.h"
#include "presentation/light/TDLightSwitchMat.h"

namespace {

using ObjectList = std::optional<std::vector<lua::LuaRef>>;
using render::ColorTable;
using render::ColorFromTable;
using render::ColorToTable;

// A transform the scripts still held after it was destroyed takes no part.
engine::SceneObject* ReadObject(const lua::LuaRef& v) {
    if (v.IsNil()) return nullptr;
    try {
        return v.As<engine::SceneObject*>();
    } catch (const lua::ConvertError& e) {
        // The destroyed case is recognised only by this word in the error text, so rewording that
        // message would turn it into a script error. Other conversion failures, such as a wrong
        // type, are rethrown.
        if (std::string(e.what()).find("destroyed") == std::string::npos) throw;
        return nullptr;
    }
}

std::optional<std::vector<engine::SceneObject*>> ReadObjects(const ObjectList& list) {
    if (!list) return std::nullopt;
    std::vector<engine::SceneObject*> out;
    // Entries keep their positions: a list of two whose second object was destroyed becomes two
    // pointers, the second null.
    for (const lua::LuaRef& v : *list) out.push_back(ReadObject(v));
    return out;
}

// Adapts a member function that takes a pointer to a list. A missing list is passed as null, an
// empty one as a pointer to an empty vector.
template <typename F>
auto WithList(F f) {
    return [f](QV2DLightSystem& s, const ObjectList& list) {
        // The vector lives only for this call, so the method behind f must not keep the pointer.
        auto objs = ReadObjects(list);
        (s.*f)(objs ? &*objs : nullptr);
    };
}


}  // namespace

// Single-object methods go through ReadObject instead of binding directly, so a stale object
// reaches them as null and raises no error.
void BindQV2DLightSystem(lua::Module& m) {
    ComponentSingletonFace(m.Class<QV2DLightSystem>("QV2DLightSystem"))
        .Method("LightOn", &QV2DLightSystem::LightOn)
        .Method("LightOff", &QV2DLightSystem::LightOff)
        .Method("GetLightState", &QV2DLightSystem::GetLightState)
        .Method("GRAY_ON", &QV2DLightSystem::GRAY_ON)
        .Method("GRAY_OFF", &QV2DLightSystem::GRAY_OFF)
        .Method("GetGrayState", &QV2DLightSystem::GetGrayState)
        .Method("OnCameraMove", &QV2DLightSystem::OnCameraMove)
        .Method("OnZoom", &QV2DLightSystem::OnZoom)
        .Method("LightFade", [](QV2DLightSystem& s, const lua::LuaRef& t) { s.LightFade(ReadObject(t)); })
        .Method("LightsFade", WithList(&QV2DLightSystem::LightsFade))
        .Method("OnPickUpBuilding", [](QV2DLightSystem& s, const lua::LuaRef& t) { s.OnPickUpBuilding(ReadObject(t)); })
        .Method("OnPlaceBuilding", [](QV2DLightSystem& s, const lua::LuaRef& t) { s.OnPlaceBuilding(ReadObject(t)); })
        .Method("OnPlaceBuildings", WithList(&QV2DLightSystem::OnPlaceBuildings))
        .Method("OnQuickPlaceBuilding", [](QV2DLightSystem& s, const lua::LuaRef& t) { s.OnQuickPlaceBuilding(ReadObject(t)); })
        .Method("OnRemoveBuilding", [](QV2DLightSystem& s, const lua::LuaRef& t) { s.OnRemoveBuilding(ReadObject(t)); })
        .Method("OnRemoveBuildings", WithList(&QV2DLightSystem::OnRemoveBuildings));

    // Get yields null both for a null object and for one without the component. trans and lightSR
    // have a getter only, so scripts can read but not replace them.
    m.Class<QV2DLogicLight>("QV2DLogicLight")
        .Static("Get", [](engine::SceneObject* o) { return o ? o->GetComponent<QV2DLogicLight>() : nullptr; })
        .Property("isMovable", &QV2DLogicLight::isMovable)
        .Property("isPseudo3DLight", &QV2DLogicLight::isPseudo3DLight)
        .Property("isFadePseudo3DLight", &QV2DLogicLight::isFadePseudo3DLight)
        .Property("pixelsPerUnit", &QV2DLogicLight::pixelsPerUnit)
        .Property("pixelPivot", &QV2DLogicLight::pixelPivot)
        .Property("lastPosition", &QV2DLogicLight::lastPosition)
        .Property("lastScale", &QV2DLogicLight::lastScale)
        .Property("maxAlpha", &QV2DLogicLight::maxAlpha)
        .Property("trans", [](const QV2DLogicLight& l) { return l.trans.get(); })
        .Property("lightSR", [](const QV2DLogicLight& l) { return l.lightSR.get(); })
        .Method("SetColor", [](QV2DLogicLight& l, const ColorTable& c) { l.SetColor(ColorFromTable(c)); })
        .Method("GetColor", [](const QV2DLogicLight& l) -> std::optional<ColorTable> {
            glm::vec4 c;
            // Without a colour the script gets nil, and c is never read.
            if (!l.GetColor(c)) return std::nullopt;
            return ColorToTable(c);
        });

    using GameEx::TDLightSwitchMat;
    // AddRender takes a stale object as null, whereas the renderers property below works on
    // components and checks their type.
    m.Class<TDLightSwitchMat>("GameEx.TDLightSwitchMat")
        .Static("Get", [](engine::SceneObject* o) { return o ? o->GetComponent<TDLightSwitchMat>() : nullptr; })
        .Method("Enable2DLightSwitchMat", &TDLightSwitchMat::Enable2DLightSwitchMat)
        .Method("AddRender", [](TDLightSwitchMat& s, const lua::LuaRef& t) { s.AddRender(ReadObject(t)); })
        .Method("Init", &TDLightSwitchMat::Init)
        .Method("OnDestroy", &TDLightSwitchMat::OnDestroy)
        .Property("material", &TDLightSwitchMat::material)
        .Property("renderers", [](const TDLightSwitchMat& s) {
            // Entries whose component is gone are left out, so the list read can be shorter than
            // the one stored: three stored with one destroyed reads back as two.
            std::vector<engine::Component*> out;
            for (auto& r : s.renderers)
                if (r) out.push_back(r.get());
            return out;
        }, [](TDLightSwitchMat& s, const std::vector<engine::Component*>& list) {
            // Every entry is checked before anything is assigned, so a wrong component raises the
            // error and leaves the old list untouched. Null entries pass the check and are stored;
            // the getter then skips them.
            for (engine::Component* c : list)
                if (c && !TDLightSwitchMat::IsRenderer(c))
                    throw lua::Error("TDLightSwitchMat.renderers: " + c->sceneObject()->name() +
                                     " holds a component that is neither a sprite nor a tile-map renderer");
            s.renderers.assign(list.begin(), list.end());
        });
}
