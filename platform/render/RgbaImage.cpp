/*
 * Holds a picture in one byte array, four bytes per pixel with no padding between rows, and hands
 * that array to stb to write PNG and JPG. The pixel at column x of a row starts at (row * width +
 * x) * 4, a layout that the accessors and the encoders both rely on. Pixel access outside the
 * picture throws, while a failed encoding comes back as false or an empty string.
 */
#include "platform/render/RgbaImage.h"

#include <stdexcept>

// The encoder's functions stay private to this file, so another part of the program may carry
// its own copy of the stb headers' implementation without a clash.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace render {

RgbaImage::RgbaImage(int width, int height, Rgba8 fill) : width_(width), height_(height) {
    // Must come before the resize, where a negative size turned into size_t would become enormous.
    if (width < 0 || height < 0) throw std::invalid_argument("image size must not be negative");
    bytes_.resize(size_t(width) * size_t(height) * 4);
    for (size_t i = 0; i < bytes_.size(); i += 4) {
        bytes_[i] = fill.r;
        bytes_[i + 1] = fill.g;
        bytes_[i + 2] = fill.b;
        bytes_[i + 3] = fill.a;
    }
}

Rgba8 RgbaImage::At(int x, int row) const {
    if (x < 0 || row < 0 || x >= width_ || row >= height_) throw std::out_of_range("pixel outside the image");
    // Widened to size_t before multiplying, so a large picture does not overflow int. In a picture
    // 10 wide, x 3 of row 2 starts at byte 92.
    const uint8_t* p = &bytes_[(size_t(row) * size_t(width_) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void RgbaImage::Set(int x, int row, Rgba8 c) {
    if (x < 0 || row < 0 || x >= width_ || row >= height_) throw std::out_of_range("pixel outside the image");
    uint8_t* p = &bytes_[(size_t(row) * size_t(width_) + size_t(x)) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

bool RgbaImage::WritePng(const std::string& path, std::string* error) const {
    if (empty()) {
        if (error) *error = "the image is empty";
        return false;
    }
    if (!stbi_write_png(path.c_str(), width_, height_, 4, bytes_.data(), width_ * 4)) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

std::string RgbaImage::EncodePng() const {
    std::string out;
    if (empty()) return out;
    // stb takes a plain function pointer, so the lambda can capture nothing and reaches the string
    // through context.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &out, width_, height_, 4, bytes_.data(), width_ * 4)) out.clear();
    return out;
}

std::string RgbaImage::EncodeJpg(int quality) const {
    std::string out;
    if (empty()) return out;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    // Quality is pulled into range: 0 encodes as 1 and 150 as 100.
    const int q = quality < 1 ? 1 : quality > 100 ? 100 : quality;
    // stb may deliver the file in several pieces; a failure discards those already appended.
    if (!stbi_write_jpg_to_func(append, &out, width_, height_, 4, bytes_.data(), q)) out.clear();
    return out;
}

}  // namespace render
