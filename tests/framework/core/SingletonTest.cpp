/*
 * Checks the two kinds of singleton, the object pools and the URL table from native code. A
 * component singleton lives on a scene object under a shared "Boot" object, or is adopted where it
 * already stands, and DestroySelf disposes it. A plain singleton is a shared object that Release
 * merely forgets. Static counters in the small service types show how often Init and Dispose ran,
 * and the fixture sets those that the tests read back to zero.
 */
#include "framework/core/ComponentSingleton.h"
#include "framework/core/ObjectPool.h"
#include "framework/core/Singleton.h"
#include "framework/core/URLSetting.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

struct ServiceA : ComponentSingleton<ServiceA> {
    static inline int inits = 0, disposes = 0;
    void Init() override { ++inits; }
    void Dispose() override { ++disposes; }
};
// Overrides nothing; it is there as a second service to show that both share one Boot.
struct ServiceB : ComponentSingleton<ServiceB> {};

struct Plain : Singleton<Plain> {
    static inline int inits = 0, disposes = 0;
    void Init() override { ++inits; }
    void Dispose() override { ++disposes; }
};

class SingletonTest : public lktest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ServiceA::inits = ServiceA::disposes = 0;
        Plain::inits = Plain::disposes = 0;
    }
};

int CountObjectsNamed(const std::string& name) {
    int n = 0;
    // Objects already marked for destruction are left out, since they may still be in the scene
    // until the frame ends. Each match adds a bool, 0 or 1.
    SceneManager::ForEachObject([&](SceneObject* o) { n += o->name() == name && !o->IsDestroying(); });
    return n;
}

TEST_F(SingletonTest, InstanceCreatesUnderOneBootAndInitsOnceBeforeReturning) {
    ServiceA* a = ServiceA::Instance();
    EXPECT_EQ(ServiceA::inits, 1);
    EXPECT_EQ(a->sceneObject()->name(), "ServiceA");
    SceneObject* boot = a->sceneObject()->parent();
    ASSERT_NE(boot, nullptr);
    EXPECT_EQ(boot->name(), "Boot");
    ServiceB* b = ServiceB::Instance();
    EXPECT_EQ(b->sceneObject()->parent(), boot);
    EXPECT_EQ(CountObjectsNamed("Boot"), 1);
    EXPECT_EQ(ServiceA::Instance(), a);
    EXPECT_EQ(ServiceA::inits, 1);
    // Boot survives scene loads, and the services with it.
    SceneManager::LoadScene("Other");
    EXPECT_EQ(ServiceA::Instance(), a);
}

TEST_F(SingletonTest, InstanceAdoptsAComponentAlreadyInTheScene) {
    SceneObject* placed = SceneObject::Create("PlacedInBootScene");
    // Placed by hand before the first Instance call, which must find this component instead of
    // creating one. Its Init still runs just once.
    ServiceA* own = placed->AddComponent<ServiceA>();
    EXPECT_EQ(ServiceA::Instance(), own);
    EXPECT_EQ(own->sceneObject()->parent(), nullptr);  // not moved under Boot
    EXPECT_EQ(CountObjectsNamed("Boot"), 0);
    EXPECT_EQ(ServiceA::inits, 1);
}

TEST_F(SingletonTest, DestroySelfDisposesAndTheNextInstanceIsFresh) {
    ServiceA* first = ServiceA::Instance();
    // A Ref turns false once its object is destroyed, which a raw pointer cannot show.
    Ref<ServiceA> firstRef(first);
    first->DestroySelf();
    EXPECT_EQ(ServiceA::disposes, 1);
    // Asked for in the same frame as DestroySelf: the replacement must not wait for the old
    // component to go, and the old one's end must not take the new one with it.
    ServiceA* second = ServiceA::Instance();
    EXPECT_NE(second, first);
    EXPECT_EQ(ServiceA::inits, 2);
    StepFrames(1);
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(ServiceA::Instance(), second);
}

