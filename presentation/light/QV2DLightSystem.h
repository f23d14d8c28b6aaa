#pragma once
// The scripts' switch for the map's 2D lighting: keeps the logic lights and the light map in
// step, follows the main camera's brain, switches the grey look ("GRAY_ON"), cross-fades light
// sprites and forwards building moves while lighting is on.
#include <vector>

#include "framework/core/ComponentSingleton.h"
#include "platform/render/CameraBrain.h"

class QV2DLightSystem : public ComponentSingleton<QV2DLightSystem> {
public:
    void LightOn();
    void LightOff();
    bool GetLightState() const;
    void GRAY_ON();
    void GRAY_OFF();
    bool GetGrayState() const;
    void OnCameraMove();
    void OnZoom();
    void LightFade(engine::SceneObject* light);
    void LightsFade(const std::vector<engine::SceneObject*>* lights);
    void OnPickUpBuilding(engine::SceneObject* root);
    void OnPlaceBuilding(engine::SceneObject* root);
    void OnPlaceBuildings(const std::vector<engine::SceneObject*>* roots);
    void OnQuickPlaceBuilding(engine::SceneObject* root);
    void OnRemoveBuilding(engine::SceneObject* root);
    void OnRemoveBuildings(const std::vector<engine::SceneObject*>* roots);

    // The brain it listens to, or null.
    render::CameraBrain* CameraBrainOf() const { return cameraBrain.get(); }

    void Dispose() override;
    void OnDestroy() override;

private:
    void AddCallBack();
    void RemoveCallBack();

    engine::Ref<render::CameraBrain> cameraBrain;
    int zoomListener = 0;
    int moveListener = 0;
};
