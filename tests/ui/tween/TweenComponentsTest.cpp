/*
 * Checks the tween components alone, in groups under TweenPlaying, through JSON templates and from
 * Lua. A component holds the start, end and timing of one tween; TweenPlaying gathers those below
 * it by tweenGroup and plays a group as one sequence with a shared completion callback. Start
 * values apply as soon as a tween is played, and StepFrames then advances time by fixed steps so
 * that values can be checked midway. The last test also replaces the Lua environment while a group
 * is still playing.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "framework/launch/ClientComponentTypes.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/tween/TweenEngine.h"
#include "tests/platform/ui/UiFixture.h"
#include "tests/support/BindingsFixture.h"
#include "ui/tween/TweenAlpha.h"
#include "ui/tween/TweenColor.h"
#include "ui/tween/TweenFade.h"
#include "ui/tween/TweenFillCount.h"
#include "ui/tween/TweenPlaying.h"
#include "ui/tween/TweenRotation.h"
#include "ui/tween/TweenScale.h"
#include "ui/tween/UIBaseAnimation.h"

using namespace UITweens;
using nlohmann::json;

namespace {

class TweenComponentsTest : public lktest::WithBindings<lktest::UiTest> {
protected:
    engine::SceneObject* Element(const std::string& name, engine::SceneObject* parent = nullptr) {
        return ui::RectTransform::Create(name, parent)->sceneObject();
    }
    // Adds a child with one tween in the given group. Start, end and delay keep the component's
    // defaults, so a test sets these itself when it checks values; several members may share a
    // group and therefore a child name.
    template <typename T>
    T* Member(engine::SceneObject* parent, int group, float duration) {
        auto* t = Element("m" + std::to_string(group), parent)->AddComponent<T>();
        t->tweenGroup = group;
        t->duration = duration;
        return t;
    }
};

TEST_F(TweenComponentsTest, GroupsAreSortedByIdAndPlayedAsOneSequence) {
    auto* win = Element("Win");
    auto* player = win->AddComponent<TweenPlaying>();
    // The groups are created in the order 2, 0, 0, 1 so that the sorted result cannot come from
    // creation order.
    Member<TweenScale>(win, 2, 1.0f);
    auto* a = Member<TweenScale>(win, 0, 0.5f);
    a->to = glm::vec3(1.0f);
    auto* b = Member<TweenScale>(win, 0, 0.25f);
    // Delay and duration add up within the sequence: 0.25 + 0.25 = 0.5 s, the same end as the
    // undelayed member of 0.5 s.
    b->delay = 0.25f;
    Member<TweenScale>(win, 1, 1.0f);
    player->FindTweenerSetting();
    ASSERT_EQ(player->_TweenGroup.size(), 3u);
    EXPECT_EQ(player->_TweenGroup[0].GroupID, 0);
    EXPECT_EQ(player->_TweenGroup[1].GroupID, 1);
    EXPECT_EQ(player->_TweenGroup[2].GroupID, 2);
    EXPECT_EQ(player->_TweenGroup[0].TweenerArray.size(), 2u);

    int done = 0;
    player->TweenPlay(0, false, [&] { ++done; });
    EXPECT_EQ(player->_sequence.memberCount(), 2);
    StepFrames(1, 0.25f);
    EXPECT_NEAR(a->sceneObject()->transform().localScale().x, 0.5f, 1e-4f);
    StepFrames(1, 0.25f);
    EXPECT_EQ(done, 1);  // the delayed member ended with the longest, at 0.5 s
    EXPECT_FALSE(player->_sequence.IsActive());
}

TEST_F(TweenComponentsTest, PlayByArrayKeepsOneSequencePerGroupAndStopAnimKillsThem) {
    auto* win = Element("Win");
    auto* player = win->AddComponent<TweenPlaying>();
    Member<TweenScale>(win, 0, 1.0f);
    Member<TweenScale>(win, 3, 1.0f);
    // No member has group 9, so that id yields no sequence and the array holds two entries for
    // three requested ids. The entries follow one another without gaps, so an index here is not a
    // group id.
    player->TweenPlayByArray({3, 0, 9});
    ASSERT_EQ(player->_sequenceArray.size(), 2u);
    EXPECT_TRUE(player->_sequenceArray[0].IsPlaying());
    player->StopAnim();
    EXPECT_FALSE(player->_sequenceArray[0].IsActive());
    EXPECT_FALSE(player->_sequenceArray[1].IsActive());
    EXPECT_EQ(ui::TweenEngine::activeCount(), 0);
}

TEST_F(TweenComponentsTest, BindTweenCallbackReachesOnlyARunningSequence) {
    auto* win = Element("Win");
    auto* player = win->AddComponent<TweenPlaying>();
    Member<TweenScale>(win, 0, 0.25f);
    int late = 0, bound = 0;
    player->BindTweenCallback(0, [&] { ++late; });  // never played: nothing to bind
    // Each play makes a new sequence, and BindTweenCallback attaches to the one running at that
    // time. The callback bound next therefore fires for this run and not for the later ones, which
    // is why bound stays at 1 to the end.
    player->TweenPlay(0);
    player->BindTweenCallback(0, [&] { ++bound; });
    StepFrames(2, 0.25f);
    EXPECT_EQ(bound, 1);
    player->BindTweenCallback(0, [&] { ++late; });  // finished and gone
    player->TweenPlay(0);
    player->TweenKill(0);
    player->BindTweenCallback(0, [&] { ++late; });  // killed
    player->TweenPlay(0);  // a new sequence must not inherit any of them
    StepFrames(2, 0.25f);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(bound, 1);
}

TEST_F(TweenComponentsTest, ReverseScaleRunsBackForRectangleAndPlainTargets) {
    for (bool rect : {true, false}) {
        engine::SceneObject* obj = rect ? Element("Rect") : engine::SceneObject::Create("Plain");
        auto* s = obj->AddComponent<TweenScale>();
        s->to = glm::vec3(1.0f);
        s->duration = 0.5f;
        int raised = 0;
        s->nexaEvent.AddListener([&] { ++raised; });
        // Reverse swaps the roles of the two values: the scale jumps to 1 at once, passes 0.5
        // after half of the 0.5 s and ends at the default start of 0. The completion event is
        // raised in this direction too.
        s->PlayReverse();
        EXPECT_EQ(obj->transform().localScale(), glm::vec3(1.0f));
        StepFrames(1, 0.25f);
        EXPECT_NEAR(obj->transform().localScale().x, 0.5f, 1e-4f);
        StepFrames(1, 0.25f);
        EXPECT_EQ(obj->transform().localScale(), glm::vec3(0.0f));
        EXPECT_EQ(raised, 1);
    }
}

TEST_F(TweenComponentsTest, FillCountNeedsAFilledImageFoundAtRunTime) {
    auto* obj = Element("Bar");
    auto* fill = obj->AddComponent<TweenFillCount>();
    EXPECT_FALSE(fill->TweenPlay(true).IsActive());  // no image yet
    auto* image = obj->AddComponent<ui::Image>();
    EXPECT_FALSE(fill->TweenPlay(true).IsActive());  // not of the filled type
    // The refused plays must leave the image untouched; a start value applied before the type
    // check would have set the fill to 0.
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    image->SetType(ui::ImageType::Filled);
    fill->duration = 0.5f;
    // The same component now succeeds without being added again, because the image and its type
    // are looked up on each play. The start value 0 shows before the first frame.
    EXPECT_TRUE(fill->TweenPlay(true).IsPlaying());
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
    StepFrames(1, 0.25f);
    EXPECT_NEAR(image->fillAmount(), 0.5f, 1e-4f);
}

TEST_F(TweenComponentsTest, ColourFadeAndRotationReachTheirTargets) {
    auto* obj = Element("El");
    auto* image = obj->AddComponent<ui::Image>();
    auto* group = obj->AddComponent<ui::CanvasGroup>();
    auto* color = obj->AddComponent<TweenColor>();
    color->from = {1, 0, 0, 1};
    color->to = {0, 0, 1, 1};
    color->duration = 0.5f;
    auto* fade = obj->AddComponent<TweenFade>();
    fade->from = 0.0f;
    fade->to = 1.0f;
    fade->duration = 0.5f;
    auto* turn = obj->AddComponent<TweenRotation>();
    turn->to = {0, 0, 90};
    turn->duration = 0.5f;
    // This long fade stands in for a tween started elsewhere on the same image. Left running, it
    // would keep writing the alpha while the colour tween writes the whole colour.
    ui::Tween first = ui::TweenEngine::Fade(*image, 0.0f, 5.0f);
    color->PlayForward();
    EXPECT_FALSE(first.IsActive());  // earlier tweens of the graphic are killed
    // The canvas group is a separate target, so this fade leaves the colour tween of the image
    // running, as the values after 0.25 s show. Fading towards alpha 1 turns pointer blocking on.
    fade->PlayForward();
    EXPECT_TRUE(group->blocksRaycasts());
    turn->PlayForward();
    StepFrames(1, 0.25f);
    EXPECT_NEAR(image->color().r, 0.5f, 1e-4f);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(obj->transform().localEulerAngles().z, 45.0f, 1e-2f);
    // The switch happens when the tween starts and not when alpha reaches 0, so a dialog that is
    // fading out stops catching pointers at once.
    fade->PlayReverse();  // towards alpha 0: pointers pass through
    EXPECT_FALSE(group->blocksRaycasts());
}

TEST_F(TweenComponentsTest, AlphaAndColourTweensDriveARawImageWhenThereIsNoImage) {
    auto* obj = Element("Portrait");
    auto* raw = obj->AddComponent<ui::RawImage>();
    raw->SetColor({0, 1, 0, 0.8f});
    auto* alpha = obj->AddComponent<TweenAlpha>();  // enabling reads the current alpha
    EXPECT_FLOAT_EQ(alpha->from, 0.8f);
    // The end value and duration are set after AddComponent, while the start stays as enabling
    // read it: half of the way from 0.8 to 0 gives the 0.4 expected below.
    alpha->to = 0.0f;
    alpha->duration = 0.5f;
    EXPECT_TRUE(alpha->TweenPlay(true).IsPlaying());
    StepFrames(1, 0.25f);
    EXPECT_NEAR(raw->color().a, 0.4f, 1e-4f);
    EXPECT_FLOAT_EQ(raw->color().g, 1.0f);

    auto* color = obj->AddComponent<TweenColor>();
    // Enabling the colour tween reads the current colour as its start, including the alpha that
    // the running tween has brought to 0.4.
    EXPECT_NEAR(color->from.a, 0.4f, 1e-4f);
    color->from = {1, 0, 0, 1};
    color->to = {0, 0, 1, 1};
    color->duration = 0.5f;
    // Passing false plays from the end value back, so blue shows at once and red is at 0.5
    // halfway. Alpha is 1 at both ends; a surviving alpha tween would pull it below that.
    EXPECT_TRUE(color->TweenPlay(false).IsPlaying());  // kills the alpha tween of the same graphic
    EXPECT_EQ(raw->color(), glm::vec4(0, 0, 1, 1));
    StepFrames(1, 0.25f);
    EXPECT_NEAR(raw->color().r, 0.5f, 1e-4f);
    EXPECT_NEAR(raw->color().a, 1.0f, 1e-4f);

    // An image on the same object comes first.
    auto* other = Element("Both");
    // The raw image has alpha 1 and is added first, so the 0.2 read below proves that the choice
    // goes by type and not by the order of adding.
    other->AddComponent<ui::RawImage>()->SetColor({1, 1, 1, 1});
    auto* image = other->AddComponent<ui::Image>();
    image->SetColor({1, 1, 1, 0.2f});
    EXPECT_FLOAT_EQ(other->AddComponent<TweenAlpha>()->from, 0.2f);
}

TEST_F(TweenComponentsTest, TemplatesNameTheTweenComponents) {
    // Registration has to come first, since the lookups, creation and field reading below go
    // through the registry by type name.
    RegisterClientComponentTypes();
    auto* obj = Element("Dialog");
    for (const char* name : {"TweenPlaying", "TweenAlpha", "TweenColor", "TweenFade", "TweenFillCount",
                             "TweenPosition", "TweenRotation", "TweenScale", "PlayAnimator", "UIBaseAnimation"})
        EXPECT_TRUE(engine::ComponentRegistry::IsRegistered(name)) << name;
    auto* player = static_cast<TweenPlaying*>(engine::ComponentRegistry::Create("TweenPlaying", obj));
    obj->AddComponent<ui::Image>();
    auto* c = engine::ComponentRegistry::Create("TweenAlpha", obj);
    // Template values arrive as plain JSON: the loop type is given by its enumerator name, and the
    // curve is an array of time and value objects, one per key, hence the length of 2.
    json fields{{"from", 0}, {"to", 1}, {"duration", 0.3}, {"delay", 0.1}, {"tweenGroup", 2},
                {"ignoreTimeScale", false}, {"loopType", "Yoyo"},
                {"animationCurve", {{{"time", 0}, {"value", 0}}, {{"time", 1}, {"value", 1}}}}};
    engine::ComponentRegistry::ReadFields("TweenAlpha", *c, engine::TemplateFields(fields, obj));
    auto* fade = static_cast<TweenAlpha*>(c);
    EXPECT_FLOAT_EQ(fade->duration, 0.3f);
    EXPECT_FLOAT_EQ(fade->delay, 0.1f);
    EXPECT_EQ(fade->tweenGroup, 2);
    EXPECT_FALSE(fade->ignoreTimeScale);
    EXPECT_EQ(fade->loopType, ui::LoopType::Yoyo);
    EXPECT_EQ(fade->animationCurve.length(), 2u);
    // The group maximum covers the duration alone: the member also has a delay of 0.1 s, yet the
    // result is 0.3 and not 0.4. The tween sits on the player's own object, which is searched as
    // well.
    EXPECT_FLOAT_EQ(player->GetTweenGroupMaxDuration(2), 0.3f);
}

TEST_F(TweenComponentsTest, ScriptsPlayGroupsAndTheirCallbacksDieWithTheEnvironment) {
    auto* win = Element("Win");
    auto* player = win->AddComponent<TweenPlaying>();
    auto* pop = Member<TweenScale>(win, 0, 0.5f);
    auto* page = win->AddComponent<UIBaseAnimation>();
    int opened = 0;
    page->onOpen.AddListener([&] { ++opened; });
    env->SetGlobal("player", player);
    env->SetGlobal("page", page);
    // The cast hands Lua the base type, so this checks that the tween handle is reachable through
    // TweenerSetting and not just through TweenScale.
    env->SetGlobal("pop", static_cast<TweenerSetting*>(pop));
    Run("done = 0\n"
        "player:TweenPlay(0, false, function() done = done + 1 end)\n"
        "page:OnPageOpend()\n"
        "maxd = player:GetTweenGroupMaxDuration(0)\n"
        "playing = pop.tween:IsPlaying()");
    EXPECT_EQ(opened, 1);
    EXPECT_FLOAT_EQ(Eval<float>("return maxd"), 0.5f);
    EXPECT_TRUE(Eval<bool>("return playing"));
    StepFrames(2, 0.25f);
    EXPECT_EQ(Eval<int>("return done"), 1);
    // The handle stays usable for scripts after its tween has ended and simply answers false.
    EXPECT_FALSE(Eval<bool>("return pop.tween:IsPlaying()"));

    Run("player:TweenPlay(0, false, function() done = done + 1 end)");
    // The running sequence still holds a callback into the old environment. When the group
    // completes after 0.5 s, that callback has to be skipped without an error, while the sequence
    // itself still runs to its end and leaves no active tween behind.
    env.reset();  // the scripts' environment is rebuilt while the group plays
    env = lktest::NewEnv();
    RegisterAllBindings(*env);
    StepFrames(2, 0.25f);
    EXPECT_EQ(log().Count(engine::LogType::Error) + log().Count(engine::LogType::Exception), 0);
    EXPECT_EQ(ui::TweenEngine::activeCount(), 0);
}

}  // namespace
