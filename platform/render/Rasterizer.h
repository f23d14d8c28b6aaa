#pragma once
// Draws textured, tinted quads into an RGBA image with straight-alpha "over" blending. Quads are
// parallelograms given by three corners in pixel space (origin at the image's lower-left corner,
// y up), which covers every rectangle a 2D transform can make. Pixels are sampled at their centres.
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/render/RgbaImage.h"

namespace render {

// Texels to sample: 4 channels (RGBA) or 1 (coverage, tinted by the quad's colour); rows top first.
struct TextureView {
    const uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    int channels = 4;

    static TextureView Of(const RgbaImage& img) { return {img.bytes().data(), img.width(), img.height(), 4}; }
};

struct Quad {
    glm::vec2 lowerLeft{0.0f};
    glm::vec2 lowerRight{0.0f};
    glm::vec2 upperLeft{0.0f};
    // Texture coordinates of the lower-left and upper-right corners, 0..1 from the texture's lower-left.
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{1.0f};
    glm::vec4 tint{1.0f};
};

class Rasterizer {
public:
    explicit Rasterizer(RgbaImage& target) : target_(target) {}

    void Clear(const glm::vec4& colour);
    // Without a texture the quad is filled with its tint.
    void DrawQuad(const Quad& quad, const TextureView* texture);

private:
    glm::vec4 Sample(const TextureView& tex, const Quad& q, glm::vec2 uv) const;
    void Blend(int x, int row, const glm::vec4& src);

    RgbaImage& target_;
};

}  // namespace render
