/*
 * Checks the button widgets as scripts and templates use them: presses reach Lua through the click
 * event of QVButton, and the component registry creates buttons by name and fills their fields
 * from JSON. That event is static and so shared between buttons and tests, which is why the
 * fixture clears it after each test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "framework/launch/ClientComponentTypes.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/BindingsFixture.h"
#include "tests/support/EngineTest.h"
#include "ui/widgets/QVButton.h"

namespace {

class ButtonScriptsTest : public lktest::WithBindings<lktest::EngineTest> {
protected:
    void TearDown() override {
        // A Lua listener left on the static event would outlive its test, so it is removed before
        // the base class tears down the rest.
        Corvo::QVButton::NexaEvent().RemoveAllListeners();
        lktest::WithBindings<lktest::EngineTest>::TearDown();
    }
};

TEST_F(ButtonScriptsTest, ScriptsHearEveryPressThroughBindOnClickAndDriveTheButton) {
    auto* b = ui::RectTransform::Create("Btn")->sceneObject()->AddComponent<Corvo::QVButton>();
    env->SetGlobal("btn", b);
    Run("heard = {}\n"
        "Client.Corvo.QVButton.BindOnClick(function(id) heard[#heard + 1] = id end)\n"
        "btn.m_AudioID = 3003\n"
        "btn:OnPointerDown()\n"
        "btn.m_isPlayAudio = false\n"
        "btn:OnPointerDown(0)");
    // The first press passes the button's m_AudioID to the listener. The second is not heard
    // because m_isPlayAudio is off, yet it still sets the pointer state. Scripts may call
    // OnPointerDown with or without an argument.
    EXPECT_EQ(Eval<int>("return #heard"), 1);
    EXPECT_EQ(Eval<int>("return heard[1]"), 3003);
    EXPECT_TRUE(b->isPointerDown);
}

TEST_F(ButtonScriptsTest, TemplatesNameTheButtonsAndSetTheirFields) {
    RegisterClientComponentTypes();
    auto* obj = ui::RectTransform::Create("Btn")->sceneObject();
    for (const char* name : {"QVButton", "ButtonEx", "ColorTransitionButton", "ButtonScale", "ToggleExtend",
                             "AnimationForceUpdate"})
        EXPECT_TRUE(engine::ComponentRegistry::IsRegistered(name)) << name;
    auto* c = engine::ComponentRegistry::Create("QVButton", obj);
    nlohmann::json fields{{"m_AudioID", 1200}, {"m_isPlayAudio", false}, {"transition", 0}};
    engine::ComponentRegistry::ReadFields("QVButton", *c, engine::TemplateFields(fields, obj));
    auto* b = dynamic_cast<Corvo::QVButton*>(c);
    // This stops the test if the registry built another type, before the pointer is used below.
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->m_AudioID, 1200);
    EXPECT_FALSE(b->m_isPlayAudio);
    // The template gives the transition as a number, and 0 maps to None.
    EXPECT_EQ(b->transition(), ui::Transition::None);
}

}  // namespace
