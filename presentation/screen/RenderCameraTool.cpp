/*
 * Ties a camera to a render texture and turns textures into PNG bytes by reading pixels back from
 * the active render target. CreateRender makes the link, SetTarget hangs the camera on a model,
 * the GetBytes without arguments draws and encodes, and Destroy takes the link apart. The reading
 * helpers switch the shared active target and put the earlier one back before they return.
 */
#include "presentation/screen/RenderCameraTool.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Graphics.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/RawImage.h"

using render::Graphics;
using render::RenderTexture;

engine::Camera* RenderCameraTool::CreateCamera(int clearFlags, int layerMask) {
    auto* obj = engine::SceneObject::Create("ModelCamera");
    auto* cam = obj->AddComponent<engine::Camera>();
    cam->clearFlags = static_cast<engine::CameraClearFlags>(clearFlags);
    cam->cullingMask = layerMask;
    cam->backgroundColor = glm::vec4(0.0f);
    cam->orthographic = false;
    cam->fieldOfView = 10.0f;
    return cam;
}

std::shared_ptr<RenderCameraTool> RenderCameraTool::CreateRender(engine::Camera* camera, int width, int height,
                                                                 int depth, int format) {
    auto tool = std::make_shared<RenderCameraTool>();
    tool->renderCamera = camera;
    // Format 0 stays 0, and every other number becomes 1.
    tool->renderTexture = std::make_shared<RenderTexture>(width, height, depth,
                                                          static_cast<render::RenderTextureFormat>(format == 0 ? 0 : 1));
    if (camera) camera->SetTargetTexture(tool->renderTexture);
    return tool;
}

std::shared_ptr<RenderCameraTool> RenderCameraTool::CreateRender(engine::Camera* camera, ui::RawImage* raw, int width,
                                                                 int height, int depth, int format) {
    auto tool = CreateRender(camera, width, height, depth, format);
    if (raw) raw->SetTexture(tool->renderTexture);
    return tool;
}

namespace {
// Texture assets and render textures blit alike.
template <typename Source>
std::shared_ptr<engine::Texture2D> CopyThroughTemporary(const Source& texture) {
    // Pixels are read from the active render target, which a texture asset cannot be, so the
    // source is first drawn into a temporary one. Its sides are at least 1, even for a source of
    // size 0.
    auto rt = RenderTexture::GetTemporary(std::max(1, texture.width()), std::max(1, texture.height()), 32);
    // Remembered before anything below changes the active target.
    auto saved = RenderTexture::active();
    Graphics::Blit(texture, *rt);
    RenderTexture::SetActive(rt);
    auto out = std::make_shared<engine::Texture2D>(texture.width(), texture.height(), engine::TextureFormat::RGBA32, false);
    Graphics::ReadPixels(*out, 0, 0, texture.width(), texture.height(), 0, 0);
    out->Apply();
    // Restored before the release, so that the temporary is not left active once it is given back.
    RenderTexture::SetActive(saved);
    RenderTexture::ReleaseTemporary(rt);
    return out;
}
}  // namespace

std::shared_ptr<engine::Texture2D> RenderCameraTool::TextureToTexture2D(const engine::Texture2D& texture) {
    return CopyThroughTemporary(texture);
}

std::shared_ptr<engine::Texture2D> RenderCameraTool::TextureToTexture2D(const RenderTexture& texture) {
    return CopyThroughTemporary(texture);
}

std::string RenderCameraTool::GetBytes(const ui::RawImage* image) {
    std::shared_ptr<engine::Texture2D> copy;
    if (!image) return {};
    // An asset texture is tried first, then a render texture.
    if (auto t = image->texture2D()) copy = TextureToTexture2D(*t);
    else if (auto r = image->renderTexture()) copy = TextureToTexture2D(*r);
    return copy ? Graphics::EncodeToPNG(*copy) : std::string();
}

std::string RenderCameraTool::GetBytes(const std::shared_ptr<RenderTexture>& texture) {
    if (!texture) return {};
    auto saved = RenderTexture::active();
    // The source is a render target itself, so it is read directly, without the temporary copy.
    RenderTexture::SetActive(texture);
    engine::Texture2D tex(texture->width(), texture->height(), engine::TextureFormat::RGBA32, false);
    Graphics::ReadPixels(tex, 0, 0, texture->width(), texture->height(), 0, 0);
    tex.Apply();
    RenderTexture::SetActive(saved);
    return Graphics::EncodeToPNG(tex);
}

// The target is remembered even when there is no camera; a null object clears it and leaves the
// camera where it was.
void RenderCameraTool::SetTarget(engine::SceneObject* go, std::optional<glm::vec3> pos, std::optional<glm::vec3> rot) {
    target = go;
    engine::Camera* cam = renderCamera.get();
    if (!cam || !go) return;
    // Parenting comes first because the offsets below are local to the model, and the camera then
    // moves along with it.
    cam->sceneObject()->SetParent(go, false);
    cam->sceneObject()->transform().SetLocalPosition(pos.value_or(TARGET_POS));
    cam->sceneObject()->transform().SetLocalEulerAngles(rot.value_or(TARGET_ROT));
}

std::string RenderCameraTool::GetBytes() {
    // Drawing first makes the picture show the model as it is now. Without a camera the texture is
    // encoded with what it already holds; without a texture the result is empty.
    if (engine::Camera* cam = renderCamera.get(); cam && renderTexture) render::SceneRenderer::RenderCamera(*cam, renderTexture->image());
    return GetBytes(renderTexture);
}

void RenderCameraTool::SetVisible(bool visible) {
    if (engine::Camera* cam = renderCamera.get()) cam->sceneObject()->SetActive(visible);
}

// The camera lets go of the texture before its object is destroyed, and the filmed model is left
// alone. Afterwards GetBytes gives an empty string, and a second call finds no camera and changes
// nothing.
void RenderCameraTool::Destroy() {
    if (engine::Camera* cam = renderCamera.get()) {
        cam->SetTargetTexture(nullptr);
        engine::SceneObject::Destroy(cam->sceneObject());
    }
    renderTexture.reset();
    renderCamera = nullptr;
}
