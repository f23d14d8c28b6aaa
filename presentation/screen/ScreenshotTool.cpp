/*
 * Reads the screen into a texture, encodes it as JPG and writes it into the screenshots folder,
 * and passes saved pictures to Android's media scanner. CaptureImage checks the name first and
 * then starts a coroutine, so its result arrives later through the callback, while a refused name
 * is answered at once. Both entry points rely on IsPlainJpgName to keep paths inside the folder.
 */
#include "presentation/screen/ScreenshotTool.h"

#include <filesystem>
#include <memory>

#include "framework/log/Logger.h"
#include "framework/utility/CoroutineTool.h"
#include "framework/utility/GameUtility.h"
#include "platform/core/Application.h"
#include "platform/display/Display.h"
#include "platform/java/JavaClass.h"
#include "platform/render/Graphics.h"

namespace {

const char* const kMediaScanner = "android.media.MediaScannerConnection";

// Path and callback are taken by value because the coroutine outlives the call that started it.
engine::Routine CaptureRoutine(std::string path, ScreenshotTool::Callback callback) {
    const int w = std::max(1, engine::Display::width()), h = std::max(1, engine::Display::height());
    auto tex = std::make_shared<engine::Texture2D>(w, h, engine::TextureFormat::RGB24, true);
    // The pixels are read only after the frame has been drawn; reading earlier could catch an
    // unfinished picture.
    co_await engine::WaitForEndOfFrame{};
    render::Graphics::ReadPixels(*tex, 0, 0, w, h, 0, 0);
    tex->Apply(true);
    co_await engine::WaitForNextFrame{};
    const std::string jpg = render::Graphics::EncodeToJPG(*tex);
    // The picture is in the file now; its pixels are not needed any longer.
    tex->Destroy();
    tex.reset();
    GameUtility::CheckFileAndCreateDirWhenNeeded(path);
    // An empty encoding counts as a failure, so no empty file is written and the callback gets
    // empty text.
    const bool written = !jpg.empty() && GameUtility::SafeWriteAllBytes(path, GameUtility::Bytes(jpg.begin(), jpg.end()));
    if (!written) Logger::LogError("ScreenshotTool: CaptureImage could not write " + path);
    co_await engine::WaitForEndOfFrame{};
    if (callback) callback(written ? path : std::string());
}

}  // namespace

std::string ScreenshotTool::ScreenshotsFolder() { return engine::Application::persistentDataPath + "/" + kFolderName; }

bool ScreenshotTool::IsPlainJpgName(const std::string& name) {
    // Five characters are the shortest case, "a.jpg"; 68 is a stem of 64 plus the four of the
    // extension.
    if (name.size() < 5 || name.size() > 68 || !name.ends_with(".jpg")) return false;
    // Stops before the extension, so its dot is not tested; a dot or slash in the stem is refused,
    // as in "../x.jpg".
    for (size_t i = 0; i + 4 < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    }
    return true;
}

std::string ScreenshotTool::ResolveInFolder(const std::string& path) {
    if (engine::Application::persistentDataPath.empty()) return {};
    std::string name = path;
    const std::string folder = ScreenshotsFolder() + "/";
    // Only the exact folder prefix is cut off; what remains must still be a plain name, so a path
    // into a subfolder fails on its slash.
    if (path.starts_with(folder)) name = path.substr(folder.size());
    if (!IsPlainJpgName(name)) return {};
    return folder + name;
}

void ScreenshotTool::CaptureImage(const std::string& filePath, Callback callback) {
    const std::string path = IsPlainJpgName(filePath) ? ScreenshotsFolder() + "/" + filePath : std::string();
    if (path.empty() || engine::Application::persistentDataPath.empty()) {
        Logger::LogError("ScreenshotTool: CaptureImage refuses the file name \"" + filePath +
                         "\"; a plain name such as shot_01.jpg is expected.");
        if (callback) callback(std::string());
        return;
    }
    CoroutineTool::Instance()->StartRoutine(CaptureRoutine(path, std::move(callback)), "ScreenshotTool.CaptureImage");
}

void ScreenshotTool::RefreshPhoto(const std::string& path) {
    const std::string file = ResolveInFolder(path);
    if (file.empty()) {
        Logger::LogError("ScreenshotTool: RefreshPhoto refuses \"" + path + "\": only pictures of the screenshots folder.");
        return;
    }
    // The bridge passes the current activity along with every call into the phone.
    engine::java::JavaClass(kMediaScanner).CallStatic<void>("scanFile", file);
}
