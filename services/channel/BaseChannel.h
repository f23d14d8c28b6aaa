#pragma once
// A distribution channel: who made the build, what it is called, and the channel's operations
// (SDK start, download and installation of a new game package, login, logout, payment), whose
// results come back from Java to AndroidSDKListener.
#include <string>
#include <vector>

namespace GameChannel {

class BaseChannel {
public:
    virtual ~BaseChannel() = default;

    virtual void Init() = 0;
    virtual void DataTrackInit() {}
    virtual std::string GetCompanyName() const { return "Brevandt"; }
    virtual std::string GetBundleID() const = 0;
    virtual std::string GetProductName() const = 0;
    virtual bool IsInternalChannel() const { return false; }
    virtual bool IsGooglePlay() const { return false; }
    virtual void DownloadGame(const std::vector<std::string>& paramList) = 0;
    virtual void InstallApk() = 0;
    virtual void Login() = 0;
    virtual void Logout() = 0;
    virtual void Pay(const std::vector<std::string>& paramList) = 0;
};

}  // namespace GameChannel
