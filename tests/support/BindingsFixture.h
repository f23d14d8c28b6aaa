#pragma once
// Fixture of the tests of the scripts' view of native classes: a real Lua environment with every
// binding declared, over the base fixture's empty engine.
#include <memory>
#include <string>

#include "framework/lua/LuaBindings.h"
#include "platform/lua/LuaEnv.h"
#include "tests/platform/lua/LuaTestUtil.h"

namespace lktest {

template <typename Base>
class WithBindings : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        env = NewEnv();
        RegisterAllBindings(*env);
    }
    void TearDown() override {
        env.reset();
        Base::TearDown();
    }

    void Run(const std::string& chunk) { RunLua(*env, chunk); }
    template <typename T>
    T Eval(const std::string& chunk) {
        return EvalLua<T>(*env, chunk);
    }
    // The message of the error that `chunk` raises, caught in Lua; "no error" when it raises none.
    std::string ErrorOf(const std::string& chunk) {
        return Eval<std::string>("local ok, err = pcall(function() " + chunk +
                                 " end)\nif ok then return 'no error' end\nreturn tostring(err)");
    }

    std::unique_ptr<lua::LuaEnv> env;
};

}  // namespace lktest
