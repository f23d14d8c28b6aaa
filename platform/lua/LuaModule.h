#pragma once
// Declaring what scripts see of native classes. Everything goes under the global table Client,
// by the class's path ("GameEx.PathFinder" is Client.GameEx.PathFinder):
//
//   void BindPathFinder(lua::Module& m) {
//       m.Class<PathFinder>("GameEx.PathFinder")
//           .StaticProperty("Instance", &PathFinder::Instance)   // Client.GameEx.PathFinder.Instance
//           .Static("Distance", &PathFinder::Distance)           // Client.GameEx.PathFinder.Distance(a, b)
//           .Method("FindPath", &PathFinder::FindPath)           // finder:FindPath(...)
//           .Method("FindPath", &PathFinder::FindPathFrom)       // another overload, by arity
//           .Property("IsRunning", &PathFinder::IsRunning, &PathFinder::SetRunning);
//   }
//
// - Method/Static take a member function, a free function or a lambda; a method lambda takes
//   the object first (T& or T*). Names bound twice are overloads chosen by the number of Lua
//   arguments, then by their kinds (the first bound whose arguments convert; binding the same
//   parameters twice is refused); a single overload also accepts fewer (missing ones read as
//   nil) or more.
// - Property takes a getter (const member function, data member, or lambda on const T&) and
//   an optional setter; a data member alone is read-write. StaticProperty likewise, with a
//   free getter/setter or a pointer to a static variable.
// - Constructor<A...>() lets scripts make plain objects: Client.Foo(a, b).
// - Class<T, Base> inherits Base's methods and properties (Base is bound first).
// - A C++ exception in a bound function becomes a Lua error "<Class>.<name>: <what>".
// - Instances: engine objects are held weakly (a call on a destroyed one is a Lua error),
//   plain objects through std::shared_ptr (see LuaObject.h).
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/lua/ClassInfo.h"
#include "platform/lua/LuaCallback.h"
#include "platform/lua/LuaEnv.h"
#include "platform/lua/LuaInvoke.h"
#include "platform/lua/LuaValue.h"

namespace lua {

namespace detail {
ClassInfo& DeclareClass(EnvCore& core, const std::string& path, const std::type_info& type, const std::type_info* base,
                        void* (*toBase)(void*));
void AddMember(EnvCore& core, ClassInfo& cls, MemberKind kind, const std::string& name, std::unique_ptr<Invoker> inv);

template <typename T, typename Base>
void* ToBase(void* p) {
    return static_cast<Base*>(static_cast<T*>(p));
}

template <typename G>
inline constexpr bool kVariablePointer = std::is_pointer_v<G> && !std::is_function_v<std::remove_pointer_t<G>>;
}  // namespace detail

class Module;

template <typename T>
class ClassBuilder {
public:
    ClassBuilder(detail::EnvCore& core, detail::ClassInfo& cls) : core_(core), cls_(cls) {}

    template <typename F>
    ClassBuilder& Method(const std::string& name, F f) {
        Add(detail::MemberKind::Method, name, detail::MakeMethod<T>(std::move(f)));
        return *this;
    }

    template <typename F>
    ClassBuilder& Static(const std::string& name, F f) {
        Add(detail::MemberKind::Static, name, detail::MakeStatic(std::move(f)));
        return *this;
    }

    template <typename G>
    ClassBuilder& Property(const std::string& name, G get) {
        if constexpr (std::is_member_object_pointer_v<G>) {
            AddGetter(name, get);
            AddSetter(name, get);
        } else {
            AddGetter(name, std::move(get));
        }
        return *this;
    }
    template <typename G, typename S>
    ClassBuilder& Property(const std::string& name, G get, S set) {
        AddGetter(name, std::move(get));
        AddSetter(name, std::move(set));
        return *this;
    }

    template <typename G>
    ClassBuilder& StaticProperty(const std::string& name, G get) {
        if constexpr (detail::kVariablePointer<G>) {
            AddStaticGetter(name, get);
            if constexpr (!std::is_const_v<std::remove_pointer_t<G>>) AddStaticSetter(name, get);
        } else {
            AddStaticGetter(name, std::move(get));
        }
        return *this;
    }
    template <typename G, typename S>
    ClassBuilder& StaticProperty(const std::string& name, G get, S set) {
        AddStaticGetter(name, std::move(get));
        AddStaticSetter(name, std::move(set));
        return *this;
    }

