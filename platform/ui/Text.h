#pragma once
// A graphic that shows text in its rectangle with a font, a size, a colour and an alignment.
// Without a font of its own it uses the built-in one.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextGenerator.h"

namespace ui {

class Font;

class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(const std::string& t) { text_ = t; }
    const std::shared_ptr<Font>& font() const { return font_; }
    void SetFont(std::shared_ptr<Font> f) { font_ = std::move(f); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int s) { fontSize_ = s; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s) { lineSpacing_ = s; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode m) { horizontalOverflow_ = m; }
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode m) { verticalOverflow_ = m; }

    // The size the text asks for, in the element's units.
    float preferredWidth() const;
    float preferredHeight() const;
    TextGenerationSettings GetGenerationSettings() const;

    void Render(UIDrawContext& ctx) const override;

    // Four vertices per laid-out character (top-left, top-right, bottom-right, bottom-left) in
    // the rectangle's space, spanning the pen advance and the font's ascender to descender.
    void GenerateGlyphVertices(std::vector<UIVertex>& out) const;

    // Fields: color, raycastTarget, text, font (resolved through AssetResolvers), fontSize,
    // lineSpacing, alignment, horizontalOverflow, verticalOverflow.
    static void ReadFields(Text& t, const nlohmann::json& fields);

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    std::string text_;
    std::shared_ptr<Font> font_;
    int fontSize_ = 14;
    float lineSpacing_ = 1.0f;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
};

}  // namespace ui
