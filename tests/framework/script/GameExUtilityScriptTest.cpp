// Every script function of GameExUtility, called the way the scripts call it: one table of cases,
// each a few Lua steps with engine frames between them and checks in Lua and on the native side.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/launch/ClientComponentTypes.h"
#include "framework/script/GameExUtility.h"
#include "platform/assets/Resources.h"
#include "platform/camera/FramingBody.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Clipboard.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/display/Display.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/tween/Tween.h"
#include "platform/ui/tween/TweenEngine.h"
#include "tests/support/HostLuaTest.h"
#include "tests/support/TempDir.h"

namespace {

using engine::SceneObject;

// A component no copy knows: cloning leaves it out.
class Marker : public engine::Component {};

// Declared ahead because ScriptCase names the fixture in its callbacks, while the fixture takes
// ScriptCase as its parameter.
class GameExUtilityScriptTest;

// One row of the table. Either callback may be null, and Play then skips it.
struct ScriptCase {
    const char* op;
    // Builds the native side and hands it to Lua as globals.
    std::function<void(GameExUtilityScriptTest&)> scene;
    // Lua steps; `frames` engine frames of `dt` seconds run between consecutive steps.
    std::vector<std::string> steps;
    // Frames run between steps, not before the first or after the last, so a row with a single
    // step never uses this or dt.
    int frames = 0;
    float dt = 0.25f;
    // Native checks once the last step ran.
    std::function<void(GameExUtilityScriptTest&)> after;
};

// Failures name the case, not its bytes.
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.op; }

class GameExUtilityScriptTest : public lktest::HostLuaTest, public testing::WithParamInterface<ScriptCase> {
public:
    void SetUp() override {
        HostLuaTest::SetUp();
        RegisterClientComponentTypes();
        // The coordinate cases depend on this size: 720 pixels over a camera view 10 units tall
        // give 72 pixels per unit.
        engine::Display::SetDevice(1280, 720);
        // The steps reach the functions under test through this global.
        Run("U = Client.GameEx.GameExUtility");
    }
    void TearDown() override {
        // The folder is a static setting, so it is cleared here or the next test would look in
        // this test's temporary directory.
        engine::Resources::folder.clear();
        HostLuaTest::TearDown();
    }
    template <typename T>
    void Global(const std::string& name, const T& value) {
        env->SetGlobal(name, value);
    }
    // Runs one row: the native scene first, then the steps with frames between them, then the
    // native checks. Steps are separate Lua chunks in one environment, so a value needed by a
    // later step has to be a global; a local ends with its step. That is why rows use "clone" and
    // "body" without "local".
    void Play(const ScriptCase& c) {
        if (c.scene) c.scene(*this);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            if (i > 0) StepFrames(c.frames, c.dt);
            Run(c.steps[i]);
        }
        if (c.after) c.after(*this);
    }
    using HostLuaTest::log;

    lktest::TempDir dir;
    // The tween's callbacks write here through a reference to the fixture, so the native checks
    // can see what happened between the Lua steps.
    std::vector<float> tweened;
    bool tweenCompleted = false;
    engine::Ref<SceneObject> kept;
    // Kept across frames so that the native checks can first assert that the camera still exists.
    engine::Ref<engine::VirtualCamera> vcam;
};

// An orthographic camera 10 units in front of the origin, 10 units tall on a 1280 x 720 screen:
// 72 pixels per world unit, the screen's centre on the origin.
engine::Camera* MakeCamera(const std::string& name) {
    auto* cam = SceneObject::Create(name)->AddComponent<engine::Camera>();
    cam->transform().SetPosition({0, 0, -10});
    return cam;
}

// A 100 x 100 rectangle around the origin.
ui::RectTransform* MakeRect(float scale = 1.0f) {
    // The scale changes how many pixels make one local unit: at 72 pixels per world unit, a scale
    // of 2 makes it 144.
    auto* rect = ui::RectTransform::Create("Panel");
    rect->SetSizeDelta({100, 100});
    rect->transform().SetLocalScale({scale, scale, 1});
    return rect;
}

