#include "presentation/light/TDLightSwitchMat.h"

namespace GameEx {

void TDLightSwitchMat::AddRender(engine::SceneObject* target) { targetList.emplace_back(target); }

void TDLightSwitchMat::Init() {
    Enable2DLightSwitchMat(false);
    renderers.clear();
    oldMaterial.Clear();
    for (const auto& t : targetList) {
        engine::SceneObject* root = t.get();
        if (!root || root->IsDestroying()) continue;  // a target that went away has nothing to switch
        root->VisitAll([this](engine::SceneObject* o) {
            for (render::SpriteRenderer* r : o->GetComponents<render::SpriteRenderer>()) renderers.emplace_back(r);
        });
    }
    // A renderer below two targets keeps the material it had first.
    for (const auto& ref : renderers)
        if (render::SpriteRenderer* r = ref.get(); r && !oldMaterial.Contains(r->GetInstanceID()))
            oldMaterial.Set(r->GetInstanceID(), {ref, r->sharedMaterial()});
}

void TDLightSwitchMat::Enable2DLightSwitchMat(bool on) {
    oldMaterial.ForEach([&](int64_t, Old& o) {
        if (render::SpriteRenderer* r = o.renderer.get()) r->SetSharedMaterial(on ? material : o.material);
    });
}

void TDLightSwitchMat::OnDestroy() { Enable2DLightSwitchMat(false); }

}  // namespace GameEx
