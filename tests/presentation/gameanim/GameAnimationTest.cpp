/*
 * Steps the engine by fixed times and checks drop animations and clip events against numbers
 * worked out by hand. GameAnimationManager moves its running animations each frame and keeps
 * finished ones in a pool for the next drop. AnimEventListener files callbacks under a key made of
 * clip name and time, and is reached through AnimEventManager, which gives each object its own.
 * The last test does both from a script.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/ClipAnimator.h"
#include "presentation/anim/AnimationKinds.h"
#include "presentation/gameanim/AnimEventListener.h"
#include "presentation/gameanim/GameAnimationManager.h"
#include "tests/support/BindingsFixture.h"
#include "tests/support/EngineTest.h"
#include "ui/tween/UICollectionDropAnim.h"

namespace {

class GameAnimationTest : public lktest::WithBindings<lktest::EngineTest> {
protected:
    GameAnimationManager* manager() { return GameAnimationManager::Instance(); }
    // Unless a test says otherwise, a drop goes from the origin to x 2 in 1 s with a vertical
    // acceleration of -8.
    void Drop(engine::SceneObject* item, std::function<void()> done = nullptr) {
        manager()->PlayDropAnim(std::move(done), item, {0, 0, 0}, {2, 0, 0}, 1.0f, -8.0f);
    }
    // The cast is unchecked, so this may be used only while drops are the only animations running.
    UICollectionDropAnim* Running(size_t i) {
        return static_cast<UICollectionDropAnim*>(manager()->__animations_update.at(i).get());
    }
};

TEST_F(GameAnimationTest, DropFollowsItsArcBouncesOnceAndFinishes) {
    auto* item = engine::SceneObject::Create("Item");
    int done = 0;
    Drop(item, [&] { ++done; });
    UICollectionDropAnim* drop = Running(0);
    // x is 2 / 1 s. y is 4 because a rise from 4 under -8 comes back to the starting height after
    // 1 s.
    EXPECT_EQ(drop->_speed, glm::vec3(2, 4, 0));
    // 1/8 s frames: x moves 0.25 per frame; y follows v = 4 - 8 t, taken at each frame's end.
    const float dt = 0.125f;
    float y = 0.0f;
    // Frame 1 adds (4 - 1) * 0.125 = 0.375 and frame 2 adds (4 - 2) * 0.125 = 0.25. The loop stops
    // at 7 because the eighth frame reaches 1 s and bounces.
    for (int i = 1; i <= 7; ++i) {
        engine::Engine::Step(dt);
        y += (4.0f - 8.0f * dt * i) * dt;
        EXPECT_NEAR(item->transform().position().y, y, 1e-4f) << "frame " << i;
        EXPECT_NEAR(item->transform().position().x, 0.25f * i, 1e-4f);
    }
    engine::Engine::Step(dt);  // 1 s: the bounce, moving up at the reversed speed
    EXPECT_EQ(drop->_dropStage, DropTweenStage::Two);
    // The fall ends at 4 - 8 * 1 = -4, which is turned round to 4. The new speed is three tenths
    // of the old: 1.2 from 4 and 0.6 from 2.
    EXPECT_NEAR(drop->vt.y, 4.0f, 1e-4f);
    EXPECT_NEAR(drop->_speed.y, 1.2f, 1e-4f);
    EXPECT_NEAR(drop->_speed.x, 0.6f, 1e-4f);
    engine::Engine::Step(dt);
    engine::Engine::Step(dt);
    EXPECT_EQ(done, 0);
    engine::Engine::Step(dt);  // 0.375 s after the bounce, the first frame past 0.3 s
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(manager()->__animations_update.empty());
    EXPECT_EQ(manager()->__animations_pool.begin()->second.size(), 1u);
}

// Twenty frames of 0.1 s outlast a drop and its bounce, so the object is back in the pool before
// the next one starts. The pool owns it meanwhile, so comparing addresses is meaningful.
TEST_F(GameAnimationTest, FinishedDropsArePooledAndReused) {
    auto* item = engine::SceneObject::Create("Item");
    Drop(item);
    IGameAnimation* first = manager()->__animations_update[0].get();
    for (int i = 0; i < 20; ++i) engine::Engine::Step(0.1f);
    Drop(item);
    EXPECT_EQ(manager()->__animations_update[0].get(), first);
    Drop(item);  // concurrent: a second object
    EXPECT_NE(manager()->__animations_update[1].get(), first);
    for (int i = 0; i < 20; ++i) engine::Engine::Step(0.1f);
    EXPECT_EQ(manager()->__animations_pool.begin()->second.size(), 2u);
}

// The callback runs while the manager is walking its list, so neither the new drops nor the
// dispose may change that list at once. The dispose then removes the drop started before it and
// the one started after it.
TEST_F(GameAnimationTest, DropStartedFromAFinishCallbackWaitsForTheNextFrame) {
    auto* item = engine::SceneObject::Create("Item");
    int second = 0;
    Drop(item, [&] {
        Drop(item, [&] { ++second; });
        manager()->Dispose();  // takes effect once the walk is over
        Drop(item, [&] { ++second; });
    });
    for (int i = 0; i < 15; ++i) engine::Engine::Step(0.1f);
    EXPECT_TRUE(manager()->__animations_update.empty());  // the dispose dropped both new drops
    for (int i = 0; i < 20; ++i) engine::Engine::Step(0.1f);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(log().Count(engine::LogType::Exception), 0);
}

// The callback must still come, and within two frames instead of after the full second, or a
// caller waiting for it would be stuck.
TEST_F(GameAnimationTest, DropOfAGoneTargetFinishes) {
    auto* item = engine::SceneObject::Create("Item");
    int done = 0;
    Drop(item, [&] { ++done; });
    engine::SceneObject::Destroy(item);
    engine::Engine::Step(0.1f);
    engine::Engine::Step(0.1f);
    EXPECT_EQ(done, 1);
}

// Two animated objects sharing one controller, each with a listener.
class AnimEventTest : public GameAnimationTest {
protected:
    // The clip lasts 0.5 s, and every animator made by Animated plays this same clip object, so
    // events added to it are shared.
    void SetUp() override {
        GameAnimationTest::SetUp();
        walk = std::make_shared<ui::AnimationClip>();
        walk->name = "Walk";
        walk->SetLength(0.5f);
        controller = std::make_shared<ui::AnimatorController>();
        controller->animationClips.push_back(walk);
    }
    ui::ClipAnimator* Animated(const std::string& name) {
        auto* obj = engine::SceneObject::Create(name);
        auto* a = obj->AddComponent<ui::ClipAnimator>();
        a->SetController(controller);
        return a;
    }
    std::shared_ptr<ui::AnimationClip> walk;
    std::shared_ptr<ui::AnimatorController> controller;
};

// The shared event fires for each animator that plays the clip, but a listener may answer only for
// its own object. Otherwise each count would be 2.
TEST_F(AnimEventTest, TwoListenersOnOneClipAreEachCalledOnce) {
    ui::ClipAnimator* a = Animated("A");
    ui::ClipAnimator* b = Animated("B");
    int heardA = 0, heardB = 0;
    std::string param;
    auto* la = AnimEventManager::GetListener(a->sceneObject());
    auto* lb = AnimEventManager::GetListener(b->sceneObject());
    EXPECT_EQ(AnimEventManager::GetListener(a->sceneObject()), la);
    auto [ok, key] = la->AddAnimEndEvent("Walk", [&](AnimEventArg e) {
        ++heardA;
        param = e->stringParameter;
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(key, "Walk_0.5");
    lb->AddAnimEndEvent("Walk", [&](AnimEventArg) { ++heardB; });
    EXPECT_EQ(walk->events.size(), 1u);  // one clip event, shared
    a->Play("Walk");
    b->Play("Walk");
    // Six frames make 0.6 s, just past the clip's end.
    for (int i = 0; i < 6; ++i) engine::Engine::Step(0.1f);
    EXPECT_EQ(heardA, 1);
    EXPECT_EQ(heardB, 1);
    EXPECT_EQ(param, "Walk_0.5");
}

// Both end handlers share the key Walk_0.5, so they add one clip event, and the one at 0.1 s adds
// the second. The first play gives 1 + 1 + 10 = 12. Removing the end event takes both end handlers
// away, and the second play adds only 10. The controller has no "Run" clip, so nothing is added
// for it.
TEST_F(AnimEventTest, EndEventsShareAKeyAndRemovingSilencesThem) {
    ui::ClipAnimator* a = Animated("A");
    auto* l = AnimEventManager::GetListener(a->sceneObject());
    int heard = 0;
    l->AddAnimEndEvent("Walk", [&](AnimEventArg) { ++heard; });
    l->AddAnimEndEvent("Walk", [&](AnimEventArg) { ++heard; });
    EXPECT_TRUE(l->AddEvent("Walk", 0.1f, [&](AnimEventArg) { heard += 10; }));
    EXPECT_FALSE(l->AddEvent("Run", 0.1f, [&](AnimEventArg) { heard += 100; }));
    EXPECT_EQ(std::get<1>(l->AddAnimEndEvent("Run", nullptr)), "");
    EXPECT_EQ(walk->events.size(), 2u);
    EXPECT_EQ(l->_eventsMap.size(), 2u);
    EXPECT_EQ(l->_eventsMap.at("Walk_0.1").arg0->time, 0.1f);
    a->Play("Walk");
    for (int i = 0; i < 6; ++i) engine::Engine::Step(0.1f);
    EXPECT_EQ(heard, 12);
    l->RemoveAnimEndEvent("Walk");
    a->Play("Walk");
    for (int i = 0; i < 6; ++i) engine::Engine::Step(0.1f);
    EXPECT_EQ(heard, 22);
}

TEST_F(AnimEventTest, TheAnimatorPosesItsObjectAsTheClipHasIt) {
    RegisterAnimationKinds();  // the client's property writer
    engine::ClipCurve x;
    x.propertyName = "m_LocalPosition.x";
    x.type = "Transform";
    // Each key holds time, value and the two tangents. Rising 5 in 0.5 s is a slope of 10, the
    // same as the tangents, so the curve is a straight line and gives 2.5 at 0.25 s.
    x.curve = engine::AnimationCurve({{0.0f, 0.0f, 10.0f, 10.0f}, {0.5f, 5.0f, 10.0f, 10.0f}});
    walk->curves.push_back(x);
    ui::ClipAnimator* a = Animated("A");
    a->Play("Walk");
    engine::Engine::Step(0.25f);
    EXPECT_NEAR(a->sceneObject()->transform().localPosition().x, 2.5f, 1e-4f);
    engine::Engine::Step(0.5f);  // past the end of a clip that does not loop: its last pose
    EXPECT_NEAR(a->sceneObject()->transform().localPosition().x, 5.0f, 1e-4f);
}

// The text has just enough digits to give the same float back: 0.1f needs one, a third needs
// eight. A fixed number of digits would change the keys.
TEST_F(AnimEventTest, KeysUseTheShortestTextOfTheTime) {
    EXPECT_EQ(AnimEventListener::Key("Walk", 1.0f), "Walk_1");
    EXPECT_EQ(AnimEventListener::Key("Walk", 0.1f), "Walk_0.1");
    EXPECT_EQ(AnimEventListener::Key("Walk", 1.0f / 3.0f), "Walk_0.33333334");
}

TEST_F(AnimEventTest, ScriptsAddEventsAndStartDrops) {
    ui::ClipAnimator* a = Animated("A");
    auto* item = engine::SceneObject::Create("Item");
    env->SetGlobal("obj", a->sceneObject());
    env->SetGlobal("item", item);
    // The names heard, ok, key and dropped are globals so that the later Eval calls can read them.
    // Both results of AddAnimEndEvent reach the script.
    Run("heard = {}\n"
        "local l = Client.AnimEventManager.GetListener(obj)\n"
        "ok, key = l:AddAnimEndEvent('Walk', function(e) heard[#heard + 1] = e.stringParameter end)\n"
        "dropped = 0\n"
        "Client.GameAnimationManager.Instance:PlayDropAnim(function() dropped = dropped + 1 end, item,"
        " {x = 0, y = 0, z = 0}, {x = 1, y = 0, z = 0}, 0.5, -8)");
    EXPECT_TRUE(Eval<bool>("return ok"));
    EXPECT_EQ(Eval<std::string>("return key"), "Walk_0.5");
    a->Play("Walk");
    // Ten frames make 1 s, enough for the 0.5 s clip and for the 0.5 s drop with its bounce.
    for (int i = 0; i < 10; ++i) engine::Engine::Step(0.1f);
    EXPECT_EQ(Eval<std::string>("return heard[1]"), "Walk_0.5");
    EXPECT_EQ(Eval<int>("return #heard"), 1);
    EXPECT_EQ(Eval<int>("return dropped"), 1);
}

}  // namespace
