#pragma once
// The channel ("merge") SDK as the start-up and the scripts see it. Each request stores its
// callback in a one-shot slot (a new request replaces a waiting one) and asks the back end; the
// answer comes back as "<code>_<content>" to the dispatcher, which calls the waiting slot.
#include <string>

#include "services/sdk/MergeSdkCode.h"
#include "services/sdk/MergeSdkDelegate.h"
#include "services/sdk/SdkSwitches.h"

class MergeSdkBridge {
public:
    // Build switches: the start-up takes the channel-SDK path; release mode silences debug checks.
    static constexpr bool IsMergeSdk = SdkSwitches::IsMergeSdk;
    static constexpr bool IsReleaseMode = SdkSwitches::IsReleaseMode;
    // The scripts may change it; the client does not read it.
    static inline bool IsDebug = true;
    static inline std::string LOG_TAG = "CORVO_SDK_TAG";

    static void InitialSdk(OnMergeSdkDelegate2 initCallback, OnMergeSdkDelegate3 getParamCallback);
    static void Login(OnMergeSdkDelegate2 callback);
    static void Logout(OnMergeSdkDelegate3 callback);
    // Lets a logout started from the SDK's own screens reach the scripts.
    static void SetLogoutCallback(OnMergeSdkDelegate3 callback);
    static void Pay(OnMergeSdkDelegate3 callback, const std::string& msg);
    static void ShowAd(const std::string& adId, OnMergeSdkDelegate2 callback);
    static void Exit();
    // The answer arrives through the get-parameter slot (codes 17 and 18).
    static void GetParam();
    static void SubmitExtraData(const std::string& data);
    static void OpenUrl(const std::string& url);

    // The SDK's HTTP services: each starts its request on MergeSdkHttpServer and returns at once;
    // the callback gets (success, text) in a later frame. `param` is the scripts' JSON text with
    // "url", "token" and the request's further header values.
    static void ReqNotice(const std::string& param, OnMergeSdkDelegate3 callback);
    static void ReqRedeemCodeState(const std::string& param, OnMergeSdkDelegate3 callback);
    static void ReqSurveyState(const std::string& param, OnMergeSdkDelegate3 callback);
    static void ReqSurveyInfo(const std::string& param, OnMergeSdkDelegate3 callback);
    static void ReqSurveyList(const std::string& param, OnMergeSdkDelegate3 callback);
    // These send `body` as it stands.
    static void ReqRedeemCode(const std::string& param, const std::string& body, OnMergeSdkDelegate3 callback);
    static void ReqCustomService(const std::string& param, const std::string& body, OnMergeSdkDelegate3 callback);
    static void ReqSubmitSurvey(const std::string& param, const std::string& body, OnMergeSdkDelegate3 callback);

    // The dispatcher of every answer.
    static void OnMergeSkdCallback(const std::string& msg);

    // The one-shot slots; empty while idle.
    static inline OnMergeSdkDelegate2 _initialCallback;
    static inline OnMergeSdkDelegate2 _loginCallback;
    static inline OnMergeSdkDelegate3 _logoutCallback;
    static inline OnMergeSdkDelegate3 _payCallback;
    static inline OnMergeSdkDelegate2 _showAdCallback;
    static inline OnMergeSdkDelegate3 _initGetParamCallback;
};
