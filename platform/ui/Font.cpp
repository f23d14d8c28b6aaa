/*
 * Wraps a FreeType face and answers glyph, metric and bitmap queries from it. Every load path ends
 * in FromBytes, which turns any failure into a logged error and a null result. Characters are
 * first mapped to glyph indices, and the advance and bitmap caches are keyed by those, filling on
 * demand inside const methods. Metrics come from unscaled font units, so they do not depend on the
 * pixel size Rasterize last set on the face.
 */
#include "platform/ui/Font.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include "platform/core/Debug.h"

namespace ui {

namespace {

// One library for the process. It is never freed: fonts held in statics may outlive any
// order of destruction at exit.
FT_Library Library() {
    // If starting FreeType throws, the static stays uninitialised and the next call tries again.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) throw std::runtime_error("FreeType did not start");
        return l;
    }();
    return lib;
}

}  // namespace

struct Font::Face {
    std::string bytes;  // FreeType reads the face from this memory for its whole life
    FT_Face face = nullptr;
    int currentPixelSize = 0;
    // The destructor body runs before the members are destroyed, so the face is closed while its
    // bytes still exist.
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

Font::Font(std::unique_ptr<Face> face) : face_(std::move(face)) {
    FT_Face f = face_->face;
    family_ = f->family_name ? f->family_name : "";
}

// Defined here because destroying the unique_ptr needs the complete Face type.
Font::~Font() = default;

std::shared_ptr<Font> Font::FromBytes(std::string bytes, const std::string& name) {
    try {
        auto face = std::make_unique<Face>();
        // The bytes must be in their final place first, since FreeType is given a pointer into
        // them.
        face->bytes = std::move(bytes);
        FT_Error err = FT_New_Memory_Face(Library(), reinterpret_cast<const FT_Byte*>(face->bytes.data()),
                                          FT_Long(face->bytes.size()), 0, &face->face);
        if (err != 0 || !face->face) throw std::runtime_error("not a font (FreeType error " + std::to_string(err) + ")");
        // The metrics divide by units_per_EM, which is only meaningful for scalable faces.
        if (!FT_IS_SCALABLE(face->face)) throw std::runtime_error("not a scalable font");
        FT_Select_Charmap(face->face, FT_ENCODING_UNICODE);
        // The constructor is private, so make_shared cannot reach it.
        std::shared_ptr<Font> font(new Font(std::move(face)));
        font->name = name;
        return font;
    } catch (const std::exception& e) {
        engine::Debug::LogError("Font load failed: " + name + ": " + e.what());
        return nullptr;
    }
}

std::shared_ptr<Font> Font::FromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Debug::LogError("Font load failed: " + path + ": cannot open the file");
        return nullptr;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    auto slash = path.find_last_of('/');
    return FromBytes(ss.str(), slash == std::string::npos ? path : path.substr(slash + 1));
}

std::shared_ptr<Font> Font::BuiltIn() {
    // A failed load is remembered too: the null is kept and the file is not tried again.
    static std::shared_ptr<Font> font = [] {
        auto f = FromFile(kBuiltInPath);
        if (f) f->name = kBuiltInName;
        return f;
    }();
    return font;
}

bool Font::IsBuiltInName(const std::string& n) { return n == kBuiltInName || n == "Arial"; }

unsigned Font::GlyphIndex(char32_t ch) const {
    auto it = indices_.find(ch);
    if (it != indices_.end()) return it->second;
    // FreeType returns 0 for a character the font lacks; that is cached as well, so repeated
    // misses stay cheap.
    unsigned gi = FT_Get_Char_Index(face_->face, FT_ULong(ch));
    indices_.emplace(ch, gi);
    return gi;
}

bool Font::HasCharacter(char32_t ch) const { return GlyphIndex(ch) != 0; }

float Font::Advance(char32_t ch, float size) const {
    unsigned gi = GlyphIndex(ch);
    if (gi == 0) return 0.0f;
    auto it = advances_.find(gi);
    if (it == advances_.end()) {
        FT_Fixed adv = 0;
        // Unscaled advances are in font units, so one cache entry serves every size.
        if (FT_Get_Advance(face_->face, gi, FT_LOAD_NO_SCALE, &adv) != 0) adv = 0;
        it = advances_.emplace(gi, long(adv)).first;
    }
    // An advance of 1024 units at 2048 units per em and size 16 gives 8 pixels.
    return float(it->second) * size / float(face_->face->units_per_EM);
}

float Font::Ascender(float size) const { return float(face_->face->ascender) * size / float(face_->face->units_per_EM); }
float Font::Descender(float size) const { return float(face_->face->descender) * size / float(face_->face->units_per_EM); }
float Font::LineHeight(float size) const { return float(face_->face->height) * size / float(face_->face->units_per_EM); }

const GlyphBitmap* Font::Rasterize(char32_t ch, int pixelSize) const {
    unsigned gi = GlyphIndex(ch);
    if (gi == 0 || pixelSize <= 0) return nullptr;
    // Pixel size in the high 32 bits and glyph index in the low ones, so characters that share a
    // glyph share its bitmap.
    uint64_t key = (uint64_t(unsigned(pixelSize)) << 32) | gi;
    auto it = bitmaps_.find(key);
    if (it != bitmaps_.end()) return it->second.get();
    FT_Face f = face_->face;
    // The face holds one size at a time, so it is set again only when the request differs from the
    // last.
    if (face_->currentPixelSize != pixelSize) {
        if (FT_Set_Pixel_Sizes(f, 0, FT_UInt(pixelSize)) != 0) return nullptr;
        face_->currentPixelSize = pixelSize;
    }
    auto bmp = std::make_unique<GlyphBitmap>();
    // If either step fails, the empty bitmap is still cached and returned, so callers can get a
    // non-null result of zero size.
    if (FT_Load_Glyph(f, gi, FT_LOAD_DEFAULT) == 0 && FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) == 0) {
        const FT_Bitmap& b = f->glyph->bitmap;
        bmp->width = int(b.width);
        bmp->rows = int(b.rows);
        bmp->left = f->glyph->bitmap_left;
        bmp->top = f->glyph->bitmap_top;
        // Copied out because the next glyph load reuses the slot. The copy is tightly packed,
        // while FreeType's rows are b.pitch bytes apart.
        bmp->coverage.resize(size_t(bmp->width) * size_t(bmp->rows));
        for (int r = 0; r < bmp->rows; ++r)
            for (int x = 0; x < bmp->width; ++x)
                bmp->coverage[size_t(r) * size_t(bmp->width) + size_t(x)] = b.buffer[r * b.pitch + x];
    }
    // The map holds pointers, so a returned bitmap stays put when the map grows.
    return bitmaps_.emplace(key, std::move(bmp)).first->second.get();
}

}  // namespace ui
