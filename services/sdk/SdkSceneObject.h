#pragma once
// Beside the channel SDK: forwards the phone's back key to the scripts and to the SDK's exit,
// and holds error reports back for 5 seconds.
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/ComponentSingleton.h"

namespace Sdk::CorvoQv {

class SdkSceneObject : public ComponentSingleton<SdkSceneObject> {
public:
    using OnAndroidExitGame = std::function<void()>;

    static constexpr float kDelaySeconds = 5.0f;

    // Binds the Lua handler of the back key. Called by the start-up and again before the game
    // starts, so the binding follows a rebuilt Lua environment.
    void OnInit();
    void Update() override;

    // Runs the scripts' back-key handler when one is bound.
    void AndroidExitGame();
    // Reports "<title><content>" as an error 5 seconds from now. Safe from any thread: off the
    // main thread the report is queued and the delay starts on the main thread.
    void DelayCallFunc(const std::string& title, const std::string& content);
    // The worker threads' form: no look-up of the instance off the main thread. Queued reports
    // start their delay in the next update of the instance.
    static void QueueDelayCall(const std::string& title, const std::string& content);
    // Forgets reports that are queued but not yet delayed (engine reset).
    static void DropQueuedDelays();

    // The Lua global "OnAndroidExitGame"; empty while unbound (the back key then only exits).
    OnAndroidExitGame onAndroidExitGame;
    // Whether the Lua environment is set and the game has started; answered by the Lua host,
    // false while nothing answers it.
    std::function<bool()> isLuaGameStarted;

private:
    void StartQueuedDelays();
    void HandleBackKey();
    engine::Routine DelayReport(std::string title, std::string content);

    static inline std::mutex queueMutex_;
    static inline std::vector<std::pair<std::string, std::string>> queued_;
};

}  // namespace Sdk::CorvoQv
