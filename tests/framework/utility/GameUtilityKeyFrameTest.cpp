// Key-frame values as scripts write and read them: every property path, then the error values.
#include <gtest/gtest.h>

#include <string>

#include "framework/utility/GameUtility.h"
#include "platform/core/SceneObject.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/BindingsFixture.h"
#include "tests/support/EngineTest.h"

namespace {

// Gives the scripts two scene objects: target, which carries the components the paths address, and
// bare, which has none. Tests write and read through script calls, then inspect the same
// components through the C++ pointers kept here. The fixture does not delete those objects itself.
class GameUtilityKeyFrameTest : public lktest::WithBindings<lktest::EngineTest> {
protected:
    void SetUp() override {
        // The base set-up runs first because the lines below need the engine and the script
        // environment env.
        WithBindings::SetUp();
        target = engine::SceneObject::Create("Body");
        sprite = target->AddComponent<render::SpriteRenderer>();
        target->AddComponent<physics2d::PolygonCollider2D>();
        mesh = target->AddComponent<render::MeshRenderer>();
        particles = target->AddComponent<render::ParticleSystemRenderer>();
        bare = engine::SceneObject::Create("Bare");
        env->SetGlobal("target", target);
        env->SetGlobal("bare", bare);
        Run("G = Client.GameUtility");
    }
    // Runs one chunk that writes the value and then returns what a read of the same path gives.
    // std::to_string prints six decimals, so 0.125 arrives exactly, while anything finer than a
    // millionth would be rounded before the script sees it. Path and type are placed between
    // single quotes and must not contain one.
    float SetThenGet(const std::string& path, float value, const std::string& type) {
        return Eval<float>("G.SetKeyFrameValue(target, '" + path + "', " + std::to_string(value) + ", '" + type +
                           "')\nreturn G.GetKeyFrameValue(target, '" + path + "', '" + type + "')");
    }
    engine::SceneObject* target = nullptr;
    engine::SceneObject* bare = nullptr;
    render::SpriteRenderer* sprite = nullptr;
    render::MeshRenderer* mesh = nullptr;
    render::ParticleSystemRenderer* particles = nullptr;
};

struct Row {
    const char* path;
    const char* type;
    float value;
};

TEST_F(GameUtilityKeyFrameTest, EveryPathReadsBackWhatWasWritten) {
    // The rows run in order on one target, and the checks after the loop see the state they leave.
    // The active and enabled flags therefore go to 0 first and back to 1, and m_FlipX ends at 0
    // while m_FlipY stays at 1. An empty type goes with m_IsActive, which belongs to the object
    // and not to a component.
    const Row rows[] = {
        {"m_LocalScale.x", "Transform", 2.0f},         {"m_LocalScale.y", "Transform", 3.0f},
        {"m_LocalScale.z", "Transform", 4.0f},         {"m_LocalPosition.x", "Transform", 0.5f},
        {"m_LocalPosition.y", "Transform", -1.5f},     {"m_LocalPosition.z", "Transform", 7.0f},
        {"localEulerAnglesRaw.x", "Transform", 0.0f},  {"localEulerAnglesRaw.y", "Transform", 0.0f},
        {"localEulerAnglesRaw.z", "Transform", 30.0f}, {"m_Size.x", "SpriteRenderer", 2.5f},
        {"m_Size.y", "SpriteRenderer", 1.25f},         {"m_Offset.x", "PolygonCollider2D", 0.25f},
        {"m_Offset.y", "PolygonCollider2D", -0.75f},   {"m_Color.a", "SpriteRenderer", 0.5f},
        {"m_Color.r", "SpriteRenderer", 0.25f},        {"m_Color.g", "SpriteRenderer", 0.75f},
        {"m_Color.b", "SpriteRenderer", 0.125f},       {"material._TintColor.a", "MeshRenderer", 0.5f},
        {"material._TintColor.r", "ParticleSystemRenderer", 0.25f},
        {"material._TintColor.g", "MeshRenderer", 0.75f},
        {"material._TintColor.b", "ParticleSystemRenderer", 1.0f},
        {"m_IsActive", "", 0.0f},                      {"m_IsActive", "", 1.0f},
        {"m_Enabled", "SpriteRenderer", 0.0f},         {"m_Enabled", "SpriteRenderer", 1.0f},
        {"m_SortingOrder", "SpriteRenderer", 12.0f},   {"m_FlipX", "SpriteRenderer", 1.0f},
        {"m_FlipY", "SpriteRenderer", 1.0f},           {"m_FlipX", "SpriteRenderer", 0.0f},
    };
    for (const Row& r : rows) EXPECT_FLOAT_EQ(SetThenGet(r.path, r.value, r.type), r.value) << r.path << " " << r.type;
    // Each channel was written by a row of its own, alpha first. The full colour is right only if
    // each write kept the other three channels.
    EXPECT_EQ(sprite->color, glm::vec4(0.25f, 0.75f, 0.125f, 0.5f));
    // The mesh received only the a and g rows, the particle renderer only r and b. Their colours
    // differ and the channels not written are 0, so a write to one renderer does not show up in
    // the other.
    EXPECT_EQ(mesh->sharedMaterial->GetColor("_TintColor"), glm::vec4(0.0f, 0.75f, 0.0f, 0.5f));
    EXPECT_EQ(particles->sharedMaterial->GetColor("_TintColor"), glm::vec4(0.25f, 0.0f, 1.0f, 0.0f));
    EXPECT_EQ(target->transform().localScale(), glm::vec3(2.0f, 3.0f, 4.0f));
    EXPECT_TRUE(sprite->flipY);
    // No error in the log means that no row fell through to the unknown-path case, which logs.
    EXPECT_EQ(log().Count(engine::LogType::Error), 0);
}

TEST_F(GameUtilityKeyFrameTest, WritingRulesOfFlagsAndOrders) {
    EXPECT_EQ(SetThenGet("m_Enabled", 0.5f, "SpriteRenderer"), 0.0f);  // only exactly 1 enables
    EXPECT_FALSE(sprite->enabled());
    EXPECT_EQ(SetThenGet("m_IsActive", 0.5f, ""), 0.0f);  // 1 and above activate
    EXPECT_FALSE(target->activeSelf());
    // The object is inactive at this point, so this also shows that a key frame can switch it on
    // again.
    EXPECT_EQ(SetThenGet("m_IsActive", 1.5f, ""), 1.0f);
    // 2.5 lies midway between 2 and 3 and goes to the even 2, while 3.5 goes to 4. Rounding halves
    // away from zero would give 3 for the first.
    EXPECT_EQ(SetThenGet("m_SortingOrder", 2.5f, "SpriteRenderer"), 2.0f);  // halves to even
    EXPECT_EQ(SetThenGet("m_SortingOrder", 3.5f, "SpriteRenderer"), 4.0f);
    // Flips are not rounded either: 0.9 leaves the flag off.
    EXPECT_EQ(SetThenGet("m_FlipX", 0.9f, "SpriteRenderer"), 0.0f);
}

TEST_F(GameUtilityKeyFrameTest, ReadsThatFailGiveTheRowsErrorValue) {
    // In this table value is the result expected from a read, not something to write. The first
    // five paths are known ones paired with a type they do not belong to; the last path is
    // unknown.
    const Row rows[] = {
        {"m_FlipX", "Transform", 0.0f},          {"m_FlipY", "Transform", 0.0f},
        {"m_SortingOrder", "Transform", -1.0f},  {"m_Offset.x", "SpriteRenderer", -1.0f},
        {"material._TintColor.a", "SpriteRenderer", 0.0f}, {"m_Unknown", "SpriteRenderer", -1.0f},
    };
    for (const Row& r : rows) {
        const std::string chunk = std::string("return G.GetKeyFrameValue(target, '") + r.path + "', '" + r.type + "')";
        EXPECT_EQ(Eval<float>(chunk), r.value) << r.path;
        // The message names the path but not the type, and the log is counted as a whole. The
        // count of 1 holds because each path stands in one row only; a second row with the same
        // path would make it 2.
        EXPECT_EQ(log().CountExact(std::string(r.path) + " have not doing"), 1) << r.path;
    }
}

TEST_F(GameUtilityKeyFrameTest, ChildWithoutTheRendererOrColliderIsLeftAlone) {
    // Here path and type do fit, but bare lacks the component. A flip or tint read then gives 0,
    // the same as a real 0, while the other rows give -1.
    const Row rows[] = {
        {"m_Size.x", "SpriteRenderer", -1.0f},      {"m_Offset.y", "PolygonCollider2D", -1.0f},
        {"m_Color.a", "SpriteRenderer", -1.0f},     {"material._TintColor.r", "MeshRenderer", 0.0f},
        {"m_Enabled", "SpriteRenderer", -1.0f},     {"m_SortingOrder", "SpriteRenderer", -1.0f},
        {"m_FlipX", "SpriteRenderer", 0.0f},        {"m_FlipY", "SpriteRenderer", 0.0f},
    };
    for (const Row& r : rows) {
        Run(std::string("G.SetKeyFrameValue(bare, '") + r.path + "', 1, '" + r.type + "')");
        const std::string chunk = std::string("return G.GetKeyFrameValue(bare, '") + r.path + "', '" + r.type + "')";
        EXPECT_EQ(Eval<float>(chunk), r.value) << r.path;
    }
    // Writing must not add the missing component.
    EXPECT_EQ(bare->components().size(), 0u);
}

TEST_F(GameUtilityKeyFrameTest, UnknownPathIsLoggedWithTheAnimatorAndChangesNothing) {
    auto* animator = engine::SceneObject::Create("Mill");
    env->SetGlobal("animator", animator);
    Run("G.SetKeyFrameValue(target, 'm_Nothing.x', 3, 'Transform', animator)");
    // With an animator, a failed write logs two lines: animator and object, then object and path.
    // The second call passes no animator, so the first count stays at 1 while the other rises to
    // 2.
    EXPECT_EQ(log().CountExact("Mill: Body"), 1);
    EXPECT_EQ(log().CountExact("Body m_Nothing.x have not doing!!!"), 1);
    Run("G.SetKeyFrameValue(target, 'm_Nothing.x', 3, 'Transform')");
    EXPECT_EQ(log().CountExact("Mill: Body"), 1);
    EXPECT_EQ(log().CountExact("Body m_Nothing.x have not doing!!!"), 2);
    EXPECT_EQ(target->transform().localPosition(), glm::vec3(0.0f));
}

}  // namespace
