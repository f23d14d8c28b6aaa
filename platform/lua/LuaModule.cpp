/*
 * Publishes native classes to Lua as tables under Client, with metatables that route member access
 * to native code. DeclareClass creates the registry tables and metatables of a class, and
 * AddMember fills them with one closure per name and kind; further overloads join the existing set
 * without touching Lua. When a script calls a member, CallSet runs FunctionSet::Dispatch, which
 * finds the object, picks an overload and lets its Invoker convert and call. The closures hold
 * bare pointers to ClassInfo and FunctionSet objects, so the core must own these until the state
 * is closed. A base class has to be declared before the classes derived from it.
 */
#include "platform/lua/LuaModule.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "platform/core/StringUtil.h"
#include "platform/lua/LuaObject.h"

namespace lua {

namespace detail {

namespace {

// Gives printable text for a key in an error message. Only real strings go through lua_tostring,
// which would turn a number into a string in place; other keys show their type name.
const char* KeyText(lua_State* L, int idx) {
    return lua_type(L, idx) == LUA_TSTRING ? lua_tostring(L, idx) : luaL_typename(L, idx);
}

// instance.__index, in Lua so LuaJIT can trace it: methods first (a method table inherits its
// base's), then property getters; an unknown member is nil, as for any table.
const char kIndexFactory[] =
    "local methods, getters = ...\n"
    "return function(self, key)\n"
    "  local m = methods[key]\n"
    "  if m ~= nil then return m end\n"
    "  local g = getters[key]\n"
    "  if g ~= nil then return g(self) end\n"
    "end\n";

// Expects the metatable on top of the stack. Running the factory once binds the two tables as
// upvalues, in the order its "..." names them, and the returned function becomes __index. The size
// leaves out the terminating zero, and the "=" makes Lua show the chunk name as it stands.
void SetIndexFunction(lua_State* L, const ClassInfo& info) {
    if (luaL_loadbuffer(L, kIndexFactory, sizeof kIndexFactory - 1, "=[binding]") != 0) throw Error(lua_tostring(L, -1));
    lua_rawgeti(L, LUA_REGISTRYINDEX, info.methods);
    lua_rawgeti(L, LUA_REGISTRYINDEX, info.getters);
    lua_call(L, 2, 1);
    lua_setfield(L, -2, "__index");
}

// Upvalues are the setters, the getters and the ClassInfo. A setter is called as setter(self,
// value). When there is none, the getters are consulted only to choose between the read-only
// message and the unknown-property one, so an instance never takes new fields.
int InstanceNewIndex(lua_State* L) {
    lua_settop(L, 3);
    lua_pushvalue(L, 2);
    // Not a raw read: the setters table reaches the base's setters through its own metatable.
    lua_gettable(L, lua_upvalueindex(1));
    if (!lua_isnil(L, -1)) {
        lua_pushvalue(L, 1);
        lua_pushvalue(L, 3);
        lua_call(L, 2, 0);
        return 0;
    }
    auto* cls = static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(3)));
    lua_pushvalue(L, 2);
    lua_gettable(L, lua_upvalueindex(2));
    if (!lua_isnil(L, -1)) return luaL_error(L, "property '%s' of %s is read-only", KeyText(L, 2), cls->name.c_str());
    return luaL_error(L, "%s has no property '%s'", cls->name.c_str(), KeyText(L, 2));
}

// Runs only for keys missing from the class table, so static functions, which are stored in it
// directly, do not pass here. A static getter is called without arguments and its single result
// returned; an unknown key gives nil. The raw read means that base statics are not searched.
int StaticIndex(lua_State* L) {
    lua_settop(L, 2);
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(1));
    if (lua_isnil(L, -1)) return 1;
    lua_call(L, 0, 1);
    return 1;
}

// Unknown keys are stored, so scripts may hang their own helpers on a class table.
int StaticNewIndex(lua_State* L) {
    lua_settop(L, 3);
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(1));
    if (!lua_isnil(L, -1)) {
        lua_pushvalue(L, 3);
        lua_call(L, 1, 0);
        return 0;
    }
    // No setter was found, but a getter of that name makes the property read-only. Storing the
    // value would place a plain field in front of the getter and hide it from then on.
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(2));
    if (!lua_isnil(L, -1)) {
        auto* cls = static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(3)));
        return luaL_error(L, "static property '%s' of %s is read-only", KeyText(L, 2), cls->name.c_str());
    }
    // Drops the lookup results so that key and value are on top again. The raw store keeps
    // __newindex from calling itself.
    lua_settop(L, 3);
    lua_rawset(L, 1);
    return 0;
}

