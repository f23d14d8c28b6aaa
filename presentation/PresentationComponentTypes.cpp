/*
 * Tells the component registry how to make each presentation component from an object template and
 * fill its fields, and the clone registry how to copy a live light. The call itself only
 * registers; the lambdas run later, when a template or a copy needs them. The light and the
 * particle system read their own fields through a static ReadFields, while other types have theirs
 * named here, so a new template field belongs in the matching reader.
 */
#include "presentation/PresentationComponentTypes.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/SceneObjectClone.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/RenderAssets.h"
#include "presentation/light/QV2DLogicLight.h"
#include "presentation/light/TDLightSwitchMat.h"
#include "presentation/atlas/AtlasPacker.h"
#include "presentation/atlas/MapSpritePacker.h"
#include "presentation/particle/SpriteParticleSystem.h"
#include "presentation/screen/CameraManager.h"
#include "presentation/screen/EnvironmentAudioPlay.h"
#include "presentation/screen/ScreenBlurEffect.h"

namespace {
// T must offer a static ReadFields that accepts a T and the raw json; a type without one does not
// compile here.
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
            // Has is asked first because indexing a const nlohmann object with an absent key is
            // undefined; without the field the material stays as constructed.
            if (f.Has("material")) c.material = render::RenderAssets::ResolveMaterial(f.json()["material"]);
        });
    engine::ComponentRegistry::Register<render::CameraBrain>("CameraBrain");
    engine::ComponentRegistry::Register<DynamicAtlas::AtlasPacker>("AtlasPacker");
    engine::ComponentRegistry::Register<MapSpritePacker>("MapSpritePacker", [](MapSpritePacker& p, const engine::TemplateFields& f) {
        f.Read("PackThreshold", p.PackThreshold);
        f.Read("confuseP", p.confuseP);
        f.Read("confuseCT", p.confuseCT);
        f.Read("confuseCC", p.confuseCC);
        f.Read("GroupNameList", p.GroupNameList);
    });
    engine::ComponentRegistry::Register<ScreenBlurEffect>("ScreenBlurEffect", [](ScreenBlurEffect& b, const engine::TemplateFields& f) {
        // The blur material is the client's own: its passes are kernels registered with it.
        bool builtIn = false;
        // An absent field and a false one both leave blur_mat as it was; only true creates the
        // material.
        if (f.Read("builtInBlurMaterial", builtIn) && builtIn) b.blur_mat = ScreenBlurEffect::CreateBlurMaterial();
    });
    engine::ComponentRegistry::Register<CameraManager>("CameraManager", [](CameraManager& c, const engine::TemplateFields& f) {
        f.Read("isSmooth", c.isSmooth);
        f.Read("ttime", c.ttime);
        f.Read("minOrthographicSize", c.minOrthographicSize);
        f.Read("maxOrthographicSize", c.maxOrthographicSize);
    });
    engine::ComponentRegistry::Register<EnvironmentAudioPlay>("EnvironmentAudioPlay", [](EnvironmentAudioPlay& e, const engine::TemplateFields& f) {
        f.Read("minDistance", e.minDistance);
        f.Read("maxDistance", e.maxDistance);
        f.Read("volume", e.volume);
    });
    // Only what the light's template saves is copied; the rest is found again when the copy wakes.
    engine::SceneObjectClone::Register<QV2DLogicLight>([](const QV2DLogicLight& from, QV2DLogicLight& to) {
        // A further field that the copy must keep needs its own assignment here.
        to.isMovable = from.isMovable;
        to.isPseudo3DLight = from.isPseudo3DLight;
    });
}
