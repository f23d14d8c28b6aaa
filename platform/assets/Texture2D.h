#pragma once
// A CPU-side RGBA8 texture. Rows are stored bottom row first, so pixel (x, y) counts y upwards
// from the bottom edge, as sprite rectangles do. Every format is stored as RGBA8 here: the
// format code tells what a device would hold (block-compressed codes keep their 4 x 4 block rules
// for region copies), and RGB24 keeps alpha at 255.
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
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };

// The engine's texture format codes.
enum class TextureFormat {
    RGB24 = 3,
    RGBA32 = 4,
    DXT5 = 12,
    ETC2_RGBA8 = 47,
    ASTC_4x4 = 48,
    ASTC_RGBA_4x4 = 54,
};
const char* TextureFormatName(TextureFormat format);
// Formats stored in 4 x 4 pixel blocks: region copies start and end on block edges.
bool IsBlockCompressed(TextureFormat format);

class Texture2D : public Asset {
public:
    Texture2D(int width, int height);
    Texture2D(int width, int height, TextureFormat format, bool mipChain);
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
    FilterMode filterMode = FilterMode::Bilinear;
    void SetPixel32(int x, int y, glm::u8vec4 rgba);

    TextureFormat format() const { return format_; }
    int mipmapCount() const { return mipmapCount_; }
    // Whether the CPU copy may still be read and written; Apply can give it up.
    bool isReadable() const { return readable_; }

    // A block of pixels, row by row from the bottom; throws std::runtime_error when the texture
    // is not readable, is block-compressed, or the block leaves it.
    std::vector<glm::u8vec4> GetPixels32(int x, int y, int blockWidth, int blockHeight) const;
    void SetPixels32(int x, int y, int blockWidth, int blockHeight, const std::vector<glm::u8vec4>& colors);
    // Every pixel set to `rgba` (same checks as SetPixels32).
    void Fill(glm::u8vec4 rgba);
    // Sends the pixels to the device; `makeNoLongerReadable` gives up the CPU access for good.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    int applyCount() const { return applyCount_; }

    // The stored pixels whatever the readable flag says: what the device holds, for the GPU
    // copies, blits and the renderer.
    const uint8_t* DeviceRow(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_ * 4; }
    uint8_t* DeviceRow(int y) { return pixels_.data() + static_cast<size_t>(y) * width_ * 4; }

protected:
    void ReleaseData() override;

private:
    void CheckCpuAccess(int x, int y, int blockWidth, int blockHeight, const char* what) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    TextureFormat format_ = TextureFormat::RGBA32;
    int mipmapCount_ = 1;
    bool readable_ = true;
    int applyCount_ = 0;
};

}  // namespace engine