// -1 with `failure` filled when the call must raise; every C++ object is gone when it returns.
int TryDispatch(lua_State* L, FunctionSet& set, char* failure, size_t size) {
    try {
        return set.Dispatch(L);
    } catch (const ArgError& e) {
        // Index 0 stands for the object itself, as Dispatch throws it; script arguments count from
        // 1.
        if (e.index == 0)
            std::snprintf(failure, size, "bad self for '%s' (%s)", set.name.c_str(), e.what());
        else
            std::snprintf(failure, size, "bad argument #%d to '%s' (%s)", e.index, set.name.c_str(), e.what());
    } catch (const std::exception& e) {
        std::snprintf(failure, size, "%s: %s", set.name.c_str(), e.what());
    } catch (...) {
        std::snprintf(failure, size, "%s: unknown native exception", set.name.c_str());
    }
    return -1;
}

// Every bound function is this closure over its overload set: C++ exceptions stop here and
// become Lua errors only after the frames that threw are unwound.
int CallSet(lua_State* L) {
    auto* set = static_cast<FunctionSet*>(lua_touserdata(L, lua_upvalueindex(1)));
    // Filled only on failure, and copied into Lua before the error unwinds: one per thread
    // keeps the per-call frame small.
    thread_local char failure[2048];
    int results = TryDispatch(L, *set, failure, sizeof failure);
    if (results >= 0) [[likely]]
        return results;
    // lua_pushstring copies the text, so the buffer may be reused by the next failing call on this
    // thread. Longer messages were already cut to 2047 characters by snprintf.
    lua_pushstring(L, failure);
    return lua_error(L);
}

// Creates an empty table, optionally falling back to another one through __index, and returns its
// registry reference. The link is live: a method added to the base later is seen by derived
// classes as well.
int NewTableRef(lua_State* L, int inheritFrom) {
    lua_newtable(L);
    if (inheritFrom != LUA_NOREF) {
        lua_createtable(L, 0, 1);
        lua_rawgeti(L, LUA_REGISTRYINDEX, inheritFrom);
        lua_setfield(L, -2, "__index");
        lua_setmetatable(L, -2);
    }
    return luaL_ref(L, LUA_REGISTRYINDEX);
}

// Sets `field` of the table on top of the stack to a closure. Its upvalues are the tables in
// `refs`, numbered from 1 in the order given, followed by `info` when it is not null; the handlers
// above rely on these positions.
void SetClosure(lua_State* L, const char* field, lua_CFunction fn, std::initializer_list<int> refs, const void* info) {
    for (int r : refs) lua_rawgeti(L, LUA_REGISTRYINDEX, r);
    int n = static_cast<int>(refs.size());
    if (info) {
        lua_pushlightuserdata(L, const_cast<void*>(info));
        ++n;
    }
    lua_pushcclosure(L, fn, n);
    lua_setfield(L, -2, field);
}

// Client.<a>.<b>... created as needed; leaves the last table on the stack.
void PushPathTable(lua_State* L, const std::string& path) {
    // All reads and writes here are raw, so neither a metatable on the globals nor the handlers of
    // a class already bound along the path are triggered.
    lua_pushliteral(L, "Client");
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushliteral(L, "Client");
        lua_pushvalue(L, -2);
        lua_rawset(L, LUA_GLOBALSINDEX);
    }
    for (const std::string& part : engine::text::Split(path, '.')) {
        if (part.empty()) throw Error("bad class path '" + path + "'");
        lua_pushlstring(L, part.data(), part.size());
        lua_rawget(L, -2);
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            lua_newtable(L);
            lua_pushlstring(L, part.data(), part.size());
            lua_pushvalue(L, -2);
            // The stack is parent, new table, key, new table, which puts the parent at -4.
            lua_rawset(L, -4);
        }
        // Drops the parent so that one table remains: for "UI.Panel" the stack holds Client, then
        // Client.UI, then Client.UI.Panel.
        lua_remove(L, -2);
    }
}

void BuildInstanceMetatable(lua_State* L, ClassInfo& info) {
    lua_newtable(L);
    lua_pushlightuserdata(L, &info);
    // Slot 1 of the metatable leads from an instance's metatable to its ClassInfo.
    lua_rawseti(L, -2, 1);
    SetIndexFunction(L, info);
    SetClosure(L, "__newindex", InstanceNewIndex, {info.setters, info.getters}, &info);
    lua_pushcfunction(L, CollectBox);
    lua_setfield(L, -2, "__gc");
    lua_pushcfunction(L, BoxToString);
    lua_setfield(L, -2, "__tostring");
    // A second registry entry, keyed by the address of the type_info, gives access to the
    // metatable from the native type alone. The key and a copy of the table are consumed by the
    // raw set, which leaves the table for luaL_ref.
    lua_pushlightuserdata(L, const_cast<std::type_info*>(info.type));
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
    info.metatable = luaL_ref(L, LUA_REGISTRYINDEX);
}

