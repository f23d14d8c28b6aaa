/*
 * Sends requests to the channel SDK and routes its answers back to whoever asked. A request stores
 * its callback in a static slot of MergeSdkBridge and then calls the back end behind
 * MergeSdkPlatform::Sdk(). Answers enter through OnMergeSkdCallback, which splits the text, parses
 * the code and looks it up in kRoutes; Dispatch then picks the slot and Deliver calls it. The
 * slots are shared by all callers, so one callback can wait per kind of request.
 */
#include "services/sdk/MergeSdkBridge.h"

#include <charconv>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "services/sdk/MergeSdkPlatform.h"
#include "services/sdk/SdkLogRedactor.h"

namespace {

const char* const kMsgNull = "OnMergeSdkCallback Msg is NULL";
const char* const kSplitFailed = "OnMergeSdkCallback Split Msg Failed:";

// The initializer runs for its side effect: it registers a hook that puts the bridge's static
// state back to its starting values, so a callback stored before an engine reset is not called
// after it.
const bool kRegistered = [] {
    engine::Engine::AddResetHook([] {
        MergeSdkBridge::IsDebug = true;
        MergeSdkBridge::LOG_TAG = "CORVO_SDK_TAG";
        MergeSdkBridge::_initialCallback = nullptr;
        MergeSdkBridge::_loginCallback = nullptr;
        MergeSdkBridge::_logoutCallback = nullptr;
        MergeSdkBridge::_payCallback = nullptr;
        MergeSdkBridge::_showAdCallback = nullptr;
        MergeSdkBridge::_initGetParamCallback = nullptr;
    });
    return true;
}();

enum class Slot { Initial, GetParam, Login, Logout, Pay, ShowAd };

// Slots of code-and-text callbacks get the code; slots of flag-and-text callbacks get `success`.
struct Route {
    int code;
    Slot slot;
    bool success;
    // True when the answer ends the request and empties the slot.
    bool clears;
};

using C = MergeSdkCode;
// A code appears at most once here, so row order does not matter. For example, "13_abc" matches
// CODE_PAY_SUCCESS and calls the pay callback with true and "abc". A code without a row, such as
// CODE_EXIT_GAME, is logged but reaches no callback.
constexpr Route kRoutes[] = {
    {C::CODE_INITIAL_SUCCESS, Slot::Initial, true, true},
    {C::CODE_NET_WORK_ERROR, Slot::Initial, false, true},
    {C::CODE_INIT_GET_PARAM_SUCCESS, Slot::GetParam, true, true},
    {C::CODE_INIT_GET_PARAM_FAILED, Slot::GetParam, false, true},
    {C::CODE_LOGIN_SUCCESS, Slot::Login, true, true},
    {C::CODE_HAS_LOGIN, Slot::Login, true, true},
    // A failed or cancelled login keeps its callback: the next try from the SDK's screen answers it.
    {C::CODE_LOGIN_FAIL, Slot::Login, false, false},
    {C::CODE_LOGIN_CANCEL, Slot::Login, false, false},
    {C::CODE_LOGOUT_SUCCESS, Slot::Logout, true, true},
    {C::CODE_LOGOUT_FAIL, Slot::Logout, false, true},
    {C::CODE_PAY_SUCCESS, Slot::Pay, true, true},
    {C::CODE_PAY_FAIL, Slot::Pay, false, true},
    {C::CODE_PAY_CANCEL, Slot::Pay, false, true},
    {C::CODE_AD_CLOSE, Slot::ShowAd, true, true},
    {C::CODE_AD_ERROR, Slot::ShowAd, false, true},
    {C::CODE_AD_SUCCESS, Slot::ShowAd, true, true},
    {C::CODE_REWARD_VIDEO_FAIL, Slot::ShowAd, false, true},
};

// The slot is emptied before the call, so a request made inside the callback keeps its own.
template <typename F, typename... A>
void Deliver(F& slot, bool clears, A&&... args) {
    // When the slot is kept, the callback is copied, so it may replace its own slot while it is
    // running.
    F callback = clears ? std::exchange(slot, nullptr) : slot;
    // An answer for an empty slot is dropped silently, for instance a second pay result after the
    // first one cleared the slot.
    if (callback) callback(std::forward<A>(args)...);
}

void Dispatch(const Route& r, int code, const std::string& content) {
    using B = MergeSdkBridge;
    switch (r.slot) {
        case Slot::Initial: Deliver(B::_initialCallback, r.clears, code, content); break;
        case Slot::GetParam: Deliver(B::_initGetParamCallback, r.clears, r.success, content); break;
        case Slot::Login: Deliver(B::_loginCallback, r.clears, code, content); break;
        case Slot::Logout: Deliver(B::_logoutCallback, r.clears, r.success, content); break;
        case Slot::Pay: Deliver(B::_payCallback, r.clears, r.success, content); break;
        case Slot::ShowAd: Deliver(B::_showAdCallback, r.clears, code, content); break;
    }
}

bool ParseCode(const std::string& text, int& code) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, code);
    // The whole text must be a number that fits an int: "11x" stops before the end, an overflow
    // sets ec, and empty text is refused.
    return !text.empty() && ec == std::errc() && ptr == end;
}

}  // namespace

