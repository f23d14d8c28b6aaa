/*
 * Exposes the depth agent to Lua and converts between script tables and the C++ lists it works on.
 * BindAutomaticZAgent registers the building record, then passes one class builder through the
 * three Bind helpers. For runs over a building list, ReadInfos turns the script's array into
 * records before the agent is called, and WithAffected gives the run a list of its own that is
 * written back to the script's table afterwards. An exception from the conversion or the run
 * therefore leaves that table as it was.
 */
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/ComponentSingletonLua.h"
#include "platform/core/SceneObject.h"
#include "platform/lua/LuaModule.h"
#include "world/depth/AutomaticZAgent.h"

namespace {

using GameEx::AutomaticZAgent;
using Info = AutomaticZAgent::BaseBuildingInfoClass;
using RefArray = std::optional<std::vector<lua::LuaRef>>;

// A building destroyed while the scripts still held it simply takes no part.
engine::SceneObject* ReadTransform(const lua::LuaRef& t) {
    if (t.IsNil()) return nullptr;
    try {
        return t.As<engine::SceneObject*>();
    } catch (const lua::ConvertError& e) {
        // The two cases are told apart by the text of the message alone: one that contains
        // "destroyed" counts as a missing building, and other conversion errors go on to the
        // caller. A change to that wording would turn destroyed buildings into errors.
        if (std::string(e.what()).find("destroyed") == std::string::npos) throw;
        return nullptr;
    }
}

// Scripts hand in our records or tables with the same fields.
std::vector<Info> ReadInfos(const RefArray& arr) {
    if (!arr) throw std::invalid_argument("the building list is null");
    std::vector<Info> out;
    for (const lua::LuaRef& v : *arr) {
        // Holes are dropped, so the result can be shorter than the script's array and positions in
        // the two need not match.
        if (v.IsNil()) continue;
        if (!v.IsTable()) {
            // Copied by value, so sorting the list for a run does not touch the script's record.
            out.push_back(*v.As<std::shared_ptr<Info>>());
            continue;
        }
        Info info;
        info.trans = ReadTransform(v.Get<lua::LuaRef>("trans"));
        // A table without a tilePos counts as tile (0, 0, 0), which decides where SortByTile puts
        // the building.
        info.tilePos = v.Get<std::optional<glm::vec3>>("tilePos").value_or(glm::vec3(0.0f));
        out.push_back(info);
    }
    return out;
}

// The affected buildings go back into the script's own table, replacing what it held.
void WriteAffected(const lua::LuaRef& table, const AutomaticZAgent::AffectedList& list) {
    lua_State* L = table.State();
    table.Push(L);
    const int idx = lua_gettop(L);
    // Old entries go first, so a shorter result leaves no stale tail: with five old and two new
    // entries, slots 5 to 1 are set to nil and then slots 1 and 2 are filled. lua_rawseti pops the
    // value it stores, which leaves the table on top for the next step.
    for (int i = static_cast<int>(lua_objlen(L, idx)); i >= 1; --i) {
        lua_pushnil(L);
        lua_rawseti(L, idx, i);
    }
    for (size_t i = 0; i < list.size(); ++i) {
        lua::detail::PushAs<engine::SceneObject*>(L, list[i]);
        lua_rawseti(L, idx, static_cast<int>(i + 1));
    }
    lua_pop(L, 1);
}

// Anything but a table means that no list is wanted: the run gets null and skips gathering it.
template <typename Run>
void WithAffected(const lua::LuaRef& table, Run run) {
    if (!table.IsTable()) {
        run(nullptr);
        return;
    }
    AutomaticZAgent::AffectedList affected;
    run(&affected);
    WriteAffected(table, affected);
}

void BindSettings(lua::ClassBuilder<AutomaticZAgent>& c) {
    // The filter goes to the scripts as a copy: a changed filter takes effect when assigned back.
    c.Property(
         "cFilter2D",
         [](const AutomaticZAgent& a) { return std::make_shared<physics2d::ContactFilter2D>(a.cFilter2D); },
         [](AutomaticZAgent& a, const std::shared_ptr<physics2d::ContactFilter2D>& f) {
             if (!f) throw std::invalid_argument("the contact filter is null");
             a.cFilter2D = *f;
         })
        .Property("actorLayerID", &AutomaticZAgent::actorLayerID)
        .Property("isSaveZLocally", &AutomaticZAgent::isSaveZLocally)
        .Property("isGetDataFromCache", &AutomaticZAgent::isGetDataFromCache)
        .Property("isDebugLog", &AutomaticZAgent::isDebugLog)
        .Property("GroupNameList", &AutomaticZAgent::GroupNameList)
        .Property("BacktrackCountLimit", &AutomaticZAgent::BacktrackCountLimit)
        .Property("BacktrackCount", [](const AutomaticZAgent& a) { return a.BacktrackCount; });
}

void BindValues(lua::ClassBuilder<AutomaticZAgent>& c) {
    c.Method("InitLuaCallbacks", &AutomaticZAgent::InitLuaCallbacks)
        .Method("GetZValue", &AutomaticZAgent::GetZValue)
        .Method("SetZValue", &AutomaticZAgent::SetZValue)
        .Method("GetQueueValue", &AutomaticZAgent::GetQueueValue)
        .Method("SetQueueValue", &AutomaticZAgent::SetQueueValue)
        .Method("GetXValue", &AutomaticZAgent::GetXValue)
        .Method("SetXValue", &AutomaticZAgent::SetXValue)
        .Method("ResetAgentZ", &AutomaticZAgent::ResetAgentZ)
        .Method("OnMapLoaded", &AutomaticZAgent::OnMapLoaded)
        .Method("Init", &AutomaticZAgent::Init);
}

void BindRuns(lua::ClassBuilder<AutomaticZAgent>& c) {
    c.Method("CalculateAllOcclusion", &AutomaticZAgent::CalculateAllOcclusion)
        .Method("CalculateMultipleBuildingsOcclusion",
                [](AutomaticZAgent& a, const RefArray& list, const lua::LuaRef& affected) {
                    auto infos = ReadInfos(list);
                    WithAffected(affected, [&](AutomaticZAgent::AffectedList* out) { a.CalculateMultipleBuildingsOcclusion(infos, out); });
                })
        .Method("CalculateMultipleBuildingsOcclusion_LimitBacktrack",
                [](AutomaticZAgent& a, const RefArray& list, const lua::LuaRef& affected) {
                    auto infos = ReadInfos(list);
                    WithAffected(affected,
                                 [&](AutomaticZAgent::AffectedList* out) { a.CalculateMultipleBuildingsOcclusion_LimitBacktrack(infos, out); });
                })
        .Method("CalculateZWithFrontBuilding",
                [](AutomaticZAgent& a, engine::SceneObject* b, const lua::LuaRef& affected, bool clear) {
                    // A null building makes the run return at once, yet a table passed here is
                    // still emptied, because WithAffected writes back its empty list.
                    WithAffected(affected, [&](AutomaticZAgent::AffectedList* out) { a.CalculateZWithFrontBuilding(b, out, clear); });
                })
        .Method("CalculateOcclusionDelegateMethod",
                [](AutomaticZAgent& a, const std::string& uid, const RefArray& arr) {
                    if (!arr) throw std::invalid_argument("the object array is null");
                    std::vector<std::shared_ptr<GameEx::BaseObjectData>> objects;
                    // Nil entries stay in as null, unlike in ReadInfos, so count and positions
                    // match those of arr.
                    for (const lua::LuaRef& v : *arr)
                        objects.push_back(v.IsNil() ? nullptr : v.As<std::shared_ptr<GameEx::BaseObjectData>>());
                    a.CalculateOcclusionDelegateMethod(uid, objects);
                });
}

}  // namespace

void BindAutomaticZAgent(lua::Module& m) {
    m.Class<Info>("GameEx.BaseBuildingInfoClass")
        .Constructor<>()
        .Property("trans", &Info::trans)
        .Property("tilePos", &Info::tilePos);
    auto c = ComponentSingletonFace(m.Class<AutomaticZAgent>("GameEx.AutomaticZAgent"));
    BindSettings(c);
    BindValues(c);
    BindRuns(c);
}
