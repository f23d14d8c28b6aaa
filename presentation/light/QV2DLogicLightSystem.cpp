/*
 * Keeps the registered lights, finds the building roots each one overlaps and has tints recomputed
 * when a light moves, scales or changes colour. Update runs the fades first, so the alpha they
 * write is compared in the same frame. A light then rebuilds its own lit set and stores its
 * contribution in the record of the roots it lights. Two shared sets collect the roots gained and
 * lost, which are repainted only after the lights have been examined, so the strongest light is
 * chosen from up-to-date entries.
 */
#include "presentation/light/QV2DLogicLightSystem.h"

#include <cmath>
#include <exception>

#include "platform/core/Debug.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/Shader.h"
#include "presentation/light/LightOverlap.h"

namespace {
constexpr int32_t kBuildingLayers = 0x30400;  // layers 10, 16, 17
constexpr int32_t kLightLayers = 0x80000;     // layer 19
}  // namespace

int QV2DLogicLightSystem::ShaderPropertyUniqueIdentifier::PropertyUniqueIdentifier() {
    // The id is looked up on first use and kept; a new name clears the flag so that the next call
    // looks it up again.
    if (!isGetIdentifier) {
        propertyUniqueIdentifier = render::Shader::PropertyToID(propertyName);
        isGetIdentifier = true;
    }
    return propertyUniqueIdentifier;
}

void QV2DLogicLightSystem::ShaderPropertyUniqueIdentifier::SetShaderPropertyName(const std::string& name) {
    propertyName = name;
    isGetIdentifier = false;
}

QV2DLogicLightSystem::QV2DLogicLightSystem() {
    cFilter2D.SetLayerMask(kBuildingLayers);
    cFilter2D.useTriggers = false;
    cFilter2DLight.SetLayerMask(kLightLayers);
    cFilter2DLight.useTriggers = false;
    boxCastResultList.reserve(64);
}

void QV2DLogicLightSystem::LightOn() {
    isLightOn = true;
    // Resetting the caches makes the next Update treat the lights as moved: one at x = 5 is 10004
    // away from -9999, far over the default threshold of 0.001.
    logicLightDict.ForEach([this](int64_t, engine::Ref<QV2DLogicLight>& l) {
        if (QV2DLogicLight* light = l.get()) ClearLightCache(light);
    });
}

// Lights stay registered, so LightOn can start again from them. The lit roots are painted back to
// their dark colour before ClearLightCache empties the sets that name them, and before the records
// holding their renderers are dropped.
void QV2DLogicLightSystem::LightOff() {
    isLightOn = false;
    for (int64_t id : logicLightDict.Keys()) {
        QV2DLogicLight* light = logicLightDict.Find(id)->get();
        if (!light) continue;
        light->litObjectDict.ForEach([this](int64_t, engine::Ref<engine::SceneObject>& r) {
            engine::SceneObject* root = r.get();
            if (!root) return;
            if (LitObjectInfo* rec = Record(root))
                ModifyBuildingSubSRColor(rec->SpriteRendererArray, {0.0f, 0.0f, 0.0f, 1.0f}, root, nullptr, 0.0f,
                                         nullptr, 0.0f, true);
        });
        ClearLightCache(light);
    }
    mapLogicObjectSpriteRendererCacheDict.clear();
    boxCastResultList.clear();
    illuminatedObjDict.Clear();
    lastIlluminatedObjDict.Clear();
}

void QV2DLogicLightSystem::RegisterLight(QV2DLogicLight* light) {
    if (!light) return;
    // Keyed by instance id, so registering the same light twice leaves one entry, with its caches
    // reset.
    logicLightDict.Set(light->GetInstanceID(), engine::Ref<QV2DLogicLight>(light));
    ClearLightCache(light);
}

void QV2DLogicLightSystem::UnRegisterLight(QV2DLogicLight* light) {
    if (!light || !logicLightDict.Contains(light->GetInstanceID())) return;
    const Preprocess pre = light->isFadePseudo3DLight ? &QV2DLogicLightSystem::Disable3DFadeKeyword : nullptr;
    for (auto& root : light->litObjectDict.Keys()) {
        // Passing the light removes its entry from the record before the strongest is chosen
        // again: with luminances 0.6 and 0.4, taking away the first leaves the building tinted by
        // the second. This needs litObjectDict still filled.
        if (engine::SceneObject* r = light->litObjectDict.Find(root)->get()) RefreshBuildingSpriteRendererColor(r, light, pre);
    }
    logicLightDict.Remove(light->GetInstanceID());
}

bool QV2DLogicLightSystem::IsRegistered(const QV2DLogicLight* light) const {
    return light && logicLightDict.Contains(light->GetInstanceID());
}

void QV2DLogicLightSystem::ClearLightCache(QV2DLogicLight* light) {
    light->lastPosition = light->lastScale = glm::vec2(-9999.0f);
    light->lastColor = {0.0f, 0.0f, 0.0f, 1.0f};
    light->litObjectDict.Clear();
    light->lastLitObjectDict.Clear();
}

void QV2DLogicLightSystem::Update() {
    if (!isLightOn) return;
    FadeInOut();
    UpdateLogicLight();
    // The list holds raw collider pointers, so it is emptied rather than carried into the next
    // frame.
    boxCastResultList.clear();
}

