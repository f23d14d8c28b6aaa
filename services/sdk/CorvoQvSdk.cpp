/*
 * Turns each facade call into a call on the game or config bridge while the SDK path is on, and
 * into a fixed default while it is off. A request with a result first puts its callback in a
 * static slot, then asks the bridge. InitSdk hands the bridge the one callback that leads results
 * back to OnResult, which picks the slot by opcode; a result that comes before it is dropped by
 * the receiver, so InitSdk has to run before the other requests.
 */
#include "services/sdk/CorvoQvSdk.h"

#include <limits>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "services/platformsdk/PlatformGame.h"
#include "services/platformsdk/PlatformSdkCodes.h"

namespace Sdk::CorvoQv {

using PlatformSdk::ConfigInterface;
using PlatformSdk::GameInterface;
using PlatformSdk::PlatformGame;

// Puts the facade's static state back to its starting values; a friend of the class because
// sdkPathOn_ is private.
struct CorvoQvSdkReset {
    static void Run() {
        // Back to the build's own value, which also undoes a path that a test switched on.
        CorvoQvSdk::sdkPathOn_ = CorvoQvSdk::IsSdk;
        CorvoQvSdk::ShowPrivacyPolicy = false;
        CorvoQvSdk::IsOffAndroidEscapeKey = false;
        // The slots are listed by hand: one added to the class must be added here too, or its
        // callback survives the reset and may be called for a result that comes later.
        for (CorvoQvSdk::OnResultCallback* slot :
             {&CorvoQvSdk::_initCallback, &CorvoQvSdk::_loginCallback, &CorvoQvSdk::_serversCallback,
              &CorvoQvSdk::_bindCallback, &CorvoQvSdk::_logoutCallback, &CorvoQvSdk::_onPayCallback,
              &CorvoQvSdk::_noticeCallback, &CorvoQvSdk::_productsCallback, &CorvoQvSdk::_renewPayCallback,
              &CorvoQvSdk::_showAdCallback, &CorvoQvSdk::_friendsCallback})
            *slot = nullptr;
    }
};

namespace {

// The flag exists for its initialiser, which registers the reset hook while the program's statics
// are set up.
const bool kRegistered = [] {
    engine::Engine::AddResetHook([] { CorvoQvSdkReset::Run(); });
    return true;
}();

const char* const kDefaultLanguage = "zh_Hans";
const char* const kDefaultAdTag = "adTag";

// The bridges on the SDK path; null (and nothing called) without it. A path switched on with no
// bridge installed answers the defaults with an error line, never a crash.
GameInterface* Game() {
    // Tested before the bridge is looked up, so a switched-off SDK logs nothing; the error line is
    // kept for a path that is on with no bridge behind it.
    if (!CorvoQvSdk::SdkPathOn()) return nullptr;
    GameInterface* game = PlatformGame::game();
    if (!game) engine::Debug::LogError(PlatformGame::LOG_TAG + " the platform SDK's game bridge is not installed");
    return game;
}

ConfigInterface* Config() {
    if (!CorvoQvSdk::SdkPathOn()) return nullptr;
    ConfigInterface* config = PlatformGame::config();
    if (!config) engine::Debug::LogError(PlatformGame::LOG_TAG + " the platform SDK's config bridge is not installed");
    return config;
}

// Stores the callback in its slot, then asks the bridge.
template <typename F>
void Request(CorvoQvSdk::OnResultCallback& slot, CorvoQvSdk::OnResultCallback callback, F ask) {
    // Without a bridge the new callback is dropped uncalled and the slot keeps what it held, so a
    // caller can't count on being answered.
    GameInterface* game = Game();
    if (!game) return;
    // Stored before the bridge is asked, so a result that arrives during the call already finds
    // its callback. A callback still waiting here is discarded uncalled, and an empty one clears
    // the slot.
    slot = std::move(callback);
    // The call ends before Request returns, which is why the callers' lambdas may capture their
    // parameters by reference.
    ask(*game);
}

// Fills a slot without asking the bridge for anything; without a bridge the callback is dropped.
void Store(CorvoQvSdk::OnResultCallback& slot, CorvoQvSdk::OnResultCallback callback) {
    if (Game()) slot = std::move(callback);
}

template <typename F>
void Ask(F ask) {
    if (GameInterface* game = Game()) ask(*game);
}

// The fallback covers both a path that is off and a bridge that is missing; only the second logs
// an error.
template <typename F>
bool Query(bool fallback, F ask) {
    GameInterface* game = Game();
    return game ? ask(*game) : fallback;
}

}  // namespace

bool CorvoQvSdk::SdkPathOn() { return sdkPathOn_; }

void CorvoQvSdk::InitSdk(OnResultCallback callback) {
    Request(_initCallback, std::move(callback), [](GameInterface& g) {
        // Captures nothing, as the results are routed through static slots. OnResult takes a plain
        // string, so a missing text is passed on as an empty one.
        g.initSDK([](const std::optional<std::string>& jsonParam) { CorvoQvSdk::OnResult(jsonParam.value_or("")); });
    });
}
// LOGIN_SUCCESS and LOGIN_FAILED share this slot and either empties it, so one callback handles
// both and must read the opcode to tell them apart.
void CorvoQvSdk::Login(OnResultCallback callback) {
    Request(_loginCallback, std::move(callback), [](GameInterface& g) { g.login(); });
}
void CorvoQvSdk::Servers(OnResultCallback callback) {
    Request(_serversCallback, std::move(callback), [](GameInterface& g) { g.servers(); });
}
void CorvoQvSdk::Bind(OnResultCallback callback) {
    Request(_bindCallback, std::move(callback), [](GameInterface& g) { g.bind(); });
}
void CorvoQvSdk::Logout(OnResultCallback callback) {
    Request(_logoutCallback, std::move(callback), [](GameInterface& g) { g.logout(); });
}
// These three share their slots with Login, Logout and Bind: setting one while such a request
// waits replaces that request's callback.
void CorvoQvSdk::SetLoginCallback(OnResultCallback callback) { Store(_loginCallback, std::move(callback)); }
void CorvoQvSdk::SetLogoutCallback(OnResultCallback callback) { Store(_logoutCallback, std::move(callback)); }
void CorvoQvSdk::SetBindCallback(OnResultCallback callback) { Store(_bindCallback, std::move(callback)); }

void CorvoQvSdk::OnPay(OnResultCallback callback, const std::string& gameProductId, const std::string& gameOrderId,
                       const std::string& pushInfo) {
    // PAY_SUCCESS brings the JSON text but PAY_FAILED brings no value at all, so the callback must
    // test its argument before reading it.
    Request(_onPayCallback, std::move(callback),
            [&](GameInterface& g) { g.pay(gameProductId, gameOrderId, pushInfo); });
}

void CorvoQvSdk::GetProducts(OnResultCallback callback) {
    // Tests the path, not the bridge: with the path on and no bridge, Request drops the callback
    // and no empty answer is given.
    if (!SdkPathOn()) {
        // Calling an empty std::function throws, hence the test.
        if (callback) callback(std::string());
        return;
    }
    Request(_productsCallback, std::move(callback), [](GameInterface& g) { g.products(); });
}

void CorvoQvSdk::ShowAd(const std::string& data, OnResultCallback callback) {
    // AD_SUCCESS leaves the slot filled, while AD_DISMISS and AD_FAILED empty it. An ad that plays
    // and is then closed therefore calls the same callback twice.
    Request(_showAdCallback, std::move(callback),
            [&](GameInterface& g) { g.ad(data.empty() ? std::string(kDefaultAdTag) : data); });
}

// A FRIENDS result doesn't empty the slot, so the callback runs once for each part that arrives,
// until another callback replaces it or the engine resets.
void CorvoQvSdk::RequestFBFriends(OnResultCallback callback) {
    Request(_friendsCallback, std::move(callback), [](GameInterface& g) { g.friends(); });
}
// Asks the bridge for nothing and ignores the text; it shares the slot of RequestFBFriends, so the
// later of the two calls wins.
void CorvoQvSdk::FBFriend(const std::string&, OnResultCallback callback) { Store(_friendsCallback, std::move(callback)); }

void CorvoQvSdk::OnNotice() { Ask([](GameInterface& g) { g.placard(); }); }
void CorvoQvSdk::survey() { Ask([](GameInterface& g) { g.survey(); }); }
void CorvoQvSdk::ServiceCenter() { Ask([](GameInterface& g) { g.serviceCenter(); }); }
void CorvoQvSdk::RequestReview() { Ask([](GameInterface& g) { g.requestReview(); }); }
void CorvoQvSdk::RenewPay() { Ask([](GameInterface& g) { g.renewPay(); }); }
void CorvoQvSdk::OpenCDKey() { Ask([](GameInterface& g) { g.cdKey(); }); }
void CorvoQvSdk::ExitGame() { Ask([](GameInterface& g) { g.exitGame(); }); }
void CorvoQvSdk::Invite() { Ask([](GameInterface& g) { g.invite(); }); }
void CorvoQvSdk::Del() { Ask([](GameInterface& g) { g.del(); }); }

void CorvoQvSdk::BiEvent(const std::string& eventCode, const std::string& extend) {
    Ask([&](GameInterface& g) { g.biEvent(eventCode, extend); });
}
void CorvoQvSdk::TripartiteEvent(const std::string& eventCode, const std::string& extend) {
    Ask([&](GameInterface& g) { g.tripartiteEvent(eventCode, extend); });
}
void CorvoQvSdk::Share(const std::string& title, const std::string& content, const std::string& imagePath) {
    Ask([&](GameInterface& g) { g.share(title, content, imagePath); });
}

void CorvoQvSdk::GameStarted(bool newRole, int serverId, const std::string& serverName, const std::string& roleId,
                             const std::string& roleName, const std::string& roleType, int roleGender, int roleLevel,
                             const std::string& partyId, const std::string& partyName, int balance, int vipLevel,
                             const std::string& battlePoints, const std::string& roleCreateTime) {
    // The scripts keep the role data to themselves at the start.
    Ask([&](GameInterface& g) {
        g.gameStarted(newRole, serverId, serverName, roleId, roleName, roleType, roleGender, roleLevel, partyId,
                      partyName, balance, vipLevel, battlePoints, roleCreateTime, std::string());
    });
}

// The server, the role's id and its creation time are not repeated here; they reach the bridge
// through GameStarted alone.
void CorvoQvSdk::RoleUpdate(const std::string& roleName, const std::string& roleType, int roleGender, int roleLevel,
                            const std::string& partyId, const std::string& partyName, int balance, int vipLevel,
                            const std::string& battlePoints, const std::string& roleData) {
    Ask([&](GameInterface& g) {
        g.roleUpdate(roleName, roleType, roleGender, roleLevel, partyId, partyName, balance, vipLevel, battlePoints,
                     roleData);
    });
}

void CorvoQvSdk::ShowTermPrivacyPolicy() { Ask([](GameInterface& g) { g.showTerms(PlatformSdk::TermsCode::PrivacyPolicy); }); }
void CorvoQvSdk::ShowTermsService() { Ask([](GameInterface& g) { g.showTerms(PlatformSdk::TermsCode::TermsService); }); }
void CorvoQvSdk::ShowTermsSubs() { Ask([](GameInterface& g) { g.showTerms(PlatformSdk::TermsCode::TermsSubs); }); }

bool CorvoQvSdk::BindAvailable() { return Query(false, [](GameInterface& g) { return g.bindAvailable(); }); }
bool CorvoQvSdk::GetPlacardAvailable() { return Query(false, [](GameInterface& g) { return g.placardAvailable(); }); }
bool CorvoQvSdk::GetPlacardUpdated() { return Query(false, [](GameInterface& g) { return g.placardUpdated(); }); }
bool CorvoQvSdk::surveyAvailable() { return Query(false, [](GameInterface& g) { return g.surveyAvailable(); }); }
bool CorvoQvSdk::ServiceCenterAvailable() {
    return Query(false, [](GameInterface& g) { return g.serviceCenterAvailable(); });
}
bool CorvoQvSdk::AdAvailable() { return Query(false, [](GameInterface& g) { return g.adAvailable(); }); }
bool CorvoQvSdk::DelAvailable() { return Query(false, [](GameInterface& g) { return g.delAvailable(); }); }
bool CorvoQvSdk::FriendsAuthorised() { return Query(false, [](GameInterface& g) { return g.friendsAuthorised(); }); }
// This query and the next fall back to true, unlike the others; OpenCDKey and Invite still do
// nothing without a bridge.
bool CorvoQvSdk::CDKeyAvailable() { return Query(true, [](GameInterface& g) { return g.cdKeyAvailable(); }); }
bool CorvoQvSdk::InviteAvailable() { return Query(true, [](GameInterface& g) { return g.inviteAvailable(); }); }

bool CorvoQvSdk::FriendsAvailable() {
    return Query(false, [](GameInterface& g) {
        // The build's switch is asked first: when it turns "FB_FRIENDS" off the answer is false
        // and friendsAvailable is not called.
        return !g.functionOff(PlatformSdk::FunctionCode::fbFriend) && g.friendsAvailable();
    });
}

bool CorvoQvSdk::IsOffAndroidBackBtn() {
    // True means the back button is switched off, the reverse sense of the Available queries.
    return Query(false, [](GameInterface& g) { return g.functionOff(PlatformSdk::FunctionCode::backBtn); });
}

bool CorvoQvSdk::AppDebug() {
    ConfigInterface* config = Config();
    return config && config->appDebug();
}

bool CorvoQvSdk::AppReview() {
    ConfigInterface* config = Config();
    return config && config->appReview();
}

std::string CorvoQvSdk::Area() {
    ConfigInterface* config = Config();
    return config ? config->area() : PlatformSdk::AreaCode::DEFAULT;
}

std::string CorvoQvSdk::GetSystemLanguage() {
    ConfigInterface* config = Config();
    return config ? config->language() : kDefaultLanguage;
}

// Without the SDK there is no figure to compare with, so space never runs out.
std::int64_t CorvoQvSdk::FreeSpace() {
    ConfigInterface* config = Config();
    // The largest 64-bit value, 9223372036854775807, passes any "is there enough" comparison.
    // Callers should compare with it as it stands: adding to it, or multiplying by 1024 to get
    // bytes, overflows.
    return config ? config->freeSpace() : std::numeric_limits<std::int64_t>::max();
}

std::string CorvoQvSdk::GetQuestionnaireQuery() { return std::string(); }

void CorvoQvSdk::OpenQuestionnaire() {}

}  // namespace Sdk::CorvoQv
