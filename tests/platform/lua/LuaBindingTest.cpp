// The binding layer as scripts see it, through two example classes: a plain object held by
// shared_ptr and an engine component held weakly.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/lua/LuaModule.h"
#include "tests/platform/lua/LuaTestUtil.h"
#include "tests/support/EngineTest.h"

namespace Sample {

// The plain object of the tests. It offers overloads, out parameters, stored callbacks and a
// throwing method, and it counts its live instances so a test can see when Lua lets go of one.
class Counter {
public:
    Counter() { ++alive; }
    explicit Counter(int start) : value_(start) { ++alive; }
    // Written out so that a copy is counted too; otherwise the destructor would take away more
    // than was added. The callbacks are not copied: a copy has the label and value, but changed_
    // and ask_ start empty.
    Counter(const Counter& o) : label(o.label), value_(o.value_) { ++alive; }
    ~Counter() { --alive; }

    int Value() const { return value_; }
    void SetValue(int v) { value_ = v; }
    int Id() const { return 7; }

    int Add() { return ++value_; }
    int Add(int n) { return value_ += n; }
    // Adds the product, so the three overloads give results that can't be mistaken for each other:
    // from 11, Add(2, 3) gives 17.
    int Add(int a, int b) { return value_ += a * b; }

    // The two references become extra results in Lua: 17 and 5 give true, 3, 2. With b at 0 it
    // returns before the division and leaves both outputs unwritten.
    bool TryDivide(int a, int b, int& quotient, int& remainder) const {
        if (b == 0) return false;
        quotient = a / b;
        remainder = a % b;
        return true;
    }

    void OnChanged(std::function<void(int)> cb) { changed_ = std::move(cb); }
    void OnAsk(std::function<int(int)> cb) { ask_ = std::move(cb); }
    void Fire() const {
        if (changed_) changed_(value_);
    }
    // The -1 marks that no callback was ever set. A callback that is set but whose Lua environment
    // is gone answers 0 instead, so the two cases can be told apart.
    int Ask(int v) const { return ask_ ? ask_(v) : -1; }

    void Fail() { throw std::runtime_error("the counter jammed"); }

    std::string label = "counter";
    // Shared by all tests in the process, so compare it with a value read at the start of the test
    // and not with zero.
    static inline int alive = 0;

private:
    int value_ = 0;
    std::function<void(int)> changed_;
    std::function<int(int)> ask_;
};

class Probe : public engine::Component {
public:
    int Ping() { return ++pings; }
    int pings = 0;
    // A static reference that outlives a single test; the fixture's TearDown clears it. Being a
    // Ref, it is read through get() and does not own the component.
    static inline engine::Ref<Probe> current;
    static Probe* Instance() { return current.get(); }
};

// Exists to be handed out through a Probe pointer, so a test can check that scripts reach Shout()
// as well as the inherited Ping().
class LoudProbe : public Probe {
public:
    std::string Shout() const { return "HEY"; }
};

struct Settings {
    // Global state that scripts can write. A test that changes it has to put "LuaScripts" back,
    // since the fixture does not.
    static inline std::string folder = "LuaScripts";
};

// Takes a native vector, which makes the binding convert a Lua table: {1, 2, 3} arrives as three
// ints and gives 6.
int Sum(const std::vector<int>& xs) {
    int s = 0;
    for (int x : xs) s += x;
    return s;
}

// The Add members need casts because the plain address of an overloaded member is ambiguous.
// Repeating a method name with other parameters adds an overload. A property bound with just a
// getter, such as Id, is read-only, while the data member label can be read and written. In
// "Twice" the first lambda parameter is the object itself, so scripts call it with no arguments.
void BindCounter(lua::Module& m) {
    m.Class<Counter>("Sample.Counter")
        .Constructor<>()
        .Constructor<int>()
        .Property("Value", &Counter::Value, &Counter::SetValue)
        .Property("Id", &Counter::Id)
        .Property("label", &Counter::label)
        .Method("Add", static_cast<int (Counter::*)()>(&Counter::Add))
        .Method("Add", static_cast<int (Counter::*)(int)>(&Counter::Add))
        .Method("Add", static_cast<int (Counter::*)(int, int)>(&Counter::Add))
        .Method("TryDivide", &Counter::TryDivide)
        .Method("OnChanged", &Counter::OnChanged)
        .Method("OnAsk", &Counter::OnAsk)
        .Method("Fail", &Counter::Fail)
        .Method("Twice", [](Counter& c) { return c.Value() * 2; });
}

// The order of the two "Describe" overloads matters. Both take one argument and nil goes to the
// first that accepts it, so the Counter version, which turns nil into "none", has to stay ahead of
// the Probe version, which calls Ping() on its pointer at once. LoudProbe names Probe as its base,
// which is how it gets the inherited members.
void BindProbes(lua::Module& m) {
    m.Class<Probe>("Sample.Probe").StaticProperty("Instance", &Probe::Instance).Method("Ping", &Probe::Ping);
    m.Class<LoudProbe, Probe>("Sample.LoudProbe").Method("Shout", &LoudProbe::Shout);
    m.Class<Settings>("Sample.Settings")
        .StaticProperty("folder", &Settings::folder)
        .Static("Sum", &Sum)
        .Static("Throw", [] { throw std::runtime_error("static failure"); })
        .Static("PingRef", [](const engine::Ref<Probe>& p) { return p ? p->Ping() : -1; })
        .Static("ValueOf", [](const std::shared_ptr<Counter>& c) { return c ? c->Value() : -1; })
        .Static("Describe", [](const std::shared_ptr<Counter>& c) { return c ? "counter " + std::to_string(c->Value()) : "none"; })
        .Static("Describe", [](Probe* p) { return "probe " + std::to_string(p->Ping()); });
}

}  // namespace Sample

