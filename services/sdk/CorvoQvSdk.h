#pragma once
// The maker's platform SDK facade, used by the scripts and a few native callers: login, servers,
// binding, payment and products, notices, surveys, customer service, analytics events, sharing,
// review, advertising, terms pages, invitations, friends, account deletion and the device facts.
//
// Every operation is gated by the build switch IsSdk. It ships off: each operation then answers
// its default and calls nothing. On the SDK path an operation stores its callback in a one-shot
// slot (a new request replaces a waiting one) and asks the game bridge; the result comes back
// through the receiver "SDKPlatform" to OnResult, which calls the waiting slot.
#include <cstdint>
#include <string>

#include "services/platformsdk/OnResultCallback.h"
#include "services/sdk/SdkSwitches.h"

namespace Sdk::CorvoQv {

struct CorvoQvSdkTestSwitch;  // defined by the tests alone

class CorvoQvSdk {
public:
    using OnResultCallback = PlatformSdk::OnResultCallback;

    // Build switches.
    static constexpr bool IsSdk = SdkSwitches::IsSdk;
    static constexpr bool IsOutNetTest = false;
    static constexpr bool IsGoogleAudit = false;
    static constexpr bool IsReleaseMode = SdkSwitches::IsReleaseMode;
    static constexpr bool IsDeviceMode = true;
    static constexpr bool IsGooglePlayTest = false;
    static constexpr bool IsDebugPrivateServer = false;
    // Whether this process takes the SDK path: IsSdk, unless a test switched the path on.
    static bool SdkPathOn();

    // Read and written by the scripts only.
    static inline bool ShowPrivacyPolicy = false;
    static inline bool IsOffAndroidEscapeKey = false;

    static void InitSdk(OnResultCallback callback);
    static void Login(OnResultCallback callback);
    static void Servers(OnResultCallback callback);
    static void Bind(OnResultCallback callback);
    static void Logout(OnResultCallback callback);
    // Store the callback only: for results the SDK's own screens start.
    static void SetLoginCallback(OnResultCallback callback);
    static void SetLogoutCallback(OnResultCallback callback);
    static void SetBindCallback(OnResultCallback callback);

    // "PAY_SUCCESS" only tells the scripts to ask the game server: the server verifies orders.
    static void OnPay(OnResultCallback callback, const std::string& gameProductId, const std::string& gameOrderId,
                      const std::string& pushInfo);
    // Without the SDK the callback gets an empty text at once.
    static void GetProducts(OnResultCallback callback);
    // An empty `data` sends the tag "adTag".
    static void ShowAd(const std::string& data, OnResultCallback callback);
    static void RequestFBFriends(OnResultCallback callback);
    static void FBFriend(const std::string& data, OnResultCallback callback);

    static void OnNotice();
    static void survey();
    static void ServiceCenter();
    static void RequestReview();
    static void RenewPay();
    static void OpenCDKey();
    static void ExitGame();
    static void Invite();
    static void Del();
    static void BiEvent(const std::string& eventCode, const std::string& extend);
    static void TripartiteEvent(const std::string& eventCode, const std::string& extend);
    static void Share(const std::string& title, const std::string& content, const std::string& imagePath);
    static void GameStarted(bool newRole, int serverId, const std::string& serverName, const std::string& roleId,
                            const std::string& roleName, const std::string& roleType, int roleGender, int roleLevel,
                            const std::string& partyId, const std::string& partyName, int balance, int vipLevel,
                            const std::string& battlePoints, const std::string& roleCreateTime);
    static void RoleUpdate(const std::string& roleName, const std::string& roleType, int roleGender, int roleLevel,
                           const std::string& partyId, const std::string& partyName, int balance, int vipLevel,
                           const std::string& battlePoints, const std::string& roleData);
    static void ShowTermPrivacyPolicy();
    static void ShowTermsService();
    static void ShowTermsSubs();

    // False without the SDK.
    static bool BindAvailable();
    static bool GetPlacardAvailable();
    static bool GetPlacardUpdated();
    static bool surveyAvailable();
    static bool ServiceCenterAvailable();
    static bool AdAvailable();
    static bool DelAvailable();
    static bool FriendsAuthorised();
    static bool FriendsAvailable();
    static bool IsOffAndroidBackBtn();
    static bool AppDebug();
    static bool AppReview();
    // True without the SDK.
    static bool CDKeyAvailable();
    static bool InviteAvailable();

    // Sales area code: "default", "en", "tw", "jp" or "kr".
    static std::string Area();
    static std::string GetSystemLanguage();
    // Free storage in kilobytes, the unit of the manifests' sizes.
    static std::int64_t FreeSpace();

    static std::string GetQuestionnaireQuery();
    static void OpenQuestionnaire();

    // The dispatcher of every SDK result ({"opcode": ..., "msg": ...}); a text that is not such
    // an object, or an opcode the SDK does not send, is logged and dropped.
    static void OnResult(const std::string& jsonParam);

    // The one-shot slots; empty while idle. Nothing fills the notice and renew-pay slots.
    static inline OnResultCallback _initCallback;
    static inline OnResultCallback _loginCallback;
    static inline OnResultCallback _serversCallback;
    static inline OnResultCallback _bindCallback;
    static inline OnResultCallback _logoutCallback;
    static inline OnResultCallback _onPayCallback;
    static inline OnResultCallback _noticeCallback;
    static inline OnResultCallback _productsCallback;
    static inline OnResultCallback _renewPayCallback;
    static inline OnResultCallback _showAdCallback;
    static inline OnResultCallback _friendsCallback;

private:
    static inline bool sdkPathOn_ = IsSdk;
    friend struct CorvoQvSdkTestSwitch;
    friend struct CorvoQvSdkReset;
};

}  // namespace Sdk::CorvoQv