void QV2DLogicLightSystem::UpdateLogicLight() {
    illuminatedObjDict.Clear();
    lastIlluminatedObjDict.Clear();
    for (int64_t id : logicLightDict.Keys()) {
        const engine::Ref<QV2DLogicLight>* ref = logicLightDict.Find(id);
        QV2DLogicLight* light = ref ? ref->get() : nullptr;
        if (!light) continue;
        try {
            UpdateOneLight(light);
        } catch (const std::exception& e) {
            // One broken light must not stop the others from being examined.
            engine::Debug::LogWarning(std::string("QV2DLogicLightSystem: light skipped: ") + e.what());
        }
    }
    illuminatedObjDict.ForEach([this](int64_t, engine::Ref<engine::SceneObject>& r) {
        if (engine::SceneObject* root = r.get()) RefreshBuildingSpriteRendererColor(root);
    });
    for (int64_t id : lastIlluminatedObjDict.Keys()) {
        // Roots still lit by some examined light were refreshed just above; this pass covers those
        // that were lost and gained nothing, which would otherwise keep the old tint.
        if (illuminatedObjDict.Contains(id)) continue;
        if (engine::SceneObject* root = lastIlluminatedObjDict.Find(id)->get()) RefreshBuildingSpriteRendererColor(root);
    }
}

void QV2DLogicLightSystem::UpdateOneLight(QV2DLogicLight* light) {
    render::SpriteRenderer* sr = light->lightSR.get();
    engine::SceneObject* obj = light->trans.get();
    if (!sr || !obj) return;
    const glm::vec3 wp = obj->transform().position();
    const glm::vec3 ws = obj->transform().lossyScale();
    const glm::vec2 p(wp), s(ws);
    bool changed = false;
    // The comparison is with the last accepted values, not the previous frame, so slow drift adds
    // up: steps of 0.0004 are accepted at the third, at 0.0012.
    const bool moved = std::fabs(p.x - light->lastPosition.x) >= positionThreshold ||
                       std::fabs(p.y - light->lastPosition.y) >= positionThreshold ||
                       std::fabs(s.x - light->lastScale.x) >= scaleThreshold ||
                       std::fabs(s.y - light->lastScale.y) >= scaleThreshold;
    if (moved) {
        light->lastPosition = p;
        light->lastScale = s;
        light->lastLitObjectDict.Clear();
        // The old roots are saved before the set is cleared, both for this light's clean-up below
        // and for the shared repaint in UpdateLogicLight.
        light->litObjectDict.ForEach([&](int64_t id, engine::Ref<engine::SceneObject>& r) {
            lastIlluminatedObjDict.Set(id, r);
            light->lastLitObjectDict.Set(id, r);
        });
        light->litObjectDict.Clear();
        const engine::Bounds b = sr->bounds();
        LightOverlap::Box(glm::vec2(b.center), glm::vec2(b.size), cFilter2D, boxCastResultList);
        for (physics2d::Collider2D* hit : boxCastResultList) {
            // The building root is taken to be two levels above the collider's object; a hit with
            // a shorter parent chain is ignored.
            engine::SceneObject* parent = hit->sceneObject()->parent();
            engine::SceneObject* root = parent ? parent->parent() : nullptr;
            if (!root) continue;
            // Several colliders of one building share the root's id and collapse into a single
            // entry.
            light->litObjectDict.Set(root->GetInstanceID(), engine::Ref<engine::SceneObject>(root));
        }
        changed = true;
    }
    const glm::vec4 c = sr->color;
    const glm::vec4 d = glm::abs(c - light->lastColor);
    // A change of colour alone reuses the current lit set, with no new overlap query.
    if (d.a > colorThreshold || d.r > colorThreshold || d.g > colorThreshold || d.b > colorThreshold) {
        light->lastColor = c;
        changed = true;
    }
    light->lastLitObjectDict.ForEach([&](int64_t id, engine::Ref<engine::SceneObject>& r) {
        engine::SceneObject* root = r.get();
        if (!root || light->litObjectDict.Contains(id)) return;
        // A root the light has left loses only this light's entry; other lights keep theirs and
        // compete at the refresh.
        if (LitObjectInfo* rec = Record(root)) rec->perLightColorDict.Remove(light->GetInstanceID());
    });
    // An unchanged light can stop here because its earlier entries remain in the records and still
    // count when another light triggers a refresh.
    if (!changed) return;
    for (int64_t id : light->litObjectDict.Keys())
        if (engine::SceneObject* root = light->litObjectDict.Find(id)->get()) CalculateDiffuseColor(root, light, c, true);
}

float QV2DLogicLightSystem::GetLuminance(engine::SceneObject* root) const {
    const LitObjectInfo* rec = FindRecord(root);
    // No record gives 0, while a record that was reset or has no lights left gives -1; both mean
    // unlit to a caller testing for more than 0.
    return rec ? rec->maxLuminance : 0.0f;
}

glm::vec4 QV2DLogicLightSystem::GetSpriteRendererColor(engine::SceneObject* root, const glm::vec4& darkColor) const {
    const LitObjectInfo* rec = FindRecord(root);
    return rec && rec->maxLuminance > 0.0f ? rec->currColor : darkColor;
}

const QV2DLogicLightSystem::LitObjectInfo* QV2DLogicLightSystem::FindRecord(engine::SceneObject* root) const {
    if (!root) return nullptr;
    auto it = mapLogicObjectSpriteRendererCacheDict.find(root->GetInstanceID());
    // An entry can outlive its root in the map, so a dead handle counts as no record.
    if (it == mapLogicObjectSpriteRendererCacheDict.end() || !it->second.root) return nullptr;
    return &it->second.info;
}

QV2DLogicLightSystem::LitObjectInfo* QV2DLogicLightSystem::Record(engine::SceneObject* root) {
    // Casting const away is valid because this method is not const and the map itself is not a
    // const object.
    return const_cast<LitObjectInfo*>(FindRecord(root));
}
