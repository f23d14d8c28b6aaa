/*
 * Turns Base-64 picture text into sprites and writes sprites back out as PNG files. On the way in,
 * the text loses its data prefix, is decoded to bytes, loaded into a texture and wrapped in a
 * sprite covering all of it. On the way out, the sprite's rectangle is copied pixel by pixel from
 * its texture, encoded and passed to SafeWriteAllBytes. Base64ToSprite reports a standard
 * exception as a log line and a null sprite, and WriteSpriteToLocal reports failure as false.
 */
#include <openssl/evp.h>

#include <stdexcept>

#include "framework/log/Logger.h"
#include "framework/utility/GameUtility.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/Texture2D.h"
#include "platform/render/RgbaImage.h"
#include "services/sdk/MergeSdkBridge.h"

namespace {

std::string DecodeBase64(const std::string& text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != '\n' && c != '\r' && c != ' ') clean += c;
    // Base-64 comes in groups of four characters, each giving three bytes, which is also how the
    // output buffer is sized.
    if (clean.size() % 4 != 0) throw std::invalid_argument("The input is not a valid Base-64 string");
    std::string out(clean.size() / 4 * 3, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
    if (n < 0) throw std::invalid_argument("The input is not a valid Base-64 string");
    // EVP_DecodeBlock counts padding as zero bytes, so they are cut off here: "TQ==" gives n = 3
    // and pad = 2, leaving the single byte "M".
    size_t pad = 0;
    while (pad < 2 && pad < clean.size() && clean[clean.size() - 1 - pad] == '=') ++pad;
    out.resize(static_cast<size_t>(n) - pad);
    return out;
}

}  // namespace

std::shared_ptr<engine::Sprite> GameUtility::Texture2D2Sprite(const std::shared_ptr<engine::Texture2D>& texture) {
    if (!texture) return nullptr;
    engine::Sprite::Rect whole{0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return engine::Sprite::Create(texture, whole, glm::vec2(0.0f));
}

std::shared_ptr<engine::Sprite> GameUtility::Base64ToSprite(const std::string& base64, int width, int height) {
    try {
        std::string text = base64;
        // A prefix is removed only at the very start and in exactly this spelling; text without
        // one is decoded as it stands.
        for (const char* prefix : {"data:image/jpeg;base64,", "data:image/png;base64,"})
            if (text.rfind(prefix, 0) == 0) text = text.substr(std::char_traits<char>::length(prefix));
        auto texture = std::make_shared<engine::Texture2D>(std::max(width, 1), std::max(height, 1));
        std::string error;
        // Thrown to the catch below, so an unreadable picture and malformed Base-64 end alike: one
        // log line and null.
        if (!texture->LoadImage(DecodeBase64(text), &error)) throw std::runtime_error(error);
        return Texture2D2Sprite(texture);
    } catch (const std::exception& e) {
        Logger::ReleaseLog(MergeSdkBridge::LOG_TAG + ":Base64ToSprite Exception " + e.what());
        return nullptr;
    }
}

bool GameUtility::WriteSpriteToLocal(const std::string& writePath, const std::shared_ptr<engine::Sprite>& sprite) {
    if (!sprite || !sprite->texture()) return false;
    const auto& tex = *sprite->texture();
    const auto& r = sprite->rect();
    const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
    const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
    // Keeps each GetPixel32 below inside the texture: with x0 = 10 and w = 20 the texture must be
    // at least 30 wide.
    if (w <= 0 || h <= 0 || x0 < 0 || y0 < 0 || x0 + w > tex.width() || y0 + h > tex.height()) return false;
    // Textures keep their bottom row first, a PNG its top row.
    render::RgbaImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            glm::u8vec4 p = tex.GetPixel32(x0 + x, y0 + y);
            // Flips the rows: with h = 4, sprite row 0 lands in image row 3 and row 3 in image row
            // 0.
            image.Set(x, h - 1 - y, {p.r, p.g, p.b, p.a});
        }
    std::string png = image.EncodePng();
    return !png.empty() && SafeWriteAllBytes(writePath, Bytes(png.begin(), png.end()));
}
