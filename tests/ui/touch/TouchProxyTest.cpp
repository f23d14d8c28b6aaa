/*
 * Drives TouchProxy with simulated fingers and checks what Lua scripts hear from it. Input calls
 * set the finger state, a Frame or an engine step lets the proxy process it, and the recorder
 * script turns callbacks into text lines that Take returns and clears. The expected strings
 * therefore pin the order, number and fields of the callbacks since the previous Take. The fixture
 * camera maps world units to pixels, so colliders and fingers share the same coordinates.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "tests/support/HostLuaTest.h"
#include "tests/support/PointerFixture.h"
#include "ui/touch/TouchProxy.h"

namespace {

// The scripts' view: each callback writes one line "<name> <fields>" into `calls`.
const char* kRecorder = R"(
calls = {}
local function f(v) return string.format('%g', v) end
local function rec(name)
  return function(e)
    local hits = e.hitList and #e.hitList or -1
    calls[#calls + 1] = string.format('%s pos=%s,%s per=%s,%s off=%s,%s dis=%s made=%s hits=%d t=%s', name,
      f(e.Position.x), f(e.Position.y), f(e.PerFrameOffest.x), f(e.PerFrameOffest.y), f(e.Offest.x),
      f(e.Offest.y), f(e.DisOffest), tostring(e.isMakeUpFrame), hits, f(e.ClickTime))
  end
end
LuaTouchDragBegin = rec('begin')
LuaTouchDrag = rec('drag')
LuaTouchDragEnd = rec('end')
LuaTouchPinchIn = rec('in')
LuaTouchPinchOut = rec('out')
function take()
  local s = table.concat(calls, '\n')
  calls = {}
  return s
end
)";

class TouchProxyTest : public lktest::WithPointer<lktest::HostLuaTest> {
protected:
    void SetUp() override {
        WithPointer::SetUp();
        // The recorder has to run before InitLuaCallbacks below, because the proxy picks up the
        // LuaTouch globals by name at that moment. In its lines hits=0 means an empty list, while
        // -1 would mean an event without a list.
        Run(kRecorder);
        // A camera showing the screen one world unit per pixel.
        auto* camObj = engine::SceneObject::Create("MapCamera");
        cam = camObj->AddComponent<engine::Camera>();
        // This is half the view height: 360 gives 720 units from top to bottom, and with the
        // camera at y 360 the view covers 0 to 720.
        cam->orthographicSize = 360.0f;
        camObj->transform().SetPosition({640.0f, 360.0f, -10.0f});
        proxy = TouchProxy::Instance();
        env->SetGlobal("camera", cam);
        Run("Client.TouchProxy.Instance:InitLuaCallbacks()\nClient.TouchProxy.Instance:SetCamera(camera)");
    }
    std::string Take() { return Eval<std::string>("return take()"); }
    physics2d::BoxCollider2D* Collider(glm::vec2 centre, glm::vec2 size, int layer) {
        auto* o = engine::SceneObject::Create("Collider");
        o->SetLayer(layer);
        o->transform().SetPosition({centre, 0.0f});
        auto* c = o->AddComponent<physics2d::BoxCollider2D>();
        c->size = size;
        return c;
    }

    engine::Camera* cam = nullptr;
    TouchProxy* proxy = nullptr;
};

TEST_F(TouchProxyTest, ATapGivesBeginAndEndWithNoDragAndZeroOffsets) {
    input->Down(0, {100, 100});
    Frame();
    // The move of 5 and -4 is about 6.4 pixels long, under the ten-pixel limit, so no drag line
    // appears, yet the end still reports the moved position.
    input->Move(0, {105, 96});
    Frame();
    input->Up(0);
    Frame();
    EXPECT_EQ(Take(),
              "begin pos=100,100 per=0,0 off=0,0 dis=0 made=false hits=0 t=0\n"
              "end pos=105,96 per=0,0 off=0,0 dis=0 made=false hits=0 t=0.03125");
}

TEST_F(TouchProxyTest, TheFirstDragStepComesPastTenPixelsAndTheEndReportsTheWholeMove) {
    input->Down(0, {100, 100});
    Frame();
    input->Move(0, {110, 100});  // exactly 10: not yet
    Frame();
    // The first step is measured from the press, 110.5 - 100 = 10.5. The next one counts from
    // here, 125 - 110.5 = 14.5, and the end callback repeats that last step in its per field.
    input->Move(0, {110.5f, 100});
    Frame();
    input->Move(0, {125, 106});
    Frame();
    input->Up(0);
    Frame();
    EXPECT_EQ(Take(),
              "begin pos=100,100 per=0,0 off=0,0 dis=0 made=false hits=0 t=0\n"
              "drag pos=110.5,100 per=10.5,0 off=0,0 dis=0 made=false hits=0 t=0\n"
              "drag pos=125,106 per=14.5,6 off=0,0 dis=0 made=false hits=0 t=0\n"
              "end pos=125,106 per=14.5,6 off=25,0 dis=0 made=false hits=0 t=0.0625");
}

TEST_F(TouchProxyTest, AFingerThatGoesDownOverTheUiGivesNoCallbackAtAll) {
    Box("Window", {100, 100}, {200, 200});
    input->Down(0, {100, 100});
    Frame();
    input->Move(0, {150, 150});
    Frame();
    input->Up(0);
    Frame();
    EXPECT_EQ(Take(), "");
}

TEST_F(TouchProxyTest, ASecondFingerEndsTheDragOnceThenPinchStepsFollow) {
    input->Down(0, {100, 100});
    Frame();
    input->Move(0, {100, 130});
    Frame();
    Take();
    input->Down(1, {200, 130});
    Frame();  // the drag ends; the pinch takes its baseline, no callback
    // The dis field is the old finger distance minus the new one: 100 - 120 = -20 gives an out
    // step here, and 120 - 110 = 10 gives an in step after the next move.
    input->Move(1, {220, 130});
    Frame();
    input->Move(1, {210, 130});
    Frame();
    // A change of zero is still reported because a finger moved, and it counts as an in step.
    input->Move(1, {100, 240});  // moved, the distance stays 110
    Frame();
    input->Down(2, {500, 500});  // a third finger finds no slot
    input->Move(1, {100, 250});
    Frame();
    EXPECT_EQ(Take(),
              "end pos=100,130 per=0,30 off=0,0 dis=0 made=false hits=0 t=0\n"
              "out pos=100,130 per=0,30 off=0,0 dis=-20 made=false hits=0 t=0\n"
              "in pos=100,130 per=0,30 off=0,0 dis=10 made=false hits=0 t=0\n"
              "in pos=100,130 per=0,30 off=0,0 dis=0 made=false hits=0 t=0\n"
              "out pos=100,130 per=0,30 off=0,0 dis=-10 made=false hits=0 t=0");
}

TEST_F(TouchProxyTest, AHitchFrameReportsMadeUpStepsWithTheHitsAlongTheWay) {
    Collider({138, 100}, {4, 4}, 9);   // under the made-up step
    Collider({138, 100}, {4, 4}, 0);   // not on the proxy's layers
    Collider({160, 100}, {4, 4}, 18);  // under the finger at the end
    Run("Client.TouchProxy.Instance:SetMoveRayRaycast(true)");
    input->Down(0, {100, 100});
    Frame();
    input->Move(0, {130, 100});
    Frame();
    Take();
    input->Move(0, {160, 100});
    // The two colliders at x 138 span 136 to 140, between the old finger position 130 and the new
    // one 160, so the ray of the made-up step is the one that meets them. The one on layer 0 is
    // filtered out, which leaves hits=1. Both lines carry the real position and the full step of
    // 30, so scripts tell them apart by isMakeUpFrame.
    engine::Engine::Step(0.06f);  // 3.6 nominal frames: one made-up step
    EXPECT_EQ(Take(),
              "drag pos=160,100 per=30,0 off=0,0 dis=0 made=true hits=1 t=0\n"
              "drag pos=160,100 per=30,0 off=0,0 dis=0 made=false hits=1 t=0");
    input->Move(0, {190, 100});
    engine::Engine::Step(0.04f);  // 2.4 nominal frames: none
    EXPECT_EQ(Take(), "drag pos=190,100 per=30,0 off=0,0 dis=0 made=false hits=0 t=0");
}

TEST_F(TouchProxyTest, TheHitListNamesTheCollidersUnderTheFingerToTheScripts) {
    auto* c = Collider({300, 300}, {50, 50}, 12);
    c->sceneObject()->SetName("Farm");
    // The box spans 275 to 325 on both axes, so this point lies inside it. The press is processed
    // in the Frame below, after the new callback is bound.
    input->Down(0, {310, 290});
    // Bound by name once: a new function takes effect when the scripts bind again.
    Run("LuaTouchDragBegin = function(e) hit = e.hitList[1].collider.gameObject.name end\n"
        "Client.TouchProxy.Instance:InitLuaCallbacks()");
    Frame();
    EXPECT_EQ(Eval<std::string>("return hit"), "Farm");
    ASSERT_TRUE(proxy->eventData.hitList.has_value());
    EXPECT_EQ(proxy->eventData.hitList->size(), 1u);
}

TEST_F(TouchProxyTest, ATapAfterAnInterruptedDragIsNoDrag) {
    input->Down(0, {100, 100});
    Frame();
    input->Move(0, {100, 150});
    Frame();
    input->Down(1, {300, 300});
    Frame();
    input->Up(0);
    input->Up(1);
    Frame();
    Frame();
    Take();
    input->Down(0, {400, 400});
    Frame();
    Frame();  // stationary
    input->Up(0);
    Frame();
    // The value per=0,50 is left over from the interrupted drag, as a press does not reset that
    // field. The absence of a drag line shows that the old drag state itself is gone.
    EXPECT_EQ(Take(),
              "begin pos=400,400 per=0,50 off=0,0 dis=0 made=false hits=0 t=0\n"
              "end pos=400,400 per=0,50 off=0,0 dis=0 made=false hits=0 t=0.03125");
}

TEST_F(TouchProxyTest, NoSlotStillHoldsAFingerOnceTheLastOneLifted) {
    input->Down(0, {100, 100});
    Frame();
    EXPECT_EQ(proxy->GetCurPositon(), glm::vec2(100, 100));
    input->Up(0);
    Frame();
    Frame();
    EXPECT_EQ(Eval<double>("return Client.TouchProxy.Instance:GetCurPositon().x"), 0.0);
    EXPECT_EQ(proxy->GetCurPositon(), glm::vec2(0, 0));
}

TEST_F(TouchProxyTest, BindingAgainKeepsTwoSlots) {
    // SetUp has already bound once, so slots appended by a second binding would show up in the
    // count.
    Run("Client.TouchProxy.Instance:InitLuaCallbacks()");
    EXPECT_EQ(proxy->fingerSlots(), 2);
}

TEST_F(TouchProxyTest, WithoutACameraNothingIsReported) {
    proxy->SetCamera(nullptr);
    // The callbacks are still bound from SetUp; without a camera the whole tap is dropped, begin
    // and end included.
    Tap({100, 100});
    EXPECT_EQ(Take(), "");
}

TEST_F(TouchProxyTest, ACancelledTouchLeavesThePressOpenWithNoEnd) {
    input->Down(0, {100, 100});
    Frame();
    input->Cancel(0);
    Frame();
    Frame();
    EXPECT_EQ(Take(), "begin pos=100,100 per=0,0 off=0,0 dis=0 made=false hits=0 t=0");
    // Comparing with false inside Lua keeps the check strict, since a nil result would fail it.
    EXPECT_TRUE(Eval<bool>("return Client.TouchProxy.Instance:ISTouche() == false"));
}

}  // namespace
