#pragma once
// A back end of the channel SDK. Requests only: every answer comes back later as one text
// ("<code>_<content>") to the raw message callback.
#include <string>

#include "services/sdk/MergeSdkDelegate.h"

class MergeSdkInterface {
public:
    virtual ~MergeSdkInterface() = default;

    virtual const OnMergeSdkDelegate& mergeCallback() const = 0;
    virtual void mergeCallback(OnMergeSdkDelegate callback) = 0;

    virtual void InitialSdk(OnMergeSdkDelegate callback) = 0;
    virtual void Login() = 0;
    virtual void Logout() = 0;
    virtual void Exit() = 0;
    virtual void Pay(const std::string& msg) = 0;
    virtual void GetParam() = 0;
    virtual void ShowAd(const std::string& adId) = 0;
    virtual void SubmitExtraData(const std::string& data) = 0;
    virtual void OpenUrl(const std::string& url) = 0;
};
