/*
 * Exercises the engine core through stepped frames: component hooks and their order, deferred
 * destruction, object look-up, transforms, routines, messages, scene loads and the ordered map.
 * Most tests build a few objects, call Step or StepFrames by hand and then compare what was
 * recorded, so the number and length of the steps are part of each expectation. Tracer components
 * write their hook calls through one global pointer into the running fixture's list, which makes
 * the order across several objects visible. Routines report through references to locals of the
 * test, which must outlive them.
 */
#include <atomic>
#include <thread>

#include "platform/core/Application.h"
#include "platform/core/Mathf.h"
#include "platform/core/OrderedMap.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Points at the running fixture's list. Tracer and LateOnly write through it without a null check,
// so they may only be used in tests built on CoreTest.
std::vector<std::string>* g_trace = nullptr;

struct Tracer : Component {
    std::string id = "T";
    void Awake() override { g_trace->push_back(id + ".Awake"); }
    void OnEnable() override { g_trace->push_back(id + ".OnEnable"); }
    void Start() override { g_trace->push_back(id + ".Start"); }
    void FixedUpdate() override { g_trace->push_back(id + ".FixedUpdate"); }
    void Update() override { g_trace->push_back(id + ".Update"); }
    void LateUpdate() override { g_trace->push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_trace->push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_trace->push_back(id + ".OnDestroy"); }
};

class CoreTest : public lktest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_trace = &trace;
    }
    // The pointer is cleared after the base teardown, so a hook that fires while the engine is
    // being torn down still has a list to write to.
    void TearDown() override {
        EngineTest::TearDown();
        g_trace = nullptr;
    }
    std::vector<std::string> trace;
};

TEST_F(CoreTest, HooksRunInEngineOrder) {
    auto* o = SceneObject::Create("A");
    o->AddComponent<Tracer>();
    EXPECT_EQ(trace, (std::vector<std::string>{"T.Awake", "T.OnEnable"}));  // Awake inside AddComponent
    trace.clear();
    Engine::Step(0.02f);  // exactly one fixed step
    EXPECT_EQ(trace, (std::vector<std::string>{"T.Start", "T.FixedUpdate", "T.Update", "T.LateUpdate"}));
    trace.clear();
    SceneObject::Destroy(o);
    EXPECT_TRUE(trace.empty());
    // Destroy only marks the object. The hooks come with the next step, and the missing T.Update
    // shows that a destroyed object gets no further frame calls.
    Engine::Step(0.001f);
    EXPECT_EQ(trace, (std::vector<std::string>{"T.OnDisable", "T.OnDestroy"}));
}

struct LateOnly : Component {
    void LateUpdate() override { g_trace->push_back("L.LateUpdate"); }
};
struct Silent : Component {};

// Components without a frame hook of their own drop out of that hook's walk; those with one
// keep being called in creation order, around the gaps and after destroys and new arrivals.
TEST_F(CoreTest, FrameHooksRunInCreationOrderWhateverHooksTheOthersHave) {
    auto* a = SceneObject::Create("A");
    a->AddComponent<Tracer>()->id = "A";
    // Two hundred components without hooks separate A from L and B, so a walk that skips them must
    // still keep creation order across the gap.
    for (int i = 0; i < 200; ++i) SceneObject::Create("S")->AddComponent<Silent>();
    SceneObject::Create("L")->AddComponent<LateOnly>();
    SceneObject::Create("B")->AddComponent<Tracer>()->id = "B";
    const std::vector<std::string> frame = {"A.FixedUpdate", "B.FixedUpdate", "A.Update",    "B.Update",
                                            "A.LateUpdate",  "L.LateUpdate",  "B.LateUpdate"};
    // This first step also produces the Start entries, so its trace is thrown away and the loop
    // below compares steady frames only.
    Engine::Step(0.02f);
    trace.clear();
    for (int i = 0; i < 3; ++i) {
        Engine::Step(0.02f);
        EXPECT_EQ(trace, frame) << "frame " << i;
        trace.clear();
    }
    SceneObject::Destroy(a);
    SceneObject::Create("C")->AddComponent<Tracer>()->id = "C";
    trace.clear();
    Engine::Step(0.02f);
    // C.Start comes before the fixed steps. A gets no frame hooks after Destroy, only its two
    // closing hooks once the late updates are over, and C takes its place after B and L.
    EXPECT_EQ(trace, (std::vector<std::string>{"C.Start", "B.FixedUpdate", "C.FixedUpdate", "B.Update", "C.Update",
                                               "L.LateUpdate", "B.LateUpdate", "C.LateUpdate", "A.OnDisable",
                                               "A.OnDestroy"}));
}

