/*
 * Renders the light layer through a second camera into a small texture and publishes it to shaders
 * through global state. LightOn tears down what is left of an earlier run, builds camera and
 * texture, then sets the keyword and texture; LightOff undoes this in turn, and is also reached
 * from disabling, destruction and the loss of the light camera. The matrix is published by
 * OnCameraMove alone, or by OnZoom through it, so it is not part of LightOn.
 */
#include "presentation/light/QV2DShaderLight.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/display/Display.h"
#include "platform/render/Shader.h"

namespace {
const char* const kLightOn = "LIGHT_ON";
const char* const kLightMap = "_QVLightMap";
const char* const kMatrix = "_gWorldToLightCameraMatrix";
}  // namespace

engine::Camera* QV2DShaderLight::MainCamera() {
    engine::Camera* cam = mainCamera.get();
    // A camera whose object is being torn down can still resolve through the reference, hence the
    // second test. A failed lookup caches null and is tried again on the next call.
    if (!cam || cam->sceneObject()->IsDestroying()) {
        cam = engine::Camera::main();
        mainCamera = cam;
    }
    return cam;
}

bool QV2DShaderLight::LightOn() {
    // Releasing first lets LightOn be called twice without leaving a second camera or a borrowed
    // texture behind.
    ReleaseRTAndCamera();
    if (!CreatLightCamera()) {
        // Nothing may keep naming a texture that is back in the pool.
        ReleaseRTAndCamera();
        ShaderLightOff();
        return false;
    }
    ShaderLightOn();
    isLightOn = true;
    return true;
}

void QV2DShaderLight::LightOff() {
    isLightOn = false;
    ReleaseRTAndCamera();
    ShaderLightOff();
}

// Disabling and destroying may both run; a repeated LightOff finds nothing left to release.
void QV2DShaderLight::OnDisable() { LightOff(); }
void QV2DShaderLight::OnDestroy() { LightOff(); }

void QV2DShaderLight::LateUpdate() {
    // The light camera lives under the main camera and goes when its scene does.
    if (isLightOn && !lightCamera) LightOff();
}

bool QV2DShaderLight::CreatLightCamera() {
    engine::SceneObject* obj = engine::SceneObject::Create("QV2DLightCamera");
    auto* cam = obj->AddComponent<engine::Camera>();
    // Stored before the checks below, so that after a failed return ReleaseRTAndCamera can still
    // find and destroy the new object.
    lightCamera = cam;
    engine::Camera* main = MainCamera();
    if (!main || !cam) return false;
    obj->SetParent(main->sceneObject(), false);
    obj->transform().SetLocalPosition(glm::vec3(0.0f));
    obj->transform().SetEulerAngles(glm::vec3(0.0f));
    obj->transform().SetLocalScale(glm::vec3(1.0f));
    SyncCameraOrthographic(cam, main);
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
    // lightLayer is a bit mask, not a layer index: 0x80000 is bit 19 alone.
    cam->cullingMask = lightLayer;
    cam->depth = -10.0f;
    cam->nearClipPlane = main->nearClipPlane;
    cam->farClipPlane = main->farClipPlane;
    // A tiny screen or a bad divisor still gets a light map of at least one pixel a side.
    const int divisor = std::max(1, rTResolutionDivisor);
    // A 1920 by 1080 screen with divisor 4 gives 480 by 270; a width of 3 divides to 0 and is
    // raised to 1.
    const int w = std::max(1, engine::Display::width() / divisor);
    const int h = std::max(1, engine::Display::height() / divisor);
    lightRT = render::RenderTexture::GetTemporary(w, h, 0, render::RenderTextureFormat::Default);
    cam->SetTargetTexture(lightRT);
    return true;
}

void QV2DShaderLight::ShaderLightOn() {
    render::Shader::EnableKeyword(kLightOn);
    engine::Camera* cam = lightCamera.get();
    render::Shader::SetGlobalTexture(kLightMap, cam ? cam->targetTexture() : nullptr);
}

void QV2DShaderLight::ShaderLightOff() {
    render::Shader::DisableKeyword(kLightOn);
    render::Shader::SetGlobalTexture(kLightMap, nullptr);
}

void QV2DShaderLight::ReleaseRTAndCamera() {
    engine::Camera* cam = lightCamera.get();
    // The camera lets go of the texture before the pool gets it back, or it could draw into one
    // that has a new borrower.
    if (cam) cam->SetTargetTexture(nullptr);
    if (lightRT) {
        if (render::Shader::GetGlobalTexture(kLightMap) == lightRT) render::Shader::SetGlobalTexture(kLightMap, nullptr);
        render::RenderTexture::ReleaseTemporary(lightRT);
        lightRT.reset();
    }
    if (cam) engine::SceneObject::Destroy(cam->sceneObject());
    lightCamera.reset();
}

void QV2DShaderLight::SyncCameraOrthographic(engine::Camera* light, engine::Camera* main) {
    if (!light || !main) return;
    light->orthographic = main->orthographic;
    // Only the value that the projection mode uses is copied, the size for orthographic or the
    // angle for perspective.
    if (main->orthographic) light->orthographicSize = main->orthographicSize;
    else light->fieldOfView = main->fieldOfView;
}

void QV2DShaderLight::OnZoom() {
    if (!isLightOn) return;
    SyncCameraOrthographic(lightCamera.get(), MainCamera());
    OnCameraMove();
}

void QV2DShaderLight::OnCameraMove() {
    if (!isLightOn || !lightCamera) return;
    engine::Camera* main = MainCamera();
    if (!main) return;
    // The view matrix is applied first and the projection second, so a world position multiplied
    // by the result lands in the main camera's clip space.
    render::Shader::SetGlobalMatrix(
        kMatrix, engine::Camera::GetGPUProjectionMatrix(main->projectionMatrix(), false) * main->worldToCameraMatrix());
}
