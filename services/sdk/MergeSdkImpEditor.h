#pragma once
// A back end that does nothing, for running without a phone; no answer ever comes.
#include "services/sdk/MergeSdkInterface.h"

class MergeSdkImpEditor : public MergeSdkInterface {
public:
    const OnMergeSdkDelegate& mergeCallback() const override { return mergeCallback_; }
    void mergeCallback(OnMergeSdkDelegate callback) override { mergeCallback_ = std::move(callback); }

    void InitialSdk(OnMergeSdkDelegate) override {}
    void Login() override {}
    void Logout() override {}
    void Exit() override {}
    void Pay(const std::string&) override {}
    void GetParam() override {}
    void ShowAd(const std::string&) override {}
    void SubmitExtraData(const std::string&) override {}
    void OpenUrl(const std::string&) override {}

private:
    OnMergeSdkDelegate mergeCallback_;
};
