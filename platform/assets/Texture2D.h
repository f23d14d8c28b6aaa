#pragma once
// A CPU-side RGBA8 texture. Rows are stored bottom row first, so pixel (x, y) counts y upwards
// from the bottom edge, as sprite rectangles do.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/assets/Asset.h"

namespace engine {

// How reads outside the texture find a texel: Repeat wraps around, Clamp holds the edge.
enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2 };

class Texture2D : public Asset {
public:
    Texture2D(int width, int height);
    AssetType type() const override { return AssetType::Texture; }

    // Decodes PNG or JPG bytes; null (with the decoder's reason in `error`) when they are not an image.
    static std::shared_ptr<Texture2D> Decode(const std::string& bytes, std::string* error = nullptr);
    // Replaces size and pixels with the decoded image; false (texture unchanged) when not an image
    // or when it declares a side longer than MaxImageSide() (refused before any pixel is allocated).
    bool LoadImage(const std::string& bytes, std::string* error = nullptr);

    // The longest side a decoded picture may declare; 16384 unless set.
    static int MaxImageSide();
    static void SetMaxImageSide(int pixels);

    int width() const { return width_; }
    int height() const { return height_; }
    // width * height * 4 bytes, RGBA, bottom row first.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& pixels() { return pixels_; }
    glm::u8vec4 GetPixel32(int x, int y) const;
    // One texel as 0..1 floats; coordinates outside the texture follow `wrapMode`.
    glm::vec4 GetPixel(int x, int y) const;

    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    void SetPixel32(int x, int y, glm::u8vec4 rgba);

protected:
    void ReleaseData() override;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
