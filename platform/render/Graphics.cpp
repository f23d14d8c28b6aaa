/*
 * Copies pixels between textures, render targets and the screen picture on the CPU, and runs
 * registered material passes over them. Texture rows count from the bottom and image rows from the
 * top, so a copy that crosses between the two flips the row index, while image-to-image and
 * texture-to-texture copies keep it. Pass kernels, the overlay and one cached screen picture live
 * in a single process-wide state. ReadPixels falls back on that cached picture when no render
 * target is active, so such reads within one frame share one drawing.
 */
#include "platform/render/Graphics.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

#include "platform/core/Debug.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/display/Display.h"
#include "platform/render/SceneRenderer.h"

namespace render {

namespace {

// Passes and warnings are keyed by shader name and pass number. `screenFrame` is the frame
// `screen` was drawn in, -1 while none is held.
struct State {
    std::map<std::pair<std::string, int>, PassKernel> passes;
    std::set<std::pair<std::string, int>> warned;
    std::function<void(RgbaImage&)> overlay;
    RgbaImage screen;
    long long screenFrame = -1;
};
State& S() {
    static State s;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        // Kernels and the overlay are registered once per process; the rest belongs to a run.
        engine::Engine::AddResetHook([] {
            // With the set emptied, a pass that is still absent is reported again in the next run.
            s.warned.clear();
            s.screen = RgbaImage();
            // Without this, a new run that reaches the same frame number would be handed the
            // previous run's picture.
            s.screenFrame = -1;
        });
    }
    return s;
}

// Samples at pixel centres: shrinking 4 columns to 2 takes source columns 1 and 3, and growing 2
// to 4 takes 0, 0, 1, 1. An empty image on either side leaves the destination as it was.
void ScaledCopy(const RgbaImage& src, RgbaImage& dst) {
    if (src.empty() || dst.empty()) return;
    if (src.width() == dst.width() && src.height() == dst.height()) {
        dst.bytes() = src.bytes();
        return;
    }
    for (int row = 0; row < dst.height(); ++row) {
        const int sr = std::min(src.height() - 1, int((row + 0.5) * src.height() / dst.height()));
        for (int x = 0; x < dst.width(); ++x) {
            const int sx = std::min(src.width() - 1, int((x + 0.5) * src.width() / dst.width()));
            std::memcpy(&dst.bytes()[(size_t(row) * dst.width() + x) * 4],
                        &src.bytes()[(size_t(sr) * src.width() + sx) * 4], 4);
        }
    }
}

// The limit counts as an edge because the last block may be partial: in a texture 10 wide, a
// region may end at 4, 8 or 10, but not at 6.
bool OnBlockEdge(int v, int limit) { return v % 4 == 0 || v == limit; }

}  // namespace

// In a texture 3 rows high, texture row 0 lands in image row 2. A zero width skips the copy, since
// there are no bytes to point at.
RgbaImage Graphics::ToImage(const engine::Texture2D& texture) {
    RgbaImage img(texture.width(), texture.height());
    const size_t row = size_t(texture.width()) * 4;
    for (int y = 0; y < texture.height(); ++y)
        if (row) std::memcpy(img.bytes().data() + size_t(texture.height() - 1 - y) * row, texture.DeviceRow(y), row);
    return img;
}

// Crops instead of scaling, anchored at the lower-left corner. An image 6 high put into a texture
// 4 high fills texture rows 0 to 3 from image rows 5 to 2, and the top two image rows are dropped.
// Texture pixels beyond the image keep their values.
void Graphics::CopyImageInto(const RgbaImage& image, engine::Texture2D& texture) {
    const int w = std::min(image.width(), texture.width()), h = std::min(image.height(), texture.height());
    for (int y = 0; y < h; ++y)
        std::memcpy(texture.DeviceRow(y), image.bytes().data() + size_t(image.height() - 1 - y) * image.width() * 4,
                    size_t(w) * 4);
}

void Graphics::Blit(const engine::Texture2D& source, RenderTexture& destination) {
    RgbaImage& dst = destination.image();
    // Equal sizes flip straight into the target and spare the temporary image that the scaled path
    // builds.
    if (source.width() == dst.width() && source.height() == dst.height()) {
        const size_t row = size_t(source.width()) * 4;
        for (int y = 0; y < source.height(); ++y)
            std::memcpy(dst.bytes().data() + size_t(source.height() - 1 - y) * row, source.DeviceRow(y), row);
        return;
    }
    ScaledCopy(ToImage(source), dst);
}

void Graphics::Blit(const RenderTexture& source, RenderTexture& destination) {
    if (&source == &destination) return;
    ScaledCopy(source.image(), destination.image());
}

void Graphics::Blit(const RenderTexture& source, RenderTexture& destination, const Material& material, int pass) {
    const std::string shader = material.shader() ? material.shader()->name() : std::string();
    auto it = S().passes.find({shader, pass});
    if (it == S().passes.end()) {
        // The insert succeeds just the first time for a key, which keeps a blit repeated every
        // frame from flooding the log.
        if (S().warned.insert({shader, pass}).second)
            engine::Debug::LogWarning("Graphics.Blit: shader '" + shader + "' has no pass " + std::to_string(pass));
        Blit(source, destination);
        return;
    }
    if (&source == &destination) {
        // A kernel may read neighbouring pixels, so in-place work needs an untouched copy;
        // otherwise it would read pixels it had already overwritten.
        RgbaImage copy = source.image();
        it->second(copy, destination.image(), material);
    } else {
        it->second(source.image(), destination.image(), material);
    }
}

