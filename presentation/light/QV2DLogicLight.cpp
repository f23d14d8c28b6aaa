/*
 * Ties one light sprite to the light system: enabling captures the sprite's texture, pixel scale
 * and pivot before registering, and disabling unregisters through the handle kept from that
 * moment. If the renderer, sprite or texture is absent, enabling stops before the handle is set,
 * so a later disable has nothing to undo.
 */
#include "presentation/light/QV2DLogicLight.h"

#include "platform/assets/TemplateFields.h"
#include "presentation/light/QV2DLogicLightSystem.h"

void QV2DLogicLight::OnEnable() { EnableLight(); }
void QV2DLogicLight::OnDisable() { DisableLight(); }

void QV2DLogicLight::EnableLight() {
    auto* sr = sceneObject()->GetComponent<render::SpriteRenderer>();
    if (!sr || !sr->sprite || !sr->sprite->texture()) return;
    trans = sceneObject();
    lightSR = sr;
    lightTexture = sr->sprite->texture();
    pixelsPerUnit = sr->sprite->pixelsPerUnit();
    const engine::Sprite::Rect& r = sr->sprite->rect();
    // The pivot is a fraction of the rect: (0.5, 0.5) on a 200 x 100 rect becomes (100, 50)
    // pixels.
    pixelPivot = sr->sprite->pivot() * glm::vec2(r.width, r.height);
    QV2DLogicLightSystem* sys = QV2DLogicLightSystem::Instance();
    lLSysInstance = sys;
    sys->RegisterLight(this);
    // -1 means no full alpha is known yet; a later enable keeps the stored one.
    if (maxAlpha == -1.0f) maxAlpha = sr->color.a;
}

void QV2DLogicLight::DisableLight() {
    if (QV2DLogicLightSystem* sys = lLSysInstance.get()) sys->UnRegisterLight(this);
    lLSysInstance.reset();
}

bool QV2DLogicLight::IsRegistered() const { return lLSysInstance.get() != nullptr; }

void QV2DLogicLight::SetColor(const glm::vec4& c) {
    render::SpriteRenderer* sr = lightSR.get();
    if (!sr) return;
    sr->color = c;
    maxAlpha = c.a;
}

bool QV2DLogicLight::GetColor(glm::vec4& out) const {
    const render::SpriteRenderer* sr = lightSR.get();
    if (!sr) return false;
    out = sr->color;
    return true;
}

void QV2DLogicLight::ReadFields(QV2DLogicLight& l, const nlohmann::json& fields) {
    engine::TemplateFields f(fields, nullptr);
    f.Read("isMovable", l.isMovable);
    f.Read("isPseudo3DLight", l.isPseudo3DLight);
}
