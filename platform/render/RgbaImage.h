#pragma once
// A picture of 8-bit RGBA pixels (straight alpha), rows stored top row first as image files hold them.
#include <cstdint>
#include <string>
#include <vector>

namespace render {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

class RgbaImage {
public:
    RgbaImage() = default;
    RgbaImage(int width, int height, Rgba8 fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    // Row 0 is the top row.
    Rgba8 At(int x, int row) const;
    void Set(int x, int row, Rgba8 c);
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t>& bytes() { return bytes_; }

    // Writes a PNG file; false with `error` filled when the file cannot be written.
    bool WritePng(const std::string& path, std::string* error = nullptr) const;
    // The PNG file's bytes; empty for an empty image.
    std::string EncodePng() const;
    // The JPG file's bytes (alpha dropped); empty for an empty image. Quality 1..100.
    std::string EncodeJpg(int quality = 75) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> bytes_;
};

}  // namespace render
