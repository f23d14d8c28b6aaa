#pragma once
// A soft outline for texts: ten recoloured copies of every glyph stamped on a ring around it,
// with the glyphs themselves drawn last. The ring's radius grows with the font size (never
// below the size of a 38-point font).
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Object.h"
#include "ui/texteffects/Shadow.h"

namespace ui {
class Text;
}

namespace Corvo {

class OutlineEx : public ModifiedShadow {
public:
    static constexpr int m_circleCount = 1;
    static constexpr int m_firstSample = 10;
    static constexpr int m_sampleIncrement = 2;
    static constexpr float limitScale = 1.0f;

    float effectDistance = 0.0f;

    int circleCount() const { return m_circleCount; }
    int firstSample() const { return m_firstSample; }
    int sampleIncrement() const { return m_sampleIncrement; }
    // Setting any of the three only asks for the mesh to be rebuilt.
    void SetCircleCount(int) { ++meshRebuilds; }
    void SetFirstSample(int) { ++meshRebuilds; }
    void SetSampleIncrement(int) { ++meshRebuilds; }
    int meshRebuilds = 0;

    // n vertices become 11 n: ten outline layers, then the glyphs.
    void ModifyVertices(std::vector<ui::UIVertex>& verts) override;
    // The ring's radius for the text's font size.
    float Radius() const;

    // Fields: effectColor, useGraphicAlpha, effectDistance.
    static void ReadFields(OutlineEx& o, const nlohmann::json& fields);

private:
    ui::Text* FindText();
    engine::Ref<ui::Text> text;
};

}  // namespace Corvo
