/*
 * Binds the screen tools to Lua: the blur effect, screenshots, the render camera, the camera
 * manager and the environment audio. Scripts reach the components through a static Get that looks
 * them up on a scene object, while the screenshot and camera-creating functions are static calls.
 * Lambdas stand in where a C++ overload has to be chosen, an optional argument adapted or a field
 * exposed through a getter. The Lua names are plain strings, so renaming a C++ member does not
 * rename what scripts use.
 */
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/lua/LuaModule.h"
#include "platform/ui/RawImage.h"
#include "presentation/screen/CameraManager.h"
#include "presentation/screen/EnvironmentAudioPlay.h"
#include "presentation/screen/RenderCameraTool.h"
#include "presentation/screen/ScreenBlurEffect.h"
#include "presentation/screen/ScreenshotTool.h"

namespace {
// Gives null for a null object instead of dereferencing it, so a script may pass on the result of
// a failed lookup.
template <typename T>
T* Find(engine::SceneObject* o) {
    return o ? o->GetComponent<T>() : nullptr;
}
using TextureCallback = std::function<void(std::shared_ptr<render::RenderTexture>)>;
using PathCallback = std::function<void(std::string)>;
}  // namespace

void BindScreenTools(lua::Module& m) {
    // The type the blur callback receives; width and height are member functions in C++ but read
    // as properties in Lua.
    m.Class<render::RenderTexture>("engine.RenderTexture")
        .Property("width", &render::RenderTexture::width)
        .Property("height", &render::RenderTexture::height);

    // EnableBlurRender copies its settings from the component's data, so a script that wants other
    // blur values for one request sets these properties after that call and before the next
    // picture is drawn.
    m.Class<ScreenBlurEffect>("ScreenBlurEffect")
        .Static("Get", &Find<ScreenBlurEffect>)
        .Method("EnableBlurRender", [](ScreenBlurEffect& b, TextureCallback cb) { b.EnableBlurRender(std::move(cb)); })
        .Method("DisabledBlurRender", &ScreenBlurEffect::DisabledBlurRender)
        .Property("blur_size", &ScreenBlurEffect::blur_size)
        .Property("blur_iteration", &ScreenBlurEffect::blur_iteration)
        .Property("blur_down_sample", &ScreenBlurEffect::blur_down_sample)
        .Property("blur_spread", &ScreenBlurEffect::blur_spread)
        .Property("is_support", [](const ScreenBlurEffect& b) { return b.is_support; });

    m.Class<ScreenshotTool>("ScreenshotTool")
        .Static("CaptureImage", [](const std::string& name, std::optional<PathCallback> cb) {
            // A missing callback becomes an empty function, which ScreenshotTool tests for before
            // calling.
            ScreenshotTool::CaptureImage(name, cb ? ScreenshotTool::Callback(*cb) : ScreenshotTool::Callback());
        })
        .Static("RefreshPhoto", &ScreenshotTool::RefreshPhoto);

    // One lambda serves two Lua names, so GetBytes and GetTextureBytes give the same result for a
    // render texture.
    auto textureBytes = [](const std::shared_ptr<render::RenderTexture>& t) { return RenderCameraTool::GetBytes(t); };
    m.Class<RenderCameraTool>("RenderCameraTool")
        .Static("CreateCamera", &RenderCameraTool::CreateCamera)
        .Static("CreateRender", [](engine::Camera* cam, int w, int h, int depth, int format) {
            // The two CreateRender forms differ by the raw image after the camera; a lambda for
            // each picks the C++ overload.
            return RenderCameraTool::CreateRender(cam, w, h, depth, format);
        })
        .Static("CreateRender", [](engine::Camera* cam, ui::RawImage* raw, int w, int h, int depth, int format) {
            return RenderCameraTool::CreateRender(cam, raw, w, h, depth, format);
        })
        // By the argument's kind: a raw image's texture, or a render texture.
        .Static("GetBytes", [](const ui::RawImage* image) { return RenderCameraTool::GetBytes(image); })
        .Static("GetBytes", textureBytes)
        .Static("GetTextureBytes", textureBytes)
        .Method("SetTarget", [](RenderCameraTool& t, engine::SceneObject* go, std::optional<glm::vec3> pos,
                                std::optional<glm::vec3> rot) { t.SetTarget(go, pos, rot); })
        .Method("GetBytes", [](RenderCameraTool& t) { return t.GetBytes(); })
        .Method("SetVisible", &RenderCameraTool::SetVisible)
        .Method("Destroy", &RenderCameraTool::Destroy)
        .Property("renderTexture", [](const RenderCameraTool& t) { return t.renderTexture; });

    // These properties point straight at the component's fields, so no setter code runs between a
    // script and the camera manager.
    m.Class<CameraManager>("CameraManager")
        .Static("Get", &Find<CameraManager>)
        .Method("FullRenderScale", &CameraManager::FullRenderScale)
        .Property("m_enable", &CameraManager::m_enable)
        .Property("isSmooth", &CameraManager::isSmooth)
        .Property("isStop", &CameraManager::isStop)
        .Property("ttime", &CameraManager::ttime)
        .Property("minOrthographicSize", &CameraManager::minOrthographicSize)
        .Property("maxOrthographicSize", &CameraManager::maxOrthographicSize)
        .Property("target", &CameraManager::target);

    m.Class<EnvironmentAudioPlay>("EnvironmentAudioPlay")
        .Static("Get", &Find<EnvironmentAudioPlay>)
        .Property("minDistance", &EnvironmentAudioPlay::minDistance)
        .Property("maxDistance", &EnvironmentAudioPlay::maxDistance)
        .Property("volume", &EnvironmentAudioPlay::volume);
}
