#pragma once
// Saves the whole screen as a JPG file in the screenshots folder of the persistent folder, and
// asks the phone's media scanner to index a saved picture. Only plain file names are taken
// ("^[A-Za-z0-9_-]{1,64}\.jpg$"), so a caller can neither climb out of the folder nor overwrite
// anything else.
#include <functional>
#include <string>

class ScreenshotTool {
public:
    using Callback = std::function<void(const std::string& path)>;
    static constexpr const char* kFolderName = "Screenshots";

    // Over three frames; the callback gets the written file's full path, or empty text when the
    // name was refused or the file could not be written.
    static void CaptureImage(const std::string& filePath, Callback callback);
    // Only files in the screenshots folder (a plain name or its full path). Java failures reach
    // the caller as engine::java::JavaException; a refused path is logged and nothing is called.
    static void RefreshPhoto(const std::string& path);

    // The folder, persistent folder + "/Screenshots".
    static std::string ScreenshotsFolder();
    static bool IsPlainJpgName(const std::string& name);
    // The full path in the folder for an accepted name or full path; empty otherwise.
    static std::string ResolveInFolder(const std::string& path);
};