    template <typename... A>
    ClassBuilder& Constructor() {
        static_assert(!detail::kEngineObject<T>, "engine objects are created by their scene, not by scripts");
        Add(detail::MemberKind::Constructor, "new",
            detail::MakeStatic([](A... a) { return std::make_shared<T>(std::forward<A>(a)...); }));
        return *this;
    }

private:
    void Add(detail::MemberKind kind, const std::string& name, std::unique_ptr<detail::Invoker> inv) {
        detail::AddMember(core_, cls_, kind, name, std::move(inv));
    }

    template <typename G>
    void AddGetter(const std::string& name, G get) {
        std::unique_ptr<detail::Invoker> inv;
        if constexpr (std::is_member_object_pointer_v<G>)
            inv = detail::MakeMethod<T>([get](const T& self) -> decltype(auto) { return (self.*get); });
        else
            inv = detail::MakeMethod<T>(std::move(get));
        if (inv->arity != 0) throw Error("the getter of " + cls_.name + "." + name + " takes arguments");
        Add(detail::MemberKind::Getter, name, std::move(inv));
    }
    template <typename S>
    void AddSetter(const std::string& name, S set) {
        std::unique_ptr<detail::Invoker> inv;
        if constexpr (std::is_member_object_pointer_v<S>) {
            using M = std::remove_cvref_t<decltype(std::declval<T&>().*set)>;
            inv = detail::MakeMethod<T>([set](T& self, M v) { self.*set = std::move(v); });
        } else {
            inv = detail::MakeMethod<T>(std::move(set));
        }
        if (inv->arity != 1) throw Error("the setter of " + cls_.name + "." + name + " takes one argument");
        Add(detail::MemberKind::Setter, name, std::move(inv));
    }
    template <typename G>
    void AddStaticGetter(const std::string& name, G get) {
        std::unique_ptr<detail::Invoker> inv;
        if constexpr (detail::kVariablePointer<G>)
            inv = detail::MakeStatic([get]() -> decltype(auto) { return (*get); });
        else
            inv = detail::MakeStatic(std::move(get));
        if (inv->arity != 0) throw Error("the getter of " + cls_.name + "." + name + " takes arguments");
        Add(detail::MemberKind::StaticGetter, name, std::move(inv));
    }
    template <typename S>
    void AddStaticSetter(const std::string& name, S set) {
        std::unique_ptr<detail::Invoker> inv;
        if constexpr (detail::kVariablePointer<S>) {
            using M = std::remove_cvref_t<decltype(*set)>;
            inv = detail::MakeStatic([set](M v) { *set = std::move(v); });
        } else {
            inv = detail::MakeStatic(std::move(set));
        }
        if (inv->arity != 1) throw Error("the setter of " + cls_.name + "." + name + " takes one argument");
        Add(detail::MemberKind::StaticSetter, name, std::move(inv));
    }

    detail::EnvCore& core_;
    detail::ClassInfo& cls_;
};

// The bindings of one environment. A class declared again extends its earlier declaration.
class Module {
public:
    explicit Module(LuaEnv& env);

    template <typename T, typename Base = void>
    ClassBuilder<T> Class(const std::string& path) {
        static_assert(std::is_class_v<T>, "only classes are bound");
        const std::type_info* base = nullptr;
        void* (*toBase)(void*) = nullptr;
        if constexpr (!std::is_void_v<Base>) {
            static_assert(std::is_base_of_v<Base, T>, "Base must be a base class of T");
            base = &typeid(Base);
            toBase = &detail::ToBase<T, Base>;
        }
        return ClassBuilder<T>(*core_, detail::DeclareClass(*core_, path, typeid(T), base, toBase));
    }

    LuaEnv& Env() { return env_; }

private:
    LuaEnv& env_;
    std::shared_ptr<detail::EnvCore> core_;
};

}  // namespace lua
