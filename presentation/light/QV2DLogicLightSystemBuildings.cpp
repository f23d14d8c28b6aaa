// Building moves reported by the scripts: pick up, place, quick place, remove.
#include "platform/physics2d/Collider2D.h"
#include "presentation/light/LightOverlap.h"
#include "presentation/light/QV2DLogicLightSystem.h"

namespace {

glm::vec2 ReceivingPoint(engine::SceneObject* root) {
    engine::SceneObject* light = root->FindChild("Light");
    return glm::vec2((light ? light : root)->transform().position());
}

bool Gone(engine::SceneObject* root) { return !root || root->IsDestroying(); }

}  // namespace

// Refreshing with the entries cleared paints the building in its dark colour while it is carried.
void QV2DLogicLightSystem::OnPickUpBuilding(engine::SceneObject* root) { ResetBuildingRelatedInfo(root, true, false); }

void QV2DLogicLightSystem::OnPlaceBuilding(engine::SceneObject* root) { SetSingleBuildingColor(root); }

void QV2DLogicLightSystem::OnPlaceBuildings(const std::vector<engine::SceneObject*>* roots) {
    if (!roots) return;
    for (engine::SceneObject* r : *roots) SetSingleBuildingColor(r);
}

void QV2DLogicLightSystem::OnQuickPlaceBuilding(engine::SceneObject* root) {
    // Entries from the old place are dropped without a repaint, since the next call ends in one.
    ResetBuildingRelatedInfo(root, false, false);
    SetSingleBuildingColor(root);
}

void QV2DLogicLightSystem::OnRemoveBuilding(engine::SceneObject* root) { ResetBuildingRelatedInfo(root, false, true); }

void QV2DLogicLightSystem::OnRemoveBuildings(const std::vector<engine::SceneObject*>* roots) {
    if (!roots) return;
    for (engine::SceneObject* r : *roots) ResetBuildingRelatedInfo(r, false, true);
}

void QV2DLogicLightSystem::SetSingleBuildingColor(engine::SceneObject* root) {
    if (Gone(root)) return;
    // The box is only 0.1 wide, so a building is lit here by what covers its receiving point,
    // whereas UpdateOneLight tests the light's whole bounds against building colliders.
    LightOverlap::Box(ReceivingPoint(root), glm::vec2(0.1f, 0.1f), cFilter2DLight, boxCastResultList);
    if (boxCastResultList.empty()) {
        ResetBuildingRelatedInfo(root, true, false);
        return;
    }
    const std::vector<physics2d::Collider2D*> hits = boxCastResultList;
    for (physics2d::Collider2D* hit : hits) {
        auto* light = hit->sceneObject()->GetComponent<QV2DLogicLight>();
        if (!light) continue;
        // The light's own set must name the root too, or its next colour change or unregistering
        // would pass this building by.
        light->litObjectDict.Set(root->GetInstanceID(), engine::Ref<engine::SceneObject>(root));
        glm::vec4 c(0.0f);
        // If the light has no renderer, the colour stays zero and its entry has luminance 0, which
        // cannot win.
        light->GetColor(c);
        CalculateDiffuseColor(root, light, c, true);
    }
    // One refresh after the loop lets all the new entries compete together.
    RefreshBuildingSpriteRendererColor(root);
    boxCastResultList.clear();
}

void QV2DLogicLightSystem::ResetBuildingRelatedInfo(engine::SceneObject* root, bool refresh, bool remove) {
    if (Gone(root)) return;
    const int64_t id = root->GetInstanceID();
    // The root leaves the lights' sets first, so that a later colour change does not compute it
    // again.
    logicLightDict.ForEach([id](int64_t, engine::Ref<QV2DLogicLight>& l) {
        if (QV2DLogicLight* light = l.get()) light->litObjectDict.Remove(id);
    });
    if (remove) {
        mapLogicObjectSpriteRendererCacheDict.erase(id);
        return;
    }
    // An existing record keeps its renderer list and loses only its light data. The list is
    // gathered in MakeRecord, so a sprite added under "Model" afterwards is not tinted until the
    // record is built anew.
    if (LitObjectInfo* rec = Record(root)) {
        rec->maxLuminance = -1.0f;
        rec->currColor = {0.0f, 0.0f, 0.0f, 1.0f};
        rec->perLightColorDict.Clear();
    } else if (root->FindChild("Model")) {
        MakeRecord(root);
    }
    if (refresh) RefreshBuildingSpriteRendererColor(root);
}
