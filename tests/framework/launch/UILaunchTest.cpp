/*
 * Checks the launch screen's UI singleton against a scene tree made by a builder. A test hands the
 * tree to SetUISceneObject, which looks up the child elements, then drives the update callbacks
 * and reads texts, slider value and active flags back from the scene. Translations are installed
 * before the screen is built, because set-up already writes the loading text. A broken tree is
 * expected to show up as a captured report, with no exception logged.
 */
#include "framework/launch/UILaunch.h"

#include "tests/framework/launch/LaunchUiFixture.h"
#include "tests/support/LuaTranslations.h"
#include "tests/support/ReportCapture.h"
#include "ui/localisation/LanaguageTextData.h"

using engine::SceneObject;

namespace {

class UILaunchTest : public lktest::ReportTest {
protected:
    std::unique_ptr<lktest::LuaTranslations> translations;
    void SetUp() override {
        ReportTest::SetUp();
        // The status template takes percent and size, so half of a 100K update reads "50%|100K".
        translations = std::make_unique<lktest::LuaTranslations>(std::map<std::string, std::string>{{"Dic_UI_UILaunch_01", "{0}%|{1}"}, {"Dic_UI_UILoading_01", "Loading"}}, "");
    }
    UILaunch* SetUpLaunch() {
        launch = lktest::BuildLaunchScreen();
        UILaunch::Instance()->SetUISceneObject(launch);
        return UILaunch::Instance();
    }
    // Reads the object's own flag, not its parents', and dereferences the lookup, so launch must
    // be set and the path must exist.
    bool Shown(const std::string& path) const { return launch->FindChild(path)->activeSelf(); }
    SceneObject* launch = nullptr;
};

TEST_F(UILaunchTest, SetUpFindsItsElementsAndStartsHiddenOnTheLoadingText) {
    UILaunch* ui = SetUpLaunch();
    EXPECT_EQ(ui->UISceneObject(), launch);
    EXPECT_EQ(ui->ConentRoot.get(), launch->FindChild("ContentRoot"));
    EXPECT_EQ(ui->statusText.get(), launch->FindChild("ContentRoot/LoadingDesc")->GetComponent<ui::Text>());
    EXPECT_EQ(ui->slider.get(), launch->FindChild("ContentRoot/SliderBar")->GetComponent<ui::Slider>());
    EXPECT_EQ(ui->statusText->text(), "Loading");
    EXPECT_EQ(ui->slider->value(), 0.0f);
    EXPECT_FALSE(Shown("ContentRoot"));
    EXPECT_FALSE(Shown("BgRoot/IDContent"));
    // The shipped area is "default".
    EXPECT_TRUE(Shown("BgRoot/BG_EN"));
    EXPECT_FALSE(Shown("BgRoot/BG_TW"));
    EXPECT_TRUE(reports().empty());
}

TEST_F(UILaunchTest, TheSecondBackgroundIsForTheAreaTwOnly) {
    UILaunch* ui = SetUpLaunch();
    // One instance runs through the rows in turn, so "en" after "tw" has to switch back. The match
    // is exact: upper-case "TW" gets the other background.
    struct Case {
        const char* area;
        bool tw;
    } cases[] = {{"tw", true}, {"en", false}, {"jp", false}, {"kr", false}, {"default", false}, {"", false}, {"TW", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area);
        ui->ShowBackgroundOfArea(c.area);
        EXPECT_EQ(Shown("BgRoot/BG_TW"), c.tw);
        EXPECT_EQ(Shown("BgRoot/BG_EN"), !c.tw);
    }
}

TEST_F(UILaunchTest, StatusAndBarFollowTheContentUpdate) {
    UILaunch* ui = SetUpLaunch();
    ui->SetContentRootVisible(true);
    EXPECT_TRUE(Shown("ContentRoot"));
    // Moves the bar first, so that the 0 expected after OnUpdateBegin proves a reset.
    ui->OnUpdateProgress(0.3f, 10.0f);
    // Sizes come in K and are shown in M from a factor of 1024: 1536 / 1024 = 1.5M.
    ui->OnUpdateBegin(1536.0f);
    EXPECT_EQ(ui->statusText->text(), "0%|1.5M");
    EXPECT_EQ(ui->slider->value(), 0.0f);
    // The percentage is cut, not rounded: 99.9 shows as 99%, so an unfinished update does not read
    // 100%.
    ui->OnUpdateProgress(0.999f, 1536.0f);
    EXPECT_EQ(ui->statusText->text(), "99%|1.5M");
    EXPECT_FLOAT_EQ(ui->slider->value(), 0.999f);
    ui->OnUpdateProgress(1.0f, 1536.0f);
    EXPECT_EQ(ui->statusText->text(), "100%|1.5M");
    EXPECT_EQ(ui->slider->value(), 1.0f);
    ui->OnUpdateEnd();
    EXPECT_EQ(ui->statusText->text(), "Loading");
}

TEST_F(UILaunchTest, SettingTheSameObjectAgainKeepsItsState) {
    UILaunch* ui = SetUpLaunch();
    ui->SetContentRootVisible(true);
    ui->OnUpdateProgress(0.5f, 100.0f);
    // Running the full set-up again would hide ContentRoot and put back the loading text.
    ui->SetUISceneObject(launch);
    EXPECT_TRUE(Shown("ContentRoot"));
    EXPECT_EQ(ui->statusText->text(), "50%|100K");
}

TEST_F(UILaunchTest, ADifferentObjectRebuildsTheReferences) {
    UILaunch* ui = SetUpLaunch();
    SceneObject* second = lktest::BuildLaunchScreen();
    ui->SetUISceneObject(second);
    EXPECT_EQ(ui->ConentRoot.get(), second->FindChild("ContentRoot"));
    ui->OnUpdateBegin(2.0f);
    EXPECT_EQ(ui->statusText->text(), "0%|2K");
    EXPECT_EQ(launch->FindChild("ContentRoot/LoadingDesc")->GetComponent<ui::Text>()->text(), "Loading");
}

TEST_F(UILaunchTest, ALaunchScreenWithoutItsBarIsReportedAndTheUpdateStillRuns) {
    launch = lktest::BuildLaunchScreen();
    // Destroyed before set-up with no frame stepped between, so the lookup must already miss the
    // child.
    SceneObject::Destroy(launch->FindChild("ContentRoot/SliderBar"));
    UILaunch* ui = UILaunch::Instance();
    ui->SetUISceneObject(launch);
    EXPECT_EQ(reportMessages(),
              (std::vector<std::string>{"UILaunch set-up failed: \"ContentRoot\" has no child \"SliderBar\""}));
    // LoadingDesc is still in the tree, yet its reference stays null after the failed set-up; the
    // callbacks below have to cope with that.
    EXPECT_EQ(ui->statusText.get(), nullptr);
    ui->SetContentRootVisible(true);
    ui->OnUpdateBegin(1.0f);
    ui->OnUpdateProgress(0.5f, 1.0f);
    ui->OnUpdateEnd();
    EXPECT_EQ(log().Count(engine::LogType::Exception), 0);
}

TEST_F(UILaunchTest, WithoutALaunchScreenTheUpdateCallbacksDoNothing) {
    UILaunch* ui = UILaunch::Instance();
    ui->SetUISceneObject(nullptr);
    ui->SetContentRootVisible(true);
    ui->OnUpdateBegin(1.0f);
    ui->ShowBackgroundOfArea("tw");
    EXPECT_EQ(ui->UISceneObject(), nullptr);
    EXPECT_TRUE(reports().empty());
}

TEST_F(UILaunchTest, DisposeDestroysTheLaunchScreen) {
    UILaunch* ui = SetUpLaunch();
    // Reads null once the object is destroyed, which the raw launch pointer cannot tell.
    engine::Ref<SceneObject> held(launch);
    ui->DestroySelf();
    StepFrames(1);
    EXPECT_EQ(held.get(), nullptr);
    EXPECT_EQ(UILaunch::ExistingInstance(), nullptr);
}

}  // namespace