TEST_F(CoreTest, InactiveObjectWakesOnActivation) {
    auto* o = SceneObject::Create("A");
    o->SetActive(false);
    o->AddComponent<Tracer>();
    // Adding a component to an inactive object holds back Awake as well as OnEnable. Both then run
    // inside SetActive(true), without waiting for a frame.
    EXPECT_TRUE(trace.empty());
    Engine::Step(0.001f);
    EXPECT_TRUE(trace.empty());
    o->SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"T.Awake", "T.OnEnable"}));
    o->SetActive(false);
    EXPECT_EQ(trace.back(), "T.OnDisable");
}

TEST_F(CoreTest, DestroyIsDeferredAndRefReadsNullAfterwards) {
    auto* o = SceneObject::Create("Victim");
    auto* child = SceneObject::Create("Child", o);
    // The refs watch the parent, its child and a component on the child, to show that destroying
    // the parent takes the whole subtree along. The raw pointer o may be used only until the step
    // below deletes the object.
    Ref<SceneObject> ref(o), childRef(child);
    Ref<Tracer> comp(child->AddComponent<Tracer>());
    SceneObject::Destroy(o);
    EXPECT_TRUE(ref);  // still there until the end of the frame...
    EXPECT_FALSE(o->activeInHierarchy());
    EXPECT_EQ(SceneObject::Find("Victim"), nullptr);  // ...but no longer findable
    SceneObject::Destroy(o);                          // twice does nothing
    Engine::Step(0.01f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(comp);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(CoreTest, InstanceIdsAreNeverReused) {
    auto* a = SceneObject::Create("a");
    int64_t id = a->GetInstanceID();
    SceneObject::Destroy(a);
    Engine::Step(0.01f);
    // Ten new objects give a recycled id several chances to show up after the first object is
    // gone.
    for (int i = 0; i < 10; ++i) EXPECT_NE(SceneObject::Create("b")->GetInstanceID(), id);
}

TEST_F(CoreTest, FindsByNameTagAndRelativePath) {
    auto* root = SceneObject::Create("UIRoot");
    auto* layer = SceneObject::Create("TopTopLayer", root);
    auto* deep = SceneObject::Create("c", SceneObject::Create("b", layer));
    deep->SetTag("TargetPos");
    EXPECT_EQ(SceneObject::Find("UIRoot/TopTopLayer"), layer);
    EXPECT_EQ(root->FindChild("TopTopLayer/b/c"), deep);
    EXPECT_EQ(root->FindChild("TopTopLayer/x"), nullptr);
    EXPECT_EQ(SceneObject::FindWithTag("TargetPos"), deep);
    layer->SetActive(false);
    EXPECT_EQ(SceneObject::Find("c"), nullptr);          // global look-up sees active objects only
    EXPECT_EQ(root->FindChild("TopTopLayer/b/c"), deep);  // relative look-up sees inactive ones too
    EXPECT_EQ(deep->Path(), "UIRoot/TopTopLayer/b/c");
}

TEST_F(CoreTest, ChildrenFollowParentTransform) {
    auto* p = SceneObject::Create("p");
    auto* c = SceneObject::Create("c", p);
    c->transform().SetLocalPosition({1, 0, 0});
    p->transform().SetPosition({10, 5, 0});
    p->transform().SetLocalEulerAngles({0, 0, 90});
    p->transform().SetLocalScale({2, 2, 2});
    // The child's local (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees about z to (0, 2,
    // 0), then moved by (10, 5, 0), which gives (10, 7, 0).
    glm::vec3 w = c->transform().position();
    EXPECT_NEAR(w.x, 10.0f, 1e-4);
    EXPECT_NEAR(w.y, 7.0f, 1e-4);
    // Re-parenting keeps the world position by default.
    c->SetParent(nullptr);
    EXPECT_NEAR(c->transform().position().y, 7.0f, 1e-4);
    // Without a parent, the scale of 2 it used to inherit has to move into the child's own local
    // scale.
    EXPECT_NEAR(c->transform().localScale().x, 2.0f, 1e-4);
}

TEST_F(CoreTest, EulerAnglesApplyZThenXThenY) {
    glm::vec3 e{30, 45, 60};
    glm::quat q = Mathf::EulerToQuat(e);
    // A quaternion product applies its rightmost factor first, so this reads z, then x, then y.
    glm::quat expect = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)) *
                       glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)) *
                       glm::angleAxis(glm::radians(60.0f), glm::vec3(0, 0, 1));
    // The dot product of two unit quaternions is 1 when they are equal. The negated quaternion,
    // though the same rotation, would give -1 and fail here.
    EXPECT_NEAR(glm::dot(q, expect), 1.0f, 1e-5);
    glm::vec3 back = Mathf::QuatToEuler(q);
    EXPECT_NEAR(back.x, 30, 1e-3);
    EXPECT_NEAR(back.y, 45, 1e-3);
    EXPECT_NEAR(back.z, 60, 1e-3);
}

