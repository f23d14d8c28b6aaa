#pragma once
// Receives the channel's results: Java sends each one by method name, with one text, to the
// scene object "AndroidSDKListener"; they go on to ChannelManager.
#include <string>

#include "framework/core/ComponentSingleton.h"

namespace GameChannel {

class AndroidSDKListener : public ComponentSingleton<AndroidSDKListener> {
public:
    void Init() override;

    void InitCallback(const std::string& msg);
    // "0" is success; any other code, or a text that is no number, is failure.
    void DownloadGameCallback(const std::string& msg);
    // A text that is no number is progress 0.
    void DownloadGameProgressValueChangeCallback(const std::string& msg);
    void InstallApkCallback(const std::string& msg);
    void LoginCallback(const std::string& msg);
    void LogoutCallback(const std::string& msg);
    void PayCallback(const std::string& msg);
};

}  // namespace GameChannel
