#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/assets/AssetReferences.h"
#include "platform/assets/TemplateFields.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/SortingLayer.h"

namespace render {

using engine::Camera;
using engine::CameraClearFlags;

namespace {

// Renderers in the order they were enabled. A disabled one leaves an empty place behind (it
// knows its place, so leaving costs nothing however many renderers the map has), and the
// places are closed up once they are half the list.
struct RendererRegistry {
    std::vector<engine::Ref<SpriteRenderer>> list;
    size_t holes = 0;
};

RendererRegistry& Registry() {
    static RendererRegistry registry;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        // A reset drops every render hook, so the culling step is put back after each one.
        auto cull = [] { engine::Engine::AddRenderHook([] { SpriteRenderer::UpdateVisibility(); }); };
        engine::Engine::AddResetHook([cull] {
            registry.list.clear();
            registry.holes = 0;
            cull();
        });
        cull();
    }
    return registry;
}

}  // namespace

void SpriteRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    material_ = std::move(m);
    ownMaterial_ = false;
}

Material* SpriteRenderer::material() {
    if (!ownMaterial_) {
        material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        ownMaterial_ = true;
    }
    return material_.get();
}

engine::Bounds SpriteRenderer::bounds() const {
    const engine::Transform& t = sceneObject()->transform();
    if (!sprite) return {t.position(), glm::vec3(0.0f)};
    const glm::vec2 drawn = drawMode == SpriteDrawMode::Simple ? sprite->size() : size;
    const glm::vec2 lo = -sprite->pivot() * drawn;
    const glm::vec2 corners[4] = {lo, lo + glm::vec2(drawn.x, 0.0f), lo + drawn, lo + glm::vec2(0.0f, drawn.y)};
    glm::vec3 min = t.TransformPoint(glm::vec3(corners[0], 0.0f)), max = min;
    for (const glm::vec2& c : corners) {
        const glm::vec3 w = t.TransformPoint(glm::vec3(c, 0.0f));
        min = glm::min(min, w);
        max = glm::max(max, w);
    }
    return engine::Bounds::FromMinMax(min, max);
}

std::vector<SpriteRenderer*> SpriteRenderer::all() {
    std::vector<SpriteRenderer*> out;
    auto& r = Registry().list;
    out.reserve(r.size());
    for (auto& ref : r)
        if (SpriteRenderer* s = ref.get(); s && s->isActiveAndEnabled()) out.push_back(s);
    return out;
}

void SpriteRenderer::UpdateVisibility() {
    if (Registry().holes > 0) Compact();
    auto& reg = Registry().list;
    // Kept between frames so that the per-frame culling allocates nothing once warm.
    static std::vector<Camera*> cameras;
    static std::vector<Camera::View> views;
    static std::vector<engine::Ref<SpriteRenderer>> held;
    Camera::GetAllCameras(cameras);
    if (cameras.empty()) return;  // nothing culls without a camera
    views.clear();
    for (Camera* c : cameras) views.push_back(c->CurrentView());
    // Callbacks may enable or disable renderers, so the walk goes over a copy of the handles.
    held.assign(reg.begin(), reg.end());
    for (auto& ref : held) {
        SpriteRenderer* r = ref.get();
        if (!r || !r->isActiveAndEnabled()) continue;
        bool seen = false;
        if (r->sprite) {
            const engine::Bounds b = r->bounds();
            const int layer = r->sceneObject()->layer();
            for (size_t i = 0; i < cameras.size(); ++i)
                if (cameras[i]->DrawsLayer(layer) && Camera::SeesBounds(views[i], b.min(), b.max())) {
                    seen = true;
                    break;
                }
        }
        r->SetVisible(seen);
    }
    held.clear();
}

void SpriteRenderer::SetVisible(bool on) {
    if (visible_ == on) return;
    visible_ = on;
    (on ? becameVisible : becameInvisible).Invoke();
    // Copied: a handler may add or remove components of the object.
    std::vector<engine::Ref<engine::Component>> targets;
    for (auto& c : sceneObject()->components()) targets.emplace_back(c.get());
    for (auto& c : targets) {
        if (!c) continue;
        if (on)
            c->OnBecameVisible();
        else
            c->OnBecameInvisible();
    }
}

void SpriteRenderer::Unlist() {
    auto& r = Registry();
    if (registrySlot_ < r.list.size() && r.list[registrySlot_].get() == this) {
        r.list[registrySlot_].reset();
        ++r.holes;
    }
    registrySlot_ = kUnlisted;
}

void SpriteRenderer::Compact() {
    auto& r = Registry();
    size_t w = 0;
    for (auto& ref : r.list) {
        SpriteRenderer* s = ref.get();
        if (!s) continue;
        s->registrySlot_ = w;
        if (&r.list[w] != &ref) r.list[w] = std::move(ref);
        ++w;
    }
    r.list.resize(w);
    r.holes = 0;
}

void SpriteRenderer::OnEnable() {
    Unlist();
    auto& r = Registry();
    if (r.holes > 64 && r.holes * 2 > r.list.size()) Compact();
    registrySlot_ = r.list.size();
    r.list.push_back(this);
    // Without a camera nothing culls: a renderer enabled again counts as seen again.
    if (Camera::allCameras().empty()) SetVisible(true);
}

void SpriteRenderer::OnDisable() {
    Unlist();
    SetVisible(false);
}

void SpriteRenderer::ReadFields(SpriteRenderer& r, const nlohmann::json& fields) {
    engine::TemplateFields f(fields, nullptr);
    f.Read("color", r.color);
    f.Read("sortingOrder", r.sortingOrder);
    std::string layer;
    if (f.Read("sortingLayer", layer)) r.sortingLayerID = SortingLayer::GetLayerValueFromName(layer);
    int mode = 0;
    if (f.Read("drawMode", mode) && mode >= 0 && mode <= 2) r.drawMode = SpriteDrawMode(mode);
    f.Read("size", r.size);
    f.Read("flipX", r.flipX);
    f.Read("flipY", r.flipY);
    if (fields.is_object() && fields.contains("sprite")) {
        r.sprite = engine::AssetReferences::ResolveAs<engine::Sprite>(fields["sprite"], engine::AssetType::Sprite);
        if (!r.sprite) r.sprite = RenderAssets::ResolveSprite(fields["sprite"]);
    }
    if (fields.is_object() && fields.contains("material")) r.SetSharedMaterial(RenderAssets::ResolveMaterial(fields["material"]));
}

}  // namespace render
