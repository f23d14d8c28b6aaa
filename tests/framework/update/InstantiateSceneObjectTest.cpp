// Dialogs made from their templates by the updater: under the UI root when there is one, at the
// scene root (and still usable) when there is none.
#include "framework/update/AssetbundleUpdater.h"

#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/TextAsset.h"
#include "platform/ui/Canvas.h"
#include "tests/framework/launch/LaunchUiFixture.h"
#include "tests/support/ReportCapture.h"

using engine::SceneObject;

namespace {

// Runs the updater's InstantiateSceneObject on a template, on a text asset and on null, then
// checks the returned copy, its parent and the reports. A test that needs the UI layers builds the
// UI root first; the scene-root case leaves it out. The updater is a shared instance, so a value
// set on it stays until something changes it.
class InstantiateSceneObjectTest : public lktest::ReportTest {
protected:
    engine::AssetPtr Template() { return engine::ObjectTemplate::Parse(R"({"name": "UIGameSystemTip"})"); }
};

TEST_F(InstantiateSceneObjectTest, ALoadingDialogGoesOnTheTopLayerWithItsOwnCanvasOverTheCheck) {
    SceneObject* root = lktest::BuildUIRoot();
    auto* updater = AssetbundleUpdater::Instance();
    // The exact 8001 expected below depends on this starting value, so it is set here and not
    // taken from whatever the shared updater holds.
    updater->sortingOrder = AssetbundleUpdater::sortingOrderValue;
    SceneObject* dialog = updater->InstantiateSceneObject(Template(), true);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->name(), "UIGameSystemTip");
    EXPECT_EQ(dialog->parent(), root->FindChild("TopTopLayer"));
    auto* canvas = dialog->GetComponent<ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder(), 8001);
    EXPECT_EQ(reportMessages(), std::vector<std::string>{});
}

TEST_F(InstantiateSceneObjectTest, WithoutAUiLayerTheCopyStaysAtTheSceneRootAndTheLackIsLogged) {
    SceneObject* dialog = AssetbundleUpdater::Instance()->InstantiateSceneObject(Template(), false);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->parent(), nullptr);
    EXPECT_EQ(reportMessages(),
              std::vector<std::string>{"AttachDialogToUIRoot: no \"UIRoot/TopTopLayer\" or \"UIRoot/LuanchLayer\" for UIGameSystemTip"});
}

TEST_F(InstantiateSceneObjectTest, AnAssetThatIsNoTemplateGivesNothing) {
    lktest::BuildUIRoot();
    auto* updater = AssetbundleUpdater::Instance();
    EXPECT_EQ(updater->InstantiateSceneObject(std::make_shared<engine::TextAsset>("text"), false), nullptr);
    EXPECT_EQ(updater->InstantiateSceneObject(nullptr, false), nullptr);
    // Neither refusal is silent: the wrong asset type and the null add up to two reports.
    EXPECT_EQ(reportMessages().size(), 2u);
}

}  // namespace
