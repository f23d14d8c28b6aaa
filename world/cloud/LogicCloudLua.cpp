/*
 * Exposes the cloud layer to Lua scripts: the enumeration numbers, the layout and unlock calls,
 * and the debug and data switches. BindLogicCloud registers the number tables first and then
 * passes one class builder through three helpers that add to the same class. Script values are
 * turned into C++ vectors and optionals on the way in, so a nil stays distinct from an empty list.
 * Unlock requests given as a list also empty the scripts' own table afterwards, because the layer
 * clears only the converted copy.
 */
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/ComponentSingletonLua.h"
#include "framework/script/GameExUtility.h"
#include "platform/core/SceneObject.h"
#include "platform/lua/LuaModule.h"
#include "world/cloud/LogicCloud.h"

namespace {

using GameEx::LogicCloud;
using Cells = std::vector<glm::ivec3>;
using Done = std::function<void()>;

// Holds nothing: it only names a table of enumeration values.
struct CloudBlockTypeTable {};
struct CloudTypeTable {};
struct CloudBlockDisplayTypeTable {};

// Publishes each number as a static property with a getter and no setter.
template <typename Table>
void BindNumbers(lua::Module& m, const char* path, std::initializer_list<std::pair<const char*, int>> values) {
    auto t = m.Class<Table>(path);
    for (const auto& [name, value] : values) {
        // The getter keeps its own copy, because it runs after this call has returned and the
        // initializer list is gone by then.
        const int v = value;
        t.StaticProperty(name, [v] { return v; });
    }
}

// The cell table of the scripts, in the order Lua walks it: string keys (number keys as their
// text), each with its value's "IsCloud" when the value is a table.
std::optional<std::vector<LogicCloud::LuaTileEntry>> ReadTiles(const lua::LuaRef& table) {
    // A value that is no table gives nullopt, while an empty table gives an empty list, so
    // InitData can tell them apart.
    if (!table.IsTable()) return std::nullopt;
    lua_State* L = table.State();
    const int top = lua_gettop(L);
    std::vector<LogicCloud::LuaTileEntry> out;
    table.Push(L);
    lua_pushnil(L);
    // At the start of each round the key is at -2 and its value at -1; lua_next needs that key
    // back on top to find the following entry.
    while (lua_next(L, -2) != 0) {
        const int keyType = lua_type(L, -2);
        if (keyType == LUA_TSTRING || keyType == LUA_TNUMBER) {
            LogicCloud::LuaTileEntry e;
            lua_pushvalue(L, -2);  // converting a copy leaves the walk's key intact
            // The text is copied into e.key before the pop, since Lua may collect the string once
            // it has left the stack. A number key 12 arrives as "12".
            e.key = lua_tostring(L, -1);
            lua_pop(L, 1);
            e.isTable = lua_istable(L, -1);
            if (e.isTable) {
                lua_getfield(L, -1, "IsCloud");
                // Lua truth applies: nil and false give false, everything else gives true, even 0.
                e.isCloud = lua_toboolean(L, -1) != 0;
                lua_pop(L, 1);
            }
            out.push_back(std::move(e));
        }
        // Drops the value and leaves the key for lua_next, also for entries whose key type was
        // skipped.
        lua_pop(L, 1);
    }
    lua_settop(L, top);
    return out;
}

// Tells a single cell from a list of cells by its x field; a list has no such field.
bool IsCell(const lua::LuaRef& v) { return v.IsTable() && !v.Get<lua::LuaRef>("x").IsNil(); }

// The layer empties the lists it was handed; the scripts' own table is emptied the same way.
void EmptyList(const lua::LuaRef& list) {
    if (!list.IsTable()) return;
    lua_State* L = list.State();
    list.Push(L);
    // The length is read once, before the first removal. Only the entries 1 to that length go, and
    // fields under other keys stay.
    for (int i = static_cast<int>(lua_objlen(L, -1)); i >= 1; --i) {
        lua_pushnil(L);
        lua_rawseti(L, -2, i);
    }
    lua_pop(L, 1);
}

// Nil becomes nullopt, which the callers turn into a null pointer, so the layer sees a missing
// list and not an empty one.
std::optional<Cells> ListOf(const lua::LuaRef& v) {
    if (v.IsNil()) return std::nullopt;
    return v.As<Cells>();
}

template <typename One, typename Many>
void UnlockEach(const lua::LuaRef& what, bool first, const Done& done, One one, Many many) {
    // A table such as {x = 3, y = 5} takes the single path; a list or nil takes the other.
    if (IsCell(what)) {
        one(what.As<glm::ivec3>(), first, done);
        return;
    }
    auto list = ListOf(what);
    many(list ? &*list : nullptr, first, done);
    // The done callback has already run inside many, so it still sees the scripts' table filled.
    if (list) EmptyList(what);
}

void BindUnlocks(lua::ClassBuilder<LogicCloud>& c) {
    // A missing first argument counts as false, here and in the other unlock calls.
    c.Method("UnlockCloud",
             [](LogicCloud& lc, const lua::LuaRef& what, std::optional<bool> first, Done done) {
                 UnlockEach(
                     what, first.value_or(false), done,
                     [&](const glm::ivec3& cell, bool f, const Done& d) { lc.UnlockCloud(cell, f, d); },
                     [&](Cells* cells, bool f, const Done& d) { lc.UnlockCloud(cells, f, d); });
             })
        .Method("UnlockCloud_BlockPos",
                [](LogicCloud& lc, const lua::LuaRef& what, std::optional<bool> first, Done done) {
                    UnlockEach(
                        what, first.value_or(false), done,
                        [&](const glm::ivec3& b, bool f, const Done& d) { lc.UnlockCloud_BlockPos(b, f, d); },
                        [&](Cells* blocks, bool f, const Done& d) { lc.UnlockCloud_BlockPos(blocks, f, d); });
                })
        .Method("UnlockCloudArea",
                [](LogicCloud& lc, const lua::LuaRef& cells, std::optional<bool> first, Done done) {
                    // The area calls only read their list, so the scripts' table keeps its
                    // entries, unlike with UnlockCloud.
                    auto list = ListOf(cells);
                    lc.UnlockCloudArea(list ? &*list : nullptr, first.value_or(false), done);
                })
        .Method("UnlockCloudArea_BlockPos",
                [](LogicCloud& lc, const lua::LuaRef& blocks, std::optional<bool> first, Done done) {
                    auto list = ListOf(blocks);
                    lc.UnlockCloudArea_BlockPos(list ? &*list : nullptr, first.value_or(false), done);
                })
        .Method("GetGroudObjectDisplayType", &LogicCloud::GetGroudObjectDisplayType);
}

void BindLayout(lua::ClassBuilder<LogicCloud>& c) {
    c.Method("InitLuaCallbacks", &LogicCloud::InitLuaCallbacks)
        .Method("SetCloudPrefab", &LogicCloud::SetCloudPrefab)
        .Method("SetMapTransform",
                [](LogicCloud& lc, engine::SceneObject* map, std::optional<std::string> name) {
                    return lc.SetMapTransform(map, name);
                })
        .Method("InitData",
                [](LogicCloud& lc, const lua::LuaRef& tiles, std::optional<int> count, std::optional<Cells> exploration) {
                    // A missing count is passed on as 0, while missing tiles and a missing
                    // exploration list stay absent.
                    lc.InitData(ReadTiles(tiles), count.value_or(0), exploration);
                })
        .Method("CreateCloud", &LogicCloud::CreateCloud)
        .Method("DestroyLogicCloudAndClearData", &LogicCloud::DestroyLogicCloudAndClearData)
        // The scripts' table is a new one of the Lua host's environment, filled in block order.
        .Method("GetblockTileMap",
                [](const LogicCloud& lc) {
                    lua::LuaRef table = GameEx::GameExUtility::CreateLuaTable();
                    // If no table could be created, nothing is filled in and the scripts receive
                    // that value as it is.
                    if (table.IsTable())
                        for (const auto& [key, type] : lc.GetblockTileMap()) table.Set(key, type);
                    return table;
                })
        .Static("CellToCloudBlock", &LogicCloud::CellToCloudBlock)
        .Static("BlockToCell", [](const glm::ivec3& block) {
            // A block covers 4 by 4 cells, and the vector has to be sized first because
            // BlockToCell writes into its memory.
            Cells cells(16);
            LogicCloud::BlockToCell(block, cells.data(), cells.size());
            return cells;
        });
}

void BindFlags(lua::ClassBuilder<LogicCloud>& c) {
    // The switches are bound as members, whereas the edges and the counter go through getters that
    // return copies.
    c.Property("isGetDataFromCache", &LogicCloud::isGetDataFromCache)
        .Property("isDebugLog", &LogicCloud::isDebugLog)
        .Property("isDebugLine", &LogicCloud::isDebugLine)
        .Property("isNameCloud", &LogicCloud::isNameCloud)
        .Property("isDebugPlaying", &LogicCloud::isDebugPlaying)
        .Property("xEdge", [](const LogicCloud& lc) { return lc.xEdge; })
        .Property("yEdge", [](const LogicCloud& lc) { return lc.yEdge; })
        .Property("cloudCounter", [](const LogicCloud& lc) { return lc.cloudCounter; });
}

}  // namespace

void BindLogicCloud(lua::Module& m) {
    // These numbers have to match the C++ enumerators, because block notices reach the scripts as
    // enumerators cast to integers.
    BindNumbers<CloudBlockTypeTable>(m, "GameEx.CloudBlockType",
                                     {{"Lock", 0}, {"HalfLock", 1}, {"Unlock", 2}, {"StumblingBlock", 3}});
    // Apart from None, each number is also the side length in cells with which that type is laid.
    BindNumbers<CloudTypeTable>(m, "GameEx.CloudType", {{"None", 0}, {"Large", 8}, {"Middle", 4}, {"Small", 2}});
    BindNumbers<CloudBlockDisplayTypeTable>(m, "GameEx.CloudBlockDisplayType",
                                            {{"Hide", 0}, {"Transparent", 1}, {"Opaque", 2}});
    auto c = ComponentSingletonFace(m.Class<LogicCloud>("GameEx.LogicCloud"));
    BindLayout(c);
    BindUnlocks(c);
    BindFlags(c);
}
