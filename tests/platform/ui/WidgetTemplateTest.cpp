// Widgets built from object templates, as the dialogs and the launch screen are.
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetTypes.h"
#include "tests/support/EngineTest.h"

namespace {

// The plain engine fixture is enough, since the canvas and the rect transforms come out of the
// templates themselves.
class WidgetTemplateTest : public lktest::EngineTest {};

TEST_F(WidgetTemplateTest, TemplateWidgetsGetTheirSavedFields) {
    // Registered before the template is instantiated, so that names such as Text and Button can be
    // turned into components.
    ui::RegisterWidgetTypes();
    auto tpl = engine::ObjectTemplate::Parse(R"({
        "name": "Dialog",
        "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
        "children": [
            {"name": "Title", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [300, 200]}}, {"type": "Text", "fields": {"text": "Hello", "fontSize": 30}}]},
            {"name": "Btn", "components": [{"type": "RectTransform"}, {"type": "Button"}]}
        ]})");
    engine::SceneObject* copy = tpl->Instantiate();
    // Asserted because the lines below dereference the copy.
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->GetComponent<ui::Canvas>(), nullptr);
    EXPECT_EQ(copy->GetComponents<ui::RectTransform>().size(), 1u);  // named again, not added twice
    EXPECT_FLOAT_EQ(ui::RectTransform::Of(copy->FindChild("Title"))->sizeDelta().x, 300.0f);
    auto* title = copy->FindChild("Title")->GetComponent<ui::Text>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Hello");
    EXPECT_EQ(title->fontSize(), 30);
    // Btn gives no fields for its Button, so a component entry with just a type must be accepted.
    EXPECT_NE(copy->FindChild("Btn")->GetComponent<ui::Button>(), nullptr);
}

TEST_F(WidgetTemplateTest, ARawImageComesWithItsColourAndShownPart) {
    ui::RegisterWidgetTypes();
    auto tpl = engine::ObjectTemplate::Parse(R"({
        "name": "Portrait",
        "components": [{"type": "RectTransform"},
                       {"type": "RawImage", "fields": {"color": "#FF000080", "uvRect": [0.25, 0, 0.5, 1], "raycastTarget": false}}]})");
    engine::SceneObject* copy = tpl->Instantiate();
    ASSERT_NE(copy, nullptr);
    auto* raw = copy->GetComponent<ui::RawImage>();
    ASSERT_NE(raw, nullptr);
    // The four numbers are x, y, width and height: the middle half of the texture at full height.
    EXPECT_EQ(raw->uvRect(), engine::Rect(0.25f, 0.0f, 0.5f, 1.0f));
    EXPECT_FLOAT_EQ(raw->color().r, 1.0f);
    // The last two hex digits are the alpha: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(raw->color().a, 128.0f / 255.0f, 1e-6f);
    EXPECT_FALSE(raw->raycastTarget());
    // The template names no texture, so both kinds are empty; the raw image exists all the same.
    EXPECT_FALSE(raw->texture2D());
    EXPECT_FALSE(raw->renderTexture());
}

}  // namespace
