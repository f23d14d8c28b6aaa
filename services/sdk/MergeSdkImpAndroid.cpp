#include "services/sdk/MergeSdkImpAndroid.h"

#include "services/sdk/MergeSdkBridge.h"
#include "services/sdk/MergeSdkCallback.h"

using engine::java::JavaBridge;

MergeSdkImpAndroid::MergeSdkImpAndroid() : javaClass_(JavaBridge::ActivityClassName()) {}

void MergeSdkImpAndroid::InitialSdk(OnMergeSdkDelegate callback) {
    mergeCallback_ = std::move(callback);
    // The receiver must exist before Java can answer.
    MergeSdkCallback::InitCallback();
    javaClass_.CallStaticOrDefault<void>(MergeSdkBridge::LOG_TAG, "initSdk");
}

void MergeSdkImpAndroid::Login() { javaClass_.CallStaticOrDefault<void>(MergeSdkBridge::LOG_TAG, "loginSdk"); }

void MergeSdkImpAndroid::Logout() { javaClass_.CallStaticOrDefault<void>(MergeSdkBridge::LOG_TAG, "logoutSdk"); }

void MergeSdkImpAndroid::Exit() { javaClass_.CallStaticOrDefault<void>(MergeSdkBridge::LOG_TAG, "exitSdk"); }

void MergeSdkImpAndroid::Pay(const std::string& msg) {
    javaClass_.CallStaticOrDefault<void>(MergeSdkBridge::LOG_TAG, "paySdk", msg);
}

void MergeSdkImpAndroid::GetParam() { javaClass_.CallStaticOrDefault<void>(MergeSdkBridge::LOG_TAG, "getParam"); }

void MergeSdkImpAndroid::ShowAd(const std::string& adId) {
    javaClass_.CallStaticOrDefault<void>(MergeSdkBridge::LOG_TAG, "showAd", adId);
}

void MergeSdkImpAndroid::SubmitExtraData(const std::string& data) {
    javaClass_.CallStaticOrDefault<void>(MergeSdkBridge::LOG_TAG, "submitExtraData", data);
}

// The channel SDK opens no pages for the client.
void MergeSdkImpAndroid::OpenUrl(const std::string&) {}
