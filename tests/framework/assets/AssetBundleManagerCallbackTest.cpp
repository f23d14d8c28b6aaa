// Delivery by number: native callback slots, the Loader that native callers wait on, and the
// scripts' "LoadCallBack".
#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>

#include "tests/framework/assets/ManagerTestSupport.h"

namespace {

using engine::AssetType;
using lktest::TextOf;

// These tests load assets and watch who is told of the result, which depends on the number given
// to the load. A native callback or a returned loader takes a slot in the manager's callback list,
// a positive number goes to the scripts' callback, and zero goes to nobody. Packed sample content
// is booted first, then loads are started, then frames are stepped until the deliveries have come.
// The script callback has to be bound through InitLuaCallbacks before a delivery can reach it.
class AssetBundleManagerCallbackTest : public lktest::ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        lktest::AddSampleContent(content);
    }
    // Counts the filled entries and not the list's length, because a freed slot stays in the list
    // as an empty function.
    static size_t UsedSlots(const Manager* m) {
        size_t n = 0;
        for (auto& cb : m->callbackId) n += cb ? 1 : 0;
        return n;
    }
};

TEST_F(AssetBundleManagerCallbackTest, NativeLoadsFreeTheirSlotsAndTheNextTakesTheLowestFree) {
    Manager* m = PackAndBoot();
    int delivered = 0;
    m->LoadAssetAsync("Views/Main/one.txt", AssetType::Any, [&](engine::AssetPtr) { ++delivered; });
    m->LoadAssetAsync("Views/Left/l.txt", AssetType::Any, [&](engine::AssetPtr) { ++delivered; });
    EXPECT_EQ(m->callbackId.size(), 2u);
    ASSERT_TRUE(StepUntil([&] { return delivered == 2; }));
    EXPECT_EQ(UsedSlots(m), 0u);

    // A load that returns a loader takes a slot too, here the lowest free one, slot 0.
    auto loader = m->LoadAssetAsync("Views/Main/two.txt", AssetType::Any);
    ASSERT_EQ(m->callbackId.size(), 2u) << "a freed slot is used again";
    EXPECT_TRUE(m->callbackId[0]);
    EXPECT_FALSE(m->callbackId[1]);
    // Slot 1 is the lowest free one now, so the list stays at two entries instead of growing to
    // three.
    m->LoadAssetAsync("Views/Right/r.txt", AssetType::Any, [&](engine::AssetPtr) { ++delivered; });
    EXPECT_TRUE(m->callbackId[1]);
    ASSERT_TRUE(StepUntil([&] { return delivered == 3 && loader->IsDone(); }));
    EXPECT_EQ(TextOf(loader->asset), "two");
    EXPECT_EQ(m->callbackId.size(), 2u);

    // Many loads one after another never grow the list.
    for (int i = 0; i < 20; ++i) LoadNow("Views/Main/three.txt");
    EXPECT_EQ(m->callbackId.size(), 2u);
}

TEST_F(AssetBundleManagerCallbackTest, ARoutineWaitsOnALoaderUntilItsAssetIsDelivered) {
    Manager* m = PackAndBoot();
    std::string seen;
    // The coroutine gets its manager and output string as parameters, which are copied into its
    // frame, and captures nothing. The string behind the pointer must outlive the routine.
    auto waiter = [](Manager* mgr, std::string* out) -> engine::Routine {
        auto loader = mgr->LoadAssetAsync("Views/Main/three.txt", AssetType::Any);
        co_await loader;
        *out = TextOf(loader->asset);
        loader->Dispose();
    };
    auto routine = engine::Engine::StartRoutine(waiter(m, &seen), "waiter");
    EXPECT_TRUE(seen.empty());
    ASSERT_TRUE(StepUntil([&] { return routine->done; }));
    EXPECT_EQ(seen, "three");
}

