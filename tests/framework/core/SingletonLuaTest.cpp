// The singleton faces as scripts see them: Instance/Startup/DestroySelf/Dispose of a component
// singleton, instance/Init/Dispose/Release of a plain one.
#include "framework/core/ComponentSingletonLua.h"
#include "framework/core/SingletonLua.h"
#include "framework/utility/CoroutineTool.h"
#include "platform/core/SceneObject.h"
#include "tests/support/BindingsFixture.h"
#include "tests/support/EngineTest.h"

namespace LuaFaces {

// The counters are static because the component itself is destroyed and created again within a
// test; a member would be lost with it.
class Service : public ComponentSingleton<Service> {
public:
    void Init() override { ++inits; }
    void Dispose() override { ++disposes; }
    static inline int inits = 0;
    static inline int disposes = 0;
};

// The plain counterpart, with the same counters, so that Release and Dispose can be told apart.
class Table : public Singleton<Table> {
public:
    void Init() override { ++inits; }
    void Dispose() override { ++disposes; }
    static inline int inits = 0;
    static inline int disposes = 0;
};

}  // namespace LuaFaces

namespace {

using LuaFaces::Service;
using LuaFaces::Table;

class SingletonLuaTest : public lktest::WithBindings<lktest::EngineTest> {
protected:
    void SetUp() override {
        WithBindings::SetUp();
        // Statics outlive a test, so they are set to zero before each one.
        Service::inits = Service::disposes = 0;
        Table::inits = Table::disposes = 0;
        // Registers both classes under the names the scripts use, after the base set-up because
        // the environment is needed for it.
        lua::Module m(*env);
        ComponentSingletonFace(m.Class<Service>("LuaFaces.Service"));
        SingletonFace(m.Class<Table>("LuaFaces.Table"));
    }
};

TEST_F(SingletonLuaTest, InstanceFromLuaIsTheNativeSingletonUnderBoot) {
    Run("tool = Client.CoroutineTool.Instance\n tool:Startup()");
    CoroutineTool* native = CoroutineTool::ExistingInstance();
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->sceneObject()->parent()->name(), "Boot");
    // rawequal skips any __eq metamethod, so this holds only if Lua gets the very same userdata
    // for the singleton each time.
    EXPECT_TRUE(Eval<bool>("return rawequal(tool, Client.CoroutineTool.Instance)"));
}

TEST_F(SingletonLuaTest, DestroySelfDisposesAndACallOnTheDestroyedObjectIsALuaError) {
    Run("svc = Client.LuaFaces.Service.Instance\n svc:DestroySelf()");
    EXPECT_EQ(Service::inits, 1);
    EXPECT_EQ(Service::disposes, 1);
    // Lets a frame pass after DestroySelf; the script still holds `svc`, and its next call must
    // end in an error naming the class.
    StepFrames(1);

    EXPECT_NE(ErrorOf("svc:Startup()").find("the LuaFaces.Service object was destroyed"), std::string::npos);
    // The next Instance is a fresh component whose Init runs again.
    EXPECT_FALSE(Eval<bool>("return rawequal(svc, Client.LuaFaces.Service.Instance)"));
    EXPECT_EQ(Service::inits, 2);
}

TEST_F(SingletonLuaTest, DisposeFromLuaRunsTheClassesOwnDispose) {
    Run("Client.LuaFaces.Service.Instance:Dispose()");
    EXPECT_EQ(Service::disposes, 1);
    // Dispose alone does not end the singleton; only DestroySelf does that.
    EXPECT_NE(Service::ExistingInstance(), nullptr);
}

TEST_F(SingletonLuaTest, PlainSingletonReleaseKeepsTheOldObjectUndisposed) {
    Run("old = Client.LuaFaces.Table.instance\n"
        "Client.LuaFaces.Table.Release()\n"
        "new = Client.LuaFaces.Table.instance\n"
        "old:Dispose()");
    EXPECT_FALSE(Eval<bool>("return rawequal(old, new)"));
    EXPECT_EQ(Table::inits, 2);
    // The one count comes from the script's own old:Dispose(), so Release added none.
    EXPECT_EQ(Table::disposes, 1);
    EXPECT_EQ(Eval<std::shared_ptr<Table>>("return new"), Table::instanceShared());
}

}  // namespace
