/*
 * Exposes the channel, its one concrete kind and the manager to Lua. Scripts take the manager from
 * "instance", call Init with a channel name, and then start operations with Lua functions as
 * callbacks. The manager has no login, logout or payment operation of its own, so a script reaches
 * those through the "channel" property.
 */
#include "platform/lua/LuaModule.h"
#include "services/channel/ChannelManager.h"
#include "services/channel/TestChannel.h"

// The channel layer as the scripts drive it; a Lua function is the one-shot callback of its
// action. The results' own entry points are here too, as the listener calls them.
void BindChannelManager(lua::Module& m) {
    using namespace GameChannel;
    // These point at the base class's virtual functions, so a call from Lua runs the override of
    // the actual channel. A new channel kind needs no method list of its own unless it adds
    // operations.
    m.Class<BaseChannel>("GameChannel.BaseChannel")
        .Method("Init", &BaseChannel::Init)
        .Method("DataTrackInit", &BaseChannel::DataTrackInit)
        .Method("GetCompanyName", &BaseChannel::GetCompanyName)
        .Method("GetBundleID", &BaseChannel::GetBundleID)
        .Method("GetProductName", &BaseChannel::GetProductName)
        .Method("IsInternalChannel", &BaseChannel::IsInternalChannel)
        .Method("IsGooglePlay", &BaseChannel::IsGooglePlay)
        .Method("DownloadGame", &BaseChannel::DownloadGame)
        .Method("InstallApk", &BaseChannel::InstallApk)
        .Method("Login", &BaseChannel::Login)
        .Method("Logout", &BaseChannel::Logout)
        .Method("Pay", &BaseChannel::Pay);
    // Names BaseChannel as its base and adds nothing, as its methods are all overrides of those
    // bound above.
    m.Class<TestChannel, BaseChannel>("GameChannel.TestChannel");
    // "channel" and "channelName" go through getters, as Init is what sets them, while the four
    // version strings are bound as plain members that scripts may write. "Init" needs a lambda
    // because the class has two overloads and a bare member pointer would be ambiguous; the one
    // with a name is chosen. The result methods let a script finish a waiting action itself:
    // OnActionFinshed(true) runs the stored success callback.
    m.Class<ChannelManager>("GameChannel.ChannelManager")
        .StaticProperty("instance", [] { return ChannelManager::instanceShared(); })
        .Property("channel", [](const ChannelManager& c) { return c.channel; })
        .Property("channelName", [](const ChannelManager& c) { return c.channelName; })
        .Property("noticeVersion", &ChannelManager::noticeVersion)
        .Property("resVersion", &ChannelManager::resVersion)
        .Property("appVersion", &ChannelManager::appVersion)
        .Property("svnVersion", &ChannelManager::svnVersion)
        .Method("Init", [](ChannelManager& c, const std::string& name) { c.Init(name); })
        .Method("CreateChannel", &ChannelManager::CreateChannel)
        .Method("InitSDK", &ChannelManager::InitSDK)
        .Method("IsInternalVersion", &ChannelManager::IsInternalVersion)
        .Method("GetProductName", &ChannelManager::GetProductName)
        .Method("IsGooglePlay", &ChannelManager::IsGooglePlay)
        .Method("StartDownloadGame", &ChannelManager::StartDownloadGame)
        .Method("InstallGame", &ChannelManager::InstallGame)
        .Method("OnInitSDKCompleted", &ChannelManager::OnInitSDKCompleted)
        .Method("OnDownloadGameFinished", &ChannelManager::OnDownloadGameFinished)
        .Method("OnInstallGameFinished", &ChannelManager::OnInstallGameFinished)
        .Method("OnDownloadGameProgressValueChange", &ChannelManager::OnDownloadGameProgressValueChange)
        .Method("OnActionFinshed", &ChannelManager::OnActionFinshed)
        .Method("OnActionProgressValueChange", &ChannelManager::OnActionProgressValueChange)
        .Method("OnLogin", &ChannelManager::OnLogin)
        .Method("OnLoginOut", &ChannelManager::OnLoginOut)
        .Method("OnSDKPay", &ChannelManager::OnSDKPay)
        .Method("Dispose", &ChannelManager::Dispose);
}
