/*
 * Collects renderers below registered roots and swaps their shared materials between the
 * light-aware one and the remembered one. AddRender only notes a root; Init must follow to find
 * its renderers, and Enable2DLightSwitchMat then switches whatever Init recorded.
 */
#include "presentation/light/TDLightSwitchMat.h"

namespace GameEx {

namespace {

std::shared_ptr<render::Material> SharedMaterialOf(engine::Component* c) {
    if (auto* s = dynamic_cast<render::SpriteRenderer*>(c)) return s->sharedMaterial();
    if (auto* t = dynamic_cast<render::TilemapRenderer*>(c)) return t->sharedMaterial();
    return nullptr;
}

void SetSharedMaterialOf(engine::Component* c, std::shared_ptr<render::Material> m) {
    if (auto* s = dynamic_cast<render::SpriteRenderer*>(c)) s->SetSharedMaterial(std::move(m));
    else if (auto* t = dynamic_cast<render::TilemapRenderer*>(c)) t->SetSharedMaterial(std::move(m));
}

}  // namespace

bool TDLightSwitchMat::IsRenderer(const engine::Component* c) {
    return dynamic_cast<const render::SpriteRenderer*>(c) || dynamic_cast<const render::TilemapRenderer*>(c);
}

void TDLightSwitchMat::AddRender(engine::SceneObject* target) { targetList.emplace_back(target); }

void TDLightSwitchMat::Init() {
    // The old materials go back on before the records are cleared. Otherwise a second Init with
    // the switch on would record the light material as the original and lose the real one.
    Enable2DLightSwitchMat(false);
    renderers.clear();
    oldMaterial.Clear();
    for (const auto& t : targetList) {
        engine::SceneObject* root = t.get();
        if (!root || root->IsDestroying()) continue;  // a target that went away has nothing to switch
        // Below each target its sprite renderers first, then its tile-map renderers.
        root->VisitAll([this](engine::SceneObject* o) {
            for (render::SpriteRenderer* r : o->GetComponents<render::SpriteRenderer>()) renderers.emplace_back(r);
        });
        root->VisitAll([this](engine::SceneObject* o) {
            for (render::TilemapRenderer* r : o->GetComponents<render::TilemapRenderer>()) renderers.emplace_back(r);
        });
    }
    // A renderer below two targets keeps the material it had first.
    for (const auto& ref : renderers)
        if (engine::Component* r = ref.get(); r && !oldMaterial.Contains(r->GetInstanceID()))
            oldMaterial.Set(r->GetInstanceID(), {ref, SharedMaterialOf(r)});
}

void TDLightSwitchMat::Enable2DLightSwitchMat(bool on) {
    // Renderers destroyed since Init resolve to null and are skipped. The record's shared pointer
    // keeps the original material alive while the light one is in place.
    oldMaterial.ForEach([&](int64_t, Old& o) {
        if (engine::Component* r = o.renderer.get()) SetSharedMaterialOf(r, on ? material : o.material);
    });
}

void TDLightSwitchMat::OnDestroy() { Enable2DLightSwitchMat(false); }

}  // namespace GameEx
