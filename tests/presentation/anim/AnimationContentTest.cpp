// Animation and story content as it ships: packed into bundles, loaded by the asset-bundle
// manager, and instantiated from templates whose fields name the controller, sprites and timeline.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/assets/TemplateAssetResolvers.h"
#include "framework/launch/ClientComponentTypes.h"
#include "platform/anim/Animation.h"
#include "platform/anim/PlayableDirector.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/anim/QVAnimator.h"
#include "presentation/story/StoryController.h"
#include "tests/framework/assets/ManagerTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Runs real content through packing, loading and instantiation, so these tests depend on the files
// in the content folder: a change to the mill or the intro there can change the expected values
// here.
class AnimationContentTest : public lktest::ManagerTest {
protected:
    // The order matters: component types and asset resolvers are registered before a template is
    // instantiated, and every file is added and every bundle declared before PackAndBoot() packs
    // them.
    void SetUp() override {
        ManagerTest::SetUp();
        RegisterClientComponentTypes();
        InstallTemplateAssetResolvers();
        const fs::path shipped = fs::path(LK_SOURCE_DIR) / "content";
        // Takes the entries directly inside each folder, without descending further, and keeps
        // their folder-relative paths as asset paths.
        for (const char* folder : {"Map/Buildings/Mill", "Story/Intro"})
            for (const auto& e : fs::directory_iterator(shipped / folder))
                content.Add(std::string(folder) + "/" + e.path().filename().string(), lktest::ReadFile(e.path()));
        content.Declare(R"({"bundles": {"Map/Buildings": [], "Story": [], "Clips": []}})");
        // A clip written for the test. Over one second Flag rises from 0 to 2 and fades from
        // opaque to clear, with one event halfway, so every value at the middle is easy to work
        // out.
        content.Add("Clips/Wave.anim", R"({"frameRate": 10, "loop": true, "curves": [
            {"path": "Flag", "property": "m_LocalPosition.y", "keys": [[0, 0], [1, 2]]},
            {"path": "Flag", "property": "m_Color.a", "type": "SpriteRenderer", "keys": [[0, 1], [1, 0]]}],
            "events": [{"time": 0.5, "functionName": "OnWave", "stringParameter": "half"}]})");
        PackAndBoot();
    }
    // Gives null when the asset does not load or is no template, which is why the callers assert
    // on the result before using it.
    engine::SceneObject* Instantiate(const std::string& path) {
        auto t = engine::AssetAs<engine::ObjectTemplate>(LoadNow(path, engine::AssetType::ObjectTemplate));
        return t ? t->Instantiate() : nullptr;
    }
};

TEST_F(AnimationContentTest, TheShippedMillGoesFromIdleToWork) {
    engine::SceneObject* mill = Instantiate("Map/Buildings/Mill/Mill.prefab");
    ASSERT_NE(mill, nullptr);
    auto* animator = mill->GetComponent<GameEx::QVAnimator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->GetRuntimeController(), nullptr);
    EXPECT_EQ(animator->GetRuntimeController()->StateList.size(), 2u);
    auto* base = mill->FindChild("Base")->GetComponent<render::SpriteRenderer>();
    auto* sails = mill->FindChild("Sails")->GetComponent<render::SpriteRenderer>();
    ASSERT_NE(base->sprite, nullptr);
    // Checked before any state is played, so this sprite comes from the template's own field and
    // not from the animator.
    EXPECT_EQ(base->sprite->name, "mill_0");
    animator->Play("Idle");
    StepFrames(1);
    ASSERT_NE(sails->sprite, nullptr);
    EXPECT_EQ(sails->sprite->name, "mill_0");
    // The limit of 60 makes a missing transition fail the test instead of looping for ever.
    EXPECT_TRUE(StepUntil([&] { return animator->CurState() == "Work"; }, 60));
    EXPECT_EQ(sails->sortingOrder, 3);
    StepFrames(2);
    // Which of the two frames shows depends on where in a step the transition fell, so both are
    // accepted.
    EXPECT_TRUE(sails->sprite->name == "mill_2" || sails->sprite->name == "mill_3") << sails->sprite->name;
    EXPECT_TRUE(animator->IsPlaying());
    // Covers the whole run: a warning from loading, resolving or playing fails the test even if
    // the sprites look right.
    EXPECT_EQ(log().Count(engine::LogType::Warning), 0);
}

TEST_F(AnimationContentTest, TheShippedStoryResolvesItsTimelineAndReferences) {
    engine::SceneObject* story = Instantiate("Story/Intro/Intro.prefab");
    ASSERT_NE(story, nullptr);
    auto* director = story->GetComponent<engine::PlayableDirector>();
    ASSERT_NE(director, nullptr);
    ASSERT_NE(director->playableAsset, nullptr);
    EXPECT_EQ(director->playableAsset->tracks.size(), 2u);
    EXPECT_DOUBLE_EQ(director->duration(), 0.75);
    // The reference must lead to the child of this instance, so it is compared by pointer with
    // what the instance itself finds.
    EXPECT_EQ(director->GetReferenceValue("OwlPath"), story->FindChild("OwlPath"));
    EXPECT_FALSE(director->playOnAwake);  // the story controller leaves starting to the scripts
    // Gives the director the chance to start by itself; no graph afterwards means that it did not.
    StepFrames(2);
    EXPECT_FALSE(director->HasGraph());
}

// Poses the clip's curves through the key-frame paths and calls its events' messages.
TEST_F(AnimationContentTest, EngineClipsSampleAndRaiseEvents) {
    auto clip = engine::AssetAs<engine::AnimationClip>(LoadNow("Clips/Wave.anim", engine::AssetType::AnimationClip));
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    auto* root = engine::SceneObject::Create("Pole");
    auto* flag = engine::SceneObject::Create("Flag", root);
    auto* r = flag->AddComponent<render::SpriteRenderer>();
    // Frame 5 at 10 frames per second is 0.5 s, the middle of both curves: y is 1 and alpha 0.5.
    // The path "Flag" is resolved from the object passed in.
    clip->SampleFrame(root, 5);
    EXPECT_FLOAT_EQ(flag->transform().localPosition().y, 1.0f);
    EXPECT_FLOAT_EQ(r->color.a, 0.5f);

    auto* ani = root->AddComponent<engine::Animation>();
    std::vector<std::string> heard;
    ani->RegisterMessage("OnWave", [&](const std::string& text) { heard.push_back(text); });
    ani->AddClip(clip, "Wave");
    // Play() without a name plays this default clip; AddClip() makes it known under the name that
    // GetState() uses below.
    ani->clip = clip;
    ani->playAutomatically = false;
    ani->Play();
    // Twelve steps make 1.2 s, so the clip wraps once and passes the event at 0.5 s a single time;
    // the next would come at 1.5 s.
    for (int i = 0; i < 12; ++i) engine::Engine::Step(0.1f);
    EXPECT_EQ(heard, (std::vector<std::string>{"half"}));
    EXPECT_TRUE(ani->isPlaying());
    ani->cullingType = engine::AnimationCullingType::BasedOnRenderers;
    r->SetVisible(false);  // no renderer of the pole is seen: no advance
    // Compared exactly below, since a clip that is held must not move at all.
    const float t = ani->GetState("Wave")->time;
    engine::Engine::Step(0.1f);
    EXPECT_EQ(ani->GetState("Wave")->time, t);
    r->SetVisible(true);
    engine::Engine::Step(0.1f);
    EXPECT_NE(ani->GetState("Wave")->time, t);
}

}  // namespace
