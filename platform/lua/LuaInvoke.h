#pragma once
// Turning a native callable into an overload that reads its arguments from the Lua stack,
// calls, and pushes its result followed by its out-parameters.
//
// Parameters, as the native signature declares them:
//   T, const T&, T&&      read from one Lua argument (Value<T>)
//   U& (U a value kind)   an out-parameter: not read, starts as U{}, returned after the result
//   C& / const C& / C*    a bound object (nil allowed only for the pointer)
//   const std::shared_ptr<C>&, const engine::Ref<C>&   the handle, read as by value (nil allowed)
//   lua_State*            the calling state; reads no argument
#include <lua.hpp>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/lua/ClassInfo.h"
#include "platform/lua/LuaCallback.h"
#include "platform/lua/LuaError.h"
#include "platform/lua/LuaValue.h"

namespace lua::detail {

// A conversion error of argument `index` (counted as the script writes them, self excluded).
class ArgError : public ConvertError {
public:
    ArgError(int idx, const std::string& what) : ConvertError(what), index(idx) {}
    int index;
};

template <typename... T>
struct List {};

// ---- signatures ----

template <typename F>
struct Signature;

template <typename R, typename... A>
struct Signature<R (*)(A...)> {
    using Ret = R;
    using Params = List<A...>;
    static constexpr bool kMember = false;
};
template <typename R, typename... A>
struct Signature<R (*)(A...) noexcept> : Signature<R (*)(A...)> {};

template <typename R, typename C, typename... A>
struct MemberSignature {
    using Ret = R;
    using Params = List<A...>;
    using Class = C;
    static constexpr bool kMember = true;
};
template <typename R, typename C, typename... A>
struct Signature<R (C::*)(A...)> : MemberSignature<R, C, A...> {};
template <typename R, typename C, typename... A>
struct Signature<R (C::*)(A...) const> : MemberSignature<R, C, A...> {};
template <typename R, typename C, typename... A>
struct Signature<R (C::*)(A...) noexcept> : MemberSignature<R, C, A...> {};
template <typename R, typename C, typename... A>
struct Signature<R (C::*)(A...) const noexcept> : MemberSignature<R, C, A...> {};

// Lambdas and other function objects: their call operator, as a free function.
template <typename M>
struct CallOperator;
template <typename R, typename C, typename... A>
struct CallOperator<R (C::*)(A...) const> : Signature<R (*)(A...)> {};
template <typename R, typename C, typename... A>
struct CallOperator<R (C::*)(A...)> : Signature<R (*)(A...)> {};
template <typename R, typename C, typename... A>
struct CallOperator<R (C::*)(A...) const noexcept> : Signature<R (*)(A...)> {};
template <typename R, typename C, typename... A>
struct CallOperator<R (C::*)(A...) noexcept> : Signature<R (*)(A...)> {};

template <typename F>
    requires requires { &F::operator(); }
struct Signature<F> : CallOperator<decltype(&F::operator())> {};

// ---- parameters ----

template <typename P, typename Enable = void>
struct Arg {  // read from one Lua argument
    using Storage = std::remove_cvref_t<P>;
    static constexpr int kLuaArgs = 1;
    static constexpr bool kOut = false;
    static Storage Read(lua_State* L, int idx) { return Value<Storage>::Get(L, idx); }
    static decltype(auto) Pass(Storage& s) {
        if constexpr (std::is_rvalue_reference_v<P>)
            return std::move(s);
        else
            return (s);
    }
};

template <>
struct Arg<lua_State*> {
    using Storage = lua_State*;
    static constexpr int kLuaArgs = 0;
    static constexpr bool kOut = false;
    static Storage Read(lua_State* L, int) { return L; }
    static Storage Pass(Storage s) { return s; }
};

template <typename U>
inline constexpr bool kObjectClass = std::is_class_v<U> && !kIsValue<U> && !kHandle<U>;

template <typename U>
struct Arg<U&, std::enable_if_t<!std::is_const_v<U> && !kObjectClass<U>>> {  // out-parameter
    using Storage = U;
    static constexpr int kLuaArgs = 0;
    static constexpr bool kOut = true;
    static Storage Read(lua_State*, int) { return U{}; }
    static U& Pass(Storage& s) { return s; }
};

template <typename U>
struct Arg<U&, std::enable_if_t<kObjectClass<std::remove_const_t<U>>>> {  // bound object, not nil
    using Storage = U*;
    static constexpr int kLuaArgs = 1;
    static constexpr bool kOut = false;
    static Storage Read(lua_State* L, int idx) { return GetObject<std::remove_const_t<U>>(L, idx, false); }
    static U& Pass(Storage s) { return *s; }
};

template <typename... P>
struct Params {
    static constexpr int kCount = sizeof...(P);
    static constexpr int kLuaArity = (Arg<P>::kLuaArgs + ... + 0);
    using Storage = std::tuple<typename Arg<P>::Storage...>;

    // Stack offset of each parameter's Lua argument from the first one.
    static constexpr std::array<int, sizeof...(P) + 1> kOffsets = [] {
        std::array<int, sizeof...(P) + 1> a{};
        int luaArgs[] = {Arg<P>::kLuaArgs..., 0};
        for (size_t i = 0; i < sizeof...(P); ++i) a[i + 1] = a[i] + luaArgs[i];
        return a;
    }();