TEST_F(CoreTest, MathHelpersFollowEngineRules) {
    // Halves go to the even neighbour, so 2.5 gives 2 while 3.5 gives 4. Lerp clamps its factor to
    // 0..1, and a zero vector normalizes to zero instead of dividing by its length.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2.0f), 10);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, -1.0f), 0);
    EXPECT_EQ(Mathf::Normalize(glm::vec3(0)), glm::vec3(0));
}

// Records the frame number on each side of every wait. The list is held by reference across the
// waits, so it must live until the routine ends.
Routine Counter(std::vector<long long>& frames) {
    frames.push_back(Time::frameCount);
    co_await WaitForNextFrame{};
    frames.push_back(Time::frameCount);
    co_await WaitForSeconds{0.1f};
    frames.push_back(Time::frameCount);
    co_await WaitForEndOfFrame{};
    frames.push_back(Time::frameCount);
}

TEST_F(CoreTest, RoutinesResumeOnTheRightFrame) {
    auto* o = SceneObject::Create("R");
    auto* c = o->AddComponent<Component>();
    std::vector<long long> frames;
    Engine::Step(0.05f);                       // frame 0
    auto h = c->StartRoutine(Counter(frames));  // between frames: runs to the first wait now
    // The step for frame 0 has already moved the counter on, so code run between frames sees the
    // number of the coming frame, 1.
    EXPECT_EQ(frames, (std::vector<long long>{1}));
    Engine::Step(0.05f);  // frame 1: resumes (the coming frame), starts waiting 0.1 s at t=0.1
    EXPECT_EQ(frames.size(), 2u);
    Engine::Step(0.05f);  // frame 2, t=0.15
    EXPECT_EQ(frames.size(), 2u);
    Engine::Step(0.05f);  // frame 3, t=0.2: resumes, then waits for the end of this same frame
    EXPECT_EQ(frames, (std::vector<long long>{1, 1, 3, 3}));
    EXPECT_TRUE(h->done);
}