namespace {

using lktest::EvalLua;
using lktest::RunLua;

class LuaBindingTest : public lktest::EngineTest {
protected:
    // Each test gets its own environment with both sets of classes declared. The Module is a
    // local: what it declares belongs to the environment and remains usable after the Module is
    // gone.
    void SetUp() override {
        EngineTest::SetUp();
        env = lktest::NewEnv();
        lua::Module m(*env);
        Sample::BindCounter(m);
        Sample::BindProbes(m);
    }
    // The environment goes before the engine is torn down. The static probe reference is cleared
    // so the next test doesn't start with this one's.
    void TearDown() override {
        env.reset();
        Sample::Probe::current.reset();
        EngineTest::TearDown();
    }
    // The message of the error that `chunk` raises, caught in Lua.
    std::string ErrorOf(const std::string& chunk) {
        // pcall turns the error into an ordinary value, so the outer chunk ends normally and
        // returns its text. A chunk that raises nothing yields "no error", which fails the
        // comparison in the calling test.
        return EvalLua<std::string>(*env, "local ok, err = pcall(function() " + chunk + " end)\n"
                                       "if ok then return 'no error' end\nreturn tostring(err)");
    }
    std::unique_ptr<lua::LuaEnv> env;
};

TEST_F(LuaBindingTest, ClassesLiveUnderClientByNamespace) {
    EXPECT_EQ(EvalLua<std::string>(*env, "return type(Client.Sample.Counter)"), "table");
    EXPECT_EQ(EvalLua<int>(*env, "return Client.Sample.Settings.Sum({1, 2, 3})"), 6);
}

TEST_F(LuaBindingTest, StaticPropertyReadsTheInstanceAndWritesAStaticVariable) {
    auto* obj = engine::SceneObject::Create("Probe");
    Sample::Probe::current = obj->AddComponent<Sample::Probe>();
    EXPECT_EQ(EvalLua<int>(*env, "return Client.Sample.Probe.Instance:Ping()"), 1);
    // rawequal ignores any __eq metamethod, so this demands one and the same Lua value for both
    // reads, not two wrappers around one component.
    EXPECT_TRUE(EvalLua<bool>(*env, "return rawequal(Client.Sample.Probe.Instance, Client.Sample.Probe.Instance)"));

    EXPECT_EQ(EvalLua<std::string>(*env, "return Client.Sample.Settings.folder"), "LuaScripts");
    RunLua(*env, "Client.Sample.Settings.folder = 'LuaScriptsJit_x64'");
    EXPECT_EQ(Sample::Settings::folder, "LuaScriptsJit_x64");
    Sample::Settings::folder = "LuaScripts";
}

TEST_F(LuaBindingTest, PropertiesGetSetAndRefuseWritesWithoutSetter) {
    // c has no "local", so it stays in the environment for the later chunks. 3 + 2 gives the 5
    // read back below.
    RunLua(*env, "c = Client.Sample.Counter(3)\n c.Value = c.Value + 2\n c.label = 'renamed'");
    EXPECT_EQ(EvalLua<int>(*env, "return c.Value"), 5);
    EXPECT_EQ(EvalLua<std::string>(*env, "return c.label"), "renamed");
    EXPECT_EQ(EvalLua<int>(*env, "return c.Id"), 7);
    EXPECT_NE(ErrorOf("c.Id = 1").find("property 'Id' of Sample.Counter is read-only"), std::string::npos);
    EXPECT_NE(ErrorOf("c.Nope = 1").find("Sample.Counter has no property 'Nope'"), std::string::npos);
    // Reading an unknown name gives nil quietly, unlike writing one, which is an error.
    EXPECT_TRUE(EvalLua<bool>(*env, "return c.Nope == nil"));
}

TEST_F(LuaBindingTest, OverloadsAreChosenByArity) {
    RunLua(*env, "c = Client.Sample.Counter()");
    // The three calls share one object and build on each other: 0 + 1 = 1, 1 + 10 = 11, 11 + 2 * 3
    // = 17. Reordering them changes the expected values.
    EXPECT_EQ(EvalLua<int>(*env, "return c:Add()"), 1);
    EXPECT_EQ(EvalLua<int>(*env, "return c:Add(10)"), 11);
    EXPECT_EQ(EvalLua<int>(*env, "return c:Add(2, 3)"), 17);
    EXPECT_NE(ErrorOf("c:Add(1, 2, 3)").find("Sample.Counter.Add: no overload takes 3 arguments"), std::string::npos);
    EXPECT_EQ(EvalLua<int>(*env, "return Client.Sample.Counter(4).Value"), 4);
}

TEST_F(LuaBindingTest, OverloadsOfOneArityAreChosenByTheKindsOfTheArguments) {
    auto* obj = engine::SceneObject::Create("Probe");
    Sample::Probe::current = obj->AddComponent<Sample::Probe>();
    RunLua(*env, "S = Client.Sample.Settings");
    EXPECT_EQ(EvalLua<std::string>(*env, "return S.Describe(Client.Sample.Counter(3))"), "counter 3");
    // Describe pings the probe, and this is its first ping, hence 1. Another Describe of the same
    // probe would give "probe 2".
    EXPECT_EQ(EvalLua<std::string>(*env, "return S.Describe(Client.Sample.Probe.Instance)"), "probe 1");
    EXPECT_EQ(EvalLua<std::string>(*env, "return S.Describe(nil)"), "none");  // the first that takes nil
    // When none fits, the first one's complaint is the error.
    EXPECT_NE(ErrorOf("S.Describe(5)").find("bad argument #1 to 'Sample.Settings.Describe' (Sample.Counter expected, got number)"),
              std::string::npos)
        << ErrorOf("S.Describe(5)");
    // The same parameters twice is a mistake in the bindings, not an overload.
    lua::Module m(*env);
    // Declaring the same type under the same name again reopens the class, so the error comes from
    // the second Sum with identical parameters and not from Class().
    EXPECT_THROW(m.Class<Sample::Settings>("Sample.Settings").Static("Sum", &Sample::Sum), lua::Error);
}

TEST_F(LuaBindingTest, OutParametersComeBackAfterTheResult) {
    // The results follow in order: the return value, then quotient and remainder. The second call
    // keeps just the first result, as the outputs mean nothing after a division by zero is
    // refused.
    RunLua(*env, "c = Client.Sample.Counter()\n ok, q, r = c:TryDivide(17, 5)\n bad = c:TryDivide(1, 0)");
    EXPECT_TRUE(EvalLua<bool>(*env, "return ok"));
    EXPECT_EQ(EvalLua<int>(*env, "return q"), 3);
    EXPECT_EQ(EvalLua<int>(*env, "return r"), 2);
    EXPECT_FALSE(EvalLua<bool>(*env, "return bad"));
}

TEST_F(LuaBindingTest, MethodLambdaTakesTheObjectFirst) {
    EXPECT_EQ(EvalLua<int>(*env, "return Client.Sample.Counter(21):Twice()"), 42);
}

TEST_F(LuaBindingTest, BadArgumentsAndBadSelfAreLuaErrors) {
    RunLua(*env, "c = Client.Sample.Counter()");
    EXPECT_EQ(ErrorOf("c:Add('x')"), "bad argument #1 to 'Sample.Counter.Add' (number expected, got string)");
    // A number with a fraction is refused for an int parameter instead of being rounded.
    EXPECT_EQ(ErrorOf("c:Add(1.5)"), "bad argument #1 to 'Sample.Counter.Add' (number has no integer representation)");
    // Called with a dot, 5 lands in the place of the object, so the complaint is about self and
    // not about argument #1.
    EXPECT_EQ(ErrorOf("c.Add(5)"), "bad self for 'Sample.Counter.Add' (Sample.Counter expected, got number)");
}

TEST_F(LuaBindingTest, LuaFunctionServesAsCallbackAndIsInertAfterDispose) {
    RunLua(*env, "c = Client.Sample.Counter(9)\n c:OnChanged(function(v) seen = v end)\n c:OnAsk(function(v) return v * 3 end)");
    // Takes a native share of the Counter, which keeps it alive after Dispose() so its callbacks
    // can still be fired.
    auto counter = env->GetGlobal("c").As<std::shared_ptr<Sample::Counter>>();
    counter->Fire();
    EXPECT_EQ(EvalLua<int>(*env, "return seen"), 9);
    EXPECT_EQ(counter->Ask(5), 15);

    env->Dispose();
    counter->Fire();  // the Lua function's environment is gone: nothing happens
    // 0 and not -1: ask_ is still set, so Ask calls it, and the callback whose environment is gone
    // answers with the neutral int.
    EXPECT_EQ(counter->Ask(5), 0);
    EXPECT_EQ(log().Count(engine::LogType::Error), 0);
}

TEST_F(LuaBindingTest, CallOnDestroyedEngineObjectIsALuaError) {
    auto* obj = engine::SceneObject::Create("Probe");
    Sample::Probe::current = obj->AddComponent<Sample::Probe>();
    // The script keeps its own handle to the probe, which doesn't keep the component alive; the
    // calls below use that handle after the destruction.
    RunLua(*env, "probe = Client.Sample.Probe.Instance");
    engine::SceneObject::Destroy(obj);
    StepFrames(1);
    EXPECT_EQ(ErrorOf("probe:Ping()"), "bad self for 'Sample.Probe.Ping' (the Sample.Probe object was destroyed)");
    EXPECT_EQ(EvalLua<std::string>(*env, "return tostring(probe)"), "Sample.Probe (destroyed)");
    // Without a pcall the error comes back as a status and a message, and no C++ exception leaves
    // DoString.
    auto r = env->DoString("probe:Ping()", "chunk");
    EXPECT_EQ(r.status, lua::CallStatus::Error);
    EXPECT_NE(r.error.message.find("destroyed"), std::string::npos);
}

TEST_F(LuaBindingTest, ExceptionBecomesLuaErrorAndTheStateStaysUsable) {
    RunLua(*env, "c = Client.Sample.Counter()");
    EXPECT_EQ(ErrorOf("c:Fail()"), "Sample.Counter.Fail: the counter jammed");
    EXPECT_EQ(ErrorOf("Client.Sample.Settings.Throw()"), "Sample.Settings.Throw: static failure");

    // c:Fail() is called without "return", so it is not a tail call. The frame of go stays on the
    // stack, and the traceback can name it.
    auto r = env->DoString("local function go() c:Fail() end\n go()", "chunk");
    EXPECT_EQ(r.status, lua::CallStatus::Error);
    EXPECT_EQ(r.error.message, "Sample.Counter.Fail: the counter jammed");
    EXPECT_NE(r.error.stack.find("in function 'go'"), std::string::npos) << r.error.stack;

    // The same object in the same environment still works: its value was 0, and adding 2 gives 2.
    EXPECT_EQ(EvalLua<int>(*env, "return c:Add(2)"), 2);
}

TEST_F(LuaBindingTest, DerivedObjectShowsItsOwnAndInheritedMembers) {
    auto* obj = engine::SceneObject::Create("Loud");
    Sample::Probe::current = obj->AddComponent<Sample::LoudProbe>();
    // Instance is declared as Probe*, yet scripts see the object's own class.
    EXPECT_EQ(EvalLua<std::string>(*env, "return Client.Sample.Probe.Instance:Shout()"), "HEY");
    EXPECT_EQ(EvalLua<int>(*env, "return Client.Sample.Probe.Instance:Ping()"), 1);
}

TEST_F(LuaBindingTest, PlainObjectLivesWhileLuaHoldsIt) {
    const int before = Sample::Counter::alive;
    // The first counter is reachable through a global. Nothing refers to the second, so the full
    // collection destroys it, leaving one more alive than before.
    RunLua(*env, "kept = Client.Sample.Counter()\n Client.Sample.Counter()");
    env->FullGC();
    EXPECT_EQ(Sample::Counter::alive, before + 1);
    auto kept = env->GetGlobal("kept").As<std::shared_ptr<Sample::Counter>>();
    env->Dispose();
    EXPECT_EQ(Sample::Counter::alive, before + 1);  // native code still holds it
    // Lua's share ended with Dispose(), so this is the last one and the Counter is destroyed here.
    kept.reset();
    EXPECT_EQ(Sample::Counter::alive, before);
}

TEST_F(LuaBindingTest, DeclarationMistakesAreReported) {
    lua::Module m(*env);
    // A type that is already declared can't be declared again under another name.
    EXPECT_THROW(m.Class<Sample::Counter>("Sample.Other"), lua::Error);
    // The leading Counter& is the object, so this lambda has the parameters of the existing
    // Add(int) and clashes with it, although one is a lambda and the other a member function.
    EXPECT_THROW(m.Class<Sample::Counter>("Sample.Counter").Method("Add", [](Sample::Counter&, int) { return 0; }), lua::Error);
    // Properties and methods share one set of names: Value is already a property, so it can't
    // become a method.
    EXPECT_THROW(m.Class<Sample::Counter>("Sample.Counter").Method("Value", &Sample::Counter::Id), lua::Error);
}

}  // namespace

// PingRef and ValueOf take their handles by const reference, and the binding has to build such a
// handle from the Lua value just as it would for a by-value parameter. nil becomes an empty
// handle, which both functions answer with -1.
TEST_F(LuaBindingTest, HandlesByConstReferenceAreReadLikeValues) {
    auto* obj = engine::SceneObject::Create("Probe");
    Sample::Probe::current = obj->AddComponent<Sample::Probe>();
    EXPECT_EQ(EvalLua<int>(*env, "return Client.Sample.Settings.PingRef(Client.Sample.Probe.Instance)"), 1);
    EXPECT_EQ(EvalLua<int>(*env, "return Client.Sample.Settings.PingRef(nil)"), -1);
    EXPECT_EQ(EvalLua<int>(*env, "return Client.Sample.Settings.ValueOf(Client.Sample.Counter(6))"), 6);
    EXPECT_EQ(EvalLua<int>(*env, "return Client.Sample.Settings.ValueOf(nil)"), -1);
}
