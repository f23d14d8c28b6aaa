/*
 * Checks where a dialog ends up when it is attached to the UI root, and what is reset or added on
 * the way. Each test builds a root with the launch fixture, or leaves it out, makes a dialog with
 * Instance and attaches it. The flag passed to AttachDialogToUIRoot decides whether the dialog
 * gets a canvas of its own. ExpectFillsItsLayer holds the layout rules that are the same with and
 * without that canvas.
 */
#include "framework/update/AttachDialogToUIRoot.h"

#include "framework/screen/AdaptaterManager.h"
#include "platform/display/Display.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "tests/framework/launch/LaunchUiFixture.h"
#include "tests/support/ReportCapture.h"

using engine::SceneObject;
using ui::RectTransform;

namespace {

class AttachDialogToUIRootTest : public lktest::ReportTest {
protected:
    // A dialog instance as a template gives it: placed and scaled its own way.
    SceneObject* Instance() {
        // The anchors, position and scale set here differ from what ExpectFillsItsLayer wants, so
        // a value that attaching fails to reset shows up there.
        RectTransform* rt = RectTransform::Create("UIGameSystemTip");
        rt->SetAnchorMin({0.5f, 0.5f});
        rt->SetAnchorMax({0.5f, 0.5f});
        rt->SetSizeDelta({300.0f, 200.0f});
        rt->SetAnchoredPosition({12.0f, -7.0f});
        rt->transform().SetLocalScale(glm::vec3(2.0f));
        return rt->sceneObject();
    }
    // Anchors at opposite corners with zero offsets make the dialog's rectangle equal to its
    // parent's, whatever the screen size.
    void ExpectFillsItsLayer(SceneObject* dialog) {
        RectTransform* rt = RectTransform::Of(dialog);
        EXPECT_EQ(rt->anchorMin(), glm::vec2(0.0f));
        EXPECT_EQ(rt->anchorMax(), glm::vec2(1.0f));
        EXPECT_EQ(rt->offsetMin(), glm::vec2(0.0f));
        EXPECT_EQ(rt->offsetMax(), glm::vec2(0.0f));
        EXPECT_EQ(dialog->transform().localScale(), glm::vec3(1.0f));
        EXPECT_EQ(rt->anchoredPosition3D(), glm::vec3(0.0f));
        EXPECT_EQ(dialog->transform().localPosition(), glm::vec3(0.0f));
    }
};

TEST_F(AttachDialogToUIRootTest, ADialogGoesOnTheTopLayerStretchedAndWithoutACanvasOfItsOwn) {
    engine::Display::SetDevice(2048, 1536);  // 4:3: the adapter matches the width
    SceneObject* uiRoot = lktest::BuildUIRoot();
    SceneObject* dialog = Instance();
    ASSERT_TRUE(AttachDialogToUIRoot(dialog, false));
    SceneObject* top = uiRoot->FindChild("TopTopLayer");
    EXPECT_EQ(dialog->parent(), top);
    EXPECT_EQ(top->GetComponent<ui::CanvasScaler>()->matchWidthOrHeight(), 0.0f);
    // The width match applies to the layer that takes the dialog; the launch layer still matches
    // the height.
    EXPECT_EQ(uiRoot->FindChild("LuanchLayer")->GetComponent<ui::CanvasScaler>()->matchWidthOrHeight(), 1.0f);
    EXPECT_EQ(dialog->GetComponent<ui::Canvas>(), nullptr);
    EXPECT_EQ(dialog->GetComponent<ui::GraphicRaycaster>(), nullptr);
    ExpectFillsItsLayer(dialog);
    // The layer covers the screen at 2048 / 1280 = 1.6 pixels per unit.
    EXPECT_FLOAT_EQ(RectTransform::Of(dialog)->rect().width, 1280.0f);
}

TEST_F(AttachDialogToUIRootTest, ALoadingDialogDrawsOverEverythingOnItsOwnCanvas) {
    lktest::BuildUIRoot();
    SceneObject* dialog = Instance();
    ASSERT_TRUE(AttachDialogToUIRoot(dialog, true));
    auto* canvas = dialog->GetComponent<ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->overrideSorting());
    EXPECT_EQ(canvas->sortingLayerName(), "UI");
    EXPECT_EQ(canvas->sortingOrder(), 8001);
    EXPECT_NE(dialog->GetComponent<ui::GraphicRaycaster>(), nullptr);
    ExpectFillsItsLayer(dialog);

    SceneObject* again = Instance();
    // A canvas already on the dialog is reused, not doubled. The sorting order is the third
    // argument plus one, so 100 gives 101; with the argument left out it comes to 8001.
    again->AddComponent<ui::Canvas>();
    ASSERT_TRUE(AttachDialogToUIRoot(again, true, 100));
    EXPECT_EQ(again->GetComponents<ui::Canvas>().size(), 1u);
    EXPECT_EQ(again->GetComponent<ui::Canvas>()->sortingOrder(), 101);
}

TEST_F(AttachDialogToUIRootTest, WithoutATopLayerTheLaunchLayerTakesTheDialog) {
    SceneObject* uiRoot = lktest::BuildUIRoot(false);
    SceneObject* dialog = Instance();
    ASSERT_TRUE(AttachDialogToUIRoot(dialog, false));
    EXPECT_EQ(dialog->parent(), uiRoot->FindChild("LuanchLayer"));

    // An inactive top layer is not found either.
    SceneObject* withTop = lktest::BuildUIRoot();
    // Both roots exist at once, so the first is switched off to leave the new one as the active
    // root for the lookup to find.
    uiRoot->SetActive(false);
    withTop->FindChild("TopTopLayer")->SetActive(false);
    SceneObject* second = Instance();
    ASSERT_TRUE(AttachDialogToUIRoot(second, false));
    EXPECT_EQ(second->parent(), withTop->FindChild("LuanchLayer"));
}

TEST_F(AttachDialogToUIRootTest, WithoutAUIRootTheDialogStaysAndTheFailureIsReported) {
    SceneObject* dialog = Instance();
    EXPECT_FALSE(AttachDialogToUIRoot(dialog, true));
    EXPECT_EQ(dialog->parent(), nullptr);
    // The canvas asked for by true is not added when no layer is found, so the failed call leaves
    // the dialog without one.
    EXPECT_EQ(dialog->GetComponent<ui::Canvas>(), nullptr);
    EXPECT_EQ(reportMessages(),
              (std::vector<std::string>{
                  "AttachDialogToUIRoot: no \"UIRoot/TopTopLayer\" or \"UIRoot/LuanchLayer\" for UIGameSystemTip"}));
    // A null dialog also returns false. Whether that is reported is not checked, as the messages
    // were compared before this call.
    EXPECT_FALSE(AttachDialogToUIRoot(nullptr, false));
}

}  // namespace
