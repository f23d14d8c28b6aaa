#include <lua.hpp>

#include "platform/lua/LuaModule.h"
#include "platform/lua/LuaObject.h"
#include "ui/holders/NexaEngineObjectExtention.h"
#include "ui/holders/UIParam.h"

namespace {
// Any value: nil, or one of our objects whose object is gone, is null; a live object is not.
bool IsNullValue(lua_State* L) {
    if (lua_isnoneornil(L, 1)) return true;
    const lua::detail::Box* box = lua::detail::ToBox(L, 1);
    return box && box->Get() == nullptr;
}
}  // namespace

void BindHolders(lua::Module& m) {
    m.Class<UIParamFields>("UIParamFields")
        .Method("Get", &UIParamFields::Get)
        .Method("FieldNames", &UIParamFields::FieldNames);
    ForEachUIParam([&m]<typename T>(const char* name) {
        m.Class<T, UIParamFields>(name).StaticProperty("Instance", &T::Instance);
    });
    m.Class<NexaEngineObjectExtention>("NexaEngineObjectExtention").Static("IsNull", &IsNullValue);
}