// Both slots are filled before the SDK starts, so neither answer can arrive ahead of its callback.
// GetParam takes no callback of its own and is answered through the slot filled here.
void MergeSdkBridge::InitialSdk(OnMergeSdkDelegate2 initCallback, OnMergeSdkDelegate3 getParamCallback) {
    _initialCallback = std::move(initCallback);
    _initGetParamCallback = std::move(getParamCallback);
    MergeSdkPlatform::Sdk().InitialSdk(&MergeSdkBridge::OnMergeSkdCallback);
}

void MergeSdkBridge::Login(OnMergeSdkDelegate2 callback) {
    _loginCallback = std::move(callback);
    MergeSdkPlatform::Sdk().Login();
}

void MergeSdkBridge::Logout(OnMergeSdkDelegate3 callback) {
    _logoutCallback = std::move(callback);
    MergeSdkPlatform::Sdk().Logout();
}

// Shares its slot with Logout, so whichever is called later replaces the other's callback; no
// request is sent.
void MergeSdkBridge::SetLogoutCallback(OnMergeSdkDelegate3 callback) { _logoutCallback = std::move(callback); }

void MergeSdkBridge::Pay(OnMergeSdkDelegate3 callback, const std::string& msg) {
    _payCallback = std::move(callback);
    MergeSdkPlatform::Sdk().Pay(msg);
}

void MergeSdkBridge::ShowAd(const std::string& adId, OnMergeSdkDelegate2 callback) {
    _showAdCallback = std::move(callback);
    MergeSdkPlatform::Sdk().ShowAd(adId);
}

void MergeSdkBridge::Exit() { MergeSdkPlatform::Sdk().Exit(); }
void MergeSdkBridge::GetParam() { MergeSdkPlatform::Sdk().GetParam(); }
void MergeSdkBridge::SubmitExtraData(const std::string& data) { MergeSdkPlatform::Sdk().SubmitExtraData(data); }
void MergeSdkBridge::OpenUrl(const std::string& url) { MergeSdkPlatform::Sdk().OpenUrl(url); }

void MergeSdkBridge::OnMergeSkdCallback(const std::string& msg) {
    if (msg.empty()) {
        engine::Debug::LogError(kMsgNull);
        return;
    }
    // Only the first underscore separates, so "11_a_b" gives code 11 and content "a_b", and "10_"
    // gives empty content.
    const size_t cut = msg.find('_');
    if (cut == std::string::npos) {
        engine::Debug::LogError(kSplitFailed + SdkLogRedactor::Redact(msg));
        return;
    }
    const std::string codeText = msg.substr(0, cut);
    const std::string content = msg.substr(cut + 1);
    int code = 0;
    if (!ParseCode(codeText, code)) {
        engine::Debug::LogError(kSplitFailed + codeText + "_" + SdkLogRedactor::Redact(content));
        return;
    }
    // Login and pay answers carry the player's credentials: the log line gets them masked.
    engine::Debug::Log(LOG_TAG + " nexa code:" + std::to_string(code) + " content:" + SdkLogRedactor::Redact(content));
    for (const Route& r : kRoutes) {
        if (r.code == code) {
            Dispatch(r, code, content);
            return;
        }
    }
}
