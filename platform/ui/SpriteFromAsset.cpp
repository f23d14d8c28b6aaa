/*
 * Builds a drawable sprite from an asset, flipping the texture's rows into a top-first picture. A
 * cache keyed by texture address hands the same picture to later sprites of that texture as long
 * as someone still holds it.
 */
#include "platform/ui/SpriteFromAsset.h"

#include <cstring>
#include <map>
#include <memory>

namespace ui {

namespace {

// Weak on both sides, so the cache keeps neither the texture nor its picture alive.
struct Converted {
    std::weak_ptr<engine::Texture2D> texture;
    std::weak_ptr<const render::RgbaImage> picture;
};

std::shared_ptr<const render::RgbaImage> TurnOver(const engine::Texture2D& tex) {
    auto img = std::make_shared<render::RgbaImage>(tex.width(), tex.height());
    const size_t rowBytes = static_cast<size_t>(tex.width()) * 4;
    const auto& src = tex.pixels();
    auto& dst = img->bytes();
    // With too few source bytes for the stated size, nothing is copied and the picture is returned
    // as constructed.
    if (src.size() < rowBytes * static_cast<size_t>(tex.height()) || dst.size() < src.size()) return img;
    for (int row = 0; row < tex.height(); ++row) {
        // At height 4, picture row 0 takes source row 3 and row 3 takes row 0.
        const size_t from = static_cast<size_t>(tex.height() - 1 - row) * rowBytes;
        std::memcpy(dst.data() + static_cast<size_t>(row) * rowBytes, src.data() + from, rowBytes);
    }
    return img;
}

// Main thread only, as every image is.
std::shared_ptr<const render::RgbaImage> PictureOf(const std::shared_ptr<engine::Texture2D>& tex) {
    static std::map<const engine::Texture2D*, Converted> cache;
    auto it = cache.find(tex.get());
    // A new texture can get the address of a freed one, so the address alone doesn't prove a
    // match.
    if (it != cache.end() && it->second.texture.lock() == tex)
        if (auto picture = it->second.picture.lock()) return picture;
    // Dead entries are swept only on a miss, which keeps the map from growing as textures come and
    // go.
    for (auto i = cache.begin(); i != cache.end();)
        i = (i->second.texture.expired() || i->second.picture.expired()) ? cache.erase(i) : std::next(i);
    auto picture = TurnOver(*tex);
    cache[tex.get()] = Converted{tex, picture};
    return picture;
}

}  // namespace

SpriteRef SpriteFromAsset(const engine::Sprite& sprite) {
    const auto& tex = sprite.texture();
    if (sprite.IsDestroyed() || !tex || tex->IsDestroyed()) return {};
    SpriteRef s;
    s.texture = PictureOf(tex);
    const auto& r = sprite.rect();
    // Not flipped along with the pixels, since SpriteRef also measures from the lower-left corner.
    s.rect = engine::Rect(r.x, r.y, r.width, r.height);
    s.pivot = sprite.pivot();
    s.pixelsPerUnit = sprite.pixelsPerUnit();
    s.border = sprite.border();
    s.name = sprite.name;
    return s;
}

}  // namespace ui
