/*
 * Turns native objects into full userdata holding a Box and turns userdata back into typed
 * pointers. PushBox looks in a weak cache kept in the registry before making a new box, and
 * GetObjectRaw checks the box, its liveness and its class before giving the pointer out. Both
 * depend on the ClassInfo records that FindClass reads from the same registry.
 */
#include "platform/lua/LuaObject.h"

#include <new>
#include <string>

#include "platform/core/Component.h"

namespace lua::detail {

namespace {
const char kCacheKey = 0;

// Weak-valued table: object address -> its userdata, so one object is one userdata.
void PushCache(lua_State* L) {
    lua_pushlightuserdata(L, const_cast<char*>(&kCacheKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) return;
    lua_pop(L, 1);
    lua_newtable(L);
    lua_createtable(L, 0, 1);
    lua_pushliteral(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    lua_pushlightuserdata(L, const_cast<char*>(&kCacheKey));
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

// Falls back to the demangled name, so an error message can also name a class that was never
// bound.
std::string ClassNameOf(lua_State* L, const std::type_info& type) {
    if (const ClassInfo* c = FindClass(L, type)) return c->name;
    return engine::DemangledShortName(type.name());
}
}  // namespace

Box* ToBox(lua_State* L, int idx) {
    // The size is checked before the magic is read, so a smaller foreign userdata is never read
    // past its end.
    if (lua_type(L, idx) != LUA_TUSERDATA || lua_objlen(L, idx) != sizeof(Box)) return nullptr;
    auto* box = static_cast<Box*>(lua_touserdata(L, idx));
    return box->magic == Box::kMagic ? box : nullptr;
}

// The registry key is the address of the type_info, and slot 1 of the table found there holds the
// ClassInfo. The stack is left as it was.
const ClassInfo* FindClass(lua_State* L, const std::type_info& type) {
    lua_pushlightuserdata(L, const_cast<std::type_info*>(&type));
    lua_rawget(L, LUA_REGISTRYINDEX);
    const ClassInfo* cls = nullptr;
    if (lua_istable(L, -1)) {
        lua_rawgeti(L, -1, 1);
        cls = static_cast<const ClassInfo*>(lua_touserdata(L, -1));
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return cls;
}

void* Upcast(const ClassInfo* cls, void* ptr, const std::type_info& type) {
    while (cls) {
        if (*cls->type == type) return ptr;
        // Convert before stepping to the base: toBase belongs to the current class, and a second
        // base may lie at another address.
        if (cls->toBase) ptr = cls->toBase(ptr);
        cls = cls->base;
    }
    return nullptr;
}

void* GetObjectRaw(lua_State* L, int idx, const std::type_info& type, bool allowNil) {
    // The common case first, with one look at the value's type: our live object of that class.
    const int t = lua_type(L, idx);
    Box* box = nullptr;
    if (t == LUA_TUSERDATA && lua_objlen(L, idx) == sizeof(Box)) {
        box = static_cast<Box*>(lua_touserdata(L, idx));
        if (box->magic != Box::kMagic) box = nullptr;
    }
    if (!box) {
        if (t == LUA_TNIL || t == LUA_TNONE) {
            if (allowNil) return nullptr;
        }
        throw ConvertError(ClassNameOf(L, type) + " expected, got " + luaL_typename(L, idx));
    }
    void* obj = box->Get();
    if (!obj) throw ConvertError("the " + box->cls->name + " object was destroyed");
    // Comparing addresses is the shortcut for an exact match; otherwise Upcast compares the types
    // by value and walks the bases.
    if (box->cls->type == &type) return obj;
    void* cast = Upcast(box->cls, obj, type);
    if (!cast) throw ConvertError(ClassNameOf(L, type) + " expected, got " + box->cls->name);
    return cast;
}

void PushBox(lua_State* L, const ClassInfo* cls, void* ptr, std::shared_ptr<void> keep, engine::Object* weak) {
    if (!lua_checkstack(L, 4)) throw Error("Lua stack overflow");
    PushCache(L);
    lua_pushlightuserdata(L, ptr);
    lua_rawget(L, -2);
    // An address alone does not identify an object: a new one may reuse a destroyed one's address,
    // and a first member shares its owner's. A stale or differently classed entry is replaced
    // below.
    if (Box* known = ToBox(L, -1); known && known->cls == cls && known->Get() == ptr) {
        lua_remove(L, -2);
        return;
    }
    lua_pop(L, 1);
    auto* box = new (lua_newuserdata(L, sizeof(Box))) Box();
    box->cls = cls;
    box->ptr = ptr;
    box->keep = std::move(keep);
    if (weak) {
        box->weak = engine::Ref<engine::Object>(weak);
        box->isWeak = true;
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls->metatable);
    lua_setmetatable(L, -2);
    lua_pushlightuserdata(L, ptr);
    lua_pushvalue(L, -2);
    // The stack is cache, userdata, ptr, userdata, so -4 is the cache.
    lua_rawset(L, -4);
    lua_remove(L, -2);
}

[[noreturn]] void ThrowUnbound(const std::type_info& type) {
    throw Error("no Lua binding for the class " + engine::DemangledShortName(type.name()));
}

int CollectBox(lua_State* L) {
    // Emptied rather than destroyed: a finaliser that runs later may still see the userdata,
    // and an empty box reads as a destroyed object.
    if (Box* box = ToBox(L, 1)) {
        box->keep.reset();
        box->weak.reset();
        box->ptr = nullptr;
        box->isWeak = false;
    }
    return 0;
}

int BoxToString(lua_State* L) {
    Box* box = ToBox(L, 1);
    if (!box) return 0;
    if (void* p = box->Get())
        lua_pushfstring(L, "%s: %p", box->cls->name.c_str(), p);
    else
        lua_pushfstring(L, "%s (destroyed)", box->cls->name.c_str());
    return 1;
}

}  // namespace lua::detail
