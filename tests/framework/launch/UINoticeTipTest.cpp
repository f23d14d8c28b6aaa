/*
 * Checks the modal tip dialog from showing it to reading the answer. A Show call translates the
 * texts, activates as many buttons as it needs and sets the static LastClickIndex to -1; a press
 * stores the button's index, closes the dialog and runs that button's callback. A routine waiting
 * in WaitForResponse goes on in the next frame and reads the index. Because dialog, index and
 * button listeners are reused from tip to tip, many tests look for leftovers of an earlier one.
 * SetUISceneObject has to come before the first Show call, otherwise the tip is reported and not
 * shown.
 */
#include "framework/launch/UINoticeTip.h"

#include "platform/core/Time.h"
#include "tests/framework/launch/LaunchUiFixture.h"
#include "tests/support/LuaTranslations.h"
#include "tests/support/ReportCapture.h"
#include "ui/localisation/LanaguageTextData.h"

using engine::SceneObject;

namespace {

// Waits the way the content update does: show, wait for the answer, read the index.
class Asker : public engine::Component {
public:
    // Started as a routine on this component. Both questions share one dialog and one static
    // index, so they have to run strictly one after the other.
    engine::Routine AskTwice() {
        UINoticeTip::Instance()->ShowTwoButtonTip("Dic_Title", "Dic_Content", "Dic_Retry", "Dic_Quit", nullptr, nullptr);
        co_await UINoticeTip::Instance()->WaitForResponse();
        // Copied before the next Show call, which puts the index back to -1.
        answers.push_back(UINoticeTip::LastClickIndex);
        UINoticeTip::Instance()->ShowOneButtonTip("Dic_Title", "Dic_Content", "Dic_Ok", nullptr);
        co_await UINoticeTip::Instance()->WaitForResponse();
        answers.push_back(UINoticeTip::LastClickIndex);
    }
    std::vector<int> answers;
};

class UINoticeTipTest : public lktest::ReportTest {
protected:
    std::unique_ptr<lktest::LuaTranslations> translations;
    void SetUp() override {
        ReportTest::SetUp();
        // "Dic_Content" and "Dic_Plain" both hold a placeholder, so tests can tell a filled text
        // from one shown without arguments. "Dic_Unknown" is left out on purpose by the test that
        // uses it.
        translations = std::make_unique<lktest::LuaTranslations>(std::map<std::string, std::string>{{"Dic_Title", "Notice"}, {"Dic_Content", "Download {0}?"}, {"Dic_Plain", "Plain {0}"}, {"Dic_Retry", "Retry"}, {"Dic_Quit", "Quit"}, {"Dic_Ok", "OK"}, {"Dic_Later", "Later"}}, "");
    }
    // Fewer buttons than three give a template too small for some tips. Calling this again
    // replaces the dialog of the same singleton.
    UINoticeTip* SetUpTip(int buttons = 3) {
        dialog = lktest::BuildNoticeTip(buttons);
        UINoticeTip::Instance()->SetUISceneObject(dialog);
        return UINoticeTip::Instance();
    }
    // The number in the child's name equals its position in m_btnList and the index a press
    // reports.
    ui::Button* Button(int i) const {
        return dialog->FindChild("Root/BtnGroup/Btn" + std::to_string(i))->GetComponent<ui::Button>();
    }
    std::string ButtonText(int i) const {
        return dialog->FindChild("Root/BtnGroup/Btn" + std::to_string(i) + "/BtnText")->GetComponent<ui::Text>()->text();
    }
    // Looks at the button's own flag, so it can be true while the dialog around it is hidden.
    bool ButtonShown(int i) const { return Button(i)->sceneObject()->activeSelf(); }
    std::string Text(const std::string& path) const { return dialog->FindChild(path)->GetComponent<ui::Text>()->text(); }
    // The routine runs on an object of its own, not on the dialog, so it outlives the dialog when
    // that is destroyed.
    engine::RoutineHandle Wait() {
        auto* owner = SceneObject::Create("Waiter")->AddComponent<Asker>();
        return owner->StartRoutine(UINoticeTip::Instance()->WaitForResponse());
    }
    // Raw pointer to the dialog set up last through the fixture; null until then, and the lookups
    // above dereference it.
    SceneObject* dialog = nullptr;
};

TEST_F(UINoticeTipTest, SetUpFillsTheButtonsInChildOrderAndHidesTheDialog) {
    UINoticeTip* tip = SetUpTip();
    ASSERT_EQ(tip->m_btnList.size(), 3u);
    ASSERT_EQ(tip->m_btnTextList.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // The order matters: with two entries swapped, a press would report the index of another
        // button.
        EXPECT_EQ(tip->m_btnList[size_t(i)].get(), Button(i));
        EXPECT_FALSE(ButtonShown(i));
    }
    EXPECT_EQ(tip->titleText.text(), dialog->FindChild("Root/TipTitle")->GetComponent<ui::Text>());
    EXPECT_EQ(tip->noticeText.text(), dialog->FindChild("Root/TipContent")->GetComponent<ui::Text>());
    EXPECT_EQ(tip->tweenPlaying.get(), dialog->GetComponent<UITweens::TweenPlaying>());
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_FALSE(tip->IsShowing);
}

TEST_F(UINoticeTipTest, OneButtonTipShowsItsTranslatedTextsAndAnswersZero) {
    UINoticeTip* tip = SetUpTip();
    int pressed = 0;
    // The trailing list fills the placeholders of the content text: "Download {0}?" with "12.5M"
    // gives "Download 12.5M?".
    tip->ShowOneButtonTip("Dic_Title", "Dic_Content", "Dic_Ok", [&] { ++pressed; }, {"12.5M"});
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_TRUE(tip->IsShowing);
    EXPECT_EQ(UINoticeTip::LastClickIndex, -1);
    EXPECT_EQ(Text("Root/TipTitle"), "Notice");
    EXPECT_EQ(Text("Root/TipContent"), "Download 12.5M?");
    EXPECT_EQ(ButtonText(0), "OK");
    EXPECT_TRUE(ButtonShown(0));
    EXPECT_FALSE(ButtonShown(1));
    EXPECT_FALSE(ButtonShown(2));
    // While the tip is open the wait is unfinished and its progress stays at 0.
    EXPECT_FALSE(tip->isDone());
    EXPECT_EQ(tip->progress(), 0.0f);

    EXPECT_TRUE(Button(0)->Press());
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(UINoticeTip::LastClickIndex, 0);
    EXPECT_TRUE(tip->isDone());
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_FALSE(tip->IsShowing);
    Button(0)->onClick.Invoke();  // the closed tip's buttons are cleared
    EXPECT_EQ(pressed, 1);
}

TEST_F(UINoticeTipTest, TwoButtonTipRunsTheCallbackOfThePressedButton) {
    UINoticeTip* tip = SetUpTip();
    std::vector<int> ran;
    tip->ShowTwoButtonTip("Dic_Title", "Dic_Plain", "Dic_Retry", "Dic_Quit", [&] { ran.push_back(1); },
                          [&] { ran.push_back(2); });
    EXPECT_EQ(Text("Root/TipContent"), "Plain {0}");  // no arguments: the translation as it stands
    EXPECT_EQ(ButtonText(0), "Retry");
    EXPECT_EQ(ButtonText(1), "Quit");
    EXPECT_TRUE(ButtonShown(0) && ButtonShown(1));
    EXPECT_FALSE(ButtonShown(2));
    Button(0)->onClick.Invoke();
    EXPECT_EQ(ran, (std::vector<int>{1}));
    EXPECT_EQ(UINoticeTip::LastClickIndex, 0);

    // Reopens the same dialog without a new set-up. The index must drop from 0 back to -1, or the
    // first answer would count for this tip too.
    tip->ShowTwoButtonTip("Dic_Title", "Dic_Content", "Dic_Retry", "Dic_Quit", [&] { ran.push_back(1); },
                          [&] { ran.push_back(2); }, {"3K"});
    EXPECT_EQ(UINoticeTip::LastClickIndex, -1);
    Button(1)->onClick.Invoke();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(UINoticeTip::LastClickIndex, 1);
}

TEST_F(UINoticeTipTest, ThreeButtonTipAnswersWithTheThirdButton) {
    UINoticeTip* tip = SetUpTip();
    int third = 0;
    tip->ShowThreeButtonTip("Dic_Title", "Dic_Content", "Dic_Retry", "Dic_Later", "Dic_Quit", nullptr, nullptr,
                            [&] { ++third; });
    // No arguments were passed, so the placeholder stays in the text.
    EXPECT_EQ(Text("Root/TipContent"), "Download {0}?");
    EXPECT_EQ(ButtonText(1), "Later");
    EXPECT_TRUE(ButtonShown(0) && ButtonShown(1) && ButtonShown(2));
    Button(2)->onClick.Invoke();
    EXPECT_EQ(third, 1);
    EXPECT_EQ(UINoticeTip::LastClickIndex, 2);
}

TEST_F(UINoticeTipTest, ANewTipReplacesTheButtonsOfAnOpenOne) {
    UINoticeTip* tip = SetUpTip();
    int first = 0, second = 0;
    tip->ShowTwoButtonTip("Dic_Title", "Dic_Content", "Dic_Retry", "Dic_Quit", [&] { ++first; }, [&] { ++first; });
    tip->ShowOneButtonTip("Dic_Title", "Dic_Plain", "Dic_Ok", [&] { ++second; });
    EXPECT_FALSE(ButtonShown(1));
    Button(0)->onClick.Invoke();
    // Button 1 is hidden now, but Invoke goes straight to its listeners. The new tip must
    // therefore clear the buttons it does not use as well, or first would become 1.
    Button(1)->onClick.Invoke();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(UINoticeTipTest, AFollowUpTipShownFromACallbackStaysOpen) {
    UINoticeTip* tip = SetUpTip();
    int followUp = 0;
    // The callback opens a tip while the press on the first one is still being handled. Nothing
    // done for that press may land on the new tip: storing index 1 now would answer it, and hiding
    // the dialog now would close it.
    tip->ShowTwoButtonTip("Dic_Title", "Dic_Content", "Dic_Retry", "Dic_Quit", nullptr, [&] {
        UINoticeTip::Instance()->ShowOneButtonTip("Dic_Title", "Dic_Plain", "Dic_Ok", [&] { ++followUp; });
    });
    Button(1)->onClick.Invoke();
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_TRUE(tip->IsShowing);
    EXPECT_TRUE(ButtonShown(0));
    EXPECT_EQ(ButtonText(0), "OK");
    EXPECT_EQ(UINoticeTip::LastClickIndex, -1);  // the follow-up is unanswered
    Button(0)->onClick.Invoke();
    EXPECT_EQ(followUp, 1);
    EXPECT_EQ(UINoticeTip::LastClickIndex, 0);
}

TEST_F(UINoticeTipTest, WaitForResponseResumesInTheFrameAfterThePress) {
    UINoticeTip* tip = SetUpTip();
    tip->ShowTwoButtonTip("Dic_Title", "Dic_Content", "Dic_Retry", "Dic_Quit", nullptr, nullptr);
    // The wait starts after the tip is shown, so it finds an open question and has no reason to
    // report.
    engine::RoutineHandle wait = Wait();
    StepFrames(3);
    EXPECT_FALSE(wait->done);
    Button(0)->onClick.Invoke();
    // A press does not resume the routine on the spot; it is noticed when the next frame runs.
    EXPECT_FALSE(wait->done);
    long long pressedIn = engine::Time::frameCount;
    StepFrames(1);
    EXPECT_TRUE(wait->done);
    EXPECT_EQ(engine::Time::frameCount, pressedIn + 1);
}

TEST_F(UINoticeTipTest, ACallerWaitsForEachAnswerInTurn) {
    SetUpTip();
    auto* asker = SceneObject::Create("Updater")->AddComponent<Asker>();
    asker->StartRoutine(asker->AskTwice());
    // Lets the routine show its first tip before a button is pressed.
    StepFrames(2);
    Button(1)->onClick.Invoke();
    // Leaves frames for the inner wait to end and for AskTwice to store the answer and open the
    // second tip.
    StepFrames(3);
    EXPECT_EQ(asker->answers, (std::vector<int>{1}));
    EXPECT_TRUE(dialog->activeSelf());  // the second question
    Button(0)->onClick.Invoke();
    StepFrames(3);
    EXPECT_EQ(asker->answers, (std::vector<int>{1, 0}));
}

TEST_F(UINoticeTipTest, ATipShownBeforeItsSetUpIsReportedAndTheWaitDoesNotTakeAnOldAnswer) {
    UINoticeTip* tip = UINoticeTip::Instance();
    // With no dialog, the refused Show call leaves this 0 in place. An index of 0 or more is thus
    // not enough for isDone, or the wait would end with the old answer.
    UINoticeTip::LastClickIndex = 0;  // an earlier tip was answered
    tip->ShowTwoButtonTip("Dic_Title", "Dic_Content", "Dic_Retry", "Dic_Quit", nullptr, nullptr);
    EXPECT_EQ(UINoticeTip::LastClickIndex, 0);
    EXPECT_FALSE(tip->isDone());
    engine::RoutineHandle wait = Wait();
    // Ten frames pass, yet the wait's message is expected once, not once per frame.
    StepFrames(10);
    EXPECT_FALSE(wait->done);
    EXPECT_EQ(reportMessages(),
              (std::vector<std::string>{
                  "UINoticeTip: set UISceneObject before showing a tip; nothing is shown",
                  "UINoticeTip.WaitForResponse: no tip is shown; waiting until one is shown and answered"}));

    // Once the dialog exists, a tip that is shown and answered ends the wait.
    SetUpTip();
    tip->ShowOneButtonTip("Dic_Title", "Dic_Content", "Dic_Ok", nullptr);
    StepFrames(2);
    EXPECT_FALSE(wait->done);
    Button(0)->onClick.Invoke();
    StepFrames(1);
    EXPECT_TRUE(wait->done);
}

TEST_F(UINoticeTipTest, ATipNeedingMoreButtonsThanItsTemplateHasIsReportedAndNotShown) {
    // Two buttons against a tip of three: the request is refused as a whole, not shown with the
    // third button missing.
    UINoticeTip* tip = SetUpTip(2);
    tip->ShowThreeButtonTip("Dic_Title", "Dic_Content", "Dic_Retry", "Dic_Later", "Dic_Quit", nullptr, nullptr, nullptr);
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_EQ(reportMessages(), (std::vector<std::string>{
                                    "UINoticeTip: the tip needs 3 buttons, its template has 2; nothing is shown"}));
}

TEST_F(UINoticeTipTest, ATemplateWithoutAButtonTextIsReported) {
    // Built by hand instead of through SetUpTip, because the text has to be gone before set-up
    // looks for it.
    dialog = lktest::BuildNoticeTip(2);
    SceneObject::Destroy(dialog->FindChild("Root/BtnGroup/Btn1/BtnText"));
    UINoticeTip::Instance()->SetUISceneObject(dialog);
    EXPECT_EQ(reportMessages(),
              (std::vector<std::string>{
                  "UINoticeTip set-up failed: \"UIGameSystemTip\" has no child \"Root/BtnGroup/Btn1/BtnText\""}));
    // Button 0 is complete, but the failed set-up keeps no buttons at all, so no half-filled list
    // is left for a later tip.
    EXPECT_TRUE(UINoticeTip::Instance()->m_btnList.empty());
}

TEST_F(UINoticeTipTest, ShowingPlaysTweenGroupZero) {
    UINoticeTip* tip = SetUpTip();
    SceneObject* root = dialog->FindChild("Root");
    tip->ShowOneButtonTip("Dic_Title", "Dic_Content", "Dic_Ok", nullptr);
    // The start scale is applied inside the Show call, before a frame has run.
    EXPECT_FLOAT_EQ(root->transform().localScale().x, 0.8f);
    EXPECT_TRUE(tip->tweenPlaying->_sequence.IsPlaying());  // the engine's sequence of group 0
    EXPECT_EQ(tip->tweenPlaying->_sequence.memberCount(), 1);
    // The scale goes evenly from 0.8 to 1.0 in 0.2 s, so half the time gives 0.8 + 0.2 / 2 = 0.9.
    StepFrames(6);  // 0.1 s of 0.2
    EXPECT_NEAR(root->transform().localScale().x, 0.9f, 1e-4f);
    // Fifteen frames in total are 0.25 s, past the end of the tween; the scale must stop at 1.0
    // and not run on.
    StepFrames(9);  // a quarter of a second
    EXPECT_FLOAT_EQ(root->transform().localScale().x, 1.0f);
}

TEST_F(UINoticeTipTest, AnEmptyTranslationLeavesTheTemplateText) {
    UINoticeTip* tip = SetUpTip();
    tip->ShowOneButtonTip("Dic_Unknown", "Dic_Unknown", "Dic_Unknown", nullptr);
    EXPECT_EQ(Text("Root/TipTitle"), "template title");
    EXPECT_EQ(Text("Root/TipContent"), "template content");
    EXPECT_EQ(ButtonText(0), "template button");
    // The key is stored even though the text was left alone.
    EXPECT_EQ(tip->titleText.languageKey, "Dic_Unknown");
}

TEST_F(UINoticeTipTest, HideTipClosesTheDialog) {
    UINoticeTip* tip = SetUpTip();
    tip->ShowOneButtonTip("Dic_Title", "Dic_Content", "Dic_Ok", nullptr);
    tip->HideTip();
    EXPECT_FALSE(dialog->activeSelf());
}

TEST_F(UINoticeTipTest, ADialogSetUpWhileATipIsShowingOpensUnanswered) {
    UINoticeTip* tip = SetUpTip();
    tip->ShowOneButtonTip("Dic_Title", "Dic_Content", "Dic_Ok", nullptr);
    SceneObject* second = lktest::BuildNoticeTip(1);
    // The open state passes to the new dialog, but the tip's buttons do not: it appears with its
    // button hidden and the index still at -1.
    tip->SetUISceneObject(second);
    EXPECT_TRUE(second->activeSelf());
    EXPECT_FALSE(second->FindChild("Root/BtnGroup/Btn0")->activeSelf());
    EXPECT_EQ(UINoticeTip::LastClickIndex, -1);
}

TEST_F(UINoticeTipTest, DisposeDestroysTheDialogAndAWaitingCallerKeepsWaiting) {
    UINoticeTip* tip = SetUpTip();
    tip->ShowOneButtonTip("Dic_Title", "Dic_Content", "Dic_Ok", nullptr);
    engine::RoutineHandle wait = Wait();
    engine::Ref<SceneObject> held(dialog);
    tip->DestroySelf();
    // The wait polls on after its tip is gone. It must neither take the disposal for an answer nor
    // throw.
    StepFrames(2);
    EXPECT_EQ(held.get(), nullptr);
    EXPECT_FALSE(wait->done);
    EXPECT_EQ(log().Count(engine::LogType::Exception), 0);
}

}  // namespace
