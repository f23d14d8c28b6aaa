#pragma once
// The logic lights: on the CPU, every building a light sprite touches takes the colour of the
// light's texture at the building's light-receiving point; the strongest light of a building
// tints every sprite under its "Model" child (dark colour "_LogicDarkColor" + light colour), and
// pseudo-3D materials also get the light's position and luminance. Moved or recoloured lights
// are examined again each frame; lights can cross-fade; building moves come in from the facade.
//
// Maps keyed by engine objects key on instance ids and hold handles, so a destroyed light,
// building or renderer is seen as gone wherever it is met.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "framework/core/ComponentSingleton.h"
#include "platform/core/SlotOrderedMap.h"
#include "platform/physics2d/ContactFilter2D.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/light/QV2DLogicLight.h"

namespace physics2d {
class Collider2D;
}

class QV2DLogicLightSystem : public ComponentSingleton<QV2DLogicLightSystem> {
public:
    struct ShaderPropertyUniqueIdentifier {
        std::string propertyName;
        bool isGetIdentifier = false;
        int propertyUniqueIdentifier = 0;
        int PropertyUniqueIdentifier();
        void SetShaderPropertyName(const std::string& name);
    };
    struct FadeLightInfo {
        float startTime = 0.0f;
        float originalAlpha = 0.0f;
        engine::Ref<QV2DLogicLight> logicLightObj;
    };
    struct PerLightInfo {
        float luminance = 0.0f;
        glm::vec4 spriteRendererLightColor{0.0f};
    };
    struct PerLightEntry {
        engine::Ref<QV2DLogicLight> light;
        PerLightInfo info;
    };
    struct LitObjectInfo {
        float maxLuminance = -1.0f;
        glm::vec4 currColor{0.0f, 0.0f, 0.0f, 1.0f};
        std::vector<engine::Ref<render::SpriteRenderer>> SpriteRendererArray;
        engine::SlotOrderedMap<int64_t, PerLightEntry> perLightColorDict;
    };

    float positionThreshold = 0.001f;
    float scaleThreshold = 0.001f;
    float colorThreshold = 0.001f;
    float fadeOutTime = 0.3f;
    float fadeInTime = 0.3f;
    physics2d::ContactFilter2D cFilter2D;
    physics2d::ContactFilter2D cFilter2DLight;
    std::string pseudo3DFadeKeyword = "PSEUDO3DFADE_ON";
    ShaderPropertyUniqueIdentifier sPLogicDarkColor{"_LogicDarkColor"};
    ShaderPropertyUniqueIdentifier sPP3DPosition{"_P3DPosition"};
    ShaderPropertyUniqueIdentifier sPP3DLuminance{"_P3DLuminance"};
    ShaderPropertyUniqueIdentifier sPP3DFadePosition{"_P3DFadePosition"};
    ShaderPropertyUniqueIdentifier sPP3DFadeLuminance{"_P3DFadeLuminance"};
    // Not saved with the scene, kept when unused assets are unloaded (no effect headless).
    static constexpr int fadeOutLightHideFlags = 52;

    QV2DLogicLightSystem();

    void LightOn();
    void LightOff();
    bool GetLightState() const { return isLightOn; }

    void RegisterLight(QV2DLogicLight* light);
    void UnRegisterLight(QV2DLogicLight* light);
    void LightFade(QV2DLogicLight* light);

    void OnPickUpBuilding(engine::SceneObject* root);
    void OnPlaceBuilding(engine::SceneObject* root);
    void OnPlaceBuildings(const std::vector<engine::SceneObject*>* roots);
    void OnQuickPlaceBuilding(engine::SceneObject* root);
    void OnRemoveBuilding(engine::SceneObject* root);
    void OnRemoveBuildings(const std::vector<engine::SceneObject*>* roots);

    engine::SceneObject* FadeGroupParent();
    float GetLuminance(engine::SceneObject* root) const;
    glm::vec4 GetSpriteRendererColor(engine::SceneObject* root, const glm::vec4& darkColor) const;

    // Queries for tests and tools.
    bool IsRegistered(const QV2DLogicLight* light) const;
    size_t registeredCount() const { return logicLightDict.size(); }
    const LitObjectInfo* FindRecord(engine::SceneObject* root) const;
    size_t fadeOutCount() const { return fadeOutList.size(); }
    size_t fadeInCount() const { return fadeInDict.size(); }

    void Update() override;

    // The building sprites' own steps, public for the facade's quick placement.
    void ResetBuildingRelatedInfo(engine::SceneObject* root, bool refresh, bool remove);
    void SetSingleBuildingColor(engine::SceneObject* root);

private:
    struct RootEntry {
        engine::Ref<engine::SceneObject> root;
        LitObjectInfo info;
    };
    using RootSet = engine::SlotOrderedMap<int64_t, engine::Ref<engine::SceneObject>>;
    using Renderers = std::vector<engine::Ref<render::SpriteRenderer>>;
    using Preprocess = void (QV2DLogicLightSystem::*)(const Renderers&);

    // Tinting (steps 1 to 4).
    void CalculateDiffuseColor(engine::SceneObject* root, QV2DLogicLight* light, const glm::vec4& lightColor,
                               bool addToIlluminated);
    void RefreshBuildingSpriteRendererColor(engine::SceneObject* root, QV2DLogicLight* removedLight = nullptr,
                                            Preprocess preprocess = nullptr);
    void ModifyBuildingSubSRColor(const Renderers& renderers, const glm::vec4& lightColor, engine::SceneObject* root,
                                  QV2DLogicLight* p3d, float p3dLuminance, QV2DLogicLight* fadeP3d, float fadeLuminance,
                                  bool reset);
    void Disable3DFadeKeyword(const Renderers& renderers);
    LitObjectInfo& MakeRecord(engine::SceneObject* root);
    LitObjectInfo* Record(engine::SceneObject* root);

    // Per frame (step 5) and the fades (step 7).
    void UpdateLogicLight();
    void UpdateOneLight(QV2DLogicLight* light);
    void FadeInOut();
    QV2DLogicLight* CopyLight(QV2DLogicLight* light);
    void ClearLightCache(QV2DLogicLight* light);

    bool isLightOn = false;
    engine::Ref<engine::SceneObject> fadeGroupParent;
    engine::SlotOrderedMap<int64_t, engine::Ref<QV2DLogicLight>> logicLightDict;
    std::unordered_map<int64_t, RootEntry> mapLogicObjectSpriteRendererCacheDict;
    std::vector<physics2d::Collider2D*> boxCastResultList;
    RootSet illuminatedObjDict;
    RootSet lastIlluminatedObjDict;
    std::vector<FadeLightInfo> fadeOutList;
    engine::SlotOrderedMap<int64_t, FadeLightInfo> fadeInDict;
    std::vector<int64_t> fadeInCompleteList;
};

// Shared by the tint steps and the tests: the colour of a light at a building, before luminance.
namespace LogicLightMath {
// Rec. 601 weights.
float RelativeLuminance(const glm::vec4& c);
// Dark colour plus light, each channel clamped to [0, 1], with the given alpha.
glm::vec4 BlendColor(const glm::vec4& dark, const glm::vec4& light, float alpha);
// 3x^2 - 2x^3 of x clamped to [0, 1].
float SmoothStep01(float x);
}  // namespace LogicLightMath
