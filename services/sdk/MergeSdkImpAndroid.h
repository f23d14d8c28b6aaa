#pragma once
// The phone's back end: each request is a static call on the host activity's Java class.
// A Java failure is logged to the engine's error log; the waiting callback stays set.
#include "platform/java/JavaClass.h"
#include "services/sdk/MergeSdkInterface.h"

class MergeSdkImpAndroid : public MergeSdkInterface {
public:
    // Opens the host activity's class once, by the name set at that moment.
    MergeSdkImpAndroid();

    const OnMergeSdkDelegate& mergeCallback() const override { return mergeCallback_; }
    void mergeCallback(OnMergeSdkDelegate callback) override { mergeCallback_ = std::move(callback); }

    void InitialSdk(OnMergeSdkDelegate callback) override;
    void Login() override;
    void Logout() override;
    void Exit() override;
    void Pay(const std::string& msg) override;
    void GetParam() override;
    void ShowAd(const std::string& adId) override;
    void SubmitExtraData(const std::string& data) override;
    void OpenUrl(const std::string& url) override;

    const engine::java::JavaClass& javaClass() const { return javaClass_; }

private:
    engine::java::JavaClass javaClass_;
    OnMergeSdkDelegate mergeCallback_;
};
