/*
 * Drives a date wheel with simulated finger drags and direct jumps, then checks which index lands
 * on the marker and how often that choice is reported. Build makes the cells and the picker, Make
 * also sets the range and runs Init, and Fling sends the pointer through whole frames so the drag
 * reaches the wheel as it would in play. Options have to be set between Build and Init. Reported
 * choices collect in one vector, which lets a test tell a single snap from a repeated one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/lua/LuaBindings.h"
#include "platform/lua/LuaEnv.h"
#include "tests/platform/lua/LuaTestUtil.h"
#include "tests/support/PointerFixture.h"
#include "tests/support/ReportCapture.h"
#include "ui/picker/UIDatePickerScrollView.h"
#include "ui/picker/UIDragDatePickerView.h"

namespace {

// A vertical wheel 200 x 500 pixels whose top edge is at screen y 610; cells 100 high with gaps
// of 10, laid out from the top (cell i's top at -(110 i + 5) in the wheel's units); the marker at
// -225, where cell 2 starts. Flat curves: no arc, no squeeze. The wheel itself takes the drags.
class DatePickerTest : public lktest::WithPointer<lktest::ReportTest> {
protected:
    void SetUp() override {
        WithPointer::SetUp();
        pickerRt = ui::RectTransform::Create("Picker", canvas->sceneObject());
        // Both anchors sit in the canvas's lower left corner and the pivot is at the top, so the
        // position (640, 610) is the middle of the wheel's top edge and its body reaches down to y
        // 110.
        pickerRt->SetAnchorMin({0, 0});
        pickerRt->SetAnchorMax({0, 0});
        pickerRt->SetPivot({0.5f, 1.0f});
        pickerRt->SetSizeDelta({200, 500});
        pickerRt->SetAnchoredPosition({640, 610});
        pickerRt->sceneObject()->AddComponent<ui::Image>();
        content = Child("Content", {0, 0}, {200, 500});
        marker = Child("Marker", {0, -225}, {200, 100});
    }
    // Anchor and pivot are both at the parent's top centre, so `at.y` is the child's top edge
    // measured down from the wheel's top: the marker at -225 covers -225 to -325.
    ui::RectTransform* Child(const std::string& name, glm::vec2 at, glm::vec2 size) {
        auto* rt = ui::RectTransform::Create(name, pickerRt->sceneObject());
        rt->SetAnchorMin({0.5f, 1.0f});
        rt->SetAnchorMax({0.5f, 1.0f});
        rt->SetPivot({0.5f, 1.0f});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(at);
        return rt;
    }
    // The wheel over `cellObjects` cells, not yet initialised.
    UIDatePickerScrollView* Build(int cellObjects = 6) {
        for (int i = 0; i < cellObjects; ++i) {
            auto* cell = ui::RectTransform::Create("Cell", content->sceneObject());
            cell->SetSizeDelta({200, 100});
            cell->sceneObject()->AddComponent<UIDragDatePickerView>();
        }
        picker = pickerRt->sceneObject()->AddComponent<UIDatePickerScrollView>();
        picker->mContentRectTransform = engine::Ref<ui::RectTransform>(content);
        picker->mTargetRectTransform = engine::Ref<ui::RectTransform>(marker);
        picker->mCellInterval = 10;
        picker->mAnchors = AnchorsType::CenterUp;
        // A curve with one key has the value 1 everywhere, so a cell's distance from the marker
        // changes neither its place nor its size.
        picker->curveX = engine::AnimationCurve({{0.0f, 1.0f, 0.0f, 0.0f}});
        picker->curveY = engine::AnimationCurve({{0.0f, 1.0f, 0.0f, 0.0f}});
        return picker;
    }
    UIDatePickerScrollView* Make(int maxCount, bool loop, bool slip = false) {
        Build();
        picker->maxCount = maxCount;
        picker->isLoop = loop;
        picker->isSlipMove = slip;
        // Brings the canvas layout up to date before Init runs on it.
        ui::Canvas::ForceUpdateCanvases();
        picker->Init(5);
        // The listener joins after Init, so `choices` holds what later drags and jumps report and
        // nothing from the set-up.
        picker->onChoice.AddListener([this](int i) { choices.push_back(i); });
        return picker;
    }
    // A fling: the finger moves `steps` times by `dy` pixels a frame, then lifts.
    void Fling(int steps, float dy) {
        // The press has to land on the wheel, which spans y 110 to 610. Long flings carry the
        // finger off it, for example 60 steps of 20 end at y 1500, and still count because the
        // drag stays with the wheel it began on.
        glm::vec2 p(640, 300);
        input->Down(0, p);
        Frame();
        for (int i = 0; i < steps; ++i) {
            p.y += dy;
            input->Move(0, p);
            Frame();
        }
        input->Up(0);
        Frame();
    }
    // Lists the indices in the order of the picker's cells, from the top down. The length can
    // change, since a cell that has left the view is not listed.
    std::vector<int> Indices() const {
        std::vector<int> out;
        for (auto* c : picker->cells()) out.push_back(c->GetIndex());
        return out;
    }
    // Returns null when no listed cell shows the index, which is how a test proves that an index
    // is out of sight.
    UIDragDatePickerView* CellShowing(int index) const {
        for (auto* c : picker->cells())
            if (c->GetIndex() == index) return c;
        return nullptr;
    }

    ui::RectTransform* pickerRt = nullptr;
    ui::RectTransform* content = nullptr;
    ui::RectTransform* marker = nullptr;
    UIDatePickerScrollView* picker = nullptr;
    std::vector<int> choices;
};

TEST_F(DatePickerTest, InitLaysOutTheCellsAndChoosesTheFirst) {
    Make(30, false);
    EXPECT_EQ(Indices(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // Cell 2 starts at -(110 * 2 + 5) = -225, exactly the marker's top, so the wheel rests with
    // index 2 there before any drag.
    EXPECT_FLOAT_EQ(picker->cells()[2]->ItemLocalPosY, -225.0f);
    // Build called every cell "Cell"; the object now carries its index as its name, which the
    // script test also relies on.
    EXPECT_EQ(picker->cells()[2]->sceneObject()->name(), "2");
    EXPECT_EQ(UIDatePickerScrollView::Instance(), picker);
}

TEST_F(DatePickerTest, AFlingUpSnapsTheNearestCellOntoTheMarkerAndReportsItOnce) {
    Make(30, false);
    Fling(18, 20);  // 18 steps of 12 units (the drag speed is 0.6)
    // The drag moves the cells up by 18 * 12 = 216: cell 4 goes from -445 to -229 and cell 3 from
    // -335 to -119, so 4 is nearest to -225. The choice is out as soon as the finger lifts, before
    // the snap has run.
    EXPECT_EQ(choices, (std::vector<int>{4}));
    Frame(14);  // the 0.2 s snap
    EXPECT_EQ(choices, (std::vector<int>{4}));
    EXPECT_NEAR(CellShowing(4)->ItemLocalPosY, -220.0f, 1e-3f);  // half a gap above, by the anchors
    EXPECT_EQ(picker->choiceIndex(), 4);
    EXPECT_EQ(picker->ChoiceItem(), CellShowing(4));
}

TEST_F(DatePickerTest, WithoutLoopingTheFirstCellCannotPassTheMarker) {
    Make(30, false);
    // 25 steps of 12 are 300 units down, which would take cell 0 from -5 to -305, well past the
    // marker. The range has to hold it back, with no index 29 appearing above it.
    Fling(25, -20);
    EXPECT_EQ(choices, (std::vector<int>{0}));
    Frame(14);
    EXPECT_NEAR(CellShowing(0)->ItemLocalPosY, -220.0f, 1e-3f);
    EXPECT_EQ(CellShowing(29), nullptr);
}

TEST_F(DatePickerTest, WithoutLoopingTheLastIndexStopsAtTheMarker) {
    Make(8, false);
    Fling(60, 20);  // 720 units: the last cell would pass the marker at 550
    EXPECT_EQ(choices, (std::vector<int>{7}));
    Frame(14);
    EXPECT_NEAR(CellShowing(7)->ItemLocalPosY, -220.0f, 1e-3f);
}

TEST_F(DatePickerTest, ALoopingWheelShowsTheLastIndexBeforeTheFirstAndSnapsAtDragEnd) {
    Make(30, true);
    // The drag covers 28 * 12 = 336 units down. Index 29 sits one place above cell 0, at 105, and
    // arrives at -231, while cell 0 is already at -341, so 29 is nearest.
    Fling(28, -20);
    ASSERT_NE(CellShowing(29), nullptr);
    EXPECT_EQ(choices, (std::vector<int>{29}));
    Frame(14);
    EXPECT_NEAR(CellShowing(29)->ItemLocalPosY, -220.0f, 1e-3f);
}

TEST_F(DatePickerTest, ALoopingWheelThatGlidesSnapsOnceAfterTheGlide) {
    Make(30, true, true);
    Fling(28, -20);
    // With slip on, lifting the finger starts the glide, and the choice has to wait until that has
    // died down.
    EXPECT_TRUE(choices.empty());
    Frame(22);  // a third of a second of damping
    EXPECT_EQ(choices, (std::vector<int>{29}));
    Frame(30);
    EXPECT_EQ(choices, (std::vector<int>{29}));
}

TEST_F(DatePickerTest, AGlidingWheelThatDoesNotLoopSnapsOnlyOnce) {
    Make(30, false, true);
    Fling(18, 20);
    Frame(40);
    EXPECT_EQ(choices, (std::vector<int>{4}));
}

TEST_F(DatePickerTest, AJumpToAnIndexReindexesInsideTheRangeOrAroundIt) {
    Make(30, false);
    picker->StopFromTargetIndex(28);
    // Shown as 24..29 with 28 on the marker; the move there takes the top cell out of view.
    EXPECT_EQ(Indices(), (std::vector<int>{25, 26, 27, 28, 29}));
    EXPECT_EQ(picker->ChoiceItem()->GetIndex(), 28);
}

TEST_F(DatePickerTest, ALoopingJumpWrapsTheIndices) {
    Make(30, true);
    picker->StopFromTargetIndex(29);
    // Index 29 takes the third place, the one on the marker, and the places after it continue from
    // 0 because the range wraps at 30.
    EXPECT_EQ(Indices(), (std::vector<int>{27, 28, 29, 0, 1, 2}));
    EXPECT_EQ(picker->ChoiceItem()->GetIndex(), 29);
}

TEST_F(DatePickerTest, ScaledCellsAtTheCurvesPeakAreAtTheirLargest) {
    // The flag is set before Init because the scale is checked straight after it, with no frame in
    // between.
    Build()->isChangeScale = true;
    picker->Init(5);
    EXPECT_EQ(picker->cells()[0]->transform().localScale(), glm::vec3(1.2f));
}

TEST_F(DatePickerTest, InitWithoutCellsOrWithTooFewSaysSo) {
    picker = pickerRt->sceneObject()->AddComponent<UIDatePickerScrollView>();
    picker->mContentRectTransform = engine::Ref<ui::RectTransform>(content);
    picker->Init(5);
    auto messages = reportMessages();
    ASSERT_FALSE(messages.empty());
    // The message says that there are no presets under the node.
    EXPECT_EQ(messages.back(), "节点下没有预设");
    clearReports();
    auto* cell = ui::RectTransform::Create("Cell", content->sceneObject());
    cell->sceneObject()->AddComponent<UIDragDatePickerView>();
    picker->Init(2);
    // One cell is too few for Init(2), and the message, "not enough presets", is expected exactly
    // twice. The one cell is kept all the same.
    EXPECT_EQ(reportMessages(), (std::vector<std::string>{"没有足够的预设", "没有足够的预设"}));
    EXPECT_EQ(picker->cells().size(), 1u);
}

TEST_F(DatePickerTest, TheInstanceGoesWithItsPicker) {
    Make(30, false);
    engine::SceneObject::Destroy(pickerRt->sceneObject());
    // The check waits for a frame so that the destruction has taken effect.
    Frame();
    EXPECT_EQ(UIDatePickerScrollView::Instance(), nullptr);
}

TEST_F(DatePickerTest, ScriptsHearTheChoiceAndTheRefreshedCells) {
    Make(30, false);
    auto env = lktest::NewEnv();
    RegisterAllBindings(*env);
    env->SetGlobal("picker", picker);
    lktest::RunLua(*env,
                   "seen = {}\n"
                   "picker.onDragFinished = function(i, cell) seen[#seen + 1] = i .. '=' .. cell.gameObject.name end\n"
                   "picker.onChoice:AddListener(function(i) chosen = i end)\n"
                   "picker:Refresh()\n"
                   "picker:StopFromTarget(0)");
    // Refresh calls the script once for each of the six cells with its index and the cell, and the
    // jump that follows adds no further call.
    EXPECT_EQ(lktest::EvalLua<std::string>(*env, "return table.concat(seen, ',')"), "0=0,1=1,2=2,3=3,4=4,5=5");
    // A target of 0 leaves the wheel where Init put it, so the choice is cell 2 on the marker.
    EXPECT_EQ(lktest::EvalLua<int>(*env, "return chosen"), 2);
    picker = nullptr;
}

}  // namespace
