#pragma once
// The channel the client was built for, as the scripts see it: its answers, and the relay of the
// channel's results (from AndroidSDKListener) to the scripts' callbacks. Each action's callbacks
// are one-shot: a new action replaces waiting ones, its result clears them.
#include <functional>
#include <memory>
#include <string>

#include "framework/core/Singleton.h"
#include "services/channel/BaseChannel.h"

namespace GameChannel {

class ChannelManager : public Singleton<ChannelManager> {
public:
    using Action = std::function<void()>;
    using ProgressAction = std::function<void(int progress)>;

    using Singleton<ChannelManager>::Init;  // the singleton's own, empty
    // Keeps the name and makes its channel; throws std::invalid_argument for a name that is no
    // channel type. Makes sure the listener of the channel's results exists.
    void Init(const std::string& channelName);
    std::shared_ptr<BaseChannel> CreateChannel(const std::string& channelName) const;

    // The operations need Init first: without a channel they log an error line, keep no
    // callback and answer false.
    bool InitSDK(Action callback);
    bool StartDownloadGame(const std::string& url, Action succeed, Action fail, ProgressAction progress,
                           const std::string& saveName);
    bool InstallGame(Action succeed, Action fail);

    // Answered by the channel; before Init, by what an internal build would say.
    bool IsInternalVersion() const;
    std::string GetProductName() const;
    bool IsGooglePlay() const;

    // The channel's results.
    void OnInitSDKCompleted(const std::string& msg);
    void OnDownloadGameFinished(bool succeed) { OnActionFinshed(succeed); }
    void OnInstallGameFinished(bool succeed) { OnActionFinshed(succeed); }
    void OnDownloadGameProgressValueChange(int progress) { OnActionProgressValueChange(progress); }
    void OnActionFinshed(bool succeed);
    void OnActionProgressValueChange(int progress);
    void OnLogin(const std::string&) {}
    void OnLoginOut(const std::string&) {}
    void OnSDKPay(const std::string&) {}

    void Dispose() override {}

    std::shared_ptr<BaseChannel> channel;
    std::string channelName;
    // Written and read by the scripts.
    std::string noticeVersion;
    std::string resVersion;
    std::string appVersion;
    std::string svnVersion;

    Action onInitCompleted;
    Action onActionSucceed;
    Action onActionFailed;
    ProgressAction onActionProgressValueChange;

private:
    bool HasChannel(const char* operation) const;
};

}  // namespace GameChannel
