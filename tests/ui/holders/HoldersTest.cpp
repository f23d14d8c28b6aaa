#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/launch/ClientComponentTypes.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/InputField.h"
#include "tests/support/BindingsFixture.h"
#include "tests/support/EngineTest.h"
#include "ui/holders/InputFieldShield.h"
#include "ui/holders/UIParam.h"

namespace {

class HoldersTest : public lktest::WithBindings<lktest::EngineTest> {};

TEST_F(HoldersTest, ShieldRejectsMarksAndSymbolsByGeneralCategory) {
    auto* obj = engine::SceneObject::Create("Name");
    auto* field = obj->AddComponent<ui::InputField>();
    auto* shield = obj->AddComponent<InputFieldShield>();
    shield->inputField = field;
    engine::Engine::Step(0.02f);  // Start installs the check
    struct Case {
        const char* typed;
        const char* kept;
    };
    for (Case c : std::vector<Case>{
             {"abcXYZ", "abcXYZ"},
             {"0189", "0189"},
             {"!?.,-", "!?.,-"},
             {"云朵", "云朵"},                          // CJK letters (Lo)
             {"\xF0\x9F\x98\x80", ""},                  // U+1F600 emoji (So)
             {"^", ""},                                 // modifier symbol (Sk)
             {"\xC2\xA9", ""},                          // U+00A9 copyright sign (So)
             {"a\xE2\x80\x8D" "b", "a\xE2\x80\x8D" "b"},  // U+200D joiner is a format character (Cf)
             {"a\xEF\xB8\x8F", "a"},                    // U+FE0F variation selector (Mn)
             {"a\xCC\x81", "a"},                        // U+0301 combining acute (Mn)
             {"a\xFF" "b\xED\xA0\x80" "c", "abc"},      // a stray byte and an encoded surrogate
             {"\xE4\xB8", ""},                          // a cut sequence
         }) {
        field->SetText("");
        field->TypeText(c.typed);
        EXPECT_EQ(field->text(), c.kept) << "typed " << c.typed;
    }
    EXPECT_EQ(InputFieldShield::Validate("", 0, 0xD83D), 0u);  // a lone surrogate (Cs)
}

TEST_F(HoldersTest, InstanceIsTheNewestLiveHolder) {
    auto* a = engine::SceneObject::Create("A")->AddComponent<UIParam_UICollect>();
    EXPECT_EQ(UIParam_UICollect::Instance(), a);
    auto* b = engine::SceneObject::Create("B")->AddComponent<UIParam_UICollect>();
    EXPECT_EQ(UIParam_UICollect::Instance(), b);
    engine::SceneObject::Destroy(a->sceneObject());
    engine::Engine::Step(0.02f);
    EXPECT_EQ(UIParam_UICollect::Instance(), b);
    engine::SceneObject::Destroy(b->sceneObject());
    engine::Engine::Step(0.02f);
    EXPECT_EQ(UIParam_UICollect::Instance(), nullptr);
    EXPECT_EQ(UIParam_UISettingQuality::Instance(), nullptr);
}

TEST_F(HoldersTest, TemplatesFillHoldersByFieldNameAndScriptsReadThem) {
    RegisterClientComponentTypes();
    auto* win = engine::SceneObject::Create("UISettingQuality");
    auto* close = engine::SceneObject::Create("close_btn", win);
    engine::SceneObject::Create("low", win);
    auto* c = engine::ComponentRegistry::Create("UIParam_UISettingQuality", win);
    nlohmann::json fields{{"close_btn", "close_btn"}, {"low_toggle", "low"}, {"high_toggle", "missing"}};
    engine::ComponentRegistry::ReadFields("UIParam_UISettingQuality", *c, engine::TemplateFields(fields, win));
    auto* holder = UIParam_UISettingQuality::Instance();
    ASSERT_EQ(holder, c);
    EXPECT_EQ(holder->Get("close_btn"), close);
    EXPECT_EQ(holder->Get("high_toggle"), nullptr);
    env->SetGlobal("gone", engine::SceneObject::Create("Gone"));
    Run("local h = Client.UIParam_UISettingQuality.Instance\n"
        "closeName = h:Get('close_btn').name\n"
        "isNil = Client.NexaEngineObjectExtention.IsNull(nil)\n"
        "isLive = Client.NexaEngineObjectExtention.IsNull(h)");
    EXPECT_EQ(Eval<std::string>("return closeName"), "close_btn");
    EXPECT_TRUE(Eval<bool>("return isNil"));
    EXPECT_FALSE(Eval<bool>("return isLive"));
    engine::SceneObject::Destroy(engine::SceneObject::Find("Gone"));
    engine::Engine::Step(0.02f);
    EXPECT_TRUE(Eval<bool>("return Client.NexaEngineObjectExtention.IsNull(gone)"));
}

}  // namespace