void BuildClassTable(lua_State* L, ClassInfo& info) {
    PushPathTable(L, info.name);
    // A table with a metatable already serves a class. One that was only created as a step in a
    // longer path has none, so "A.B" may be bound before "A".
    if (lua_getmetatable(L, -1)) throw Error("Client." + info.name + " is already bound to another class");
    lua_newtable(L);
    // Only StaticNewIndex reports errors that name the class, so __index gets no ClassInfo.
    SetClosure(L, "__index", StaticIndex, {info.staticGetters}, nullptr);
    SetClosure(L, "__newindex", StaticNewIndex, {info.staticSetters, info.staticGetters}, &info);
    lua_setmetatable(L, -2);
    info.classTable = luaL_ref(L, LUA_REGISTRYINDEX);
}

bool IsInstanceKind(MemberKind k) { return k == MemberKind::Method || k == MemberKind::Getter || k == MemberKind::Setter; }

// Reading an instance tries methods before getters, and a static function sits in the class table
// where the static getters are not asked, so a shared name would hide the property. A getter and a
// setter may share a name, as together they form one property. Instance and static members are not
// compared with each other, since they are looked up in different places.
void CheckNameFree(const ClassInfo& cls, MemberKind kind, const std::string& name) {
    auto has = [&](MemberKind k) { return cls.members[static_cast<int>(k)].count(name) != 0; };
    bool clash = false;
    switch (kind) {
        case MemberKind::Method: clash = has(MemberKind::Getter) || has(MemberKind::Setter); break;
        case MemberKind::Getter:
        case MemberKind::Setter: clash = has(MemberKind::Method); break;
        case MemberKind::Static: clash = has(MemberKind::StaticGetter) || has(MemberKind::StaticSetter); break;
        case MemberKind::StaticGetter:
        case MemberKind::StaticSetter: clash = has(MemberKind::Static); break;
        default: break;
    }
    if (clash) throw Error(cls.name + "." + name + " is bound both as a function and as a property");
}

// Where the Lua closure of a new set goes.
void StoreClosure(lua_State* L, ClassInfo& cls, MemberKind kind, const std::string& name) {
    // Constructing is calling the class table, so the closure goes into that table's metatable.
    // The final pop removes the metatable, the class table and the closure itself.
    if (kind == MemberKind::Constructor) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, cls.classTable);
        lua_getmetatable(L, -1);
        lua_pushvalue(L, -3);
        lua_setfield(L, -2, "__call");
        lua_pop(L, 3);
        return;
    }
    int table = LUA_NOREF;
    switch (kind) {
        case MemberKind::Method: table = cls.methods; break;
        case MemberKind::Getter: table = cls.getters; break;
        case MemberKind::Setter: table = cls.setters; break;
        case MemberKind::Static: table = cls.classTable; break;
        case MemberKind::StaticGetter: table = cls.staticGetters; break;
        case MemberKind::StaticSetter: table = cls.staticSetters; break;
        default: break;
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, table);
    lua_pushlstring(L, name.data(), name.size());
    lua_pushvalue(L, -3);
    // Raw, because for a static function the target is the class table, whose __newindex would
    // otherwise run.
    lua_rawset(L, -3);
    lua_pop(L, 2);
}

// Guards every declaration: the state must be open, and the caller must be on the thread that owns
// it.
lua_State* CheckedState(EnvCore& core) {
    if (!core.Open()) throw Error("the Lua environment is disposed");
    if (!core.OnOwnerThread()) throw Error("bindings are declared on the environment's own thread");
    return core.L;
}

}  // namespace

