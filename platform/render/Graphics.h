#pragma once
// What the device does with textures beyond drawing sprites: blits into render targets (a whole
// texture scaled to the target, or through a material pass), GPU region copies between textures
// with the block rules of compressed formats, pixel reads from the active target or the screen,
// and PNG / JPG encoding. Material passes are CPU kernels registered by shader name and pass.
#include <functional>
#include <memory>
#include <string>

#include "platform/assets/Texture2D.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/RgbaImage.h"

namespace render {

// A pass of a shader: reads `source`, writes every pixel of `destination`, reads its values
// from the material.
using PassKernel = std::function<void(const RgbaImage& source, RgbaImage& destination, const Material& material)>;

class Graphics {
public:
    // The whole source scaled to the whole destination (nearest texel; exact at equal sizes).
    static void Blit(const engine::Texture2D& source, RenderTexture& destination);
    static void Blit(const RenderTexture& source, RenderTexture& destination);
    // Through the material's pass; a shader without that pass copies as the plain blit does
    // (and logs a warning once per shader and pass).
    static void Blit(const RenderTexture& source, RenderTexture& destination, const Material& material, int pass);

    // A region of `source` (x, y from the bottom) to `destination` at (dstX, dstY), on the GPU:
    // readability does not matter. False with an error line, nothing copied, when the device has
    // no copy support, the formats differ in kind, a compressed region does not start and end on
    // 4 x 4 block edges (or the texture's edge), or either rectangle leaves its texture.
    static bool CopyTexture(const engine::Texture2D& source, int srcX, int srcY, int width, int height,
                            engine::Texture2D& destination, int dstX, int dstY);

    // Reads a rectangle (x, y from the bottom) of the active render target, else of the screen,
    // into `destination` at (destX, destY); the part that leaves either side is clipped. The
    // destination must be readable and uncompressed (std::runtime_error otherwise).
    static void ReadPixels(engine::Texture2D& destination, int x, int y, int width, int height, int destX, int destY);

    // The picture of the screen as the cameras draw it now (the size of the display).
    static RgbaImage DrawScreen();
    // The screen as drawn last in this frame (drawn now when it has not been yet).
    static const RgbaImage& ScreenOfThisFrame();
    // Adds what the cameras do not draw over a drawn screen; the UI layer registers its canvases.
    static void SetScreenOverlay(std::function<void(RgbaImage&)> overlay);

    static void RegisterPass(const std::string& shaderName, int pass, PassKernel kernel);
    static bool HasPass(const std::string& shaderName, int pass);

    // Texture rows run from the bottom, image rows from the top.
    static RgbaImage ToImage(const engine::Texture2D& texture);
    static void CopyImageInto(const RgbaImage& image, engine::Texture2D& texture);
    static std::string EncodeToPNG(const engine::Texture2D& texture);
    static std::string EncodeToJPG(const engine::Texture2D& texture, int quality = 75);
};

}  // namespace render
