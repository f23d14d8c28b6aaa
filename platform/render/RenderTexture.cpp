/*
 * Keeps temporary textures in a process-wide pool that moves them between a live and an idle list.
 * GetTemporary takes from idle or allocates, and ReleaseTemporary moves the texture back, so a
 * picture that is still needed must be copied out before its release. An engine reset empties both
 * lists and the active target; a texture still held by a caller survives, but the pool no longer
 * knows it.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/core/Engine.h"

namespace render {

namespace {

struct Pool {
    std::vector<std::shared_ptr<RenderTexture>> live;
    std::vector<std::shared_ptr<RenderTexture>> idle;
    std::shared_ptr<RenderTexture> active;
};
Pool& ThePool() {
    static Pool pool;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        engine::Engine::AddResetHook([] { pool = Pool{}; });
    }
    return pool;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depthBuffer, RenderTextureFormat format)
    : image_(width, height), depth_(depthBuffer), format_(format) {
    // image_ is built first and itself rejects negative sizes, so this check is what stops a zero.
    if (width <= 0 || height <= 0) throw std::invalid_argument("a render texture needs at least one pixel on each side");
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBuffer,
                                                           RenderTextureFormat format) {
    Pool& p = ThePool();
    auto it = std::find_if(p.idle.begin(), p.idle.end(), [&](const std::shared_ptr<RenderTexture>& t) {
        return t->width() == width && t->height() == height && t->depth() == depthBuffer && t->format() == format;
    });
    std::shared_ptr<RenderTexture> tex;
    if (it != p.idle.end()) {
        // The pixels are not cleared: a reused texture still holds what its last user drew.
        tex = *it;
        p.idle.erase(it);
    } else {
        tex = std::make_shared<RenderTexture>(width, height, depthBuffer, format);
    }
    p.live.push_back(tex);
    return tex;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    if (!texture) return;
    Pool& p = ThePool();
    auto it = std::find(p.live.begin(), p.live.end(), texture);
    // Without this check a second release would put one texture on the idle list twice, and two
    // callers could be handed the same one.
    if (it == p.live.end()) return;
    p.live.erase(it);
    p.idle.push_back(texture);
}

int RenderTexture::liveTemporaryCount() { return int(ThePool().live.size()); }
int RenderTexture::idleTemporaryCount() { return int(ThePool().idle.size()); }

const std::shared_ptr<RenderTexture>& RenderTexture::active() { return ThePool().active; }
void RenderTexture::SetActive(std::shared_ptr<RenderTexture> texture) { ThePool().active = std::move(texture); }

}  // namespace render
