#pragma once
// Fixture of tests that run scripts in the Lua host's own environment (the test set-up folder).
#include <string>

#include "framework/lua/LuaScriptManager.h"
#include "tests/support/ReportCapture.h"

namespace lktest {

class HostLuaTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        LuaScriptManager::Instance()->InitTest();
        env = LuaScriptManager::Instance()->GetLuaEnv();
        ASSERT_NE(env, nullptr);
    }
    void Run(const std::string& chunk) {
        auto r = env->DoString(chunk, "test");
        ASSERT_EQ(r.status, lua::CallStatus::Ok) << r.error.message;
    }
    template <typename T>
    T Eval(const std::string& chunk) {
        auto r = env->Eval<T>(chunk, "test");
        EXPECT_EQ(r.status, lua::CallStatus::Ok) << r.error.message;
        return r.value;
    }
    lua::LuaEnv* env = nullptr;
};

}  // namespace lktest
