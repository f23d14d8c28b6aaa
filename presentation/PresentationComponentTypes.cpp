#include "presentation/PresentationComponentTypes.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/SceneObjectClone.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/RenderAssets.h"
#include "presentation/light/QV2DLogicLight.h"
#include "presentation/light/TDLightSwitchMat.h"
#include "presentation/particle/SpriteParticleSystem.h"

namespace {
template <typename T>
void RegisterReading(const char* name) {
    engine::ComponentRegistry::Register<T>(name, [](T& c, const engine::TemplateFields& f) { T::ReadFields(c, f.json()); });
}
}  // namespace

void RegisterPresentationComponentTypes() {
    RegisterReading<QV2DLogicLight>("QV2DLogicLight");
    RegisterReading<SpriteParticleSystem>("SpriteParticleSystem");
    engine::ComponentRegistry::Register<GameEx::TDLightSwitchMat>(
        "TDLightSwitchMat", [](GameEx::TDLightSwitchMat& c, const engine::TemplateFields& f) {
            if (f.Has("material")) c.material = render::RenderAssets::ResolveMaterial(f.json()["material"]);
        });
    engine::ComponentRegistry::Register<render::CameraBrain>("CameraBrain");
    // Only what the light's template saves is copied; the rest is found again when the copy wakes.
    engine::SceneObjectClone::Register<QV2DLogicLight>([](const QV2DLogicLight& from, QV2DLogicLight& to) {
        to.isMovable = from.isMovable;
        to.isPseudo3DLight = from.isPseudo3DLight;
    });
}
