#pragma once
// A light sprite (layer 19) that tints the buildings it touches: it registers with the logic
// light system while enabled and keeps the buildings it lit, by their root objects.
#include <memory>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/assets/Texture2D.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SlotOrderedMap.h"
#include "platform/render/SpriteRenderer.h"

class QV2DLogicLightSystem;

// Building roots by instance id; the handle tells a destroyed root.
using LitObjectMap = engine::SlotOrderedMap<int64_t, engine::Ref<engine::SceneObject>>;

class QV2DLogicLight : public engine::Component {
public:
    bool isMovable = false;
    bool isPseudo3DLight = false;
    bool isFadePseudo3DLight = false;

    engine::Ref<engine::SceneObject> trans;
    engine::Ref<render::SpriteRenderer> lightSR;
    std::shared_ptr<engine::Texture2D> lightTexture;
    float pixelsPerUnit = 100.0f;
    glm::vec2 pixelPivot{0.0f};

    glm::vec2 lastPosition{-9999.0f};
    glm::vec2 lastScale{-9999.0f};
    glm::vec4 lastColor{0.0f, 0.0f, 0.0f, 1.0f};
    LitObjectMap litObjectDict;
    LitObjectMap lastLitObjectDict;
    float maxAlpha = -1.0f;

    void SetColor(const glm::vec4& c);
    // False (and `out` untouched) without a sprite renderer.
    bool GetColor(glm::vec4& out) const;
    // Whether it registered with a live light system.
    bool IsRegistered() const;

    void OnEnable() override;
    void OnDisable() override;

    // Template fields "isMovable" and "isPseudo3DLight".
    static void ReadFields(QV2DLogicLight& l, const nlohmann::json& fields);

private:
    void EnableLight();
    void DisableLight();

    engine::Ref<QV2DLogicLightSystem> lLSysInstance;
};