TEST_F(AssetBundleManagerCallbackTest, PositiveNumbersGoToTheScriptsLoadCallBackWithKindOne) {
    Manager* m = PackAndBoot();
    std::vector<std::tuple<int, std::string, int>> calls;
    // The binder is a factory: the manager gets the real callback by calling it in
    // InitLuaCallbacks. Setting the binder alone delivers nothing, as load 7 shows.
    Manager::luaLoadCallBackBinder = [&] {
        return [&](int id, engine::AssetPtr a, int kind) { calls.emplace_back(id, TextOf(a), kind); };
    };
    m->LoadAssetAsync("Views/Main/one.txt", AssetType::Any, 7);
    ASSERT_TRUE(StepUntil([&] { return !m->IsProsessRunning(); }));
    EXPECT_TRUE(calls.empty()) << "not bound before InitLuaCallbacks";

    m->InitLuaCallbacks();
    m->LoadAssetAsync("Views/Main/two.txt", AssetType::Any, 8);
    // An unmapped path is delivered inside the call, while number 8 still waits for its bundle.
    // That is why 9 arrives before 8 although it was asked for later.
    m->LoadAssetAsync("Nowhere/x.txt", AssetType::Any, 9);
    ASSERT_TRUE(StepUntil([&] { return calls.size() == 2; }));
    EXPECT_EQ(calls[0], std::make_tuple(9, std::string("<none>"), 1));
    EXPECT_EQ(calls[1], std::make_tuple(8, std::string("two"), 1));

    m->Dispose();
    m->LoadAssetAsync("Views/Main/two.txt", AssetType::Any, 10);
    EXPECT_EQ(calls.size(), 2u) << "Dispose drops the callback";
}

TEST_F(AssetBundleManagerCallbackTest, NumberZeroLoadsAndDeliversToNobody) {
    Manager* m = PackAndBoot();
    m->LoadAssetAsync("Views/Main/one.txt", AssetType::Any, 0);
    ASSERT_TRUE(StepUntil([&] { return !m->IsProsessRunning(); }));
    EXPECT_TRUE(m->IsAssetLoaded("Views/Main/one.txt"));
    m->OnCallBack(-5, nullptr, 1);  // no such slot: nothing
    // Number zero took no slot, so the list was never filled.
    EXPECT_TRUE(m->callbackId.empty());
}

TEST_F(AssetBundleManagerCallbackTest, ACallbackThatThrowsIsLoggedAndTheOtherDeliveriesGoOn) {
    Manager* m = PackAndBoot();
    std::string other;
    m->LoadAssetAsync("Views/Main/one.txt", AssetType::Any, [](engine::AssetPtr) { throw std::runtime_error("boom"); });
    m->LoadAssetAsync("Views/Main/two.txt", AssetType::Any, [&](engine::AssetPtr a) { other = TextOf(a); });
    // The exception has to be caught around the callback. If it escaped the frame step, it would
    // end this test body before the checks below.
    ASSERT_TRUE(StepUntil([&] { return !m->IsProsessRunning(); }));
    EXPECT_EQ(other, "two");
    EXPECT_EQ(log().Count(engine::LogType::Exception), 1);
    EXPECT_TRUE(log().Contains("boom"));
}

TEST_F(AssetBundleManagerCallbackTest, EachAssetLoaderGetsTheNextRunningNumber) {
    Manager* m = PackAndBoot();
    // The counter is static and shared by all loads, so it gets a known start. Two mapped paths
    // move it from 100 to 102, and the unmapped one draws no number.
    Manager::idIndex = 100;
    m->LoadAssetAsync("Views/Main/one.txt", AssetType::Any, 0);
    m->LoadAssetAsync("Views/Main/two.txt", AssetType::Any, 0);
    m->LoadAssetAsync("Nowhere/x.txt", AssetType::Any, 0);  // no loader
    EXPECT_EQ(Manager::idIndex, 102);
    ASSERT_TRUE(StepUntil([&] { return !m->IsProsessRunning(); }));
}

}  // namespace
