/*
 * Checks how an actor's depth follows from the buildings and actors around it. For each object it
 * touches, CalculateZValue decides from the object's footprint whether it counts and which depth
 * it asks for, at 13.8 per world unit of height; OnLateUpdate writes the result and goes on to the
 * actors in front. The area searched comes from the actor's click collider and is kept in a size
 * cache. The last tests cover reports, the hand-over from AutomaticZAgent after a building is
 * sorted again, and use from scripts.
 */
#include "world/depth/DynamicZ.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/lua/LuaScriptManager.h"
#include "tests/support/ReportCapture.h"
#include "tests/world/depth/DepthScene.h"
#include "world/depth/AutomaticZAgent.h"

namespace {

using GameEx::DynamicZ;
using GameEx::GameExUtility;
using lktest::DepthScene;
using lktest::Z;

class DynamicZTest : public lktest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        dz = DynamicZ::Instance();
    }
    DynamicZ* dz = nullptr;
};

struct CandidateCase {
    const char* name;
    glm::vec3 actor, object;
    // When false, the object is left out and z below is not compared.
    bool qualifies;
    float z;
};

class CandidateZ : public ::testing::TestWithParam<CandidateCase> {};

// The object's footprint: origin (2, 2), 2 x 2 cells; an actor at world (0, y) stands on tile (8y, 8y).
TEST_P(CandidateZ, FollowsTheHeightAboveOrBelowTheBase) {
    const CandidateCase& c = GetParam();
    GameExUtility::FloorAreaStruct area{{2.0f, 2.0f}, {2, 2}};
    // No case expects -1, so a qualifying call that forgets to write its result is caught.
    float z = -1.0f;
    EXPECT_EQ(DynamicZ::CalculateZValue(c.actor, c.object, area, z), c.qualifies);
    if (c.qualifies) {
        EXPECT_EQ(z, c.z);
    }
}

