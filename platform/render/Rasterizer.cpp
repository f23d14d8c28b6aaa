/*
 * DrawQuad walks the pixels of a quad's bounding box, solves where each centre lies along the
 * quad's two edges, and passes the resulting colour to Blend. With a texture, that colour is the
 * tint times what Sample reads through Texel. Colours are floats from 0 to 1 on the way but are
 * rounded to bytes on each write, so overlapping quads blend with an already rounded result and
 * their draw order matters.
 */
#include "platform/render/Rasterizer.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

glm::vec4 Texel(const TextureView& tex, int x, int row) {
    // Sample may ask for the neighbour one past the last column or row; clamping repeats the edge
    // texel instead of reading outside the data.
    x = std::clamp(x, 0, tex.width - 1);
    row = std::clamp(row, 0, tex.height - 1);
    const uint8_t* p = tex.data + (size_t(row) * size_t(tex.width) + size_t(x)) * size_t(tex.channels);
    if (tex.channels == 1) return {1.0f, 1.0f, 1.0f, p[0] / 255.0f};
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

}  // namespace

void Rasterizer::Clear(const glm::vec4& c) {
    Rgba8 px{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (int row = 0; row < target_.height(); ++row)
        for (int x = 0; x < target_.width(); ++x) target_.Set(x, row, px);
}

// Bilinear inside the quad's own texel window, so a sprite cut from a shared texture never
// bleeds its neighbours into its edges.
glm::vec4 Rasterizer::Sample(const TextureView& tex, const Quad& q, glm::vec2 uv) const {
    float minX = q.uvMin.x * tex.width, maxX = q.uvMax.x * tex.width - 1.0f;
    float minY = q.uvMin.y * tex.height, maxY = q.uvMax.y * tex.height - 1.0f;
    // The half texel puts whole numbers on texel centres. With a width of 8 and u from 0.25 to
    // 0.5, tx stays within 2 to 3, and at 3 the neighbour at 4 has weight 0.
    float tx = std::clamp(uv.x * tex.width - 0.5f, std::min(minX, maxX), std::max(minX, maxX));
    float ty = std::clamp(uv.y * tex.height - 0.5f, std::min(minY, maxY), std::max(minY, maxY));
    int x0 = int(std::floor(tx)), y0 = int(std::floor(ty));
    float fx = tx - x0, fy = ty - y0;
    // Texture y runs up from the lower edge; rows run down from the top.
    auto at = [&](int x, int y) { return Texel(tex, x, tex.height - 1 - y); };
    glm::vec4 a = glm::mix(at(x0, y0), at(x0 + 1, y0), fx);
    glm::vec4 b = glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx);
    return glm::mix(a, b, fy);
}

void Rasterizer::Blend(int x, int row, const glm::vec4& src) {
    if (src.a <= 0.0f) return;
    Rgba8 d = target_.At(x, row);
    glm::vec4 dst(d.r / 255.0f, d.g / 255.0f, d.b / 255.0f, d.a / 255.0f);
    // Stored colour is not premultiplied, so the weighted sum is divided by the resulting alpha.
    // White at alpha 0.5 over opaque black gives outA 1 and rgb 0.5, stored as 128.
    float outA = src.a + dst.a * (1.0f - src.a);
    glm::vec3 rgb = outA > 0.0f ? (glm::vec3(src) * src.a + glm::vec3(dst) * dst.a * (1.0f - src.a)) / outA : glm::vec3(0.0f);
    target_.Set(x, row, {ToByte(rgb.r), ToByte(rgb.g), ToByte(rgb.b), ToByte(outA)});
}

void Rasterizer::DrawQuad(const Quad& q, const TextureView* texture) {
    glm::vec2 e1 = q.lowerRight - q.lowerLeft;
    glm::vec2 e2 = q.upperLeft - q.lowerLeft;
    float det = e1.x * e2.y - e1.y * e2.x;
    if (std::fabs(det) < 1e-8f) return;  // a quad of no area covers no pixel centre
    if (texture && (!texture->data || texture->width <= 0 || texture->height <= 0)) return;
    glm::vec2 upperRight = q.lowerRight + e2;
    float xs[4] = {q.lowerLeft.x, q.lowerRight.x, q.upperLeft.x, upperRight.x};
    float ys[4] = {q.lowerLeft.y, q.lowerRight.y, q.upperLeft.y, upperRight.y};
    int H = target_.height();
    int x0 = std::max(0, int(std::floor(*std::min_element(xs, xs + 4))));
    int x1 = std::min(target_.width() - 1, int(std::ceil(*std::max_element(xs, xs + 4))));
    int y0 = std::max(0, int(std::floor(*std::min_element(ys, ys + 4))));
    int y1 = std::min(H - 1, int(std::ceil(*std::max_element(ys, ys + 4))));
    for (int py = y0; py <= y1; ++py) {
        for (int px = x0; px <= x1; ++px) {
            glm::vec2 d = glm::vec2(px + 0.5f, py + 0.5f) - q.lowerLeft;
            // Solves d = u * e1 + v * e2. With e1 (2, 0) and e2 (0, 2), det is 4 and an offset of
            // (1.5, 0.5) gives u 0.75 and v 0.25. A mirrored quad only makes det negative, and the
            // signs cancel.
            float u = (d.x * e2.y - d.y * e2.x) / det;
            float v = (e1.x * d.y - e1.y * d.x) / det;
            // The upper bounds are left out so that a centre on the edge shared by two adjoining
            // quads is not blended twice.
            if (u < 0.0f || u >= 1.0f || v < 0.0f || v >= 1.0f) continue;
            glm::vec4 c = q.tint;
            if (texture) c *= Sample(*texture, q, glm::mix(q.uvMin, q.uvMax, glm::vec2(u, v)));
            Blend(px, H - 1 - py, c);
        }
    }
}

}  // namespace render
