#pragma once
// What the binding layer knows of one bound class in one environment, and the overload sets
// that its Lua closures dispatch to.
#include <lua.hpp>

#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace lua::detail {

enum class MemberKind { Method, Getter, Setter, Static, StaticGetter, StaticSetter, Constructor, Count };

struct FunctionSet;

struct ClassInfo {
    std::string name;  // the Lua path below Client: "GameEx.PathFinder"
    const std::type_info* type = nullptr;
    ClassInfo* base = nullptr;
    void* (*toBase)(void*) = nullptr;  // this class's pointer to the base's pointer
    // Registry references of the Lua tables behind the class.
    int metatable = LUA_NOREF;  // instances' metatable
    int methods = LUA_NOREF;
    int getters = LUA_NOREF;
    int setters = LUA_NOREF;
    int classTable = LUA_NOREF;  // Client.<path>: static functions live here
    int staticGetters = LUA_NOREF;
    int staticSetters = LUA_NOREF;
    std::map<std::string, FunctionSet*> members[static_cast<int>(MemberKind::Count)];
};

// One overload: reads its arguments from `first` on, calls, pushes its results.
struct Invoker {
    virtual ~Invoker() = default;
    virtual int Call(lua_State* L, void* self, int first) = 0;
    int arity = 0;  // Lua arguments it reads (self and out-parameters not counted)
    const std::type_info* params = &typeid(void);  // its parameter list, to refuse a repeat
};

// Everything bound under one name of one class; one Lua closure points at it.
struct FunctionSet {
    std::string name;                  // "GameEx.PathFinder.FindPath", for messages
    const ClassInfo* self = nullptr;   // set when the first Lua value is the instance
    int skip = 0;                      // leading Lua values that are not arguments
    std::vector<std::unique_ptr<Invoker>> overloads;

    int Dispatch(lua_State* L);
};

}  // namespace lua::detail
