#include "platform/assets/Texture2D.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

// Static linkage keeps these decoder symbols private to this file, whoever else embeds stb.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

namespace {
// Pictures come from downloaded bundles: a forged header must not size an allocation.
std::atomic<int> maxImageSide{16384};
}  // namespace

// The packaged JPEG decoder trusts the code counts of a Huffman table: more than 256 codes in one
// table write past its arrays. Such a table is corrupt by definition, so the file is refused
// before the decoder sees it. Every define-table marker in the file is checked, wherever it
// stands, as the decoder would read it (its counts whatever the segment's length says, bytes past
// the end as zero): a marker inside other segments' data is checked too, which can only refuse a
// file that is damaged anyway.
static bool JpegHuffmanTablesAreSound(const std::string& bytes) {
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    const size_t n = bytes.size();
    auto byte = [&](size_t i) -> size_t { return i < n ? p[i] : 0; };
    // The decoder takes a file for a JPEG when fill bytes and then a start-of-image marker lead it.
    size_t at = 0;
    if (byte(at) != 0xFF) return true;
    while (byte(at) == 0xFF) ++at;
    if (byte(at) != 0xD8) return true;
    for (; at + 1 < n; ++at) {
        if (p[at] != 0xFF || p[at + 1] != 0xC4) continue;
        const long long length = static_cast<long long>(byte(at + 2) << 8 | byte(at + 3));
        size_t t = at + 4;
        for (long long left = length - 2; left > 0;) {
            size_t codes = 0;
            for (size_t i = 1; i <= 16; ++i) codes += byte(t + i);
            if (codes > 256) return false;
            t += 17 + codes;
            left -= 17 + static_cast<long long>(codes);
        }
    }
    return true;
}

// The decoder's reason for its last refusal; some of its paths leave an empty one.
static std::string DecoderReason(const char* otherwise) {
    const char* reason = stbi_failure_reason();
    return reason && *reason ? reason : otherwise;
}

int Texture2D::MaxImageSide() { return maxImageSide.load(std::memory_order_relaxed); }
void Texture2D::SetMaxImageSide(int pixels) { maxImageSide.store(pixels, std::memory_order_relaxed); }

Texture2D::Texture2D(int width, int height) {
    if (width < 0 || height < 0) throw std::invalid_argument("Texture2D: negative size");
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
}

std::shared_ptr<Texture2D> Texture2D::Decode(const std::string& bytes, std::string* error) {
    auto tex = std::make_shared<Texture2D>(0, 0);
    if (!tex->LoadImage(bytes, error)) return nullptr;
    return tex;
}

bool Texture2D::LoadImage(const std::string& bytes, std::string* error) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        if (error) *error = bytes.empty() ? "no image data" : "image data too large";
        return false;
    }
    int w = 0, h = 0, channels = 0;
    const auto* raw = reinterpret_cast<const stbi_uc*>(bytes.data());
    if (!JpegHuffmanTablesAreSound(bytes)) {
        if (error) *error = "the picture's Huffman table declares more than 256 codes";
        return false;
    }
    if (!stbi_info_from_memory(raw, static_cast<int>(bytes.size()), &w, &h, &channels)) {
        if (error) *error = DecoderReason("unknown image format");
        return false;
    }
    const int limit = MaxImageSide();
    if (w > limit || h > limit) {
        if (error)
            *error = "the picture declares " + std::to_string(w) + "x" + std::to_string(h) +
                     " pixels, more than " + std::to_string(limit) + " on a side";
        return false;
    }
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        if (error) *error = DecoderReason("the image data is damaged");
        return false;
    }
    // The decoder gives the top row first; rows are flipped so y counts from the bottom.
    const size_t row = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> pixels(row * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        std::memcpy(pixels.data() + static_cast<size_t>(h - 1 - y) * row, data + static_cast<size_t>(y) * row, row);
    stbi_image_free(data);
    width_ = w;
    height_ = h;
    pixels_ = std::move(pixels);
    return true;
}

namespace {
int Wrap(int v, int n, TextureWrapMode mode) {
    switch (mode) {
        case TextureWrapMode::Clamp: return std::clamp(v, 0, n - 1);
        case TextureWrapMode::Mirror: {
            const int period = 2 * n;
            int m = ((v % period) + period) % period;
            return m < n ? m : period - 1 - m;
        }
        case TextureWrapMode::Repeat: break;
    }
    return ((v % n) + n) % n;
}
}  // namespace

glm::vec4 Texture2D::GetPixel(int x, int y) const {
    if (width_ == 0 || height_ == 0) return glm::vec4(0.0f);
    return glm::vec4(GetPixel32(Wrap(x, width_, wrapMode), Wrap(y, height_, wrapMode))) / 255.0f;
}

