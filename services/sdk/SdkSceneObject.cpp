#include "services/sdk/SdkSceneObject.h"


#include "framework/log/Logger.h"
#include "framework/lua/LuaScriptManager.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "services/sdk/MergeSdkBridge.h"

namespace Sdk::CorvoQv {

namespace {
// Reports queued by a test's threads must not reach the next test.
const bool kRegistered = [] {
    engine::Engine::AddResetHook([] { SdkSceneObject::DropQueuedDelays(); });
    return true;
}();
}  // namespace

void SdkSceneObject::OnInit() {
    LuaScriptManager* host = LuaScriptManager::Instance();
    lua::LuaCallback<void()> exitGame;
    exitGame.Bind(host->GetLuaEnv(), "OnAndroidExitGame");
    onAndroidExitGame = exitGame ? OnAndroidExitGame([exitGame] { exitGame(); }) : OnAndroidExitGame();
    isLuaGameStarted = [] {
        LuaScriptManager* h = LuaScriptManager::ExistingInstance();
        return h && h->GetLuaEnv() && h->HasGameStart;
    };
}

void SdkSceneObject::Update() {
    StartQueuedDelays();
    HandleBackKey();
}

void SdkSceneObject::HandleBackKey() {
    if (!engine::Application::isAndroid()) return;
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    if (!isLuaGameStarted || !isLuaGameStarted()) return;
    // A failing script handler must not keep the player from leaving.
    engine::Engine::Guard("SdkSceneObject.OnAndroidExitGame", [this] { AndroidExitGame(); });
    MergeSdkBridge::Exit();
}

void SdkSceneObject::AndroidExitGame() {
    if (OnAndroidExitGame handler = onAndroidExitGame) handler();
}

void SdkSceneObject::DelayCallFunc(const std::string& title, const std::string& content) {
    if (!engine::Engine::IsMainThread()) {
        QueueDelayCall(title, content);
        return;
    }
    StartRoutine(DelayReport(title, content), "SdkSceneObject.DelayCallFunc");
}

void SdkSceneObject::QueueDelayCall(const std::string& title, const std::string& content) {
    std::lock_guard<std::mutex> lock(queueMutex_);
    queued_.emplace_back(title, content);
}

void SdkSceneObject::DropQueuedDelays() {
    std::lock_guard<std::mutex> lock(queueMutex_);
    queued_.clear();
}

void SdkSceneObject::StartQueuedDelays() {
    std::vector<std::pair<std::string, std::string>> batch;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        batch.swap(queued_);
    }
    for (auto& [title, content] : batch) StartRoutine(DelayReport(title, content), "SdkSceneObject.DelayCallFunc");
}

engine::Routine SdkSceneObject::DelayReport(std::string title, std::string content) {
    co_await engine::WaitForSeconds{kDelaySeconds};
    // The error report's text is the title followed by the content.
    Logger::LogError(title + content);
}

}  // namespace Sdk::CorvoQv