    template <size_t I>
    using At = std::tuple_element_t<I, std::tuple<P...>>;

    template <size_t I>
    static auto ReadOne(lua_State* L, int first) {
        try {
            return Arg<At<I>>::Read(L, first + kOffsets[I]);
        } catch (const ConvertError& e) {
            throw ArgError(kOffsets[I] + 1, e.what());
        }
    }

    template <size_t... I>
    static Storage Read([[maybe_unused]] lua_State* L, [[maybe_unused]] int first, std::index_sequence<I...>) {
        return Storage{ReadOne<I>(L, first)...};  // braced: read left to right
    }
    static Storage Read(lua_State* L, int first) { return Read(L, first, std::index_sequence_for<P...>{}); }

    template <typename Fn, size_t... I>
    static decltype(auto) Apply(Fn& fn, void* self, [[maybe_unused]] Storage& s, std::index_sequence<I...>) {
        return fn(self, Arg<P>::Pass(std::get<I>(s))...);
    }

    template <size_t... I>
    static int PushOuts([[maybe_unused]] lua_State* L, [[maybe_unused]] Storage& s, std::index_sequence<I...>) {
        int n = 0;
        ((n += PushOut<I>(L, s)), ...);
        return n;
    }
    template <size_t I>
    static int PushOut(lua_State* L, Storage& s) {
        if constexpr (Arg<At<I>>::kOut)
            return Value<typename Arg<At<I>>::Storage>::Push(L, std::get<I>(s));
        else
            return 0;
    }
};

// ---- the three ways a callable meets its object ----

template <typename T, typename F>
struct MemberCall {  // &T::Method
    F f;
    template <typename... A>
    decltype(auto) operator()(void* self, A&&... a) {
        return std::invoke(f, static_cast<T*>(self), std::forward<A>(a)...);
    }
};

template <typename T, typename S, typename F>
struct SelfFirstCall {  // [](T& self, ...) or (T* self, ...)
    F f;
    template <typename... A>
    decltype(auto) operator()(void* self, A&&... a) {
        auto* p = static_cast<T*>(self);
        if constexpr (std::is_pointer_v<S>)
            return std::invoke(f, p, std::forward<A>(a)...);
        else
            return std::invoke(f, *p, std::forward<A>(a)...);
    }
};

template <typename F>
struct FreeCall {  // statics and constructors
    F f;
    template <typename... A>
    decltype(auto) operator()(void*, A&&... a) {
        return std::invoke(f, std::forward<A>(a)...);
    }
};

template <typename Caller, typename R, typename... P>
class BoundInvoker final : public Invoker {
public:
    explicit BoundInvoker(Caller call) : call_(std::move(call)) {
        arity = Params<P...>::kLuaArity;
        params = &typeid(List<P...>);
    }

    int Call(lua_State* L, void* self, int first) override {
        using Ps = Params<P...>;
        auto args = Ps::Read(L, first);
        constexpr auto seq = std::index_sequence_for<P...>{};
        if constexpr (1 + Ps::kCount > LUA_MINSTACK) CheckStack(L, 1 + Ps::kCount);
        if constexpr (std::is_void_v<R>) {
            Ps::Apply(call_, self, args, seq);
            return Ps::PushOuts(L, args, seq);
        } else {
            decltype(auto) r = Ps::Apply(call_, self, args, seq);
            int n = PushAs<R>(L, std::forward<decltype(r)>(r));
            return n + Ps::PushOuts(L, args, seq);
        }
    }

private:
    Caller call_;
};

template <typename Caller, typename R, typename PList>
struct InvokerFor;
template <typename Caller, typename R, typename... P>
struct InvokerFor<Caller, R, List<P...>> {
    static std::unique_ptr<Invoker> Make(Caller c) { return std::make_unique<BoundInvoker<Caller, R, P...>>(std::move(c)); }
};

template <typename First, typename... Rest>
struct SplitFirst {
    using Head = First;
    using Tail = List<Rest...>;
};
template <typename PList>
struct Split;
template <typename... P>
struct Split<List<P...>> : SplitFirst<P...> {};

// A method of T: a member function (of T or a base) or a callable taking T first.
template <typename T, typename F>
std::unique_ptr<Invoker> MakeMethod(F f) {
    using S = Signature<F>;
    if constexpr (S::kMember) {
        static_assert(std::is_base_of_v<typename S::Class, T>, "method of another class");
        return InvokerFor<MemberCall<T, F>, typename S::Ret, typename S::Params>::Make(MemberCall<T, F>{std::move(f)});
    } else {
        using Self = typename Split<typename S::Params>::Head;
        using Base = std::remove_cv_t<std::remove_pointer_t<std::remove_reference_t<Self>>>;
        static_assert(std::is_base_of_v<Base, T>, "the first parameter of a method callable is the object");
        using Caller = SelfFirstCall<T, Self, F>;
        return InvokerFor<Caller, typename S::Ret, typename Split<typename S::Params>::Tail>::Make(Caller{std::move(f)});
    }
}

template <typename F>
std::unique_ptr<Invoker> MakeStatic(F f) {
    using S = Signature<F>;
    static_assert(!S::kMember, "a static binding takes a free function or a callable");
    return InvokerFor<FreeCall<F>, typename S::Ret, typename S::Params>::Make(FreeCall<F>{std::move(f)});
}

}  // namespace lua::detail
