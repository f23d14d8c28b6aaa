// Elements marked for localisation: text, format arguments, font, font size and image from the
// element's language key, when it starts and when its key changes.
#include <string>
#include <vector>

#include "platform/assets/ObjectTemplate.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetTypes.h"
#include "tests/ui/localisation/LocalisationFixture.h"
#include "ui/localisation/LocalizationInit.h"
#include "ui/localisation/LocalizationText.h"

namespace {

using lktest::RunLua;

class LocalizationInitTest : public lktest::LocalisationTest {
protected:
    // A text of size 30 saying "template", with a localisation component for `key`.
    LocalizationInit* MakeLabel(const std::string& key, bool initSetText = true) {
        auto* obj = engine::SceneObject::Create("Label");
        text = obj->AddComponent<ui::Text>();
        text->SetText("template");
        text->SetFontSize(30);
        auto* loc = obj->AddComponent<LocalizationInit>();
        loc->LanguageKey = key;
        loc->isInitSetText = initSetText;
        return loc;
    }
    LocalizationInit* MakeIcon(const std::string& key) {
        auto* obj = engine::SceneObject::Create("Icon");
        image = obj->AddComponent<ui::Image>();
        image->SetSprite(ui::SpriteRef::Whole(std::make_shared<render::RgbaImage>(2, 2), "template"));
        auto* loc = obj->AddComponent<LocalizationInit>();
        loc->LanguageKey = key;
        return loc;
    }
    ui::Text* text = nullptr;
    ui::Image* image = nullptr;
};

TEST_F(LocalizationInitTest, StartSetsTextFontSizeAndThenTheLoadedFont) {
    MakeLabel("Title");
    StepFrames(1);
    EXPECT_EQ(text->text(), "Hello");
    EXPECT_EQ(text->fontSize(), 26);
    EXPECT_EQ(text->font(), nullptr);  // still loading
    StepUntil([&] { return text->font() != nullptr; });
    EXPECT_EQ(text->font()->familyName(), "Liberation Serif");
}

TEST_F(LocalizationInitTest, FontSizeOffsetAddsToTheRegisteredSizeNotTheCurrentOne) {
    LocalizationInit* loc = MakeLabel("Title");
    StepFrames(1);
    EXPECT_EQ(text->fontSize(), 26);
    loc->LoadFontSize();
    EXPECT_EQ(text->fontSize(), 26);
    LocalizationInit* plain = MakeLabel("Greeting");  // offset 0 leaves the size alone
    StepFrames(1);
    EXPECT_EQ(plain->originFontSize, 30);
    EXPECT_EQ(text->fontSize(), 30);
}

TEST_F(LocalizationInitTest, FormatArgumentsFillTheTranslation) {
    LocalizationInit* loc = MakeLabel("Greeting");
    loc->arg = {"Ann", "3"};
    StepFrames(1);
    EXPECT_EQ(text->text(), "Hi Ann, 3 left");
    loc->arg.clear();
    loc->LoadText();
    EXPECT_EQ(text->text(), "Hi {0}, {1} left");
}

TEST_F(LocalizationInitTest, AnEmptyOrMissingTranslationLeavesTheTemplateText) {
    for (const char* key : {"Empty", "Unknown"}) {
        SCOPED_TRACE(key);
        MakeLabel(key);
        StepFrames(1);
        EXPECT_EQ(text->text(), "template");
        EXPECT_EQ(text->fontSize(), 30);
    }
    RunLua(*env, "GetLanguageTranslate = nil");
    LanaguageTextData::instance()->OnInit();
    MakeLabel("Title");
    StepFrames(1);
    EXPECT_EQ(text->text(), "template");
    EXPECT_EQ(text->fontSize(), 26);
}

TEST_F(LocalizationInitTest, WithoutInitSetTextStartSetsFontAndSizeOnly) {
    MakeLabel("Title", false);
    LocalizationInit* icon = MakeIcon("Flag");
    icon->isInitSetText = false;
    StepUntil([&] { return text->font() != nullptr; });
    EXPECT_EQ(text->text(), "template");
    EXPECT_EQ(text->fontSize(), 26);
    StepFrames(4);
    EXPECT_EQ(image->sprite().name, "template");
    EXPECT_EQ(events, (std::vector<std::string>{"start Loc/Serif.ttf", "end Loc/Serif.ttf"}));
}

TEST_F(LocalizationInitTest, AnElementWithoutAKeyDoesNothing) {
    LocalizationInit* loc = MakeLabel("");
    StepFrames(3);
    EXPECT_EQ(text->text(), "template");
    EXPECT_EQ(loc->originText, nullptr);
    EXPECT_TRUE(events.empty());
}

TEST_F(LocalizationInitTest, ImageTakesTheSpriteNamedByItsTranslation) {
    MakeIcon("Flag");
    StepUntil([&] { return image->sprite().name != "template"; });
    EXPECT_EQ(image->sprite().name, "flag");
    EXPECT_EQ(image->sprite().rect.width, 4.0f);
    // A second element finds the sprite cached and has it in the frame it starts.
    MakeIcon("Flag");
    events.clear();
    StepFrames(1);
    EXPECT_EQ(image->sprite().name, "flag");
    EXPECT_TRUE(events.empty());
}

TEST_F(LocalizationInitTest, AnImageWhoseKeyHasNoTranslationLoadsNothing) {
    for (const char* key : {"Empty", "Unknown"}) {
        SCOPED_TRACE(key);
        LocalizationInit* icon = MakeIcon(key);
        StepFrames(4);
        icon->LoadImage();
        StepFrames(4);
        EXPECT_EQ(image->sprite().name, "template");
        EXPECT_TRUE(events.empty());
        EXPECT_TRUE(log().lines.empty());
    }
}

TEST_F(LocalizationInitTest, FontsPreloadedAtStartUpAreSetInTheFrameTheTextStarts) {
    auto h = engine::Engine::StartRoutine(TextFontLoadManager::Instance()->ProLoadFonts());
    StepUntil([&] { return h->done; });
    events.clear();
    MakeLabel("Title");
    StepFrames(1);
    ASSERT_TRUE(text->font());
    EXPECT_EQ(text->font()->familyName(), "Liberation Serif");
    EXPECT_TRUE(events.empty());
}

TEST_F(LocalizationInitTest, SetLanguageKeyRefreshAppliesEverythingOfTheNewKey) {
    LocalizationInit* loc = MakeLabel("Greeting", false);
    StepUntil([&] { return text->font() != nullptr; });
    EXPECT_EQ(text->font()->familyName(), "Liberation Mono");
    EXPECT_EQ(text->text(), "template");
    loc->SetLanguageKeyRefresh("Title");  // text set although isInitSetText is off
    EXPECT_EQ(loc->languageKey, "Title");
    EXPECT_EQ(text->text(), "Hello");
    EXPECT_EQ(text->fontSize(), 26);
    StepUntil([&] { return text->font()->familyName() == "Liberation Serif"; });

    LocalizationInit* icon = MakeIcon("NoFlag");
    StepFrames(4);
    icon->SetLanguageKeyRefresh("Flag");
    StepUntil([&] { return image->sprite().name == "flag"; });
}

TEST_F(LocalizationInitTest, TemplatesCarryTheLocalisationComponentsAndTheirFields) {
    ui::RegisterWidgetTypes();
    LocalizationInit::RegisterTemplateType();
    LocalizationText::RegisterTemplateType();
    auto tpl = engine::ObjectTemplate::Parse(R"({
        "name": "Dialog",
        "components": [{"type": "LocalizationText", "fields": {"go": "Title", "languageType": 2, "languageKey": "Title"}}],
        "children": [
            {"name": "Title", "components": [
                {"type": "Text", "fields": {"text": "template", "fontSize": 30}},
                {"type": "LocalizationInit", "fields": {"LanguageKey": "Title", "isInitSetText": false}}]}
        ]})");
    ASSERT_TRUE(tpl);
    engine::SceneObject* copy = tpl->Instantiate();
    ASSERT_NE(copy, nullptr);
    auto* marker = copy->GetComponent<LocalizationText>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->go.get(), copy->FindChild("Title"));
    EXPECT_EQ(marker->languageType, 2);
    EXPECT_EQ(marker->languageKey, "Title");
    auto* title = copy->FindChild("Title")->GetComponent<ui::Text>();
    auto* loc = copy->FindChild("Title")->GetComponent<LocalizationInit>();
    ASSERT_NE(loc, nullptr);
    EXPECT_EQ(loc->LanguageKey, "Title");
    EXPECT_FALSE(loc->isInitSetText);
    StepFrames(1);
    EXPECT_EQ(title->fontSize(), 26);
    EXPECT_EQ(title->text(), "template");
}

}  // namespace
