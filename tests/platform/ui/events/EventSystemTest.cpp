/*
 * Drives the UI event system with scripted pointer input and checks which objects receive which
 * callbacks, and in what order. Small handler components sit on the test elements and append
 * "<object>:<event>" to one journal owned by the fixture, so the calls of several objects form a
 * single sequence. A test changes the input, lets Frame() process it, and then compares what
 * Take() hands over; Tap() stands for a whole press and release. The raycast tests skip the input
 * and put a position straight into RaycastAll. The last test checks curve evaluation and needs no
 * fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/AnimationCurve.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/events/EventTrigger.h"
#include "tests/support/PointerFixture.h"

namespace {

using Strings = std::vector<std::string>;

// Writes every pointer event it gets into a shared journal as "<object>:<event>".
class Recorder : public engine::Component,
                 public ui::IPointerEnterHandler,
                 public ui::IPointerExitHandler,
                 public ui::IPointerDownHandler,
                 public ui::IPointerUpHandler,
                 public ui::IPointerClickHandler,
                 public ui::IBeginDragHandler,
                 public ui::IDragHandler,
                 public ui::IEndDragHandler {
public:
    // Must be set before the first event arrives, since Note() writes through it without a check;
    // Rec() does this right after adding the component.
    Strings* journal = nullptr;
    void Note(const char* what) { journal->push_back(sceneObject()->name() + ":" + what); }
    void OnPointerEnter(const ui::PointerEventData&) override { Note("enter"); }
    void OnPointerExit(const ui::PointerEventData&) override { Note("exit"); }
    void OnPointerDown(const ui::PointerEventData&) override { Note("down"); }
    void OnPointerUp(const ui::PointerEventData&) override { Note("up"); }
    void OnPointerClick(const ui::PointerEventData&) override { Note("click"); }
    void OnBeginDrag(const ui::PointerEventData&) override { Note("begindrag"); }
    void OnDrag(const ui::PointerEventData&) override { Note("drag"); }
    void OnEndDrag(const ui::PointerEventData&) override { Note("enddrag"); }
};

// Takes presses only; no drag handler.
class Presser : public engine::Component, public ui::IPointerDownHandler, public ui::IPointerUpHandler,
                public ui::IPointerClickHandler {
public:
    // Points at the same journal as any Recorder in the test, so the entries of both classes
    // interleave in call order.
    Strings* journal = nullptr;
    void OnPointerDown(const ui::PointerEventData&) override { journal->push_back(sceneObject()->name() + ":down"); }
    void OnPointerUp(const ui::PointerEventData&) override { journal->push_back(sceneObject()->name() + ":up"); }
    void OnPointerClick(const ui::PointerEventData&) override { journal->push_back(sceneObject()->name() + ":click"); }
};

// A round element: only the inner circle of its square is hit.
class RoundImage : public ui::Image {
public:
    // The length is measured from the rectangle's local origin, so the circle is centred on the
    // pivot and its radius is half the width; the height plays no part. The base test still has to
    // agree, so a point inside the circle can be refused by the ordinary rules for images.
    bool Raycast(const glm::vec2& p, const engine::Camera* cam) override {
        glm::vec2 local;
        ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rectTransform(), p, cam, local);
        return glm::length(local) <= rectTransform()->rect().width * 0.5f && ui::Image::Raycast(p, cam);
    }
};

class EventSystemTest : public lktest::WithPointer<> {
protected:
    Recorder* Rec(ui::Image* img) {
        auto* r = img->sceneObject()->AddComponent<Recorder>();
        r->journal = &journal;
        return r;
    }
    // Swapping hands over the entries and empties the journal in place, so the next expectation
    // covers just the events that follow. The journal object itself stays where it is, which keeps
    // the pointers held by the components valid.
    Strings Take() {
        Strings out;
        out.swap(journal);
        return out;
    }
    Strings journal;
};

// The exit comes last because lifting the finger also ends the hover: a touch has no position once
// it is up.
TEST_F(EventSystemTest, ATapOnAnElementGivesEnterDownUpClickExit) {
    Rec(Box("A", {100, 100}, {50, 50}));
    // This is 10 and 5 units off the centre, within the 25 that the box reaches to each side.
    Tap({110, 95});
    EXPECT_EQ(Take(), (Strings{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
}

TEST_F(EventSystemTest, UpGoesToThePressedElementReleasedOutsideAndThenNoClick) {
    Rec(Box("A", {100, 100}, {50, 50}));
    input->Down(0, {100, 100});
    Frame();
    // A ends at x = 125, so this one move both leaves the element and passes the drag threshold.
    // Exit and begindrag therefore fall into the same frame, with exit first.
    input->Move(0, {400, 100});
    Frame();
    input->Up(0);
    Frame();
    // The pointer left A: it exits on the move, and the drag began once past the threshold.
    EXPECT_EQ(Take(), (Strings{"A:enter", "A:down", "A:exit", "A:begindrag", "A:drag", "A:up", "A:enddrag"}));
}

TEST_F(EventSystemTest, ADragAcrossObjectsStaysWithTheElementThatBeganIt) {
    Rec(Box("A", {100, 100}, {50, 50}));
    auto* b = Box("B", {300, 100}, {50, 50});
    // Presser logs neither enter nor drag events, so any entry from B would mean that it was
    // wrongly given the up or the click of a press begun on A.
    auto* p = b->sceneObject()->AddComponent<Presser>();
    p->journal = &journal;
    input->Down(0, {100, 100});
    Frame();
    input->Move(0, {105, 100});  // within the 10-pixel threshold: no drag yet
    Frame();
    EXPECT_EQ(Take(), (Strings{"A:enter", "A:down"}));
    // Now 200 pixels from the press, so the drag starts, and it belongs to A although the pointer
    // is over B.
    input->Move(0, {300, 100});
    Frame();
    input->Up(0);
    Frame();
    EXPECT_EQ(Take(), (Strings{"A:exit", "A:begindrag", "A:drag", "A:up", "A:enddrag"}));
}

// Item takes presses but no drags, so the drag goes to its parent List. As the pressed and the
// dragged object differ, Item gets its up as soon as the drag begins, between begindrag and the
// first drag, and no click follows the real release. A list can thus be scrolled by one of its
// buttons without setting the button off.
TEST_F(EventSystemTest, ADragTakesThePressAwayFromAPressedButtonBelowTheDragger) {
    auto* list = Box("List", {300, 300}, {400, 400});
    Rec(list);
    auto* item = Box("Item", {300, 300}, {100, 100}, list->rectTransform());
    item->sceneObject()->AddComponent<Presser>()->journal = &journal;
    input->Down(0, {300, 300});
    Frame();
    // A move of 40 pixels, past the threshold of 10.
    input->Move(0, {300, 340});
    Frame();
    input->Up(0);
    Frame();
    EXPECT_EQ(Take(), (Strings{"List:enter", "Item:down", "List:begindrag", "Item:up", "List:drag", "List:enddrag",
                               "List:exit"}));
}

// Among siblings of one canvas the later one lies on top, so the expected order is the reverse of
// creation. Off drops out through its own flag and InGroup through the flag of its group.
TEST_F(EventSystemTest, RaycastAllGivesTheTopmostFirstAndSkipsWhatTakesNoHits) {
    auto* back = Box("Back", {200, 200}, {300, 300});
    auto* front = Box("Front", {200, 200}, {100, 100});
    auto* off = Box("Off", {200, 200}, {100, 100});
    off->SetRaycastTarget(false);
    auto* groupObj = ui::RectTransform::Create("Group", canvas->sceneObject());
    // Filling the canvas gives the group the same rectangle, so InGroup lies under the tested
    // point and is missed solely because of the group's flag.
    groupObj->Stretch();
    groupObj->sceneObject()->AddComponent<ui::CanvasGroup>()->SetBlocksRaycasts(false);
    Box("InGroup", {200, 200}, {100, 100}, groupObj);
    // Put together by hand because the image has to be a RoundImage. With both anchors at (0, 0)
    // the anchored position counts from the canvas corner, which gives it the same square as
    // Front.
    auto* round = engine::SceneObject::Create("Round", canvas->sceneObject());
    auto* rrt = round->AddComponent<ui::RectTransform>();
    rrt->SetAnchorMin({0, 0});
    rrt->SetAnchorMax({0, 0});
    rrt->SetSizeDelta({100, 100});
    rrt->SetAnchoredPosition({200, 200});
    round->AddComponent<RoundImage>();

    std::vector<ui::RaycastResult> hits;
    ui::PointerEventData e;
    e.position = {200, 200};
    events->RaycastAll(e, hits);
    Strings names;
    for (auto& h : hits) names.push_back(h.gameObject->name());
    EXPECT_EQ(names, (Strings{"Round", "Front", "Back"}));
    (void)back, (void)front;

    // The offset from the centre is (45, 45), about 63.6 long and so beyond the radius of 50,
    // while Front's square reaches to 250 and still contains the point.
    e.position = {245, 245};  // in the round element's square, outside its circle
    // The vector still holds the three earlier hits. Two names are expected, so RaycastAll has to
    // replace the content and not append to it.
    events->RaycastAll(e, hits);
    names.clear();
    for (auto& h : hits) names.push_back(h.gameObject->name());
    EXPECT_EQ(names, (Strings{"Front", "Back"}));
}

TEST_F(EventSystemTest, ACanvasOfHigherOrderLiesOnTop) {
    // Created without a parent, so it is a root canvas beside the fixture's and needs a raycaster
    // of its own.
    auto* top = ui::RectTransform::Create("Top");
    auto* c = top->sceneObject()->AddComponent<ui::Canvas>();
    c->SetSortingOrder(5);
    top->sceneObject()->AddComponent<ui::GraphicRaycaster>();
    Box("Over", {100, 100}, {50, 50}, top);
    // Made after Over and at the same place, so creation order alone would favour it; the sorting
    // order of the canvases has to outweigh that.
    Box("Under", {100, 100}, {50, 50});
    std::vector<ui::RaycastResult> hits;
    ui::PointerEventData e;
    e.position = {100, 100};
    events->RaycastAll(e, hits);
    // Stops the test here on a wrong count, because the next line indexes the list.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->name(), "Over");
}

TEST_F(EventSystemTest, IsPointerOverGameObjectFollowsTheTouch) {
    Box("A", {100, 100}, {50, 50});
    input->Down(2, {100, 100});
    Frame();
    EXPECT_TRUE(events->IsPointerOverGameObject(2));
    // State is kept per pointer id: finger 2 is over A while finger 0 is not on the screen.
    EXPECT_FALSE(events->IsPointerOverGameObject(0));
    input->Move(2, {600, 600});
    Frame();
    EXPECT_FALSE(events->IsPointerOverGameObject(2));
    // The finger stays down all along, so coming back over A counts again without a new press.
    input->Move(2, {100, 100});
    Frame();
    EXPECT_TRUE(events->IsPointerOverGameObject(2));
    input->Up(2);
    Frame();
    EXPECT_FALSE(events->IsPointerOverGameObject(2));
}

TEST_F(EventSystemTest, PressesOfOneElementInQuickSuccessionCountUpAndALiftedFingerLeavesNoRecord) {
    class Counter : public engine::Component, public ui::IPointerClickHandler {
    public:
        std::vector<int> counts;
        void OnPointerClick(const ui::PointerEventData& e) override { counts.push_back(e.clickCount); }
    };
    auto* c = Box("A", {100, 100}, {50, 50})->sceneObject()->AddComponent<Counter>();
    Tap({100, 100});
    Tap({100, 100});
    // This pause is long enough to break the succession, so the third tap starts again at 1
    // instead of giving 3.
    Frame(30);
    Tap({100, 100});
    EXPECT_EQ(c->counts, (std::vector<int>{1, 2, 1}));
    // The record of a finger goes away with its release; callers have to expect null for an id
    // that is not down.
    EXPECT_EQ(events->GetPointerData(0), nullptr);
}

TEST_F(EventSystemTest, EventTriggerEntriesRunBeforeSubclassCode) {
    class Cell : public ui::EventTrigger {
    public:
        // The local class cannot reach the fixture's member, so it gets a pointer to it.
        Strings* journal = nullptr;
        void OnPointerDown(const ui::PointerEventData& e) override {
            // The base method is what runs the registered entries. Its place at the top of the
            // override gives the order tested here, and an override that left it out would silence
            // the entries.
            ui::EventTrigger::OnPointerDown(e);
            journal->push_back("subclass");
        }
    };
    auto* img = Box("Cell", {100, 100}, {50, 50});
    auto* cell = img->sceneObject()->AddComponent<Cell>();
    cell->journal = &journal;
    cell->EntryFor(ui::EventTriggerType::PointerDown).AddListener([&](const ui::PointerEventData&) {
        journal.push_back("entry");
    });
    Tap({100, 100});
    EXPECT_EQ(Take(), (Strings{"entry", "subclass"}));
}

TEST_F(EventSystemTest, ThroughACameraTheScreenPointMeetsTheCanvasPlane) {
    auto* camObj = engine::SceneObject::Create("UICamera");
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->orthographicSize = 360.0f;  // one world unit per pixel
    // Centres the view on (640, 360), half of 1280 by 720, so that a screen point and the point it
    // meets on the canvas plane have the same x and y.
    camObj->transform().SetPosition({640.0f, 360.0f, -100.0f});
    canvas->sceneObject()->GetComponent<ui::Canvas>()->SetRenderMode(ui::RenderMode::ScreenSpaceCamera);
    canvas->sceneObject()->GetComponent<ui::Canvas>()->SetWorldCamera(cam);
    Rec(Box("A", {100, 100}, {50, 50}));
    Tap({120, 120});
    EXPECT_EQ(Take(), (Strings{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
    // Moving the camera moves what lies under a screen point.
    camObj->transform().SetPosition({840.0f, 360.0f, -100.0f});
    // The view has moved by 200 units, so screen (120, 120) now meets the plane at (320, 120), far
    // past A's edge at 125, and A hears nothing.
    Tap({120, 120});
    EXPECT_TRUE(Take().empty());
}

TEST(AnimationCurveTest, HermiteBetweenKeysAndHeldOutside) {
    // All tangents are zero, which reduces the Hermite form to 3t^2 - 2t^3. At t = 0.25 that is
    // 0.1875 - 0.03125 = 0.15625. Outside the keys the value of the nearest one holds.
    engine::AnimationCurve c({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(c.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0.5f);     // smooth step at its middle
    EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 0.15625f);  // 3t^2 - 2t^3
    EXPECT_FLOAT_EQ(c.Evaluate(2.0f), 1.0f);
}

}  // namespace
