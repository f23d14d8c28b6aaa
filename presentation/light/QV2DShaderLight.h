#pragma once
// The light-map half of the lighting: a camera under the main camera that draws only the light
// sprites (layer 19) into a pooled render texture of a quarter of the screen, published to every
// shader as "_QVLightMap" with the keyword "LIGHT_ON" and the matrix "_gWorldToLightCameraMatrix".
#include <memory>

#include "framework/core/ComponentSingleton.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"

class QV2DShaderLight : public ComponentSingleton<QV2DShaderLight> {
public:
    int lightLayer = 0x80000;
    int rTResolutionDivisor = 4;

    bool LightOn();
    void LightOff();
    bool GetLightState() const { return isLightOn; }
    bool CreatLightCamera();
    void ShaderLightOn();
    void ShaderLightOff();
    void ReleaseRTAndCamera();
    static void SyncCameraOrthographic(engine::Camera* lightCamera, engine::Camera* mainCamera);
    void OnZoom();
    void OnCameraMove();
    void OnLightMove(engine::SceneObject* /*light*/) {}

    // The scene's main camera, looked up again while the cached one is gone.
    engine::Camera* MainCamera();
    engine::Camera* LightCamera() const { return lightCamera.get(); }
    const std::shared_ptr<render::RenderTexture>& lightMap() const { return lightRT; }

    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Camera> lightCamera;
    bool isLightOn = false;
    engine::Ref<engine::Camera> mainCamera;
    // Held apart from the camera, so the texture goes back to the pool even when the camera
    // died with its scene.
    std::shared_ptr<render::RenderTexture> lightRT;
};
