#pragma once
// Native objects as Lua userdata. Engine objects are held weakly through engine::Ref (a call on
// a destroyed one is a Lua error); plain objects are kept alive through std::shared_ptr. The
// same object always comes back as the same userdata while Lua holds it, so scripts can key
// tables by it and compare with ==.
#include <lua.hpp>

#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Object.h"
#include "platform/lua/ClassInfo.h"
#include "platform/lua/LuaError.h"

namespace lua::detail {

struct Box {
    static constexpr uint64_t kMagic = 0x4c4b426f784c7561ull;
    uint64_t magic = kMagic;  // tells our userdata from others of the same size
    const ClassInfo* cls = nullptr;
    void* ptr = nullptr;               // typed as cls's C++ class
    std::shared_ptr<void> keep;        // plain objects
    engine::Ref<engine::Object> weak;  // engine objects
    bool isWeak = false;

    void* Get() const { return isWeak ? (weak ? ptr : nullptr) : ptr; }
};

// Metamethods shared by every bound class.
int CollectBox(lua_State* L);
int BoxToString(lua_State* L);

// Our userdata at idx, or null for anything else.
Box* ToBox(lua_State* L, int idx);
// The class bound for `type` in L's environment, or null.
const ClassInfo* FindClass(lua_State* L, const std::type_info& type);
// The object at idx as a pointer to `type`; nil gives null when allowed. Throws ConvertError
// for a value of another kind or class and for a destroyed object.
void* GetObjectRaw(lua_State* L, int idx, const std::type_info& type, bool allowNil);
// Pushes the userdata of an object (reusing the live one for the same object and class).
void PushBox(lua_State* L, const ClassInfo* cls, void* ptr, std::shared_ptr<void> keep, engine::Object* weak);
// Walks cls and its bases to `type`; null when cls is not a `type`.
void* Upcast(const ClassInfo* cls, void* ptr, const std::type_info& type);
[[noreturn]] void ThrowUnbound(const std::type_info& type);

template <typename T>
T* GetObject(lua_State* L, int idx, bool allowNil) {
    return static_cast<T*>(GetObjectRaw(L, idx, typeid(T), allowNil));
}

// The most derived bound class of *p and the matching pointer.
template <typename T>
const ClassInfo* ResolveClass(lua_State* L, T* p, void*& raw) {
    if constexpr (std::is_polymorphic_v<T>) {
        const std::type_info& dyn = typeid(*p);
        if (dyn != typeid(T))
            if (const ClassInfo* c = FindClass(L, dyn)) {
                raw = dynamic_cast<void*>(p);
                return c;
            }
    }
    raw = static_cast<void*>(p);
    if (const ClassInfo* c = FindClass(L, typeid(T))) return c;
    ThrowUnbound(typeid(T));
}

template <typename T>
concept SharesFromThis = requires(T* p) { p->shared_from_this(); };

template <typename T>
inline constexpr bool kEngineObject = std::is_base_of_v<engine::Object, T>;

template <typename T>
void PushObject(lua_State* L, T* p) {
    if (!p) {
        lua_pushnil(L);
        return;
    }
    void* raw = nullptr;
    const ClassInfo* cls = ResolveClass(L, p, raw);
    if constexpr (kEngineObject<T>) {
        PushBox(L, cls, raw, nullptr, static_cast<engine::Object*>(p));
    } else {
        static_assert(SharesFromThis<T>,
                      "a plain object goes to Lua as std::shared_ptr (or derives from enable_shared_from_this)");
        PushBox(L, cls, raw, std::static_pointer_cast<void>(p->shared_from_this()), nullptr);
    }
}

template <typename T>
void PushShared(lua_State* L, const std::shared_ptr<T>& p) {
    static_assert(!kEngineObject<T>, "engine objects are owned by their scene; pass them by pointer");
    if (!p) {
        lua_pushnil(L);
        return;
    }
    auto mutableP = std::const_pointer_cast<std::remove_const_t<T>>(p);
    void* raw = nullptr;
    const ClassInfo* cls = ResolveClass(L, mutableP.get(), raw);
    PushBox(L, cls, raw, std::static_pointer_cast<void>(mutableP), nullptr);
}

// A plain object back as the shared_ptr that keeps it (aliasing the box's owner).
template <typename T>
std::shared_ptr<T> GetShared(lua_State* L, int idx) {
    T* p = GetObject<T>(L, idx, true);
    if (!p) return nullptr;
    return std::shared_ptr<T>(ToBox(L, idx)->keep, p);
}

}  // namespace lua::detail
