/*
 * Answers questions of identity from constants and leaves every operation empty. Since nothing is
 * started, no result follows from this class, and callbacks stored for an operation wait until
 * something else reports one.
 */
#pragma once
// The client's one channel: an internal build whose operations do nothing.
#include "services/channel/BaseChannel.h"

namespace GameChannel {

class TestChannel : public BaseChannel {
public:
    static constexpr const char* kBundleId = "com.larkmoor.game";
    // ChannelManager also returns this as the product name while it has no channel.
    static constexpr const char* kProductName = "Larkmoor";

    void Init() override {}
    std::string GetBundleID() const override { return kBundleId; }
    std::string GetProductName() const override { return kProductName; }
    bool IsInternalChannel() const override { return true; }
    void DownloadGame(const std::vector<std::string>&) override {}
    void InstallApk() override {}
    void Login() override {}
    void Logout() override {}
    void Pay(const std::vector<std::string>&) override {}
};

}  // namespace GameChannel