int FunctionSet::Dispatch(lua_State* L) {
    // For a constructor, __call passes the class table as argument 1, so skip is 1 and the
    // script's arguments start at 2. Plain statics start at 1.
    int first = 1 + skip;
    void* obj = nullptr;
    if (self) {
        try {
            obj = GetObjectRaw(L, 1, *self->type, false);
        } catch (const ConvertError& e) {
            throw ArgError(0, e.what());
        }
        first = 2;
    }
    // Counts the script's own arguments: obj:Move(3, 4) has a stack top of 3 and starts at 2,
    // which gives 2.
    const int given = std::max(0, lua_gettop(L) - first + 1);
    // A lone overload is called without comparing counts, so its errors name the exact argument
    // that does not convert, and surplus arguments are ignored.
    if (overloads.size() == 1) return overloads.front()->Call(L, obj, first);
    // Overloads of the same arity are told apart by the kinds of the arguments: the first one,
    // in the order they were bound, whose arguments convert. Arguments are all read before the
    // call, so a refused overload has done nothing; when none fits, the first one's error stands.
    std::optional<ArgError> refused;
    for (auto& o : overloads) {
        if (o->arity != given) continue;
        try {
            return o->Call(L, obj, first);
        } catch (const ArgError& e) {
            // Only argument errors lead on to the next overload; whatever else the call throws
            // goes straight to TryDispatch.
            if (!refused) refused = e;
        }
    }
    if (refused) throw *refused;
    throw Error("no overload takes " + std::to_string(given) + " arguments");
}

ClassInfo& DeclareClass(EnvCore& core, const std::string& path, const std::type_info& type, const std::type_info* base,
                        void* (*toBase)(void*)) {
    lua_State* L = CheckedState(core);
    // Declaring the same type again under the same path returns the existing entry, so members can
    // be added in several places. The type is compared by value, not by the address of its
    // type_info.
    for (auto& c : core.classes)
        if (*c->type == type) {
            if (c->name != path) throw Error("one class bound as both " + c->name + " and " + path);
            return *c;
        }
    ClassInfo* baseInfo = nullptr;
    if (base) {
        for (auto& c : core.classes)
            if (*c->type == *base) baseInfo = c.get();
        // The new tables link to the base's registry references, which exist only once the base
        // has been declared.
        if (!baseInfo) throw Error("the base class of " + path + " must be bound first");
    }
    StackGuard guard(L);
    auto info = std::make_unique<ClassInfo>();
    info->name = path;
    info->type = &type;
    info->base = baseInfo;
    info->toBase = toBase;
    // Instance members inherit from the base's tables; the static ones below start without a link.
    info->methods = NewTableRef(L, baseInfo ? baseInfo->methods : LUA_NOREF);
    info->getters = NewTableRef(L, baseInfo ? baseInfo->getters : LUA_NOREF);
    info->setters = NewTableRef(L, baseInfo ? baseInfo->setters : LUA_NOREF);
    info->staticGetters = NewTableRef(L, LUA_NOREF);
    info->staticSetters = NewTableRef(L, LUA_NOREF);
    BuildInstanceMetatable(L, *info);
    BuildClassTable(L, *info);
    // Moving the pointer leaves the ClassInfo at the same address, which the metatables built
    // above already hold.
    core.classes.push_back(std::move(info));
    return *core.classes.back();
}

void AddMember(EnvCore& core, ClassInfo& cls, MemberKind kind, const std::string& name, std::unique_ptr<Invoker> inv) {
    lua_State* L = CheckedState(core);
    auto& sets = cls.members[static_cast<int>(kind)];
    // The closure in Lua points at the set and not at an overload, so a new overload only has to
    // be appended. Equal arity with different parameter types is allowed and settled by Dispatch;
    // the same types again could never be chosen, so they are refused.
    if (auto it = sets.find(name); it != sets.end()) {
        for (auto& o : it->second->overloads)
            if (o->arity == inv->arity && *o->params == *inv->params)
                throw Error(cls.name + "." + name + " has two overloads taking the same " + std::to_string(inv->arity) +
                            " arguments");
        it->second->overloads.push_back(std::move(inv));
        return;
    }
    CheckNameFree(cls, kind, name);
    auto set = std::make_unique<FunctionSet>();
    set->name = cls.name + "." + name;
    // A set with `self` makes Dispatch read the object from argument 1; static members and
    // constructors have none.
    set->self = IsInstanceKind(kind) ? &cls : nullptr;
    set->skip = kind == MemberKind::Constructor ? 1 : 0;
    set->overloads.push_back(std::move(inv));
    StackGuard guard(L);
    lua_pushlightuserdata(L, set.get());
    lua_pushcclosure(L, CallSet, 1);
    StoreClosure(L, cls, kind, name);
    // The class's map only refers to the set; core.functions owns it, as the closure made above
    // keeps its address.
    sets.emplace(name, set.get());
    core.functions.push_back(std::move(set));
}

}  // namespace detail

Module::Module(LuaEnv& env) : env_(env), core_(env.Core()) {
    if (!core_->Open()) throw Error("the Lua environment is disposed");
}

}  // namespace lua
