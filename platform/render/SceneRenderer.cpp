/*
 * Draws sprites on the CPU, camera by camera. RenderCameras orders the cameras and picks each
 * one's target; RenderCamera gathers the visible sprites, sorts them and has Draw project each
 * into a quad for the rasterizer. There is no depth buffer, so what is drawn later covers what
 * came before, both among sprites and among cameras that share a target. A camera with enabled
 * image effects draws into a temporary texture instead, and the end of the effect chain is copied
 * back to the target.
 */
#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/Rasterizer.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteRenderer.h"

namespace render {

using engine::Camera;
using engine::CameraClearFlags;

namespace {

constexpr float kDepthWeightOfZ = 0.0725f;

struct Item {
    SpriteRenderer* renderer;
    int layerValue;
    float key;
    size_t order;
};

glm::vec2 ToPixels(const glm::mat4& viewProj, const glm::vec3& world, const RgbaImage& target) {
    glm::vec4 c = viewProj * glm::vec4(world, 1.0f);
    // After the division the view runs from -1 to 1, so its centre lands at (100, 50) in a 200 x
    // 100 target. A w of 0 is left undivided.
    if (c.w != 0.0f) c /= c.w;
    return {(c.x * 0.5f + 0.5f) * float(target.width()), (c.y * 0.5f + 0.5f) * float(target.height())};
}

void Draw(const SpriteRenderer& r, const glm::mat4& viewProj, Rasterizer& raster, const RgbaImage& target) {
    const engine::Sprite& s = *r.sprite;
    const engine::Texture2D* tex = s.texture().get();
    if (!tex || tex->width() <= 0 || tex->height() <= 0) return;
    const glm::vec2 drawn = r.drawMode == SpriteDrawMode::Simple ? s.size() : r.size;
    // The pivot is a fraction of the size: (0.5, 0.5) with a drawn size of 2 x 1 gives lo (-1,
    // -0.5), which puts the pivot on the object's origin.
    const glm::vec2 lo = -s.pivot() * drawn;
    const engine::Transform& t = r.sceneObject()->transform();
    Quad q;
    q.lowerLeft = ToPixels(viewProj, t.TransformPoint(glm::vec3(lo, 0.0f)), target);
    q.lowerRight = ToPixels(viewProj, t.TransformPoint(glm::vec3(lo.x + drawn.x, lo.y, 0.0f)), target);
    q.upperLeft = ToPixels(viewProj, t.TransformPoint(glm::vec3(lo.x, lo.y + drawn.y, 0.0f)), target);
    // Asset textures keep the bottom row first and the rasterizer reads rows top first, so v runs
    // down from the top here.
    const float w = float(tex->width()), h = float(tex->height());
    // For a texture 8 high and a rect at y 2 with height 4, v goes from 0.75 at the quad's lower
    // edge to 0.25 at its upper edge.
    q.uvMin = {s.rect().x / w, 1.0f - s.rect().y / h};
    q.uvMax = {(s.rect().x + s.rect().width) / w, 1.0f - (s.rect().y + s.rect().height) / h};
    q.tint = r.color;
    const TextureView view{tex->pixels().data(), tex->width(), tex->height(), 4};
    raster.DrawQuad(q, &view);
}

}  // namespace

void SceneRenderer::RenderCamera(const Camera& camera, RgbaImage& target) {
    if (target.empty()) return;
    Rasterizer raster(target);
    if (camera.clearFlags == CameraClearFlags::SolidColor || camera.clearFlags == CameraClearFlags::Skybox)
        raster.Clear(camera.backgroundColor);
    std::vector<Item> items;
    size_t order = 0;
    for (SpriteRenderer* r : SpriteRenderer::all()) {
        // Draw dereferences the sprite without a check, so renderers that have none must be
        // dropped here.
        if (!r->sprite || !camera.DrawsLayer(r->sceneObject()->layer())) continue;
        const glm::vec3 p = r->sceneObject()->transform().position();
        items.push_back({r, r->sortingLayerID, p.y - kDepthWeightOfZ * p.z, order++});
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layerValue != b.layerValue) return a.layerValue < b.layerValue;
        if (a.renderer->sortingOrder != b.renderer->sortingOrder) return a.renderer->sortingOrder < b.renderer->sortingOrder;
        // At z 0 a sprite at y 2 is drawn before one at y 1, which can then cover it. A z of 10
        // lowers the key by 0.725.
        if (a.key != b.key) return a.key > b.key;
        // std::sort does not keep equal items in order, so the gathering index settles ties.
        return a.order < b.order;
    });
    const glm::mat4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
    for (const Item& it : items)
        engine::Engine::Guard("sprite render of " + it.renderer->sceneObject()->Path(),
                              [&] { Draw(*it.renderer, viewProj, raster, target); });
}

void SceneRenderer::RenderCameras(RgbaImage& screen) {
    std::vector<Camera*> cams = Camera::allCameras();
    std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (Camera* c : cams) {
        RgbaImage& target = c->targetTexture() ? c->targetTexture()->image() : screen;
        std::vector<ImageEffect*> effects;
        for (ImageEffect* e : c->sceneObject()->GetComponents<ImageEffect>())
            if (e->enabled()) effects.push_back(e);
        // A render texture cannot have a side of zero, so an empty target must not reach
        // GetTemporary.
        if (effects.empty() || target.empty()) {
            RenderCamera(*c, target);
            continue;
        }
        // The camera draws into a picture of its own that each effect hands on to the next.
        auto source = RenderTexture::GetTemporary(target.width(), target.height());
        // A camera that does not clear has to draw over what the target already holds.
        source->image() = target;
        RenderCamera(*c, source->image());
        for (ImageEffect* e : effects) {
            auto destination = RenderTexture::GetTemporary(target.width(), target.height());
            engine::Engine::Guard("image effect of " + c->sceneObject()->Path(),
                                  [&] { e->OnRenderImage(*source, *destination); });
            // Released only after the destination was taken, so an effect never gets one texture
            // as both input and output. The next round can reuse it, so two textures are enough
            // for a chain of any length.
            RenderTexture::ReleaseTemporary(source);
            source = destination;
        }
        target = source->image();
        RenderTexture::ReleaseTemporary(source);
    }
}

}  // namespace render
