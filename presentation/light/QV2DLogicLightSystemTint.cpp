// The colour of the lights at a building, the choice of the strongest, and the tint written to
// the building's sprites.
#include <algorithm>
#include <cmath>

#include "framework/log/Logger.h"
#include "platform/render/Shader.h"
#include "presentation/light/QV2DLogicLightSystem.h"

namespace {

// Laid out like the lit case, light x and y then building x and y; it is written together with a
// luminance of 0.
const glm::vec4 kNoShading{0.0f, 0.01f, 0.0f, 0.0f};

glm::vec2 GetLightReceivingPosition(engine::SceneObject* root) {
    if (!root) return glm::vec2(0.0f);
    engine::SceneObject* light = root->FindChild("Light");
    return glm::vec2((light ? light : root)->transform().position());
}

// Light sprites are not rotated for this purpose: only position and scale place the texel.
glm::ivec2 WoldPosToLightPixelPos(const QV2DLogicLight& light, const glm::vec2& point) {
    // The handle is followed unchecked, so the caller must have tested light.trans.
    const engine::Transform& t = light.trans->transform();
    const glm::vec2 p(t.position());
    const glm::vec2 s(t.lossyScale());
    // A zero scale would divide by zero below; such a light reads texel (0, 0) for any point.
    if (s.x == 0.0f || s.y == 0.0f) return {0, 0};
    // World offset to texel: with the light at (10, 4), scale 2, 100 pixels per unit and pivot
    // (128, 128), the point (11, 4) gives 1 / 2 * 100 + 128 = 178, so texel (178, 128). Truncation
    // goes towards zero, so -0.5 also lands on 0.
    const glm::vec2 u = (point - p) / s * light.pixelsPerUnit + light.pixelPivot;
    return {static_cast<int>(std::trunc(u.x)), static_cast<int>(std::trunc(u.y))};
}

}  // namespace