Routine Inner(int& steps) {
    ++steps;
    co_await WaitForNextFrame{};
    ++steps;
}
Routine Outer(int& steps, bool& after, bool& flag) {
    co_await Inner(steps);
    after = true;
    co_await WaitUntil{[&] { return flag; }};
    steps = 100;
}

TEST_F(CoreTest, RoutineWaitsForAnotherRoutineAndACondition) {
    auto* c = SceneObject::Create("R")->AddComponent<Component>();
    int steps = 0;
    bool after = false, flag = false;
    c->StartRoutine(Outer(steps, after, flag));
    // StartRoutine runs Outer into Inner and on to Inner's first wait before it returns, so one
    // increment is already there.
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(after);
    StepFrames(1);
    EXPECT_EQ(steps, 2);
    StepFrames(1);
    // Inner has finished after the first frame, but Outer is only required to have gone on by the
    // second.
    EXPECT_TRUE(after);
    StepFrames(3);
    // The flag is still false, so three more frames must leave Outer parked at its condition.
    EXPECT_EQ(steps, 2);
    flag = true;
    StepFrames(1);
    EXPECT_EQ(steps, 100);
}

Routine Forever(int& n) {
    for (int i = 0; i < 1000; ++i) {
        ++n;
        co_await WaitForNextFrame{};
    }
}

TEST_F(CoreTest, RoutinesStopWithTheirComponent) {
    auto* o = SceneObject::Create("R");
    auto* c = o->AddComponent<Component>();
    int n = 0;
    auto h = c->StartRoutine(Forever(n));
    StepFrames(2);
    // One pass ran inside StartRoutine and one in each of the two frames, which makes 3. After
    // Destroy the count must stay there, and the handle reports done although the loop had passes
    // left.
    EXPECT_EQ(n, 3);
    SceneObject::Destroy(o);
    StepFrames(3);
    EXPECT_EQ(n, 3);
    EXPECT_TRUE(h->done);
}

struct Thrower : Component {
    int updates = 0;
    void Update() override {
        // Counted before the throw, so the total shows that the hook is called again in the next
        // frame after it has failed.
        ++updates;
        throw std::runtime_error("boom in update");
    }
};

Routine ThrowingRoutine() {
    co_await WaitForNextFrame{};
    throw std::runtime_error("boom in routine");
}

TEST_F(CoreTest, ExceptionsInHooksRoutinesAndMessagesAreLoggedAndTheFrameGoesOn) {
    auto* o = SceneObject::Create("X");
    auto* t = o->AddComponent<Thrower>();
    o->AddComponent<Tracer>();
    auto* c = o->AddComponent<Component>();
    c->RegisterMessage("Boom", [](const std::string&) { throw std::runtime_error("boom in message"); });
    c->StartRoutine(ThrowingRoutine());
    Engine::PostMessage("X", "Boom", "");
    StepFrames(2);
    EXPECT_EQ(t->updates, 2);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "T.Update"), 2);  // the next component still ran
    // Update throws once in each of the two frames, and the routine and the message once each: 2 +
    // 1 + 1 = 4.
    EXPECT_EQ(log().Count(LogType::Exception), 4);
    EXPECT_TRUE(log().Contains("boom in update"));
    EXPECT_TRUE(log().Contains("boom in routine"));
    EXPECT_TRUE(log().Contains("boom in message"));
}

