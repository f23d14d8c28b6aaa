#pragma once
// Facts of the running application: its folders, the platform it runs on, quitting.
#include <string>

namespace engine {

// The Windows kinds are what a desktop build reports on that system (the player, or the editor).
enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, WindowsPlayer, WindowsEditor };

struct Application {
    // Read-only content that shipped with the application (holds "AssetBundles").
    static inline std::string streamingAssetsPath;
    // Writable folder that survives updates of the application.
    static inline std::string persistentDataPath;
    // The project's data folder (ends in "Assets"); asset paths are taken relative to it.
    static inline std::string dataPath;
    static inline std::string version = "1.0.0";
    static inline RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    static bool isAndroid() { return platform == RuntimePlatform::Android; }
    static bool isMobilePlatform() { return isAndroid() || platform == RuntimePlatform::IPhonePlayer; }

    // Asks the main loop to stop after this frame; scripts and dialogs call it.
    static void Quit();
};

struct Screen {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
    static inline int sleepTimeout = SystemSetting;
};

}  // namespace engine
