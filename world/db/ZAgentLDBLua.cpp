/*
 * Makes the depth store and its plain record types callable from Lua. Nearly all methods are bound
 * straight to the C++ members. InstertMulData is different: CopyRecords first turns the script's
 * table into a vector of ZAgent, with Field converting each value, and only that vector goes on to
 * the store. Conversion failures leave as lua::Error with the Lua stack back at its earlier
 * height.
 */
#include <lua.hpp>

#include <string>
#include <vector>

#include "framework/core/ComponentSingletonLua.h"
#include "world/db/ZAgentLDB.h"

namespace {

using GameEx::ZAgent;

// The key serves only the error text. The value is popped on success and on a conversion error
// alike, because the lua_next loop in CopyRecords relies on finding its own key and value on top.
template <typename T>
T Field(lua_State* L, int table, const char* name, const std::string& key) {
    lua_getfield(L, table, name);
    try {
        T v = lua::Value<T>::Get(L, -1);
        lua_pop(L, 1);
        return v;
    } catch (const lua::ConvertError& e) {
        lua_pop(L, 1);
        throw lua::Error("depth record '" + key + "' field " + name + ": " + e.what());
    }
}

// Copies {[id] = {type =, z =}, ...} into plain records on the main thread, before the write
// starts: a bad entry fails the call and leaves the completion record as it was. Entries whose
// key is not text or whose value is not a table are passed over.
std::vector<ZAgent> CopyRecords(const lua::LuaRef& table) {
    lua_State* L = table.State();
    if (!L || !table.IsTable()) throw lua::Error("the depth records must be a table");
    // Four slots cover the deepest point of the loop: the table, the key, the value and the field
    // pushed by Field.
    lua::detail::CheckStack(L, 4);
    table.Push(L);
    const int t = lua_gettop(L);
    std::vector<ZAgent> records;
    lua_pushnil(L);
    try {
        while (lua_next(L, t)) {
            // Strings only: lua_tostring would turn a number key into text in place and
            // break the traversal.
            if (lua_type(L, -2) == LUA_TSTRING && lua_istable(L, -1)) {
                const std::string id = lua::Value<std::string>::Get(L, -2);
                const int value = lua_gettop(L);
                // The ids cannot repeat, being string keys of one table, but their order is that
                // of lua_next, which Lua leaves undefined.
                records.push_back({id, Field<int32_t>(L, value, "type", id), Field<float>(L, value, "z", id)});
            }
            // Pops the value alone; lua_next needs the key to find the next entry.
            lua_pop(L, 1);
        }
    } catch (...) {
        // Cutting back to t - 1 removes the table and whatever the failed step left above it.
        lua_settop(L, t - 1);
        throw;
    }
    lua_settop(L, t - 1);
    return records;
}

}  // namespace

void BindZAgentLDB(lua::Module& m) {
    using GameEx::Check;
    using GameEx::ZAgentLDB;
    using GameEx::ZAgentThreadData;
    m.Class<ZAgent>("GameEx.ZAgent")
        .Constructor<>()
        .Property("ID", &ZAgent::ID)
        .Property("Type", &ZAgent::Type)
        .Property("Z", &ZAgent::Z);
    m.Class<Check>("GameEx.Check")
        .Constructor<>()
        .Property("ID", &Check::ID)
        .Property("IsFinished", &Check::IsFinished);
    m.Class<ZAgentThreadData>("GameEx.ZAgentThreadData")
        .Constructor<>()
        .Property("collectionName", &ZAgentThreadData::collectionName)
        .Property("checkCollectionName", &ZAgentThreadData::checkCollectionName)
        .Property("paramsData", &ZAgentThreadData::paramsData);
    // The check property returns a copy, so a script holds a snapshot that does not follow later
    // changes of the store.
    ComponentSingletonFace(m.Class<ZAgentLDB>("GameEx.ZAgentLDB"))
        .Method("FindAllData", &ZAgentLDB::FindAllData)
        .Method("FindAllDataArray", &ZAgentLDB::FindAllDataArray)
        .Method("FindAllDataDic", &ZAgentLDB::FindAllDataDic)
        .Method("GetCollectionCount", &ZAgentLDB::GetCollectionCount)
        .Method("GetCheckCollectionCount", &ZAgentLDB::GetCheckCollectionCount)
        .Method("DeleteAllZData", &ZAgentLDB::DeleteAllZData)
        .Method("DeleteAllCheckData", &ZAgentLDB::DeleteAllCheckData)
        .Method("IsFinished", &ZAgentLDB::IsFinished)
        .Method("UpdateCheckData", &ZAgentLDB::UpdateCheckData)
        .Method("InstertMulData",
                [](ZAgentLDB& self, const std::string& collectionName, const std::string& checkCollectionName,
                   const lua::LuaRef& table) {
                    self.InstertMulData(collectionName, checkCollectionName, CopyRecords(table));
                })
        .Method("OnSubThreadInstertData",
                [](ZAgentLDB&, const ZAgentThreadData& data) { ZAgentLDB::OnSubThreadInstertData(data); })
        .Method("OnMainThreadInstertData", &ZAgentLDB::OnMainThreadInstertData)
        .Property("check", [](const ZAgentLDB& self) { return self.check; });
}