namespace LogicLightMath {

float RelativeLuminance(const glm::vec4& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

glm::vec4 BlendColor(const glm::vec4& dark, const glm::vec4& light, float alpha) {
    return {std::clamp(dark.r + light.r, 0.0f, 1.0f), std::clamp(dark.g + light.g, 0.0f, 1.0f),
            std::clamp(dark.b + light.b, 0.0f, 1.0f), alpha};
}

float SmoothStep01(float x) {
    // Clamping first keeps late or early fade times within the curve: 0.25 gives 0.15625, 0.5
    // gives 0.5, and anything above 1 gives 1.
    x = std::clamp(x, 0.0f, 1.0f);
    return 3.0f * x * x - 2.0f * x * x * x;
}

}  // namespace LogicLightMath

// Starts the record afresh, discarding any light entries already there, which is why callers look
// for a live record first. The returned reference survives later insertions into the map, but not
// the erasing of this root.
QV2DLogicLightSystem::LitObjectInfo& QV2DLogicLightSystem::MakeRecord(engine::SceneObject* root) {
    RootEntry& e = mapLogicObjectSpriteRendererCacheDict[root->GetInstanceID()];
    e.root = root;
    e.info = LitObjectInfo{};
    if (engine::SceneObject* model = root->FindChild("Model"))
        model->VisitAll([&](engine::SceneObject* o) {
            for (render::SpriteRenderer* r : o->GetComponents<render::SpriteRenderer>())
                e.info.SpriteRendererArray.emplace_back(r);
        });
    return e.info;
}

void QV2DLogicLightSystem::CalculateDiffuseColor(engine::SceneObject* root, QV2DLogicLight* light,
                                                 const glm::vec4& lightColor, bool addToIlluminated) {
    if (!root || !root->FindChild("Model") || !light || !light->trans) return;
    const glm::vec2 point = GetLightReceivingPosition(root);
    const glm::ivec2 texel = WoldPosToLightPixelPos(*light, point);
    // Without a texture the contribution is zero, but an entry is still stored.
    const glm::vec4 sample = light->lightTexture ? light->lightTexture->GetPixel(texel.x, texel.y) : glm::vec4(0.0f);
    glm::vec4 c = sample * lightColor;
    // Weights the colour by the combined alpha. A sample (1, 1, 1, 0.5) under light (1, 0.5, 0,
    // 0.8) gives (1, 0.5, 0, 0.4), then (0.4, 0.2, 0, 0.16), with a luminance of about 0.237.
    c *= c.a;
    const float luminance = LogicLightMath::RelativeLuminance(c);
    LitObjectInfo* rec = Record(root);
    if (!rec) rec = &MakeRecord(root);
    // Keyed by light, so recomputing replaces the earlier contribution instead of adding to it.
    rec->perLightColorDict.Set(light->GetInstanceID(), PerLightEntry{light, {luminance, c}});
    if (addToIlluminated) illuminatedObjDict.Set(root->GetInstanceID(), engine::Ref<engine::SceneObject>(root));
}

void QV2DLogicLightSystem::RefreshBuildingSpriteRendererColor(engine::SceneObject* root, QV2DLogicLight* removedLight,
                                                              Preprocess preprocess) {
    LitObjectInfo* rec = Record(root);
    if (!rec) return;
    // Runs before the new choice, so that another fading light still at this building can switch
    // the fade shading on again below.
    if (preprocess) (this->*preprocess)(rec->SpriteRendererArray);
    if (removedLight) rec->perLightColorDict.Remove(removedLight->GetInstanceID());
    // The last light is gone: -1 marks the record as unlit and the reset restores the dark colour.
    if (rec->perLightColorDict.empty()) {
        rec->maxLuminance = -1.0f;
        rec->currColor = {0.0f, 0.0f, 0.0f, 1.0f};
        ModifyBuildingSubSRColor(rec->SpriteRendererArray, rec->currColor, root, nullptr, 0.0f, nullptr, 0.0f, true);
        return;
    }
    float best = 0.0f;
    glm::vec4 colour(0.0f);
    QV2DLogicLight* p3d = nullptr;
    QV2DLogicLight* fadeP3d = nullptr;
    float p3dLum = 0.0f, fadeLum = 0.0f;
    rec->perLightColorDict.ForEach([&](int64_t, PerLightEntry& e) {
        // The strongest light wins outright, with no summing: 0.3 beside 0.2 shows only the first
        // one's colour. On a tie the earlier entry stays, and a luminance of 0 never replaces the
        // zero colour.
        if (e.info.luminance > best) {
            best = e.info.luminance;
            colour = e.info.spriteRendererLightColor;
        }
        QV2DLogicLight* l = e.light.get();
        if (!l) return;
        if (l->isPseudo3DLight) {
            if (!p3d) {
                p3d = l;
                p3dLum = e.info.luminance;
            } else {
                // A building shows one pseudo-3D light; the first in map order keeps the role.
                l->isPseudo3DLight = false;
                // The flag belongs to the light, not to this building, so the light also stops
                // being pseudo-3D for its other buildings when they are next refreshed.
                Logger::LogError("QV2DLogicLightSystem:: 强制关闭建筑 " + root->name() + " 周围多余的伪3D光源： " +
                                 l->sceneObject()->name());
            }
        }
        // Chosen apart from the main role, so during a cross-fade the outgoing copy and the
        // incoming light can both shade the building.
        if (l->isFadePseudo3DLight && !fadeP3d) {
            fadeP3d = l;
            fadeLum = e.info.luminance;
        }
    });
    rec->maxLuminance = best;
    rec->currColor = colour;
    ModifyBuildingSubSRColor(rec->SpriteRendererArray, colour, root, p3d, p3dLum, fadeP3d, fadeLum, false);
}

void QV2DLogicLightSystem::ModifyBuildingSubSRColor(const Renderers& renderers, const glm::vec4& lightColor,
                                                    engine::SceneObject* root, QV2DLogicLight* p3d, float p3dLuminance,
                                                    QV2DLogicLight* fadeP3d, float fadeLuminance, bool reset) {
    static const std::string kThreshold = "_Pseudo3DLightThreshold";
    const int darkId = sPLogicDarkColor.PropertyUniqueIdentifier();
    const bool gray = render::Shader::IsKeywordEnabled("GRAY_ON");
    const glm::vec2 point = GetLightReceivingPosition(root);
    for (const auto& ref : renderers) {
        render::SpriteRenderer* r = ref.get();
        if (!r || !r->sharedMaterial()) continue;
        const render::Material& shared = *r->sharedMaterial();
        if (shared.HasProperty(darkId)) {
            const glm::vec4 dark = shared.GetColor(darkId);
            const float a = r->color.a;
            // The base is the material's dark colour, not the sprite's present one, so repeated
            // refreshes do not build up: dark 0.3 plus light 0.4 is 0.7 each time, and 0.8 plus
            // 0.4 stops at 1. The sprite's own alpha is kept.
            glm::vec4 c = reset ? glm::vec4(glm::vec3(dark), a) : LogicLightMath::BlendColor(dark, lightColor, a);
            // With GRAY_ON, a sprite whose colour has green 0, blue 1 and alpha 0 carries its
            // luminance in red. The old colour must be tested before it is overwritten, and the
            // same pattern is written back so that the next refresh recognises it.
            if (gray && r->color.a == 0.0f && r->color.g == 0.0f && r->color.b == 1.0f)
                c = {LogicLightMath::RelativeLuminance(c), 0.0f, 1.0f, 0.0f};
            r->color = c;
        }
        // Sprites without this property end here, so r->material() is requested only for those
        // that take pseudo-3D values.
        if (!shared.HasProperty(kThreshold)) continue;
        render::Material* mat = r->material();
        const bool fading = !reset && fadeP3d && fadeP3d->trans;
        if (fading) {
            if (!mat->IsKeywordEnabled(pseudo3DFadeKeyword)) mat->EnableKeyword(pseudo3DFadeKeyword);
            const glm::vec2 lp(fadeP3d->trans->transform().position());
            mat->SetVector(sPP3DFadePosition.PropertyUniqueIdentifier(), {lp.x, lp.y, point.x, point.y});
            mat->SetFloat(sPP3DFadeLuminance.PropertyUniqueIdentifier(), fadeLuminance > 0.0f ? fadeLuminance : 0.0f);
        } else {
            // Without a fading pseudo-3D light the fade shading must not linger on the building.
            mat->SetVector(sPP3DFadePosition.PropertyUniqueIdentifier(), kNoShading);
            mat->SetFloat(sPP3DFadeLuminance.PropertyUniqueIdentifier(), 0.0f);
            mat->DisableKeyword(pseudo3DFadeKeyword);
        }
        // Decided independently of the fade branch above, as either light may be present without
        // the other.
        if (!reset && p3d && p3d->trans) {
            const glm::vec2 lp(p3d->trans->transform().position());
            mat->SetVector(sPP3DPosition.PropertyUniqueIdentifier(), {lp.x, lp.y, point.x, point.y});
            mat->SetFloat(sPP3DLuminance.PropertyUniqueIdentifier(), p3dLuminance > 0.0f ? p3dLuminance : 0.0f);
        } else {
            // Material values persist between calls, so the previous light's position and
            // luminance have to be overwritten.
            mat->SetVector(sPP3DPosition.PropertyUniqueIdentifier(), kNoShading);
            mat->SetFloat(sPP3DLuminance.PropertyUniqueIdentifier(), 0.0f);
        }
    }
}

// Reached through the preprocess pointer when a fading pseudo-3D light unregisters. Renderers
// whose shared material does not have the keyword enabled are skipped before r->material() is
// requested.
void QV2DLogicLightSystem::Disable3DFadeKeyword(const Renderers& renderers) {
    for (const auto& ref : renderers) {
        render::SpriteRenderer* r = ref.get();
        if (!r || !r->sharedMaterial() || !r->sharedMaterial()->IsKeywordEnabled(pseudo3DFadeKeyword)) continue;
        render::Material* mat = r->material();
        mat->SetVector(sPP3DFadePosition.PropertyUniqueIdentifier(), kNoShading);
        mat->SetFloat(sPP3DFadeLuminance.PropertyUniqueIdentifier(), 0.0f);
        mat->DisableKeyword(pseudo3DFadeKeyword);
    }
}