// Each row becomes a test of its own, with a fresh fixture. A few results are easy to get wrong:
// ToLuaTable uses zero-based string keys, so the third item is under "2"; String2Char splits by
// character, not by byte; GetTimestamp reads its arguments as UTC+8, so 1970-01-01 08:00 is 0 and
// midnight is -8 * 3600 = -28800. An impossible date raises an error instead of rolling over.
const std::vector<ScriptCase> kCases = {
    {"CreateLuaTable", nullptr,
     {R"(local a, b = U.CreateLuaTable(), U.CreateLuaTable()
         assert(type(a) == "table" and next(a) == nil and a ~= b)
         a.x = 1; assert(b.x == nil))"}, 0, 0.25f, nullptr},
    {"ToLuaTable", nullptr,
     {R"(local e = {}
         local t = U.ToLuaTable({"a", e, 3})
         assert(t["0"] == "a" and t["1"] == e and t["2"] == 3)
         assert(t[1] == nil and t[0] == nil)
         local n = 0; for _ in pairs(t) do n = n + 1 end; assert(n == 3)
         assert(next(U.ToLuaTable({})) == nil))"}, 0, 0.25f, nullptr},
    {"String2Char", nullptr,
     {R"(local t = U.String2Char("abc")
         assert(#t == 3 and t[1] == "a" and t[2] == "b" and t[3] == "c")
         assert(next(U.String2Char("")) == nil and next(U.String2Char(nil)) == nil)
         local w = U.String2Char("云a朵")
         assert(#w == 3 and w[1] == "云" and w[2] == "a" and w[3] == "朵"))"}, 0, 0.25f, nullptr},
    {"CreateVector3Array", nullptr,
     {R"(local v = U.CreateVector3Array(3)
         assert(#v == 3)
         for i = 1, 3 do assert(v[i].x == 0 and v[i].y == 0 and v[i].z == 0) end
         assert(#U.CreateVector3Array(0) == 0)
         local ok, err = pcall(U.CreateVector3Array, -1)
         assert(not ok and err:find("negative")))"}, 0, 0.25f, nullptr},
    {"KillTween",
     [](GameExUtilityScriptTest& t) {
         // Held by a shared pointer, as Lua gets the same tween that the native side made.
         auto tween = std::make_shared<ui::Tween>(
             ui::TweenEngine::To(1.0f, [&t](float v) { t.tweened.push_back(v); }));
         // The flag tells a kill from a completion: KillTween must stop the tween without running
         // this.
         tween->OnComplete([&t] { t.tweenCompleted = true; });
         t.Global("tween", tween);
     },
     {"assert(tween:IsPlaying())",
      "U.KillTween(tween); U.KillTween(nil); assert(tween:IsKilled() and not tween:IsComplete())",
      "assert(not tween:IsPlaying())"},
     2,
     0.25f,
     [](GameExUtilityScriptTest& t) {
         // Two frames of play moved it; the two frames after the kill did not.
         ASSERT_FALSE(t.tweened.empty());
         EXPECT_LT(t.tweened.back(), 1.0f);
         // Three steps with two frames between them make four frames, but only the two before the
         // kill may add a value.
         EXPECT_LE(t.tweened.size(), 2u);
         EXPECT_FALSE(t.tweenCompleted);
         // The killed tween must also leave the engine's count, not merely stop moving.
         EXPECT_EQ(ui::TweenEngine::playingCount(), 0);
     }},
    {"SyncServerTime / GetServerTime",
     [](GameExUtilityScriptTest&) { engine::Time::timeScale = 0.0f; },
     {R"(U.SyncServerTime(1000)
         assert(U.ServerTime == 1000 and U.GetServerTime() == 1000))",
      // Ten frames of 0.25 s with the game clock paused.
      R"(assert(U.GetServerTime() == 1002.5, U.GetServerTime()))"},
     10,
     0.25f,
     [](GameExUtilityScriptTest&) { EXPECT_EQ(engine::Time::time, 0.0); }},
    {"GetTimestamp", nullptr,
     {R"(for _, c in ipairs({
             {{1970, 1, 1, 8, 0, 0}, 0}, {{1970, 1, 1, 9, 0, 0}, 3600}, {{1970, 1, 1, 0, 0, 0}, -28800},
             {{2000, 2, 29, 8, 0, 0}, 951782400}, {{2026, 12, 31, 23, 59, 59}, 1798732799}}) do
             local got = U.GetTimestamp(unpack(c[1]))
             assert(got == c[2], table.concat(c[1], ",") .. " gave " .. got)
         end
         for _, bad in ipairs({{2001, 2, 29, 0, 0, 0}, {2020, 13, 1, 0, 0, 0}, {2020, 1, 1, 24, 0, 0}}) do
             local ok, err = pcall(U.GetTimestamp, unpack(bad))
             assert(not ok and err:find("no such date"), table.concat(bad, ","))
         end)"}, 0, 0.25f, nullptr},
    {"ScreenPointToUILocalPoint",
     [](GameExUtilityScriptTest& t) {
         t.Global("cam", MakeCamera("Main Camera"));
         // At scale 2 the script's offset of 144 pixels is 144 / 72 = 2 world units, or 1 local
         // unit. The 72 pixels downwards are 1 world unit, or -0.5 local.
         t.Global("rect", MakeRect(2.0f));
         auto* side = MakeCamera("Side Camera");
         // Its rays run parallel to the rectangle and never meet it, so the conversion has to
         // return false with a zero point, just as it does for a missing camera or rectangle.
         side->transform().SetLocalEulerAngles({0, 90, 0});  // looks along the rectangle's plane
         t.Global("side", side);
     },
     {R"(local ok, p = U.ScreenPointToUILocalPoint(rect, 640, 360, cam)
         assert(ok and p.x == 0 and p.y == 0)
         -- 72 pixels per world unit; the rectangle is scaled by 2
         ok, p = U.ScreenPointToUILocalPoint(rect, 640 + 144, 360 - 72, cam)
         assert(ok and math.abs(p.x - 1) < 1e-4 and math.abs(p.y + 0.5) < 1e-4, p.x .. "," .. p.y)
         ok, p = U.ScreenPointToUILocalPoint(rect, 700, 400, nil)
         assert(not ok and p.x == 0 and p.y == 0)
         ok, p = U.ScreenPointToUILocalPoint(nil, 700, 400, cam)
         assert(not ok and p.x == 0 and p.y == 0)
         ok, p = U.ScreenPointToUILocalPoint(rect, 700, 400, side)
         assert(not ok and p.x == 0 and p.y == 0))"},
     0,
     0.25f,
     [](GameExUtilityScriptTest& t) {
         // Release mode: the missing arguments are not logged.
         EXPECT_FALSE(t.log().Contains("ScreenPointToUILocalPoint"));
     }},
    {"GetUIRectWorldCorners", [](GameExUtilityScriptTest& t) { t.Global("rect", MakeRect()); },
     {R"(local c = U.GetUIRectWorldCorners(rect)
         assert(#c == 4)
         local want = {{-50, -50}, {-50, 50}, {50, 50}, {50, -50}}
         for i = 1, 4 do assert(c[i].x == want[i][1] and c[i].y == want[i][2] and c[i].z == 0, i) end
         local z = U.GetUIRectWorldCorners(nil)
         assert(#z == 4)
         for i = 1, 4 do assert(z[i].x == 0 and z[i].y == 0 and z[i].z == 0) end)"}, 0, 0.25f, nullptr},
    {"CloneSceneObject",
     [](GameExUtilityScriptTest& t) {
         // Each part of this tree carries something the clone has to keep or drop: a moved
         // transform, a changed camera field, a component with no copy, a disabled component, an
         // inactive grandchild and a second child to show the order.
         SceneObject* hero = SceneObject::Create("Hero");
         hero->transform().SetPosition({1, 2, 3});
         hero->AddComponent<engine::Camera>()->orthographicSize = 7.0f;
         hero->AddComponent<Marker>();
         SceneObject* eye = SceneObject::Create("Eye", hero);
         eye->AddComponent<engine::Camera>()->SetEnabled(false);
         SceneObject::Create("Lid", eye)->SetActive(false);
         SceneObject::Create("Hand", hero);
         t.Global("hero", hero);
     },
     {R"lua(clone = U.CloneSceneObject(hero)
         assert(clone.name == "Hero(Clone)" and clone ~= hero)
         assert(U.CloneSceneObject(nil) == nil))lua",
      "assert(clone.name == 'Hero(Clone)')"},
     1,
     0.25f,
     [](GameExUtilityScriptTest& t) {
         // Looked up by name one frame after cloning, so the clone is shown to last beyond the
         // call that made it.
         SceneObject* clone = SceneObject::Find("Hero(Clone)");
         ASSERT_NE(clone, nullptr);
         EXPECT_EQ(clone->transform().position(), glm::vec3(1, 2, 3));
         ASSERT_NE(clone->GetComponent<engine::Camera>(), nullptr);
         EXPECT_EQ(clone->GetComponent<engine::Camera>()->orthographicSize, 7.0f);
         EXPECT_EQ(clone->GetComponent<Marker>(), nullptr);
         ASSERT_EQ(clone->childCount(), 2u);
         SceneObject* eye = clone->GetChild(0);
         EXPECT_EQ(eye->name(), "Eye");
         // Disabled and inactive states are copied at depth too, not just on the top object.
         EXPECT_FALSE(eye->GetComponent<engine::Camera>()->enabled());
         EXPECT_FALSE(eye->GetChild(0)->activeSelf());
         // The dump indents by four dashes per level and ends each component name with a bar.
         // Marker appears in the source's dump but not in the clone's. A count of 1 also shows
         // that cloning nil prints no dump of the source.
         EXPECT_EQ(t.log().CountExact("CloneSceneObject source:Hero"
                                      "\nname:【Hero】 scripts:【Camera|Marker|】"
                                      "\n----name:【Eye】 scripts:【Camera|】"
                                      "\n--------name:【Lid】 scripts:【】"
                                      "\n----name:【Hand】 scripts:【】"),
                   1);
         EXPECT_EQ(t.log().CountExact("CloneSceneObject clone:Hero(Clone)"
                                      "\nname:【Hero(Clone)】 scripts:【Camera|】"
                                      "\n----name:【Eye】 scripts:【Camera|】"
                                      "\n--------name:【Lid】 scripts:【】"
                                      "\n----name:【Hand】 scripts:【】"),
                   1);
         EXPECT_TRUE(t.log().Contains("component Marker has no copy and is left out"));
         // This comes from the CloneSceneObject(nil) call in the first step, which returns nil and
         // logs instead of raising an error.
         EXPECT_TRUE(t.log().Contains("CloneSceneObject target is null"));
     }},
    {"LoadVideoClip",
     [](GameExUtilityScriptTest& t) {
         engine::Resources::folder = (t.dir / "Resources").string();
         // Five characters, which is the byteSize the script expects.
         t.dir.Write("Resources/Video/intro.mp4", "12345");
         // This file really exists one level above the resource folder. The nil result for
         // "../outside" therefore means the path was refused, not that the file was missing.
         t.dir.Write("outside.mp4", "1");
         // Names the same clip that loads by its relative path, so nil here shows that absolute
         // paths are turned down as such.
         t.Global("absolute", (t.dir / "Resources/Video/intro").string());
     },
     {R"(local v = U.LoadVideoClip("Video/intro")
         assert(v and v.name == "intro" and v.byteSize == 5 and v.originalPath:find("intro.mp4$"))
         assert(U.LoadVideoClip("Video/outro") == nil)
         assert(U.LoadVideoClip("../outside") == nil and U.LoadVideoClip("Video/../../outside") == nil)
         assert(U.LoadVideoClip(absolute) == nil)
         assert(U.LoadVideoClip("") == nil and U.LoadVideoClip(nil) == nil))"}, 0, 0.25f, nullptr},
    {"CopyToClipborad", nullptr,
     {"Client.GameUtility.Clipboard('kept'); U.CopyToClipborad('dropped'); U.CopyToClipborad(nil)"},
     0,
     0.25f,
     [](GameExUtilityScriptTest&) { EXPECT_EQ(engine::Clipboard::GetText(), "kept"); }},
    {"QuitGame", nullptr, {"U.QuitGame()"}, 0, 0.25f,
     [](GameExUtilityScriptTest&) { EXPECT_TRUE(engine::Engine::QuitRequested()); }},
    {"AddCameraFramingBody / GetCameraBodyStage",
     [](GameExUtilityScriptTest& t) {
         auto* cam = SceneObject::Create("CM vcam")->AddComponent<engine::VirtualCamera>();
         t.vcam = cam;
         t.Global("vcam", cam);
         auto* target = SceneObject::Create("Target");
         // Off the origin on both axes, so a camera that does not follow cannot pass the position
         // check by chance.
         target->transform().SetPosition({3, 4, 0});
         t.Global("target", target);
     },
     {R"(assert(U.GetCameraBodyStage(vcam) == nil and U.GetCameraBodyStage(nil) == nil)
         body = U.AddCameraFramingBody(vcam)
         body.follow = target
         body.cameraDistance = 12
         assert(U.GetCameraBodyStage(vcam) == body and body.stage == 0))",
      "assert(#vcam:GetComponentPipeline() == 1)"},
     1,
     0.25f,
     [](GameExUtilityScriptTest& t) {
         ASSERT_TRUE(t.vcam);
         // The frame between the steps lets the body move the camera: it takes x and y from the
         // target and sits 12 units in front, 0 - 12 = -12 on z.
         EXPECT_EQ(t.vcam->transform().position(), glm::vec3(3, 4, -12));
     }},
    {"DestroyCameraStageComponent",
     [](GameExUtilityScriptTest& t) {
         auto* cam = SceneObject::Create("CM vcam")->AddComponent<engine::VirtualCamera>();
         // Two bodies of the same kind share a stage. The script destroys just the first, yet both
         // have to go, so removal works by stage and not by the single component passed in.
         cam->AddCameraComponent<engine::FramingBody>();
         cam->AddCameraComponent<engine::FramingBody>();
         t.vcam = cam;
         t.Global("vcam", cam);
         // This camera never gets a pipeline component, so it has nothing to remove when asked to
         // destroy one.
         t.Global("bare", SceneObject::Create("Bare vcam")->AddComponent<engine::VirtualCamera>());
         auto* other = SceneObject::Create("Other vcam")->AddComponent<engine::VirtualCamera>();
         // Belongs to another camera. Asking the bare camera to destroy it must leave it enabled
         // and in place.
         t.Global("foreign", other->AddCameraComponent<engine::FramingBody>());
     },
     {R"(local list = vcam:GetComponentPipeline()
         assert(#list == 2)
         U.DestroyCameraStageComponent(vcam, list[1])
         assert(U.GetCameraBodyStage(vcam) == nil and #vcam:GetComponentPipeline() == 0)
         assert(not list[1].enabled and not list[2].enabled)
         U.DestroyCameraStageComponent(bare, foreign)
         U.DestroyCameraStageComponent(nil, foreign)
         assert(foreign.enabled and #bare:GetComponentPipeline() == 0))",
      "assert(#vcam:GetComponentPipeline() == 0 and foreign.enabled)"},
     1,
     0.25f,
     [](GameExUtilityScriptTest& t) {
         ASSERT_TRUE(t.vcam);
         // In the first step the bodies are already disabled and out of the pipeline. A frame
         // later the object that held them has no components left.
         EXPECT_TRUE(t.vcam->pipelineObject()->components().empty());
         // Asking for a removal must not create a pipeline object under a camera that had none.
         EXPECT_EQ(SceneObject::Find("Bare vcam")->childCount(), 0u);
     }},
};

// Built on the plain engine fixture, since the Lua fixture would supply an environment and hide
// the case below.
class GameExUtilityNoHostTest : public lktest::EngineTest {};

TEST_F(GameExUtilityNoHostTest, TablesWaitForTheLuaHostAndNeverStartOne) {
    // With no host there is no environment to make a table in, so an invalid handle comes back and
    // no host is created to serve the call.
    EXPECT_FALSE(GameEx::GameExUtility::CreateLuaTable().Valid());
    // Asked through ExistingInstance, because the check must not bring the host into being itself.
    // The search by object name confirms it from the scene's side.
    EXPECT_EQ(LuaScriptManager::ExistingInstance(), nullptr);
    EXPECT_EQ(SceneObject::Find("LuaScriptManager"), nullptr);
}

TEST_P(GameExUtilityScriptTest, WorksThroughItsLuaFace) { Play(GetParam()); }

// GoogleTest accepts just letters, digits and underscores in a parameter name, so the rest is
// dropped: "SyncServerTime / GetServerTime" becomes "SyncServerTimeGetServerTime". Two rows whose
// ops differ only in punctuation would clash, as names have to be unique.
std::string CaseName(const testing::TestParamInfo<ScriptCase>& info) {
    std::string name;
    for (const char* p = info.param.op; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
}

// kCases is defined above in the same file, so it is already filled when this registration reads
// it.
INSTANTIATE_TEST_SUITE_P(EveryScriptFunction, GameExUtilityScriptTest, testing::ValuesIn(kCases), CaseName);

}  // namespace
