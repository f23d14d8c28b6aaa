/*
 * Feeds JSON fields to the registered widget types and checks the components that come out. Add
 * looks a type up by name and lets it attach the component and read its fields; the tests then
 * read the values back through the component's getters. Sprites and fonts take a further step
 * through the static resolvers, which TearDown clears. Wrong input falls into two groups:
 * malformed fields throw, while an asset that cannot be found leaves an empty value and a log
 * line.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/SceneObject.h"
#include "platform/ui/AssetResolvers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetTypes.h"
#include "tests/platform/ui/UiFixture.h"

using nlohmann::json;

namespace {

class WidgetTypesTest : public lktest::UiTest {
protected:
    // Returns the component as its base type, so callers cast it to the type they named. An
    // unknown name marks the test as failed and gives null. Exceptions from reading the fields
    // pass through, which the error tests depend on.
    engine::Component* Add(engine::SceneObject* obj, const std::string& type, const json& fields) {
        for (auto& t : ui::WidgetTypes())
            if (t.name == type) return t.addAndRead(*obj, fields);
        ADD_FAILURE() << "no widget type " << type;
        return nullptr;
    }
    void TearDown() override {
        // The resolvers are static and would outlast the test, and the sprite resolver set below
        // refers to a local texture of its test.
        ui::AssetResolvers::SetSpriteResolver(nullptr);
        ui::AssetResolvers::SetFontResolver(nullptr);
        UiTest::TearDown();
    }
};

TEST_F(WidgetTypesTest, TemplateFieldsBuildALaunchLikeLayout) {
    engine::Display::SetDevice(2400, 1080);
    auto* root = engine::SceneObject::Create("UILaunch");
    Add(root, "RectTransform", json::object());
    Add(root, "Canvas", {{"renderMode", "ScreenSpaceOverlay"}, {"sortingOrder", 3}, {"sortingLayerName", "UI"}});
    // The scale mode is given as a number here, while the canvas above names its render mode; both
    // forms are accepted.
    Add(root, "CanvasScaler", {{"uiScaleMode", 1}, {"referenceResolution", {1280, 720}}, {"matchWidthOrHeight", 1}});
    Add(root, "GraphicRaycaster", json::object());

    auto* bar = engine::SceneObject::Create("SliderBar", root);
    Add(bar, "RectTransform", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 0}}, {"pivot", {0.5, 0}},
                               {"sizeDelta", {-100, 20}}, {"anchoredPosition", {0, 40}}});
    // The path names children that are created further down, so it cannot be resolved yet at this
    // point.
    auto* slider = static_cast<ui::Slider*>(Add(bar, "Slider", {{"fillRect", "Fill Area/Fill"}, {"value", 0.4}}));
    auto* area = engine::SceneObject::Create("Fill Area", bar);
    Add(area, "RectTransform", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}});
    auto* fill = engine::SceneObject::Create("Fill", area);
    Add(fill, "RectTransform", {{"sizeDelta", {0, 0}}});
    Add(fill, "Image", {{"color", "#33CC66"}, {"type", "Filled"}, {"fillAmount", 2.0}});

    auto* desc = engine::SceneObject::Create("LoadingDesc", root);
    Add(desc, "RectTransform", {{"sizeDelta", {600, 40}}});
    Add(desc, "Text", {{"text", "Loading"}, {"fontSize", 28}, {"alignment", "MiddleCenter"}, {"font", "Arial.ttf"},
                       {"color", {1, 1, 1, 0.5}}});

    StepFrames(1);  // the slider finds its fill when it starts
    auto* canvas = root->GetComponent<ui::Canvas>();
    EXPECT_EQ(canvas->sortingOrder(), 3);
    EXPECT_EQ(canvas->sortingLayerValue(), 1);
    // Matching height: 1080 / 720 = 1.5.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
    // The screen is 2400 / 1.5 = 1600 units wide; the bar is anchored to both sides with a size
    // delta of -100, which leaves 1500.
    EXPECT_FLOAT_EQ(ui::RectTransform::Of(bar)->rect().width, 1500.0f);
    EXPECT_FLOAT_EQ(slider->value(), 0.4f);
    EXPECT_EQ(slider->fillRect(), ui::RectTransform::Of(fill));
    // The slider shows its value of 0.4 by moving the right anchor of the fill.
    EXPECT_EQ(ui::RectTransform::Of(fill)->anchorMax(), glm::vec2(0.4f, 1.0f));
    auto* img = fill->GetComponent<ui::Image>();
    EXPECT_EQ(img->type(), ui::ImageType::Filled);
    // The 2.0 in the fields was limited to a full fill.
    EXPECT_FLOAT_EQ(img->fillAmount(), 1.0f);
    // CC in hex is 204, and 204 / 255 = 0.8.
    EXPECT_NEAR(img->color().g, 0.8f, 1e-6f);
    auto* text = desc->GetComponent<ui::Text>();
    EXPECT_EQ(text->text(), "Loading");
    EXPECT_EQ(text->alignment(), ui::TextAnchor::MiddleCenter);
    // Arial.ttf gives the built-in font although no font resolver is set.
    EXPECT_EQ(text->font(), ui::Font::BuiltIn());
    EXPECT_FLOAT_EQ(text->color().a, 0.5f);
    EXPECT_EQ(log().Count(engine::LogType::Warning), 0);
}

TEST_F(WidgetTypesTest, RectTransformIsReusedNotAddedTwice) {
    // Create already gives the object a RectTransform, so reading the fields has to update that
    // one.
    auto* obj = ui::RectTransform::Create("A")->sceneObject();
    Add(obj, "RectTransform", {{"sizeDelta", {5, 6}}});
    EXPECT_EQ(obj->GetComponents<ui::RectTransform>().size(), 1u);
    EXPECT_EQ(ui::RectTransform::Of(obj)->sizeDelta(), glm::vec2(5, 6));
}

TEST_F(WidgetTypesTest, FieldOfTheWrongKindNamesTheField) {
    auto* obj = ui::RectTransform::Create("A")->sceneObject();
    try {
        Add(obj, "Text", {{"fontSize", "big"}});
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        // The message has to name the field, so that a bad template entry can be found.
        EXPECT_NE(std::string(e.what()).find("fontSize"), std::string::npos);
    }
    // Three more malformed inputs: an unknown enum name, an array in place of the field object,
    // and one number where a pivot needs two.
    EXPECT_THROW(Add(obj, "Image", {{"type", "Wobbly"}}), std::invalid_argument);
    EXPECT_THROW(Add(obj, "Canvas", json::array()), std::invalid_argument);
    EXPECT_THROW(Add(obj, "RectTransform", {{"pivot", {1}}}), std::invalid_argument);
}

TEST_F(WidgetTypesTest, SpritesAndFontsComeThroughTheResolvers) {
    auto tex = std::make_shared<render::RgbaImage>(4, 4);
    ui::AssetResolvers::SetSpriteResolver([&](const json& v) {
        // An empty SpriteRef is how the resolver reports a sprite it does not know.
        return v == "UI/bg.png" ? ui::SpriteRef::Whole(tex, "bg") : ui::SpriteRef{};
    });
    auto* obj = ui::RectTransform::Create("A")->sceneObject();
    auto* img = static_cast<ui::Image*>(Add(obj, "Image", {{"sprite", "UI/bg.png"}}));
    EXPECT_EQ(img->sprite().name, "bg");
    auto* other = static_cast<ui::Image*>(Add(ui::RectTransform::Create("B")->sceneObject(), "Image", {{"sprite", "UI/none.png"}}));
    // The image is still added, just without a sprite.
    EXPECT_FALSE(other->sprite());
    EXPECT_TRUE(log().Contains("UI sprite not found: \"UI/none.png\""));
    auto* text = static_cast<ui::Text*>(Add(ui::RectTransform::Create("C")->sceneObject(), "Text", {{"font", "Fonts/Other.ttf"}}));
    // No font resolver is set in this test, so a name other than the built-in one ends in a null
    // font and a log line.
    EXPECT_EQ(text->font(), nullptr);
    EXPECT_TRUE(log().Contains("UI font not found"));
}

}  // namespace
