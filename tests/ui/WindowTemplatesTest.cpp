// Window layouts carry the date picker, the page view with its scroll view and the click relay,
// and map objects their sorting group: each comes out of a template with its fields and its
// references to the layout's children.
#include <gtest/gtest.h>

#include "framework/launch/ClientComponentTypes.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SortingGroup.h"
#include "platform/ui/ScrollRect.h"
#include "tests/support/EngineTest.h"
#include "ui/events/UIPointerClick.h"
#include "ui/picker/UIDatePickerScrollView.h"
#include "ui/picker/UIDragDatePickerView.h"
#include "ui/scroll/PageView.h"

namespace {

class WindowTemplatesTest : public lktest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterClientComponentTypes();
    }
};

TEST_F(WindowTemplatesTest, APickerAndAPageViewFindTheirChildrenAndReadTheirFields) {
    auto root = engine::ObjectTemplate::Parse(R"({"name": "Window", "components": [{"type": "RectTransform"}], "children": [
      {"name": "Picker", "components": [{"type": "RectTransform"},
        {"type": "UIDatePickerScrollView", "fields": {"content": "Picker/Content", "target": "Picker/Marker",
                                                      "cellInterval": 8, "maxCount": 12, "isLoop": true, "direction": 1}}],
       "children": [{"name": "Content", "components": [{"type": "RectTransform"}],
                     "children": [{"name": "Cell", "components": [{"type": "RectTransform"}, {"type": "UIDragDatePickerView"}]}]},
                    {"name": "Marker", "components": [{"type": "RectTransform"}]}]},
      {"name": "Pages", "components": [{"type": "RectTransform"},
        {"type": "ScrollRect", "fields": {"content": "Pages/Content", "horizontal": true}},
        {"type": "PageView", "fields": {"content": "Pages/Content", "sensitivity": 1, "smooting": 6}}],
       "children": [{"name": "Content", "components": [{"type": "RectTransform"}]}]},
      {"name": "Close", "components": [{"type": "RectTransform"}, {"type": "UIPointerClick"}]}]})")->Instantiate(nullptr);
    ASSERT_NE(root, nullptr);
    auto* picker = root->FindChild("Picker")->GetComponent<UIDatePickerScrollView>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->mContentRectTransform.get(), ui::RectTransform::Of(root->FindChild("Picker/Content")));
    EXPECT_EQ(picker->mTargetRectTransform.get(), ui::RectTransform::Of(root->FindChild("Picker/Marker")));
    EXPECT_EQ(picker->mCellInterval, 8.0f);
    EXPECT_EQ(picker->maxCount, 12);
    EXPECT_TRUE(picker->isLoop);
    EXPECT_EQ(picker->mViewDirection, ViewDirection::Vertical);
    EXPECT_EQ(picker->curveX.Evaluate(0.7f), 1.0f) << "a flat wheel without curves in the layout";
    EXPECT_NE(root->FindChild("Picker/Content/Cell")->GetComponent<UIDragDatePickerView>(), nullptr);

    auto* pages = root->FindChild("Pages")->GetComponent<PageView>();
    auto* scroll = root->FindChild("Pages")->GetComponent<ui::ScrollRect>();
    ASSERT_TRUE(pages && scroll);
    EXPECT_EQ(pages->content.get(), ui::RectTransform::Of(root->FindChild("Pages/Content")));
    EXPECT_EQ(scroll->content.get(), pages->content.get());
    EXPECT_EQ(pages->sensitivity, 1.0f);
    EXPECT_EQ(pages->smooting, 6.0f);
    EXPECT_NE(root->FindChild("Close")->GetComponent<UIPointerClick>(), nullptr);
}

TEST_F(WindowTemplatesTest, AMapObjectsSortingGroupKeepsItsOrder) {
    auto obj = engine::ObjectTemplate::Parse(R"({"name": "House", "components": [{"type": "SortingGroup", "fields": {"sortingOrder": 10}}]})")
                   ->Instantiate(nullptr);
    ASSERT_NE(obj, nullptr);
    auto* group = obj->GetComponent<render::SortingGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->sortingOrder, 10);
}

}  // namespace
