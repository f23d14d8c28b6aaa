/*
 * Switches two lighting parts together, the logic lights and the shader light, and passes camera
 * and building changes on to them. LightOn starts both and then hooks the camera brain's events;
 * LightOff unhooks first and stops both. Fades and building calls are ignored unless GetLightState
 * reports that both parts are lit, while the grey keyword is independent of that state.
 */
#include "presentation/light/QV2DLightSystem.h"

#include "framework/log/Logger.h"
#include "platform/render/Camera.h"
#include "platform/render/Shader.h"
#include "presentation/light/QV2DLogicLightSystem.h"
#include "presentation/light/QV2DShaderLight.h"

void QV2DLightSystem::LightOn() {
    // Calling LightOn twice must not leave two sets of handlers on the brain.
    RemoveCallBack();
    QV2DLogicLightSystem::Instance()->LightOn();
    if (QV2DShaderLight::Instance()->LightOn()) {
        AddCallBack();
        return;
    }
    Logger::LogError("QV2DLightSystem::LightOn: 开启灯光失败，当前场景可能获取不到MainCamera。");
    // The logic lights were already switched on above, so a failed shader light means undoing
    // both.
    LightOff();
}

void QV2DLightSystem::LightOff() {
    RemoveCallBack();
    QV2DLogicLightSystem::Instance()->LightOff();
    QV2DShaderLight::Instance()->LightOff();
}

// Either instance may be null, which counts as unlit; the order of the tests keeps a null from
// being dereferenced.
bool QV2DLightSystem::GetLightState() const {
    QV2DLogicLightSystem* logic = QV2DLogicLightSystem::ExistingInstance();
    QV2DShaderLight* shader = QV2DShaderLight::ExistingInstance();
    return logic && shader && logic->GetLightState() && shader->isActiveAndEnabled() && shader->GetLightState();
}

void QV2DLightSystem::GRAY_ON() { render::Shader::EnableKeyword("GRAY_ON"); }
void QV2DLightSystem::GRAY_OFF() { render::Shader::DisableKeyword("GRAY_ON"); }
bool QV2DLightSystem::GetGrayState() const { return render::Shader::IsKeywordEnabled("GRAY_ON"); }

void QV2DLightSystem::OnCameraMove() { QV2DShaderLight::Instance()->OnCameraMove(); }
void QV2DLightSystem::OnZoom() { QV2DShaderLight::Instance()->OnZoom(); }

void QV2DLightSystem::LightFade(engine::SceneObject* light) {
    if (!GetLightState() || !light || light->IsDestroying()) return;
    QV2DLogicLightSystem::Instance()->LightFade(light->GetComponent<QV2DLogicLight>());
}

void QV2DLightSystem::LightsFade(const std::vector<engine::SceneObject*>* lights) {
    // The state is checked once for the whole list; null or dying entries are skipped singly.
    if (!lights || !GetLightState()) return;
    for (engine::SceneObject* l : *lights)
        if (l && !l->IsDestroying()) QV2DLogicLightSystem::Instance()->LightFade(l->GetComponent<QV2DLogicLight>());
}

void QV2DLightSystem::OnPickUpBuilding(engine::SceneObject* root) {
    if (GetLightState()) QV2DLogicLightSystem::Instance()->OnPickUpBuilding(root);
}
void QV2DLightSystem::OnPlaceBuilding(engine::SceneObject* root) {
    if (GetLightState()) QV2DLogicLightSystem::Instance()->OnPlaceBuilding(root);
}
void QV2DLightSystem::OnPlaceBuildings(const std::vector<engine::SceneObject*>* roots) {
    if (GetLightState()) QV2DLogicLightSystem::Instance()->OnPlaceBuildings(roots);
}
// Unlike OnPlaceBuilding, this drives the two steps itself: the building's info is reset with both
// flags false, and then only this root is coloured.
void QV2DLightSystem::OnQuickPlaceBuilding(engine::SceneObject* root) {
    if (!GetLightState()) return;
    QV2DLogicLightSystem* logic = QV2DLogicLightSystem::Instance();
    logic->ResetBuildingRelatedInfo(root, false, false);
    logic->SetSingleBuildingColor(root);
}
void QV2DLightSystem::OnRemoveBuilding(engine::SceneObject* root) {
    if (GetLightState()) QV2DLogicLightSystem::Instance()->OnRemoveBuilding(root);
}
void QV2DLightSystem::OnRemoveBuildings(const std::vector<engine::SceneObject*>* roots) {
    if (GetLightState()) QV2DLogicLightSystem::Instance()->OnRemoveBuildings(roots);
}

// Without a main camera nothing is hooked or refreshed, though the lights stay on. Without a brain
// on that camera, the closing calls still run once.
void QV2DLightSystem::AddCallBack() {
    engine::Camera* main = engine::Camera::main();
    if (!main) {
        Logger::LogError("找不到主相机");
        return;
    }
    render::CameraBrain* brain = main->sceneObject()->GetComponent<render::CameraBrain>();
    cameraBrain = brain;
    if (brain) {
        // The handlers hold the facade weakly: a brain that outlives it calls nothing.
        engine::Ref<QV2DLightSystem> self(this);
        zoomListener = brain->viewChangeCallBack.Add([self] {
            if (QV2DLightSystem* s = self.get()) s->OnZoom();
        });
        moveListener = brain->positionChangeCallBack.Add([self] {
            if (QV2DLightSystem* s = self.get()) s->OnCameraMove();
        });
    }
    // The events report changes only, so the light map is brought to the current view by hand
    // first.
    OnZoom();
    OnCameraMove();
}

// The ids belong to the brain stored with them, so all three are cleared together. If the brain is
// already gone there is nothing to unhook, and a repeated call finds no brain and changes nothing.
void QV2DLightSystem::RemoveCallBack() {
    if (render::CameraBrain* brain = cameraBrain.get()) {
        brain->viewChangeCallBack.Remove(zoomListener);
        brain->positionChangeCallBack.Remove(moveListener);
    }
    cameraBrain.reset();
    zoomListener = moveListener = 0;
}

// Only the camera handlers are dropped; neither part of the lighting is switched off here.
void QV2DLightSystem::Dispose() { RemoveCallBack(); }
void QV2DLightSystem::OnDestroy() { RemoveCallBack(); }