TEST_F(CoreTest, MessagesFromAnotherThreadAreDeliveredOnTheMainThread) {
    auto* c = SceneObject::Create("MergeSdkCallbackObj")->AddComponent<Component>();
    std::vector<std::string> got;
    bool onMain = true;
    c->RegisterMessage("OnCallback", [&](const std::string& text) {
        got.push_back(text);
        // Once false this stays false, so a single delivery on the wrong thread fails the test.
        onMain = onMain && Engine::IsMainThread();
    });
    std::thread worker([] {
        for (int i = 0; i < 3; ++i) Engine::PostMessage("MergeSdkCallbackObj", "OnCallback", std::to_string(i));
    });
    worker.join();
    // The worker has been joined, so its three messages are already posted. An empty list
    // therefore proves that they wait for the next step, not that the thread was slow.
    EXPECT_TRUE(got.empty());
    Engine::Step(0.016f);
    EXPECT_EQ(got, (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_TRUE(onMain);
    EXPECT_TRUE(Engine::SendMessage("MergeSdkCallbackObj", "OnCallback", "sync"));
    // The result tells whether a receiver was found: no object is called Nobody.
    EXPECT_FALSE(Engine::SendMessage("Nobody", "OnCallback", "x"));
}

TEST_F(CoreTest, FixedStepsAccumulate) {
    int fixed = 0;
    struct F : Component {
        int* n;
        void FixedUpdate() override { ++*n; }
    };
    // The counter pointer has no initial value, so it must be set here, before a step can call
    // FixedUpdate.
    SceneObject::Create("f")->AddComponent<F>()->n = &fixed;
    StepFrames(10, 0.01f);  // 0.1 s = 5 fixed steps
    EXPECT_EQ(fixed, 5);
    // A time scale of zero stops the fixed steps, but frames still count: 10 + 10 = 20.
    Time::timeScale = 0.0f;
    StepFrames(10, 0.01f);
    EXPECT_EQ(fixed, 5);
    EXPECT_EQ(Time::frameCount, 20);
}

TEST_F(CoreTest, PersistentObjectsSurviveSceneLoads) {
    auto* keep = SceneObject::Create("Boot");
    SceneObject::DontDestroyOnLoad(keep);
    Ref<SceneObject> gone(SceneObject::Create("Level"));
    SceneManager::LoadScene("Next");
    // No step runs after LoadScene, so the old scene's objects must already be gone when it
    // returns.
    EXPECT_FALSE(gone);
    EXPECT_EQ(SceneObject::Find("Boot"), keep);
}

TEST_F(CoreTest, ResetDestroysEverything) {
    Ref<SceneObject> a(SceneObject::Create("a"));
    Engine::Reset();
    EXPECT_FALSE(a);
    EXPECT_EQ(Time::frameCount, 0);
}

TEST(OrderedMapTest, KeepsInsertionOrder) {
    OrderedMap<std::string, int> m;
    m.Set("b", 1);
    m.Set("a", 2);
    m.Set("c", 3);
    // Setting a key again replaces its value but keeps its place, so b stays ahead of c.
    m.Set("b", 9);
    m.Remove("a");
    std::vector<std::string> keys;
    for (auto& [k, v] : m) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(m.At("b"), 9);
}

}  // namespace

namespace {

Routine WaitOnCapturingCondition(bool& flag, int& resumed) {
    // The conditions own heap memory, so a wait that destroyed them twice would corrupt the
    // heap: they are named before the wait, as g++ 12 needs.
    std::string big(200, 'x');
    // The text is copied into the closure while the flag is captured by reference, so the routine
    // owns its memory yet sees the test change the flag.
    WaitUntil until{[big, &flag] { return flag && big.size() == 200; }};
    co_await std::move(until);
    // WaitWhile holds as long as its condition is true. With the flag set and the text not empty
    // it is false, so this wait can end.
    WaitWhile whileNot{[big, &flag] { return !flag || big.empty(); }};
    co_await std::move(whileNot);
    ++resumed;
}

TEST_F(CoreTest, ConditionsThatOwnMemorySurviveTheirWait) {
    auto* c = SceneObject::Create("R")->AddComponent<Component>();
    bool flag = false;
    int resumed = 0;
    c->StartRoutine(WaitOnCapturingCondition(flag, resumed));
    StepFrames(2);
    flag = true;
    StepFrames(3);
    EXPECT_EQ(resumed, 1);
}

}  // namespace
