/*
 * Lays out a string inside the element's rectangle and delivers it in two forms. Render rasterises
 * glyphs at their on-screen size and draws them directly, while GenerateGlyphVertices emits four
 * vertices per glyph in local space, which OnPopulateMesh passes on as quads. Both, like the
 * preferred sizes, start from GetGenerationSettings, so a new layout setting has to be added there
 * to reach them all.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/SceneObject.h"
#include "platform/ui/AssetResolvers.h"
#include "platform/ui/FieldReader.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"

namespace ui {

TextGenerationSettings Text::GetGenerationSettings() const {
    TextGenerationSettings s;
    s.font = font_;
    s.fontSize = fontSize_;
    s.lineSpacing = lineSpacing_;
    s.alignment = alignment_;
    s.horizontalOverflow = horizontalOverflow_;
    s.verticalOverflow = verticalOverflow_;
    // Without a rectangle transform the settings keep their default rectangle, so measuring and
    // vertex generation still run; Render returns early instead.
    if (auto* rt = rectTransform()) s.rect = rt->rect();
    return s;
}

float Text::preferredWidth() const { return TextGenerator::PreferredWidth(text_, GetGenerationSettings()); }
float Text::preferredHeight() const { return TextGenerator::PreferredHeight(text_, GetGenerationSettings()); }

void Text::Render(UIDrawContext& ctx) const {
    if (!rectTransform() || text_.empty() || fontSize_ <= 0) return;
    Color tint = color();
    tint.a *= ctx.groupAlpha;
    if (tint.a <= 0.0f) return;
    glm::mat4 m = transform().localToWorldMatrix();
    // Glyphs are drawn at the size they appear on screen, upright, each at its transformed pen.
    float scale = glm::length(glm::vec3(m[0]));
    // Font size 20 under a scale of 1.5 is rasterised at 30. The scale is the length of the
    // matrix's x axis, so uneven scaling follows the horizontal factor.
    int pixelSize = int(std::lround(float(fontSize_) * scale));
    if (pixelSize <= 0) return;
    // The layout stays in unscaled font units, so line breaks don't depend on the scale; only the
    // pen positions go through the matrix.
    TextLayoutResult layout = TextGenerator::Layout(text_, GetGenerationSettings());
    for (const PlacedGlyph& g : layout.glyphs) {
        const GlyphBitmap* bmp = g.font->Rasterize(g.character, pixelSize);
        if (!bmp || bmp->width == 0 || bmp->rows == 0) continue;
        glm::vec2 pen(m * glm::vec4(g.origin, 0.0f, 1.0f));
        // Pens are rounded to whole units and the quad is as large as the bitmap, so coverage
        // pixels aren't smeared across neighbours.
        float left = std::round(pen.x) + float(bmp->left);
        float top = std::round(pen.y) + float(bmp->top);
        render::Quad q;
        q.lowerLeft = {left, top - float(bmp->rows)};
        q.lowerRight = {left + float(bmp->width), top - float(bmp->rows)};
        q.upperLeft = {left, top};
        q.tint = tint;
        render::TextureView view{bmp->coverage.data(), bmp->width, bmp->rows, 1};
        ctx.raster.DrawQuad(q, &view);
    }
}

void Text::GenerateGlyphVertices(std::vector<UIVertex>& out) const {
    out.clear();
    if (text_.empty() || fontSize_ <= 0) return;
    TextLayoutResult layout = TextGenerator::Layout(text_, GetGenerationSettings());
    const float size = float(fontSize_);
    // Clamping comes before the narrowing, because 1.2 would become 306 and wrap to 50 in a byte.
    // The group alpha that Render multiplies in is not part of these colours.
    Color32 c{uint8_t(std::lround(std::clamp(color().r, 0.0f, 1.0f) * 255.0f)),
              uint8_t(std::lround(std::clamp(color().g, 0.0f, 1.0f) * 255.0f)),
              uint8_t(std::lround(std::clamp(color().b, 0.0f, 1.0f) * 255.0f)),
              uint8_t(std::lround(std::clamp(color().a, 0.0f, 1.0f) * 255.0f))};
    out.reserve(layout.glyphs.size() * 4);
    for (const PlacedGlyph& g : layout.glyphs) {
        // The quad is the glyph's cell, ascender to descender and one advance wide, not the
        // outline of its ink: neighbouring quads meet where the next pen starts one advance on.
        float top = g.origin.y + g.font->Ascender(size), bottom = g.origin.y + g.font->Descender(size);
        float left = g.origin.x, right = g.origin.x + g.advance;
        // Clockwise from the upper left, with the uvs below in the same order. OnPopulateMesh
        // relies on exactly four vertices per glyph.
        const glm::vec2 corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
        const glm::vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int k = 0; k < 4; ++k) {
            UIVertex v;
            v.position = {corners[k], 0.0f};
            v.color = c;
            v.uv0 = {uvs[k], 0.0f, 0.0f};
            out.push_back(v);
        }
    }
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    std::vector<UIVertex> verts;
    GenerateGlyphVertices(verts);
    // Writing the test as i + 3 < size avoids subtracting from an unsigned size, which would wrap
    // for an empty list.
    for (size_t i = 0; i + 3 < verts.size(); i += 4) {
        const UIVertex quad[4] = {verts[i], verts[i + 1], verts[i + 2], verts[i + 3]};
        vh.AddUIVertexQuad(quad);
    }
}

void Text::ReadFields(Text& t, const nlohmann::json& fields) {
    ReadGraphicFields(t, fields);
    FieldReader f(fields);
    f.Read("text", t.text_);
    // The font goes through the resolver only if the field is present; otherwise the current font
    // stays.
    if (auto* v = f.Get("font")) t.font_ = AssetResolvers::ResolveFont(*v);
    f.Read("fontSize", t.fontSize_);
    f.Read("lineSpacing", t.lineSpacing_);
    f.ReadEnum("alignment", t.alignment_,
               {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
                "LowerCenter", "LowerRight"});
    f.ReadEnum("horizontalOverflow", t.horizontalOverflow_, {"Wrap", "Overflow"});
    f.ReadEnum("verticalOverflow", t.verticalOverflow_, {"Truncate", "Overflow"});
}

}  // namespace ui
