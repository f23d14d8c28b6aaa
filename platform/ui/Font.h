#pragma once
// A TrueType font over FreeType: glyph presence, advances and line metrics at any size (from the
// font's own units, so layout does not depend on the size glyphs are drawn at), and glyphs
// rasterised into 8-bit coverage bitmaps per pixel size, cached.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/assets/Asset.h"

namespace ui {

struct GlyphBitmap {
    int width = 0;
    int rows = 0;
    // Offsets from the pen position on the baseline to the bitmap's left edge and top row (y up).
    int left = 0;
    int top = 0;
    std::vector<uint8_t> coverage;  // rows top first
};

class Font : public engine::Asset {
public:
    // The built-in font's asset name and the free font that stands in for it.
    static constexpr const char* kBuiltInName = "Arial.ttf";
    static constexpr const char* kBuiltInPath = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

    // Null (with an error line) when the data is not a font.
    static std::shared_ptr<Font> FromBytes(std::string bytes, const std::string& name);
    static std::shared_ptr<Font> FromFile(const std::string& path);
    // Loaded once per process; null when the system font is missing.
    static std::shared_ptr<Font> BuiltIn();
    static bool IsBuiltInName(const std::string& name);

    ~Font() override;
    engine::AssetType type() const override { return engine::AssetType::Font; }

    const std::string& familyName() const { return family_; }
    bool HasCharacter(char32_t ch) const;
    // In pixels at `size` pixels per em; 0 for a missing glyph.
    float Advance(char32_t ch, float size) const;
    float Ascender(float size) const;
    float Descender(float size) const;  // negative, below the baseline
    float LineHeight(float size) const;
    // Null for a missing glyph; the bitmap lives as long as the font.
    const GlyphBitmap* Rasterize(char32_t ch, int pixelSize) const;

private:
    struct Face;
    explicit Font(std::unique_ptr<Face> face);
    unsigned GlyphIndex(char32_t ch) const;

    std::unique_ptr<Face> face_;
    std::string family_;
    mutable std::unordered_map<char32_t, unsigned> indices_;
    mutable std::unordered_map<unsigned, long> advances_;  // font units
    mutable std::unordered_map<uint64_t, std::unique_ptr<GlyphBitmap>> bitmaps_;
};

}  // namespace ui
