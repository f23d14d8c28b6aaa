// Cross-fading a light whose look changes: a copy of the light fades out under
// "FadeOutLogicLight" while the light itself fades in again from half its alpha.
#include <algorithm>

#include "framework/log/Logger.h"
#include "platform/core/Time.h"
#include "platform/core/SceneObjectClone.h"
#include "presentation/light/QV2DLogicLightSystem.h"

namespace {

// The fades write the renderer's alpha directly: the light's colour setter would take the
// passing value for the light's full alpha.
void SetAlpha(QV2DLogicLight* light, float a) {
    if (render::SpriteRenderer* sr = light ? light->lightSR.get() : nullptr) sr->color.a = a;
}

}  // namespace

engine::SceneObject* QV2DLogicLightSystem::FadeGroupParent() {
    if (engine::SceneObject* g = fadeGroupParent.get(); g && !g->IsDestroying()) return g;
    engine::SceneObject* g = engine::SceneObject::Find("FadeOutLogicLight");
    if (!g) g = engine::SceneObject::Create("FadeOutLogicLight");
    fadeGroupParent = g;
    return g;
}

QV2DLogicLight* QV2DLogicLightSystem::CopyLight(QV2DLogicLight* light) {
    engine::SceneObject* src = light->sceneObject();
    // The copy wakes (and registers as a light) once all its components hold their values.
    engine::SceneObject* copy = engine::SceneObjectClone::Instantiate(src);
    if (!copy) return nullptr;
    copy->SetParent(FadeGroupParent(), false);
    copy->transform().SetPosition(src->transform().position());
    // The group sits at the origin unscaled, so the copy's own scale is the light's world scale.
    copy->transform().SetLocalScale(src->transform().lossyScale());
    return copy->GetComponent<QV2DLogicLight>();
}

void QV2DLogicLightSystem::LightFade(QV2DLogicLight* light) {
    if (!light) {
        Logger::LogError("QV2DLogicLightSystem::LightFade: logicLightObject is null.");
        return;
    }
    if (light->sceneObject()->IsDestroying()) return;
    render::SpriteRenderer* sr = light->lightSR.get();
    if (!sr) return;  // nothing to fade: the light never had a sprite to show
    const float t = static_cast<float>(engine::Time::time);
    const bool wasPseudo3D = light->isPseudo3DLight;
    light->isPseudo3DLight = false;
    QV2DLogicLight* copy = CopyLight(light);
    light->isPseudo3DLight = wasPseudo3D;
    if (copy) {
        copy->isFadePseudo3DLight = wasPseudo3D;
        const render::SpriteRenderer* csr = copy->sceneObject()->GetComponent<render::SpriteRenderer>();
        fadeOutList.push_back({t, csr ? csr->color.a : 0.0f, copy});
    }
    if (FadeLightInfo* info = fadeInDict.Find(light->GetInstanceID())) {
        info->startTime = t;
        if (info->logicLightObj) SetAlpha(light, 0.0f);
        return;
    }
    const float target = light->maxAlpha < 0.0f ? sr->color.a : light->maxAlpha;
    fadeInDict.Set(light->GetInstanceID(), {t, std::clamp(target, 0.0f, 1.0f), light});
    SetAlpha(light, 0.0f);
}

void QV2DLogicLightSystem::FadeInOut() {
    const float now = static_cast<float>(engine::Time::time);
    for (size_t i = fadeOutList.size(); i-- > 0;) {
        FadeLightInfo& f = fadeOutList[i];
        QV2DLogicLight* copy = f.logicLightObj.get();
        if (!copy || copy->sceneObject()->IsDestroying()) {
            fadeOutList.erase(fadeOutList.begin() + std::ptrdiff_t(i));
            continue;
        }
        const float k = (now - f.startTime) / fadeOutTime;
        if (k >= 1.0f) {
            engine::SceneObject::Destroy(copy->sceneObject());  // it unregisters as it goes
            fadeOutList.erase(fadeOutList.begin() + std::ptrdiff_t(i));
        } else {
            SetAlpha(copy, f.originalAlpha * LogicLightMath::SmoothStep01(1.0f - k));
        }
    }
    fadeInCompleteList.clear();
    fadeInDict.ForEach([&](int64_t id, FadeLightInfo& f) {
        QV2DLogicLight* light = f.logicLightObj.get();
        if (!light) {
            fadeInCompleteList.push_back(id);
            return;
        }
        const float k = (now - f.startTime) / fadeInTime;
        if (k >= 1.0f) {
            SetAlpha(light, f.originalAlpha);
            fadeInCompleteList.push_back(id);
        } else {
            SetAlpha(light, f.originalAlpha * 0.5f + f.originalAlpha * 0.5f * LogicLightMath::SmoothStep01(k));
        }
    });
    for (int64_t id : fadeInCompleteList) fadeInDict.Remove(id);
    fadeInCompleteList.clear();
}
