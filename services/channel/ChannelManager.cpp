/*
 * Holds the current channel and the callbacks waiting for its results. An operation stores its
 * callbacks and then calls the channel; the result arrives later through the On... methods, which
 * take the callbacks out and run them. Init must come first, since it creates the channel and
 * starts the listener.
 */
#include "services/channel/ChannelManager.h"

#include <stdexcept>
#include <utility>

#include "framework/log/Logger.h"
#include "platform/core/Debug.h"
#include "services/channel/AndroidSDKListener.h"
#include "services/channel/ChannelType.h"
#include "services/channel/TestChannel.h"

namespace GameChannel {

void ChannelManager::Init(const std::string& name) {
    channelName = name;
    channel = CreateChannel(name);
    AndroidSDKListener::Instance()->Startup();
}

std::shared_ptr<BaseChannel> ChannelManager::CreateChannel(const std::string& name) const {
    // The parsed type serves only as a check of the name; a second channel type would need a
    // choice on the line below.
    if (!ParseChannelType(name)) throw std::invalid_argument("\"" + name + "\" is not a channel type");
    return std::make_shared<TestChannel>();  // the only kind
}

// Called before an operation touches its callbacks, so a refused call leaves those already waiting
// in place.
bool ChannelManager::HasChannel(const char* operation) const {
    if (channel) return true;
    engine::Debug::LogError(std::string("ChannelManager.") + operation + ": no channel, Init has not run");
    return false;
}

bool ChannelManager::InitSDK(Action callback) {
    if (!HasChannel("InitSDK")) return false;
    // Stored before the channel is called, so a result that arrives during that call finds its
    // callback.
    onInitCompleted = std::move(callback);
    channel->Init();
    channel->DataTrackInit();
    return true;
}

bool ChannelManager::StartDownloadGame(const std::string& url, Action succeed, Action fail, ProgressAction progress,
                                       const std::string& saveName) {
    if (!HasChannel("StartDownloadGame")) return false;
    // Download and installation share these two slots, and a result does not say which action it
    // belongs to, so only one of them can be waiting at a time.
    onActionSucceed = std::move(succeed);
    onActionFailed = std::move(fail);
    onActionProgressValueChange = std::move(progress);
    channel->DownloadGame({url, saveName});
    return true;
}

bool ChannelManager::InstallGame(Action succeed, Action fail) {
    if (!HasChannel("InstallGame")) return false;
    onActionSucceed = std::move(succeed);
    onActionFailed = std::move(fail);
    channel->InstallApk();
    return true;
}

bool ChannelManager::IsInternalVersion() const { return channel ? channel->IsInternalChannel() : true; }

std::string ChannelManager::GetProductName() const {
    return channel ? channel->GetProductName() : TestChannel::kProductName;
}

bool ChannelManager::IsGooglePlay() const { return channel && channel->IsGooglePlay(); }

void ChannelManager::OnInitSDKCompleted(const std::string&) {
    // Set even when no callback is waiting, and before the callback runs, so lines it logs can
    // carry the channel name.
    Logger::platChannel = channelName;
    // Emptied before the call, so a new InitSDK inside it keeps its own callback.
    if (Action callback = std::exchange(onInitCompleted, nullptr)) callback();
}

void ChannelManager::OnActionFinshed(bool succeed) {
    // Both slots are emptied before either callback runs, so a callback can start the next action,
    // such as an installation after a download, without losing the new callbacks. A repeated
    // result finds nothing to run.
    Action succeeded = std::exchange(onActionSucceed, nullptr);
    Action failed = std::exchange(onActionFailed, nullptr);
    onActionProgressValueChange = nullptr;
    if (succeed) {
        if (succeeded) succeeded();
    } else if (failed) {
        failed();
    }
}

void ChannelManager::OnActionProgressValueChange(int progress) {
    // Runs a copy, because the callback may replace or clear the slot while it is running. The
    // slot stays filled for the next progress value.
    if (ProgressAction callback = onActionProgressValueChange) callback(progress);
}

}  // namespace GameChannel