glm::u8vec4 Texture2D::GetPixel32(int x, int y) const {
    // Out-of-range reads clamp to the edge, as a clamped texture does.
    if (width_ == 0 || height_ == 0) return glm::u8vec4(0);
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Texture2D::SetPixel32(int x, int y, glm::u8vec4 rgba) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    p[0] = rgba.r;
    p[1] = rgba.g;
    p[2] = rgba.b;
    p[3] = rgba.a;
}

const char* TextureFormatName(TextureFormat format) {
    switch (format) {
        case TextureFormat::RGB24: return "RGB24";
        case TextureFormat::RGBA32: return "RGBA32";
        case TextureFormat::DXT5: return "DXT5";
        case TextureFormat::ETC2_RGBA8: return "ETC2_RGBA8";
        case TextureFormat::ASTC_4x4: return "ASTC_4x4";
        case TextureFormat::ASTC_RGBA_4x4: return "ASTC_RGBA_4x4";
    }
    return "Unknown";
}

bool IsBlockCompressed(TextureFormat format) {
    return format == TextureFormat::DXT5 || format == TextureFormat::ETC2_RGBA8 ||
           format == TextureFormat::ASTC_4x4 || format == TextureFormat::ASTC_RGBA_4x4;
}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain) : Texture2D(width, height) {
    format_ = format;
    if (mipChain) {
        int side = std::max(width, height);
        mipmapCount_ = 1;
        while (side > 1) {
            side /= 2;
            ++mipmapCount_;
        }
    }
    if (format == TextureFormat::RGB24)
        for (size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = 255;
}

void Texture2D::CheckCpuAccess(int x, int y, int blockWidth, int blockHeight, const char* what) const {
    if (!readable_) throw std::runtime_error("Texture '" + name + "' is not readable: " + what);
    if (IsBlockCompressed(format_))
        throw std::runtime_error(std::string(what) + " is not supported on compressed texture '" + name + "'");
    if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x + blockWidth > width_ || y + blockHeight > height_)
        throw std::runtime_error(std::string(what) + ": the block leaves texture '" + name + "'");
}

std::vector<glm::u8vec4> Texture2D::GetPixels32(int x, int y, int blockWidth, int blockHeight) const {
    CheckCpuAccess(x, y, blockWidth, blockHeight, "GetPixels32");
    std::vector<glm::u8vec4> out;
    out.reserve(static_cast<size_t>(blockWidth) * blockHeight);
    for (int row = 0; row < blockHeight; ++row) {
        const uint8_t* p = DeviceRow(y + row) + static_cast<size_t>(x) * 4;
        for (int col = 0; col < blockWidth; ++col, p += 4) out.emplace_back(p[0], p[1], p[2], p[3]);
    }
    return out;
}

void Texture2D::SetPixels32(int x, int y, int blockWidth, int blockHeight, const std::vector<glm::u8vec4>& colors) {
    CheckCpuAccess(x, y, blockWidth, blockHeight, "SetPixels32");
    if (colors.size() != static_cast<size_t>(blockWidth) * blockHeight)
        throw std::runtime_error("SetPixels32: the colour count does not match the block");
    const bool opaque = format_ == TextureFormat::RGB24;
    size_t i = 0;
    for (int row = 0; row < blockHeight; ++row) {
        uint8_t* p = DeviceRow(y + row) + static_cast<size_t>(x) * 4;
        for (int col = 0; col < blockWidth; ++col, p += 4, ++i) {
            p[0] = colors[i].r;
            p[1] = colors[i].g;
            p[2] = colors[i].b;
            p[3] = opaque ? 255 : colors[i].a;
        }
    }
}

void Texture2D::Fill(glm::u8vec4 rgba) {
    CheckCpuAccess(0, 0, width_, height_, "Fill");
    if (format_ == TextureFormat::RGB24) rgba.a = 255;
    if (rgba.r == rgba.g && rgba.g == rgba.b && rgba.b == rgba.a) {
        std::memset(pixels_.data(), rgba.r, pixels_.size());
        return;
    }
    const uint8_t texel[4] = {rgba.r, rgba.g, rgba.b, rgba.a};
    for (size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], texel, 4);
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
    (void)updateMipmaps;  // the software device samples the top level only
    if (!readable_) throw std::runtime_error("Texture '" + name + "' is not readable: Apply");
    ++applyCount_;
    if (makeNoLongerReadable) readable_ = false;
}

void Texture2D::ReleaseData() {
    std::vector<uint8_t>().swap(pixels_);
    width_ = height_ = 0;
}

}  // namespace engine
