/*
 * Copies small object trees and checks what the copies hold and when they wake. Counter has a copy
 * function registered in SetUp and records the value it sees in Awake, which reveals the order of
 * copying and waking. Unknown has none, for the case where a component can't be copied.
 */
#include "platform/core/SceneObjectClone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/EngineTest.h"

namespace {

using engine::SceneObject;
using engine::SceneObjectClone;

// Records the value it woke with.
class Counter : public engine::Component {
public:
    int value = 0;
    // Stays -1 until Awake runs, so a component that never woke can be told from one that woke
    // with 0.
    int wokeWith = -1;
    void Awake() override { wokeWith = value; }
};

class Unknown : public engine::Component {};

class SceneObjectCloneTest : public lktest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Copies value alone, so wokeWith in a copy can come only from the copy's own Awake.
        SceneObjectClone::Register<Counter>([](const Counter& from, Counter& to) { to.value = from.value; });
    }
};

TEST_F(SceneObjectCloneTest, CopyWakesWithTheCopiedValues) {
    SceneObject* a = SceneObject::Create("A");
    a->AddComponent<Counter>()->value = 7;
    SceneObject* b = SceneObject::Create("B", a);
    b->SetTag("Map");
    b->SetLayer(9);
    b->transform().SetLocalPosition({1, 2, 3});
    b->AddComponent<Counter>()->value = 8;

    SceneObject* copy = SceneObjectClone::Instantiate(a);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "A(Clone)");
    // 7 proves that the value was copied before Awake ran; waking first would have recorded the
    // default 0.
    EXPECT_EQ(copy->GetComponent<Counter>()->wokeWith, 7);
    SceneObject* cb = copy->FindChild("B");
    ASSERT_NE(cb, nullptr);
    EXPECT_EQ(cb->GetComponent<Counter>()->wokeWith, 8);
    EXPECT_EQ(cb->tag(), "Map");
    EXPECT_EQ(cb->layer(), 9);
    EXPECT_EQ(cb->transform().localPosition(), glm::vec3(1, 2, 3));
    // The original is untouched.
    EXPECT_EQ(a->childCount(), 1u);
}

TEST_F(SceneObjectCloneTest, ComponentWithoutCopyIsLeftOutWithAnErrorLine) {
    SceneObject* a = SceneObject::Create("A");
    a->AddComponent<Unknown>();
    SceneObject* copy = SceneObjectClone::Instantiate(a);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Unknown>(), nullptr);
    EXPECT_EQ(log().Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log().Contains("Instantiate A: component Unknown has no copy and is left out"));
}

TEST_F(SceneObjectCloneTest, InactiveOriginalGivesAnInactiveCopyUnderTheParent) {
    SceneObject* parent = SceneObject::Create("Parent");
    SceneObject* a = SceneObject::Create("A");
    a->AddComponent<Counter>()->value = 3;
    a->SetActive(false);
    SceneObject* copy = SceneObjectClone::Instantiate(a, parent);
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->GetComponent<Counter>()->value, 3);
}

TEST_F(SceneObjectCloneTest, DestroyedOrMissingOriginalGivesNothing) {
    EXPECT_EQ(SceneObjectClone::Instantiate(nullptr), nullptr);
    SceneObject* a = SceneObject::Create("A");
    SceneObject::Destroy(a);
    // No frame runs between Destroy and Instantiate, so the destroyed state has to count at once.
    EXPECT_EQ(SceneObjectClone::Instantiate(a), nullptr);
}

}  // namespace