TEST_F(SingletonTest, DestroySelfOnASecondComponentKeepsTheInstance) {
    ServiceA* live = ServiceA::Instance();
    ServiceA* extra = SceneObject::Create("Extra")->AddComponent<ServiceA>();
    EXPECT_EQ(ServiceA::inits, 2);  // the second one still runs its own Init
    EXPECT_EQ(ServiceA::Instance(), live);
    extra->DestroySelf();
    EXPECT_EQ(ServiceA::Instance(), live);
    EXPECT_EQ(ServiceA::inits, 2);
}

TEST_F(SingletonTest, PlainReleaseForgetsWithoutDisposing) {
    // Holding the old object also keeps its address in use, so the new one cannot land on it and
    // the pointer comparison below means something.
    std::shared_ptr<Plain> old = Plain::instanceShared();
    EXPECT_EQ(Plain::inits, 1);
    EXPECT_EQ(Plain::instance(), old.get());
    Plain::Release();
    Plain* fresh = Plain::instance();
    EXPECT_NE(fresh, old.get());
    EXPECT_EQ(Plain::inits, 2);
    EXPECT_EQ(Plain::disposes, 0);
}

struct Item {
    int value = 0;
};

TEST_F(SingletonTest, ObjectPoolCountsAndReuse) {
    Corvo::ObjectPool<Item> pool;
    auto a = pool.Get(), b = pool.Get(), c = pool.Get();
    EXPECT_EQ(pool.countAll(), 3);
    EXPECT_EQ(pool.countActive(), 3);
    EXPECT_EQ(pool.countInactive(), 0);
    pool.Release(b);
    EXPECT_EQ(pool.countActive(), 2);
    EXPECT_EQ(pool.countInactive(), 1);
    // The released object is handed out again, so the total stays at 3 instead of growing to 4.
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.countAll(), 3);
}

TEST_F(SingletonTest, DoubleReleaseLogsOnceAndLeavesThePoolUnchanged) {
    int released = 0;
    // The second callback runs on each accepted release. The refused second release must not reach
    // it, so the count stays at 1.
    Corvo::ObjectPool<Item> pool(nullptr, [&](const std::shared_ptr<Item>&) { ++released; });
    auto a = pool.Get();
    pool.Release(a);
    pool.Release(a);
    EXPECT_EQ(pool.countInactive(), 1);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(log().CountExact("Internal error. Trying to destroy object that is already released to pool."), 1);
    EXPECT_EQ(log().Count(LogType::Error), 1);
}

TEST_F(SingletonTest, ListPoolHandsBackClearedLists) {
    auto list = Corvo::ListPool<int>::Get();
    list->assign({1, 2, 3});
    auto capacity = list->capacity();
    Corvo::ListPool<int>::Release(list);
    auto again = Corvo::ListPool<int>::Get();
    EXPECT_EQ(again, list);
    EXPECT_TRUE(again->empty());
    // Only the contents are cleared; the memory stays with the list, which is the gain of pooling
    // it.
    EXPECT_GE(again->capacity(), capacity);
    Corvo::ListPool<int>::Release(again);
}

TEST_F(SingletonTest, UrlTableStartsEmptyAndJoinsFileNamesDirectly) {
    EXPECT_TRUE(URLSetting::SERVER_RESOURCE_URL.empty());
    EXPECT_FALSE(URLSetting::START_UP_URL().empty());
    EXPECT_NE(URLSetting::START_UP_URL().find("startup"), std::string::npos);
    URLSetting::SERVER_RESOURCE_URL = "http://cdn.example/AssetBundles/";
    // The file name is appended with no separator, so the address must end with a slash.
    EXPECT_EQ(URLSetting::SERVER_RESOURCE_URL + "version.bytes", "http://cdn.example/AssetBundles/version.bytes");
    // A reset of the engine puts the table back to its empty start, which keeps one test's address
    // out of the next.
    Engine::Reset();
    EXPECT_TRUE(URLSetting::SERVER_RESOURCE_URL.empty());
}

}  // namespace