bool Graphics::CopyTexture(const engine::Texture2D& source, int srcX, int srcY, int width, int height,
                           engine::Texture2D& destination, int dstX, int dstY) {
    auto refuse = [&](const std::string& why) {
        engine::Debug::LogError("Graphics.CopyTexture: " + why + " (from '" + source.name + "' to '" +
                                destination.name + "')");
        return false;
    };
    if (!engine::Device::Facts().copyTextureSupported) return refuse("the device has no texture copy support");
    const bool srcBlocks = engine::IsBlockCompressed(source.format());
    const bool dstBlocks = engine::IsBlockCompressed(destination.format());
    // Uncompressed formats may differ from each other, whereas compressed ones must match exactly.
    if (srcBlocks != dstBlocks || (srcBlocks && source.format() != destination.format()))
        return refuse(std::string("formats ") + engine::TextureFormatName(source.format()) + " and " +
                      engine::TextureFormatName(destination.format()) + " are not compatible");
    if (width < 0 || height < 0 || srcX < 0 || srcY < 0 || dstX < 0 || dstY < 0 ||
        srcX + width > source.width() || srcY + height > source.height() || dstX + width > destination.width() ||
        dstY + height > destination.height())
        return refuse("the region (" + std::to_string(srcX) + ", " + std::to_string(srcY) + ", " +
                      std::to_string(width) + ", " + std::to_string(height) + ") to (" + std::to_string(dstX) +
                      ", " + std::to_string(dstY) + ") leaves a texture");
    if (srcBlocks && (srcX % 4 || srcY % 4 || dstX % 4 || dstY % 4 || !OnBlockEdge(srcX + width, source.width()) ||
                      !OnBlockEdge(srcY + height, source.height()) ||
                      !OnBlockEdge(dstX + width, destination.width()) ||
                      !OnBlockEdge(dstY + height, destination.height())))
        return refuse("a compressed region must start and end on 4 x 4 block edges");
    // Device rows are addressed at four bytes a pixel for compressed formats too, so the column
    // offset is x * 4 in either case.
    for (int row = 0; row < height; ++row)
        std::memmove(destination.DeviceRow(dstY + row) + size_t(dstX) * 4, source.DeviceRow(srcY + row) + size_t(srcX) * 4,
                     size_t(width) * 4);
    return true;
}

void Graphics::ReadPixels(engine::Texture2D& destination, int x, int y, int width, int height, int destX, int destY) {
    if (!destination.isReadable()) throw std::runtime_error("ReadPixels: texture '" + destination.name + "' is not readable");
    if (engine::IsBlockCompressed(destination.format()))
        throw std::runtime_error("ReadPixels: texture '" + destination.name + "' is compressed");
    const RgbaImage& src = RenderTexture::active() ? RenderTexture::active()->image() : ScreenOfThisFrame();
    // The part of the rectangle that lies inside both the source and the destination.
    const int c0 = std::max({0, -x, -destX});
    // Columns are offsets into the requested rectangle. With x = -2, width 10, destX 0, a source 6
    // wide and a destination 16 wide, c0 is 2 and c1 is min(10, 8, 16) = 8, so six columns are
    // copied.
    const int c1 = std::min({width, src.width() - x, destination.width() - destX});
    // Leaving here also keeps a negative count from turning into a huge size_t below.
    if (c1 <= c0) return;
    const size_t run = size_t(c1 - c0) * 4;
    const bool opaque = destination.format() == engine::TextureFormat::RGB24;
    for (int row = 0; row < height; ++row) {
        const int sy = y + row, dy = destY + row;
        // Rows are clipped one by one, so a rectangle partly outside still delivers its inner
        // rows.
        if (sy < 0 || sy >= src.height() || dy < 0 || dy >= destination.height()) continue;
        const uint8_t* p = &src.bytes()[(size_t(src.height() - 1 - sy) * src.width() + size_t(x + c0)) * 4];
        uint8_t* q = destination.DeviceRow(dy) + size_t(destX + c0) * 4;
        std::memcpy(q, p, run);
        // RGB24 has no alpha of its own, but its device rows keep a fourth byte, which must read
        // as opaque whatever the source held.
        if (opaque)
            for (size_t i = 3; i < run; i += 4) q[i] = 255;
    }
}

// Starts from opaque black, and the overlay runs last so that it lies over the cameras' output.
RgbaImage Graphics::DrawScreen() {
    RgbaImage img(std::max(0, engine::Display::width()), std::max(0, engine::Display::height()), Rgba8{0, 0, 0, 255});
    SceneRenderer::RenderCameras(img);
    if (S().overlay) S().overlay(img);
    return img;
}

// The reference is to the cached picture itself, whose contents are replaced by the first request
// in a later frame or by a reset; copy it to keep it longer.
const RgbaImage& Graphics::ScreenOfThisFrame() {
    const long long frame = engine::Time::frameCount;
    if (S().screenFrame != frame) {
        S().screen = DrawScreen();
        // Marked after drawing, so a drawing that throws is tried again at the next request.
        S().screenFrame = frame;
    }
    return S().screen;
}

void Graphics::SetScreenOverlay(std::function<void(RgbaImage&)> overlay) { S().overlay = std::move(overlay); }

void Graphics::RegisterPass(const std::string& shaderName, int pass, PassKernel kernel) {
    // Registering the same shader and pass again replaces the earlier kernel.
    S().passes[{shaderName, pass}] = std::move(kernel);
}

bool Graphics::HasPass(const std::string& shaderName, int pass) { return S().passes.count({shaderName, pass}) != 0; }

std::string Graphics::EncodeToPNG(const engine::Texture2D& texture) { return ToImage(texture).EncodePng(); }
std::string Graphics::EncodeToJPG(const engine::Texture2D& texture, int quality) {
    return ToImage(texture).EncodeJpg(quality);
}

}  // namespace render
