// The scripts place scene objects, build small trees of them and take them down again.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "tests/support/BindingsFixture.h"
#include "tests/support/EngineTest.h"

namespace {

class SceneObjectLuaTest : public lktest::WithBindings<lktest::EngineTest> {};

TEST_F(SceneObjectLuaTest, ScriptsPlaceAndParentObjects) {
    // root, child and other are left global on purpose: the later Eval chunks are separate and
    // could not see locals.
    Run(R"(
        local SO = Client.engine.SceneObject
        root = SO.Create("Root", nil)
        root.position = {x = 1, y = 2, z = 0}
        child = SO.Create("Child", root)
        child.localPosition = {x = 0.5, y = 0, z = 3}
        child.localScale = {x = 2, y = 2, z = 1}
        other = SO.Create("Other", nil)
        other:SetParent(root, false)
    )");
    // World position is the parent's plus the local one: (1, 2, 0) + (0.5, 0, 3) = (1.5, 2, 3),
    // whose sum is 6.5. The child's own scale does not shift it.
    EXPECT_EQ(Eval<double>("return child.position.x + child.position.y + child.position.z"), 6.5);
    EXPECT_EQ(Eval<double>("return child.localScale.x"), 2.0);
    // The count of 2 covers both ways of parenting, Child through Create and Other through
    // SetParent.
    EXPECT_EQ(Eval<std::string>("return child.parent.name .. root.childCount .. other.parent.name"), "Root2Root");
    EXPECT_EQ(Eval<std::string>("return root:Find('Child').name .. root.layer .. root.tag"), "Child0Untagged");
}

TEST_F(SceneObjectLuaTest, ADestroyedObjectIsAnErrorToTouchNotACrash) {
    Run("obj = Client.engine.SceneObject.Create('Gone', nil)\nClient.engine.SceneObject.Destroy(obj)");
    // A frame passes after Destroy while the script still holds obj, so the access goes through a
    // stale reference.
    engine::Engine::Step(0.02f);
    EXPECT_NE(ErrorOf("obj.position = {x = 1, y = 1, z = 1}").find("destroyed"), std::string::npos);
}

}  // namespace
