#pragma once
// A texture that cameras draw into, and the engine's pool of temporary ones: GetTemporary hands
// out an idle texture of the same size and depth when it has one, else makes one;
// ReleaseTemporary gives it back for reuse. Releasing a texture twice, or one the pool did not
// hand out, changes nothing.
#include <memory>

#include "platform/render/RgbaImage.h"

namespace render {

enum class RenderTextureFormat { Default = 0, ARGB32 = 1 };

class RenderTexture {
public:
    RenderTexture(int width, int height, int depthBuffer = 0, RenderTextureFormat format = RenderTextureFormat::Default);

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    int depth() const { return depth_; }
    RenderTextureFormat format() const { return format_; }
    // The colour buffer.
    RgbaImage& image() { return image_; }
    const RgbaImage& image() const { return image_; }

    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBuffer = 0,
                                                       RenderTextureFormat format = RenderTextureFormat::Default);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
    // Temporary textures handed out and not yet released.
    static int liveTemporaryCount();
    // Released textures kept for reuse.
    static int idleTemporaryCount();

    // The target that pixel reads and blits without a destination use; null is the screen.
    static const std::shared_ptr<RenderTexture>& active();
    static void SetActive(std::shared_ptr<RenderTexture> texture);

private:
    RgbaImage image_;
    int depth_ = 0;
    RenderTextureFormat format_ = RenderTextureFormat::Default;
};

}  // namespace render