// "Above" gives 1 + 0.2 * 13.8 = 3.76. "JustBelow" works out as 1.018 - 0.05 * 13.8 = 0.328. The
// same sum for "FarBelow" is 1.018 - 6.9, which is negative, so the depth stops at 0. In
// "BeyondFarCorner" the actor is on tile (4.08, 4.08), past the footprint's end at 2 + 2 = 4, and
// the object no longer counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, CandidateZ,
    ::testing::Values(CandidateCase{"Above", {0, 0.2f, 0}, {0, 0, 1}, true, 1.0f + 0.2f * 13.8f},
                      CandidateCase{"Level", {0, 0.2f, 0}, {0, 0.2f, 1}, true, 1.0f + 0.0276f},
                      CandidateCase{"FarBelow", {0, -0.5f, 0}, {0, 0, 1}, true, 0.0f},
                      CandidateCase{"JustBelow", {0, -0.05f, 0}, {0, 0, 1}, true,
                                    (-0.05f - (0.0f - (1.0f + 0.018f) / 13.8f)) * 13.8f},
                      CandidateCase{"BeyondFarCorner", {0, 0.51f, 0}, {0, 0, 1}, false, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DynamicZTest, ActorAloneGetsZeroDepth) {
    DepthScene scene;
    auto* a = scene.Actor("A", {0.0f, 0.2f, 4.0f});
    dz->OnLateUpdate(a, nullptr);
    EXPECT_EQ(Z(a), 0.0f);
    EXPECT_EQ(a->transform().position().y, 0.2f);
}

TEST_F(DynamicZTest, ActorAboveABuildingBaseIsRaisedOverIt) {
    DepthScene scene;
    // The footprint begins at tile (2, 2) while the actor is on (1.6, 1.6). It is therefore
    // outside the footprint yet touches the building's collider, and gets 1 + 2.76 = 3.76.
    scene.Building("B", {0.0f, 0.0f, 1.0f}, {2, 2}, {2, 2});
    auto* a = scene.Actor("A", {0.0f, 0.2f, 0.0f});
    dz->OnLateUpdate(a, nullptr);
    EXPECT_EQ(Z(a), 1.0f + 0.2f * 13.8f);
}

TEST_F(DynamicZTest, ActorDeepInsideAFootprintIgnoresThatBuilding) {
    DepthScene scene;
    // Now tile (1.6, 1.6) lies within the 4 x 4 cells from (0, 0). Were the building counted, the
    // actor would get 3.76 as above instead of 0.
    scene.Building("B", {0.0f, 0.0f, 1.0f}, {0, 0}, {4, 4});
    auto* a = scene.Actor("A", {0.0f, 0.2f, 3.0f});
    dz->OnLateUpdate(a, nullptr);
    EXPECT_EQ(Z(a), 0.0f);
}

TEST_F(DynamicZTest, ActorsOnOneTileIgnoreEachOther) {
    DepthScene scene;
    auto* a = scene.Actor("A", {0.0f, 0.2f, 0.0f});
    // The other actor's depth of 5.0 would show in A's result if it were counted. Moving it from y
    // 0.2 to 0.3 takes it off A's tile and makes it count.
    auto* other = scene.Actor("O", {0.0f, 0.2f, 5.0f});
    EXPECT_EQ(dz->CalculateZ(a), 0.0f);
    other->transform().SetPosition({0.0f, 0.3f, 5.0f});  // now behind A
    EXPECT_GT(dz->CalculateZ(a), 0.0f);
}

TEST_F(DynamicZTest, ActorsInFrontAreRecomputedAlongTheChain) {
    DepthScene scene;
    auto* a = scene.Actor("A", {0.0f, 0.2f, 99.0f});
    auto* c = scene.Actor("C", {0.0f, 0.1f, 99.0f});    // in front of A
    // D's collider covers y -0.45 to -0.05. A's ends at 0.0 and misses it, while C's reaches down
    // to -0.1 and touches it, so D can be found through C alone. The 99.0 marks actors not yet
    // computed.
    auto* d = scene.Actor("D", {0.0f, -0.25f, 99.0f});  // in front of C, out of A's reach
    auto* far = scene.Actor("Far", {5.0f, 0.0f, 99.0f});
    dz->OnLateUpdate(a, nullptr);
    EXPECT_EQ(Z(a), 0.0f);
    EXPECT_EQ(Z(c), 0.0f);
    EXPECT_EQ(Z(d), 0.0f);
    EXPECT_EQ(Z(far), 99.0f);
    // The list of actors still to be handled must be used up by the end of the call, or leftovers
    // would enter the next one.
    EXPECT_TRUE(dz->frontActorList.empty());
}

TEST_F(DynamicZTest, CastSizeComesFromTheClickColliderAndIsCached) {
    DepthScene scene;
    auto* a = scene.Actor("A", {0.0f, 0.0f, 0.0f});
    auto* click = engine::SceneObject::Create("ClickCollision", engine::SceneObject::Create("Editor", a));
    click->transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    auto* box = click->AddComponent<physics2d::BoxCollider2D>();
    box->offset = {0.1f, 0.2f};
    box->size = {1.0f, 2.0f};
    auto s = dz->GetActorSizeCache(a);
    // The collider object's local position and the box offset add up: 0.5 + 0.2 = 0.7 in y. The
    // size grows by 0.35 in width and 0.25 in height.
    EXPECT_EQ(s.offset, glm::vec3(0.1f, 0.7f, 0.0f));
    EXPECT_EQ(s.size, glm::vec2(1.35f, 2.25f));
    // A later change to the box goes unseen until the actor's entry is removed; then 3.0 becomes
    // 3.35 by 3.25.
    box->size = {3.0f, 3.0f};
    EXPECT_EQ(dz->GetActorSizeCache(a).size, glm::vec2(1.35f, 2.25f));
    dz->RemoveActorSizeCache(a, false);
    EXPECT_EQ(dz->GetActorSizeCache(a).size, glm::vec2(3.35f, 3.25f));
    // With true as second argument the whole cache is emptied, and the actor may be null.
    dz->RemoveActorSizeCache(nullptr, true);
    EXPECT_TRUE(dz->TransSizeCacheDict.empty());
}

TEST_F(DynamicZTest, WithoutClickColliderTheDefaultSizeIsUsedAndNotStored) {
    auto* a = engine::SceneObject::Create("A");
    auto s = dz->GetActorSizeCache(a);
    EXPECT_EQ(s.offset, glm::vec3(0.0f, 0.3f, 0.0f));
    EXPECT_EQ(s.size, glm::vec2(0.6f, 1.0f));
    // As the default is not stored, an actor that gains a click collider later is not held to it.
    EXPECT_TRUE(dz->TransSizeCacheDict.empty());
}

TEST_F(DynamicZTest, SizeCacheIsEmptiedWhenFull) {
    // The third actor finds two entries, so the cache is emptied and then takes that actor alone:
    // 1 entry, not 3.
    dz->maxThreshold = 2;
    for (int i = 0; i < 3; ++i) {
        auto* a = engine::SceneObject::Create("A" + std::to_string(i));
        engine::SceneObject::Create("ClickCollision", engine::SceneObject::Create("Editor", a))
            ->AddComponent<physics2d::BoxCollider2D>();
        dz->GetActorSizeCache(a);
    }
    EXPECT_EQ(dz->TransSizeCacheDict.size(), 1u);
}

TEST_F(DynamicZTest, MissingActorIsReportedOnlyOutsideReleaseMode) {
    dz->OnLateUpdate(nullptr, nullptr);
    EXPECT_TRUE(reports().empty());
    dz->isDebugLog = true;
    dz->OnLateUpdate(nullptr, nullptr);
    ASSERT_EQ(reportMessages().size(), 1u);
    EXPECT_EQ(reportMessages()[0], "DynamicZ::OnLateUpdate: transform is null.");
}

TEST_F(DynamicZTest, ColliderWithoutGrandparentIsReported) {
    dz->isDebugLog = true;
    DepthScene scene;
    // An object's owner is looked for two levels above its collider. This one has no parent at
    // all, so it is named in the log and skipped.
    auto* loose = engine::SceneObject::Create("Loose");
    loose->SetLayer(DepthScene::kBuildingLayer);
    loose->AddComponent<physics2d::BoxCollider2D>();
    auto* a = scene.Actor("A", {0.0f, 0.0f, 0.0f});
    dz->OnLateUpdate(a, nullptr);
    ASSERT_EQ(reportMessages().size(), 1u);
    EXPECT_EQ(reportMessages()[0], "Loose Parent is Null.");
}

TEST_F(DynamicZTest, BuildingResortHandsTheActorsAroundItOver) {
    DepthScene scene;
    auto* b = scene.Building("B", {0.0f, 0.0f, 0.0f}, {2, 2}, {2, 2});
    auto* a = scene.Actor("A", {0.0f, 0.2f, 0.0f});
    // OnLateUpdate is never called here; sorting the building alone must bring the actor to 0 +
    // 0.2 * 13.8 = 2.76.
    GameEx::AutomaticZAgent::Instance()->CalculateZWithFrontBuilding(b, nullptr, true);
    EXPECT_EQ(Z(b), 0.0f);
    EXPECT_EQ(Z(a), 0.2f * 13.8f);
}

TEST_F(DynamicZTest, ScriptsMoveActorsAndTuneTheService) {
    LuaScriptManager::Instance()->InitTest();
    lua::LuaEnv* env = LuaScriptManager::Instance()->GetLuaEnv();
    DepthScene scene;
    scene.Building("B", {0.0f, 0.0f, 1.0f}, {2, 2}, {2, 2});
    env->SetGlobal("a", scene.Actor("A", {0.0f, 0.2f, 0.0f}));
    auto r = env->DoString(R"(
        local dz = Client.GameEx.DynamicZ.Instance
        dz.maxThreshold = 5
        dz:OnLateUpdate(a, nil)
        dz:RemoveActorSizeCache(a, true)
        result = dz.TargetLayer .. ',' .. dz.actorLayerID .. ',' .. tostring(dz.isDebugLog)
    )", "test");
    ASSERT_EQ(r.status, lua::CallStatus::Ok) << r.error.message;
    // 132096 is 2^17 + 2^10, a mask of the scene's actor layer 17 and building layer 10.
    EXPECT_EQ(env->Eval<std::string>("return result", "test").value, "132096,17,false");
    EXPECT_EQ(dz->maxThreshold, 5);
    EXPECT_EQ(Z(scene.sub->FindChild("A")), 1.0f + 0.2f * 13.8f);
}

}  // namespace
