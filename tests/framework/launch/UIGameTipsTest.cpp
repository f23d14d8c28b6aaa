/*
 * Exercises the two-button tip through its shared instance, on a dialog built in code instead of
 * loaded from a template. Most tests set the tip up first, then call its methods, fire its buttons
 * and compare counters that the passed lambdas raise. Failures are read from the messages the test
 * base collects, since the tip reports them there.
 */
#include "framework/launch/UIGameTips.h"

#include "tests/framework/launch/LaunchUiFixture.h"
#include "tests/support/ReportCapture.h"

using engine::SceneObject;

namespace {

class UIGameTipsTest : public lktest::ReportTest {
protected:
    // Set-up comes before the tip is handed out, because Show without a scene object only reports
    // and displays nothing.
    UIGameTips* SetUpTips() {
        dialog = lktest::BuildGameTips();
        UIGameTips::Instance()->SetUISceneObject(dialog);
        return UIGameTips::Instance();
    }
    SceneObject* dialog = nullptr;
};

TEST_F(UIGameTipsTest, SetUpFindsTheElementsAndHidesTheTip) {
    UIGameTips* tips = SetUpTips();
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_EQ(tips->_titleText.get(), dialog->FindChild("Root/TipTitle")->GetComponent<ui::Text>());
    EXPECT_EQ(tips->_contentText.get(), dialog->FindChild("Root/TipContent")->GetComponent<ui::Text>());
    // The button group is a sibling of "Root", so these paths start at the dialog itself.
    EXPECT_EQ(tips->_confirmBtn.get(), dialog->FindChild("BtnGroup/Btn1")->GetComponent<ui::Button>());
    EXPECT_EQ(tips->_confirmBtnText.get(), dialog->FindChild("BtnGroup/Btn1/BtnText1")->GetComponent<ui::Text>());
    EXPECT_EQ(tips->_cancelBtn.get(), dialog->FindChild("BtnGroup/Btn2")->GetComponent<ui::Button>());
    EXPECT_EQ(tips->_cancelBtnText.get(), dialog->FindChild("BtnGroup/Btn2/BtnText2")->GetComponent<ui::Text>());
}

TEST_F(UIGameTipsTest, ShowWritesTheTextsAsGivenAndTheButtonsRunTheirActions) {
    UIGameTips* tips = SetUpTips();
    int confirmed = 0, cancelled = 0;
    // The content is shaped like a translation key; getting it back unchanged proves that Show
    // does no lookup.
    tips->Show("Title", "Dic_Not_A_Key", "OK", "Quit", [&] { ++confirmed; }, [&] { ++cancelled; });
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_EQ(tips->_titleText->text(), "Title");
    EXPECT_EQ(tips->_contentText->text(), "Dic_Not_A_Key");
    EXPECT_EQ(tips->_confirmBtnText->text(), "OK");
    EXPECT_EQ(tips->_cancelBtnText->text(), "Quit");
    EXPECT_TRUE(tips->_confirmBtn->Press());
    EXPECT_EQ(confirmed, 1);
    tips->_cancelBtn->onClick.Invoke();
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(dialog->activeSelf());  // the actions decide whether the tip closes
}

TEST_F(UIGameTipsTest, HideClosesTheTipAndClearsTheButtons) {
    UIGameTips* tips = SetUpTips();
    int calls = 0;
    tips->Show("t", "c", "a", "b", [&] { ++calls; }, [&] { ++calls; });
    tips->Hide();
    EXPECT_FALSE(dialog->activeSelf());
    // Invoking the event directly bypasses Press, so a count of 0 means the actions themselves are
    // gone, not just that a hidden button refuses presses.
    tips->_confirmBtn->onClick.Invoke();
    tips->_cancelBtn->onClick.Invoke();
    EXPECT_EQ(calls, 0);
}

TEST_F(UIGameTipsTest, ATipShownOverAnOpenOneAnswersOnlyForItself) {
    UIGameTips* tips = SetUpTips();
    int first = 0, second = 0;
    tips->Show("t", "c", "a", "b", [&] { ++first; }, nullptr);
    tips->Show("t2", "c2", "a2", "b2", [&] { ++second; }, nullptr);
    // Both calls share one confirm button. Had the second Show added its action to the first, this
    // single click would leave first at 1.
    tips->_confirmBtn->onClick.Invoke();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(tips->_titleText->text(), "t2");
}

TEST_F(UIGameTipsTest, ATipWithoutItsSceneObjectIsReportedAndShowsNothing) {
    UIGameTips* tips = UIGameTips::Instance();
    tips->Show("t", "c", "a", "b", nullptr, nullptr);
    // The single expected message belongs to Show, so Hide has to stay silent without a dialog.
    tips->Hide();
    EXPECT_EQ(reportMessages(),
              (std::vector<std::string>{"UIGameTips.Show: the tip has no UISceneObject; nothing is shown"}));
}

TEST_F(UIGameTipsTest, ATemplateWithoutTheCancelTextIsReported) {
    dialog = lktest::BuildGameTips();
    SceneObject::Destroy(dialog->FindChild("BtnGroup/Btn2/BtnText2"));
    UIGameTips::Instance()->SetUISceneObject(dialog);
    EXPECT_EQ(reportMessages(), (std::vector<std::string>{
                                    "UIGameTips set-up failed: \"UIGameSystemTip3\" has no child \"BtnGroup/Btn2/BtnText2\""}));
    UIGameTips::Instance()->Show("t", "c", "a", "b", nullptr, nullptr);
    // One report from set-up plus one from Show: a failed set-up leaves the tip unable to show.
    EXPECT_EQ(reports().size(), 2u);
}

TEST_F(UIGameTipsTest, DisposeDestroysTheTip) {
    UIGameTips* tips = SetUpTips();
    // The Ref reads null once its object is destroyed, which the raw dialog pointer cannot tell.
    engine::Ref<SceneObject> held(dialog);
    tips->DestroySelf();
    StepFrames(1);
    EXPECT_EQ(held.get(), nullptr);
}

}  // namespace
